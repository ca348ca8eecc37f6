// Writing pictures as PNG files (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend {

/// Writes RGBA pixels (top row first) as an RGB PNG, creating missing parent folders.
/// False with the reason when the size does not match or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace backend
