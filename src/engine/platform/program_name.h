// The program's short name, which names its folders: under the user's data home and under the
// installation's share folder.
#pragma once

#include <string>

namespace engine {

/// Class-level state; main thread only. The program sets it before it asks for its folders.
class ProgramName {
 public:
  static void Set(std::string name);
  /// Empty until the program sets it.
  static const std::string& Get() { return Name(); }
  static void ResetForTests() { Name().clear(); }

 private:
  static std::string& Name();
};

}  // namespace engine
