// The program's short name.
#include "engine/platform/program_name.h"

namespace engine {

std::string& ProgramName::Name() {
  static std::string name;
  return name;
}

void ProgramName::Set(std::string name) {
  Name() = std::move(name);
}

}  // namespace engine
