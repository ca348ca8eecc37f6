// Zip archives: write files or a folder into an archive, and extract an archive safely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// What an archive operation did: ok, or an error message (also logged once).
struct ZipResult {
  bool ok = false;
  std::string error;
  /// Entry names archived or extracted, relative, '/'-separated; folders end in '/'.
  std::vector<std::string> names;
  explicit operator bool() const { return ok; }
};

/// How much one extraction may write: a small archive can expand to gigabytes.
struct UnzipLimits {
  std::uint64_t maxTotalBytes = 256ull << 20;
  std::uint64_t maxEntries = 10000;
};

class ZipUtil {
 public:
  /// Extracts every entry of the archive into `location` (created if missing). The whole
  /// archive is refused before anything is written when an entry is absolute, has a ".."
  /// segment, is a symbolic link, or would lead through an existing symbolic link out of
  /// `location`, or when it holds more entries or more bytes than `limits` allow. A corrupt
  /// entry, or one that turns out larger than it said, stops the extraction with an error.
  static ZipResult Unzip(const std::string& zipFilePath, const std::string& location,
                         const UnzipLimits& limits = {});
  /// Writes the given files into a new archive (replacing `zipFileName`), each under its file name.
  /// A missing file or two files with the same name fail and leave any old archive as it was.
  static ZipResult Zip(const std::string& zipFileName, const std::vector<std::string>& files);
  /// Archives the folder recursively under names relative to it; returns those names, sorted.
  static ZipResult ZipDirectoryContents(const std::string& zipFileName, const std::string& directoryPath);
};

}  // namespace game
