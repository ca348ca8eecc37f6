// Failure injection for the engine's file writes, so tests can play a full disk or an I/O error.
#pragma once

#include <optional>

namespace engine {

/// The steps of a file write that can be made to fail.
enum class FileStep { kOpen, kWrite, kSync, kRename, kSyncFolder };

/// Class-level switch read by the file helpers. Main thread only.
class FileFaults {
 public:
  /// Every write that reaches `step` fails there (with EIO) until ResetForTests().
  /// A failing kWrite first writes half of the bytes, like a disk that fills up.
  static void FailAt(FileStep step);
  /// True when the write at `step` must fail.
  static bool Triggered(FileStep step);
  static void ResetForTests();

 private:
  static std::optional<FileStep>& Failing();
};

}  // namespace engine
