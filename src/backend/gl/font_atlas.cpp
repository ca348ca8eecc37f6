// Baking DejaVu Sans, and Noto Sans CJK for what it lacks, into a signed-distance atlas with
// stb_truetype.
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

// Turns a code point into a quad of the atlas on first request and remembers the answer for each
// face. Find asks Slot, which looks in the face's map and, if the load budget allows, has Bake
// render the glyph and pack it at a pen both faces share, left to right in rows. A successful Load
// and each SetFallback end in Clear, which empties the pixels and raises the generation, so quads
// laid out before it no longer match. Bake widens the range of changed rows for the GPU's copy.
constexpr unsigned char kOnEdge = 128;

/// The whole file in one read: a byte at a time through a stream took a browser tens of
/// milliseconds for a font.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  // An empty file and a failed tellg (-1) both stop here, before the size becomes an unsigned
  // count.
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

std::string FontAtlas::FallbackPath(std::string_view language, FontFace face) {
  // The cuts made at build for each catalog: Han characters differ between the two.
  const std::string_view code = language.substr(0, language.find('_'));
  // "zh_CN" is cut to "zh" and picks "sc"; for "ja" find returns npos, so substr keeps it whole.
  const char* cut = code == "ja" ? "jp" : code == "zh" ? "sc" : nullptr;
  if (!cut) return {};
  const std::string file =
      std::string("NotoSansCJK") + cut + (face == FontFace::kBold ? "-Bold.ttf" : "-Regular.ttf");
  const std::filesystem::path path = engine::AssetFolder(engine::AssetKind::Fonts) / file;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  loaded_ = false;
  // The fallbacks go too, so another Load needs SetFallback again.
  for (Face& face : faces_) face = Face{};
  if (!LoadFace(faces_[0], regularPath, error) || !LoadFace(faces_[1], boldPath, error)) return false;
  loaded_ = true;
  Clear();
  return true;
}

bool FontAtlas::LoadFont(Font& font, const std::string& path, std::string* error) {
  font = Font{};
  if (!ReadFile(path, font.file)) {
    if (error) *error = "cannot read font " + path;
    return false;
  }
  auto info = std::make_shared<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(font.file.data(), 0);
  // stb_truetype keeps a pointer into the file's bytes instead of copying them, so font.file must
  // stay unchanged for as long as info is used.
  if (offset < 0 || !stbtt_InitFont(info.get(), font.file.data(), offset)) {
    if (error) *error = "not a TrueType or OpenType font: " + path;
    font = Font{};
    return false;
  }
  font.info = std::move(info);
  // Font units times this scale give em: at 2048 units per em, an advance of 1024 becomes 0.5.
  font.scale = stbtt_ScaleForMappingEmToPixels(font.info.get(), 1.0f);
  return true;
}

bool FontAtlas::LoadFace(Face& face, const std::string& path, std::string* error) {
  if (!LoadFont(face.main, path, error)) return false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(face.main.info.get(), &ascent, &descent, &gap);
  face.ascent = static_cast<float>(ascent) * face.main.scale;
  face.descent = static_cast<float>(descent) * face.main.scale;
  face.lineGap = static_cast<float>(gap) * face.main.scale;
  // Glyph index 0 means the font lacks the character. Find falls back on '?', so a main font
  // without it is refused.
  if (stbtt_FindGlyphIndex(face.main.info.get(), '?') == 0) {
    if (error) *error = "font has no glyphs: " + path;
    return false;
  }
  return true;
}

bool FontAtlas::SetFallback(const std::string& regularPath, const std::string& boldPath, std::string* error) {
  bool ok = true;
  const std::string* paths[] = {&regularPath, &boldPath};
  for (size_t i = 0; i < faces_.size(); ++i) {
    faces_[i].fallback = Font{};
    if (!paths[i]->empty() && !LoadFont(faces_[i].fallback, *paths[i], error)) ok = false;
  }
  // One unreadable file takes the fallback from both faces, even if the other loaded.
  if (!ok)
    for (Face& face : faces_) face.fallback = Font{};
  Clear();
  return ok;
}

