// PNG output through stb_image_write.
#include "backend/gl/png_file.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/file_io.h"

namespace backend {

// Drops the alpha of an RGBA picture, encodes the remaining RGB as a PNG in memory, and hands the
// finished bytes to the file writer in one go. A failure to encode or write returns false, with
// the reason in `error` when the caller passed one.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (width <= 0 || height <= 0 || rgba.size() != pixels * 4) {
    if (error) *error = "picture size does not match its pixels";
    return false;
  }
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A failure here does not stop the write; the code in `ec` is kept and, if the write fails too,
  // reported in place of the writer's own reason.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::vector<uint8_t> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    if (error) *error = "cannot encode the picture for " + path;
    return false;
  }
  // Whole or not at all, and never into a FIFO or a device in the file's place.
  std::string problem;
  if (!engine::WriteFileAtomically(path, png, &problem)) {
    if (error) *error = "cannot write " + path + ": " + (ec ? ec.message() : problem);
    return false;
  }
  return true;
}

}  // namespace backend
