// Reading data files: a capped read of a regular file and a JSON parse that knows where it is.
#include "engine/platform/data_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/file_io.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Builds the value from the parser's events, as nlohmann's own builder does, and keeps the path
/// to the value being read, so that an error can name its field. It stops the parse at the
/// nesting limit before anything deeper is built.
class PathTrackingBuilder {
 public:
  PathTrackingBuilder(json& root, std::string_view text) : root_(root), text_(text) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(json::binary_t& value) { return Put(std::move(value)); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool key(std::string& key) {
    frames_.back().key = key;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
    if (dynamic_cast<const json::out_of_range*>(&e)) {
      error_ = fmt::format("{}: number out of range ({})", Path(), token);
    } else {
      error_ = fmt::format("{}: not valid JSON ({})", LineAndColumn(position), Reason(e));
    }
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    json* value;
    std::string key;   // in an object: the key being read
    size_t index = 0;  // in a list: the index of the element being read
  };

  /// Places `value` where the parse stands: the root, the next list element or the current key.
  json* Place(json value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(value));
      ++top.index;
      return &top.value->back();
    }
    json& slot = (*top.value)[top.key];
    slot = std::move(value);
    return &slot;
  }

  bool Put(json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(json container) {
    if (static_cast<int>(frames_.size()) >= kMaxJsonDepth) {
      error_ = fmt::format("{}: nested deeper than {} levels", Path(), kMaxJsonDepth);
      return false;
    }
    // Elements are placed into a list as they end, so its index counts the one being read.
    const bool inList = !frames_.empty() && frames_.back().value->is_array();
    json* placed = Place(std::move(container));
    if (inList) --frames_.back().index;
    frames_.push_back({placed, {}, 0});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().index;
    return true;
  }

  /// "gas_cans[2].x", or "(top level)".
  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.value->is_array())
        path += fmt::format("[{}]", frame.index);
      else
        path += (path.empty() ? "" : ".") + frame.key;
    }
    return path.empty() ? "(top level)" : path;
  }

  /// Where the parser stopped, as people count: the line and the column of the last byte it read
  /// (not counting a line end it read past).
  std::string LineAndColumn(std::size_t position) const {
    size_t end = std::min(position, text_.size());
    while (end > 0 && text_[end - 1] == '\n') --end;
    const std::string_view before = text_.substr(0, end);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return fmt::format("line {}, column {}", line, std::max<size_t>(column, 1));
  }

  /// The parser's message without its own prefix ("[json.exception...] parse error at ...: ").
  static std::string Reason(const json::exception& e) {
    std::string_view text = e.what();
    if (const size_t bracket = text.find("] "); bracket != std::string_view::npos)
      text.remove_prefix(bracket + 2);
    if (const size_t colon = text.find(": "); colon != std::string_view::npos) text.remove_prefix(colon + 2);
    return std::string(text);
  }

  json& root_;
  std::string_view text_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

DataFileStatus ReadDataFile(const fs::path& file, std::size_t maxBytes, std::string* content,
                            std::string* error) {
  bool missing = false;
  FileDescriptor fd = OpenRegularFile(file, O_RDONLY, error, &missing);
  if (!fd.valid()) return missing ? DataFileStatus::kMissing : DataFileStatus::kUnusable;
  const auto tooLarge = [&] {
    if (error) *error = fmt::format("is larger than {} bytes", maxBytes);
    return DataFileStatus::kUnusable;
  };
  // Read at most one byte past the cap: the file may grow while it is read.
  std::string bytes(std::min<size_t>(maxBytes + 1, 64 * 1024), '\0');
  size_t filled = 0;
  while (filled <= maxBytes) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::string("cannot read: ") + std::strerror(errno);
      return DataFileStatus::kUnusable;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > maxBytes) return tooLarge();
  bytes.resize(filled);
  *content = std::move(bytes);
  return DataFileStatus::kOk;
}

std::optional<json> ParseJson(std::string_view text, std::string* error) {
  json root;
  PathTrackingBuilder builder(root, text);
  if (!json::sax_parse(text.begin(), text.end(), &builder)) {
    if (error) *error = builder.error();
    return std::nullopt;
  }
  return root;
}

}  // namespace engine
