// Baking DejaVu Sans into a signed-distance atlas with stb_truetype.
#include "backend/gl/font_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"
#include "engine/platform/asset_folder.h"

namespace backend {

namespace {

constexpr unsigned char kOnEdge = 128;

// Beyond Latin-1, the few symbols a game UI tends to use.
constexpr uint32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                         0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x2713};

/// The whole file in one read: a byte at a time through a stream took a browser tens of
/// milliseconds for a font.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  file.seekg(0);
  return static_cast<bool>(
      file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

std::string FontAtlas::DefaultPath(FontFace face) {
  const char* file = face == FontFace::kBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  // An installed copy carries its font; a build from the source tree uses the system's.
  const std::filesystem::path shipped = engine::AssetFolder(engine::AssetKind::Fonts) / file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  loaded_ = false;
  pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  penX_ = penY_ = rowHeight_ = 0;
  changedFirst_ = 0;  // all of it, on the first copy
  changedEnd_ = kAtlasSize;
  if (!LoadFace(faces_[0], regularPath, error) || !LoadFace(faces_[1], boldPath, error)) return false;
  loaded_ = true;
  return true;
}

bool FontAtlas::LoadFace(Face& face, const std::string& path, std::string* error) {
  face = Face{};
  if (!ReadFile(path, face.file)) {
    if (error) *error = "cannot read font " + path;
    return false;
  }
  face.info = std::make_shared<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(face.file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(face.info.get(), face.file.data(), offset)) {
    if (error) *error = "not a TrueType font: " + path;
    return false;
  }
  face.scale = stbtt_ScaleForMappingEmToPixels(face.info.get(), 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(face.info.get(), &ascent, &descent, &gap);
  face.ascent = static_cast<float>(ascent) * face.scale;
  face.descent = static_cast<float>(descent) * face.scale;
  face.lineGap = static_cast<float>(gap) * face.scale;
  // Every glyph the face may ever hold has its room now: references to them stay valid.
  face.glyphs.reserve(95 + 96 + std::size(kExtraCodepoints));
  face.latin.fill(kAbsent);
  for (uint32_t c = 32; c < 256; ++c)
    if (c < 127 || c >= 160) face.latin[c] = kUnbaked;
  for (uint32_t c : kExtraCodepoints) face.others.emplace_back(c, kUnbaked);
  face.latin['?'] = Bake(face, '?');
  face.question = std::max(face.latin['?'], 0);
  if (face.glyphs.empty()) {
    if (error) *error = "font has no glyphs: " + path;
    return false;
  }
  return true;
}

int32_t FontAtlas::Bake(Face& face, uint32_t codepoint) {
  stbtt_fontinfo* info = face.info.get();
  const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  if (index == 0 && codepoint != ' ') return kAbsent;
  Glyph glyph;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * face.scale;

  const float pixelScale = face.scale * kBakePixels;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(info, pixelScale, index, kPadding, kOnEdge,
                                         static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    if (penX_ + w + 1 > kAtlasSize) {
      penX_ = 0;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + h > kAtlasSize) {
      engine::Log().error("font atlas is full; U+{:04X} is left out", codepoint);
      stbtt_FreeSDF(sdf, nullptr);
      return kAbsent;
    }
    for (int row = 0; row < h; ++row)
      std::copy_n(sdf + static_cast<size_t>(row) * w, w,
                  pixels_.begin() + static_cast<std::ptrdiff_t>((penY_ + row) * kAtlasSize + penX_));
    const float inv = 1.0f / kAtlasSize;
    glyph.uvMin = glm::vec2(penX_, penY_) * inv;
    glyph.uvMax = glm::vec2(penX_ + w, penY_ + h) * inv;
    glyph.size = glm::vec2(w, h) / static_cast<float>(kBakePixels);
    glyph.offset = glm::vec2(xoff, -(yoff + h)) / static_cast<float>(kBakePixels);
    changedFirst_ = std::min(changedFirst_, penY_);
    changedEnd_ = std::max(changedEnd_, penY_ + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);

  face.glyphs.push_back(glyph);
  return static_cast<int32_t>(face.glyphs.size() - 1);
}

int32_t FontAtlas::Slot(Face& face, uint32_t codepoint) {
  int32_t* slot = nullptr;
  if (codepoint < 256) {
    slot = &face.latin[codepoint];
  } else {
    auto found =
        std::lower_bound(face.others.begin(), face.others.end(), std::make_pair(codepoint, INT32_MIN));
    if (found == face.others.end() || found->first != codepoint) return kAbsent;
    slot = &found->second;
  }
  if (*slot == kUnbaked) {
    if (budget_ && !budget_->Allows()) {
      budget_->Miss();
      return kAbsent;  // the '?' this time; baked in a later frame
    }
    *slot = Bake(face, codepoint);
    if (budget_) budget_->Loaded();
  }
  return *slot;
}

const Glyph& FontAtlas::Find(FontFace face, uint32_t codepoint) {
  static const Glyph kNone;
  Face& f = faces_[Index(face)];
  if (f.glyphs.empty()) return kNone;
  const int32_t slot = Slot(f, codepoint);
  return f.glyphs[static_cast<size_t>(slot >= 0 ? slot : f.question)];
}

float FontAtlas::Kerning(FontFace face, uint32_t left, uint32_t right) const {
  const Face& f = faces_[Index(face)];
  if (!f.info) return 0.0f;
  const int kern =
      stbtt_GetCodepointKernAdvance(f.info.get(), static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(kern) * f.scale;
}

}  // namespace backend
