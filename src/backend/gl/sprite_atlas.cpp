// Sprite packing, the drawn shapes and PNG loading with stb_image.
#include "backend/gl/sprite_atlas.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log/log.h"
#include "engine/platform/asset_folder.h"

namespace backend {

namespace {

// Packs sprites into one square RGBA buffer and hands out their texture coordinates by name. Find
// looks in the map first, then asks the load budget, then draws a shape or decodes a PNG; both end
// in Pack, which places pixels left to right in rows. When the rows run out, Grow doubles the
// buffer, rescales the stored regions in place and raises the generation, so coordinates copied
// earlier no longer fit. Both also widen the range of changed rows that the texture has to take
// over.
constexpr int kGap = 2;
constexpr int kShapeSize = 64;

uint8_t Coverage(float signedDistance) {
  // Distance in pixels, negative inside; one pixel of anti-aliasing.
  return static_cast<uint8_t>(std::lround(std::clamp(0.5f - signedDistance, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool IsSafeSpriteName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  // Without the cast, bytes from 128 up would be negative where char is signed and fail the test,
  // which would refuse UTF-8 names.
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c != '\\' && c != '\0' && static_cast<unsigned char>(c) >= 32; });
}

std::vector<std::string> SpriteAtlas::DefaultSearchDirs() {
  const std::filesystem::path shipped = engine::AssetFolder(engine::AssetKind::Sprites);
  if (shipped.empty()) return {"assets/sprites"};
  return {shipped.string()};
}

SpriteAtlas::SpriteAtlas(std::vector<std::string> searchDirs)
    : searchDirs_(std::move(searchDirs)), pixels_(static_cast<size_t>(kInitialSize) * kInitialSize * 4, 0) {
  const std::vector<uint8_t> white(8 * 8 * 4, 255);
  Pack(8, 8, white.data(), white_);
  // Pack marks whatever it places as an image, so the plain block has to take that back.
  white_.fromImage = false;
}

const SpriteRegion& SpriteAtlas::Find(std::string_view name) {
  if (name.empty() || name == "white") return white_;
  if (auto found = regions_.find(name); found != regions_.end()) return found->second;
  if (budget_ && !budget_->Allows()) {
    budget_->Miss();
    return white_;  // loaded in a later frame
  }
  // Counted before the attempt, so a name that fails uses up budget too.
  if (budget_) budget_->Loaded();
  SpriteRegion region = white_;
  std::string key(name);
  if (!DrawShape(name, region) && !LoadFile(key, region)) {
    engine::Log().warn("sprite '{}' not found; drawing it as a plain rectangle", key);
    region = white_;
  }
  // Failures are stored as well, which limits the file search and the warning to one per name. Map
  // nodes stay put, so returned references survive later insertions.
  return regions_.emplace(std::move(key), region).first->second;
}

bool SpriteAtlas::Pack(int width, int height, const uint8_t* rgba, SpriteRegion& region) {
  if (width > kMaxSize || height > kMaxSize) return false;
  for (;;) {
    // A sprite 64 wide at pen 1000 needs 1066 columns; in a side of 1024 it starts a new row below
    // the tallest sprite of this one.
    if (penX_ + width + kGap > size_) {
      penX_ = 0;
      penY_ += rowHeight_ + kGap;
      rowHeight_ = 0;
    }
    if (width <= size_ && penY_ + height <= size_) break;
    if (!Grow()) return false;
  }
  for (int row = 0; row < height; ++row)
    std::copy_n(rgba + static_cast<size_t>(row) * width * 4, width * 4,
                pixels_.begin() + static_cast<std::ptrdiff_t>(((penY_ + row) * size_ + penX_) * 4));
  // Half a texel inwards, so that filtering never reads the neighbours.
  const float inv = 1.0f / static_cast<float>(size_);
  // Must use the side after any growth. A 64-wide sprite at x 10 in a side of 1024 spans 10.5 /
  // 1024 to 73.5 / 1024.
  region.uvMin = (glm::vec2(penX_, penY_) + 0.5f) * inv;
  region.uvMax = (glm::vec2(penX_ + width, penY_ + height) - 0.5f) * inv;
  region.fromImage = true;
  changedFirst_ = std::min(changedFirst_, penY_);
  changedEnd_ = std::max(changedEnd_, penY_ + height);
  penX_ += width + kGap;
  rowHeight_ = std::max(rowHeight_, height);
  return true;
}

bool SpriteAtlas::Grow() {
  if (size_ >= kMaxSize) return false;
  const int grown = size_ * 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(grown) * grown * 4, 0);
  for (int row = 0; row < size_; ++row)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * size_ * 4, size_ * 4,
                pixels.begin() + static_cast<std::ptrdiff_t>(row) * grown * 4);
  pixels_ = std::move(pixels);
  // The texels stay, their coordinates halve; half-texel insets stay half a texel.
  const float shrink = static_cast<float>(size_) / static_cast<float>(grown);
  auto move = [shrink](SpriteRegion& region) {
    region.uvMin *= shrink;
    region.uvMax *= shrink;
  };
  move(white_);
  for (auto& [name, region] : regions_) move(region);
  engine::Log().info("sprite atlas grows to {0}x{0}", grown);
  size_ = grown;
  ++generation_;
  changedFirst_ = 0;  // a new texture, all of it
  changedEnd_ = size_;
  return true;
}

bool SpriteAtlas::DrawShape(std::string_view name, SpriteRegion& region) {
  const float half = kShapeSize * 0.5f;
  float (*distance)(glm::vec2, float) = nullptr;  // signed distance from a point relative to the centre
  if (name == "circle") {
    distance = [](glm::vec2 p, float h) { return glm::length(p) - h; };
  } else if (name == "ring") {
    // Centred on 0.8 h with 0.2 h to each side: with h = 32 the band runs from 19.2 to 32 texels.
    distance = [](glm::vec2 p, float h) { return std::abs(glm::length(p) - h * 0.8f) - h * 0.2f; };
  } else if (name == "rounded") {
    distance = [](glm::vec2 p, float h) {
      const float radius = h * 0.4f;
      const glm::vec2 q = glm::abs(p) - glm::vec2(h - radius);
      return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
  } else {
    return false;
  }
  // Colour stays white to the edge and only alpha carries the shape, so filtering blends no dark
  // fringe in.
  std::vector<uint8_t> rgba(static_cast<size_t>(kShapeSize) * kShapeSize * 4, 255);
  for (int y = 0; y < kShapeSize; ++y)
    for (int x = 0; x < kShapeSize; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      rgba[(static_cast<size_t>(y) * kShapeSize + x) * 4 + 3] = Coverage(distance(p, half));
    }
  return Pack(kShapeSize, kShapeSize, rgba.data(), region);
}

bool SpriteAtlas::LoadFile(const std::string& name, SpriteRegion& region) {
  if (!IsSafeSpriteName(name)) {
    engine::Log().warn("sprite name '{}' is not a plain asset name", name);
    return false;
  }
  // The first folder whose file decodes decides: if its sprite is too large or finds no room,
  // later folders are not tried.
  for (const std::string& dir : searchDirs_) {
    const std::string path = dir + "/" + name + ".png";
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) continue;
    bool packed = false;
    if (w > kMaxSpriteSize || h > kMaxSpriteSize)
      engine::Log().error("sprite {} is {}x{}, larger than {} pixels", path, w, h, kMaxSpriteSize);
    else if (!(packed = Pack(w, h, data, region)))
      engine::Log().error("sprite atlas is full; {} is left out", path);
    stbi_image_free(data);
    return packed;
  }
  return false;
}

}  // namespace backend
