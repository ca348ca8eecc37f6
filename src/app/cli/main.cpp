// horde-highway: play in a window or headless, take screenshots, and look after the stored values.
#include "app/cli/command_line.h"

int main(int argc, char** argv) {
  return app::RunCommandLine(argc, argv);
}