void FontAtlas::Clear() {
  pixels_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  penX_ = penY_ = rowHeight_ = 0;
  for (Face& face : faces_) {
    face.glyphs.clear();
    face.slots.clear();
    if (face.main.info) {
      // Baked directly and not through Slot, so a spent budget cannot hold back the glyph that
      // stands in for the others.
      face.question = std::max(Bake(face, '?'), 0);
      face.slots['?'] = face.question;
    }
  }
  changedFirst_ = 0;  // all of it, on the next copy
  changedEnd_ = kAtlasSize;
  ++generation_;
}

int32_t FontAtlas::Bake(Face& face, uint32_t codepoint) {
  // The main font first; a fallback only for what it lacks, scaled to the same em.
  const Font* font = &face.main;
  int index = stbtt_FindGlyphIndex(font->info.get(), static_cast<int>(codepoint));
  if (index == 0 && codepoint != ' ' && face.fallback.info) {
    const int other = stbtt_FindGlyphIndex(face.fallback.info.get(), static_cast<int>(codepoint));
    if (other != 0) font = &face.fallback, index = other;
  }
  if (index == 0 && codepoint != ' ') return kAbsent;
  stbtt_fontinfo* info = font->info.get();
  Glyph glyph;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * font->scale;

  const float pixelScale = font->scale * kBakePixels;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The value changes by 128 / 5 = 25.6 per pixel, so it falls from 128 on the outline to 0 at the
  // padding's outer edge.
  unsigned char* sdf = stbtt_GetGlyphSDF(info, pixelScale, index, kPadding, kOnEdge,
                                         static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
  // A blank has no bitmap: it takes no room and keeps a zero size, but its advance still counts.
  if (sdf && w > 0 && h > 0) {
    // One pixel stays free between neighbours. With the pen at 2000 and a width of 50, 2051
    // exceeds 2048, so the glyph starts a new row below the tallest one of this row.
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
      std::copy_n(sdf + static_cast<size_t>(row) * static_cast<size_t>(w), w,
                  pixels_.begin() + static_cast<std::ptrdiff_t>((penY_ + row) * kAtlasSize + penX_));
    const float inv = 1.0f / kAtlasSize;
    glyph.uvMin = glm::vec2(penX_, penY_) * inv;
    glyph.uvMax = glm::vec2(penX_ + w, penY_ + h) * inv;
    glyph.size = glm::vec2(w, h) / static_cast<float>(kBakePixels);
    // yoff runs downwards from the baseline to the bitmap's top. With yoff -30 and h 36 the bottom
    // lies 6 pixels below the baseline, which gives -6 / 40 = -0.15 em with y up.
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
  // Control characters and unpaired surrogates are never drawn.
  if (codepoint < 32 || (codepoint >= 127 && codepoint < 160) || codepoint > 0x10FFFF) return kAbsent;
  const auto found = face.slots.find(codepoint);
  if (found != face.slots.end()) return found->second;
  // Only code points not seen before cost budget. A refusal is not put in the map, so the next
  // request tries again, and FrameRenderer skips a picture whose list had a miss.
  if (budget_ && !budget_->Allows()) {
    budget_->Miss();
    return kAbsent;  // the '?' this time; baked in a later frame
  }
  const int32_t slot = Bake(face, codepoint);
  // kAbsent is stored as well, so a missing character is searched for once; SetFallback has to
  // clear the map for a new font to supply it.
  face.slots.emplace(codepoint, slot);
  if (budget_) budget_->Loaded();
  return slot;
}

const Glyph& FontAtlas::Find(FontFace face, uint32_t codepoint) {
  static const Glyph kNone;
  Face& f = faces_[Index(face)];
  // Without a baked '?' there is no slot to fall back on, so an unloaded face gives an empty
  // glyph.
  if (f.glyphs.empty()) return kNone;
  const int32_t slot = Slot(f, codepoint);
  return f.glyphs[static_cast<size_t>(slot >= 0 ? slot : f.question)];
}

float FontAtlas::Kerning(FontFace face, uint32_t left, uint32_t right) const {
  const Face& f = faces_[Index(face)];
  if (!f.main.info) return 0.0f;
  const int kern =
      stbtt_GetCodepointKernAdvance(f.main.info.get(), static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(kern) * f.main.scale;
}

}  // namespace backend
