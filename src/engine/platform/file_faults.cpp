// Failure injection for the engine's file writes.
#include "engine/platform/file_faults.h"

namespace engine {

std::optional<FileStep>& FileFaults::Failing() {
  static std::optional<FileStep> failing;
  return failing;
}

void FileFaults::FailAt(FileStep step) {
  Failing() = step;
}

bool FileFaults::Triggered(FileStep step) {
  return Failing() == step;
}

void FileFaults::ResetForTests() {
  Failing().reset();
}

}  // namespace engine
