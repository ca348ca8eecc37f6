// The themes file: its decorations, then its themes, each field checked.
#include "game/levels/Themes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/levels/DataFields.h"

namespace game {

namespace {

using data::FieldError;
using data::json;

// Turns themes JSON into a ThemeBook, or into an error text and no book. ThemesFromText and
// LoadThemeFile pass ReadBook as a callback to the data readers, which supply the parsed root.
// ReadBook fills the decorations before the themes, because ReadTheme looks up each decoration
// name in the same book. A bad field throws FieldError with its path, so one mistake anywhere
// rejects the whole book.
constexpr size_t kMaxParts = 16;
constexpr float kMaxPartSize = 20.0f;
constexpr size_t kMaxPlaceName = 40;

engine::Primitive Shape(const json& part, const std::string& path) {
  const std::string shape = data::TextField(part, path, "shape", 16);
  const struct {
    const char* name;
    engine::Primitive primitive;
  } shapes[] = {{"box", engine::Primitive::kBox},
                {"sphere", engine::Primitive::kSphere},
                {"cylinder", engine::Primitive::kCylinder},
                {"capsule", engine::Primitive::kCapsule}};
  // The match is exact, so "Box" is refused. A new primitive needs a row in the table and a word
  // in the message below.
  for (auto [name, primitive] : shapes)
    if (shape == name) return primitive;
  throw FieldError{data::Join(path, "shape"), "expected box, sphere, cylinder or capsule"};
}

// Builds one kind from its list of parts, keeping their order. An empty list and a list of 17
// parts are both refused.
DecorationKind ReadDecoration(const std::string& id, const json& parts, const std::string& path) {
  if (!data::IsName(id)) throw FieldError{path, "a decoration's name is lower-case letters, digits and _"};
  if (!parts.is_array() || parts.empty() || parts.size() > kMaxParts)
    throw FieldError{path, fmt::format("expected a list of 1 to {} parts", kMaxParts)};
  DecorationKind kind{id, {}};
  for (size_t i = 0; i < parts.size(); ++i) {
    // The index goes into the path, so an error in the second part of "tree" points at
    // decorations.tree[1].
    const std::string field = fmt::format("{}[{}]", path, i);
    const json& part = parts[i];
    if (!part.is_object()) throw FieldError{field, "expected an object"};
    DecorationPart piece;
    piece.shape = Shape(part, field);
    piece.at = data::VectorField(part, field, "at", -kMaxPartSize, kMaxPartSize);
    // The lower bound of 0.01 rules out parts that are flat, inside out or of no size.
    piece.size = data::VectorField(part, field, "size", 0.01f, kMaxPartSize);
    // The last argument is the value for a part that gives no turn: it stands unrotated.
    piece.turn = data::VectorField(part, field, "turn", -360.0f, 360.0f, glm::vec3(0.0f));
    piece.colour = data::ColourField(part, field, "colour");
    kind.parts.push_back(piece);
  }
  return kind;
}

Theme ReadTheme(const std::string& id, const json& entry, const ThemeBook& book, const std::string& path) {
  if (!data::IsName(id)) throw FieldError{path, "a theme's name is lower-case letters, digits and _"};
  if (!entry.is_object()) throw FieldError{path, "expected an object"};
  Theme theme;
  theme.id = id;
  theme.place = data::TextField(entry, path, "place", kMaxPlaceName);
  theme.sky = data::ColourField(entry, path, "sky");
  theme.fog = data::ColourField(entry, path, "fog");
  theme.fogStart = data::NumberField(entry, path, "fog_start", 0.0f, 1000.0f, 45.0f);
  theme.fogEnd = data::NumberField(entry, path, "fog_end", 1.0f, 1000.0f, 170.0f);
  // Each distance can be in its own range and the pair still be unusable: a start of 200 with an
  // end of 170 is refused here, and so are equal distances.
  if (theme.fogEnd <= theme.fogStart)
    throw FieldError{data::Join(path, "fog_end"), "must lie beyond fog_start"};
  const std::string lightPath = data::Join(path, "light");
  const json& light = data::ObjectField(entry, path, "light");
  theme.lightDirection = data::VectorField(light, lightPath, "direction", -1.0f, 1.0f);
  // The range check on each component lets (0, 0, 0) through, which has no direction. The vector
  // is stored as given, not normalised.
  if (glm::length(theme.lightDirection) < 0.01f)
    throw FieldError{data::Join(lightPath, "direction"), "must point somewhere"};
  theme.lightColour = data::ColourField(light, lightPath, "colour");
  theme.ambient = data::ColourField(entry, path, "ambient");
  theme.ground = data::ColourField(entry, path, "ground");
  theme.road = data::ColourField(entry, path, "road");
  theme.curb = data::ColourField(entry, path, "curb");
  theme.lane = data::ColourField(entry, path, "lane");

  const std::string listPath = data::Join(path, "decoration");
  // Looked up by hand so that an absent list and a list of the wrong type or with no entries get
  // different messages.
  const auto list = entry.find("decoration");
  if (list == entry.end()) throw FieldError{listPath, "missing"};
  if (!list->is_array() || list->empty()) throw FieldError{listPath, "expected a list of decoration kinds"};
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = fmt::format("{}[{}]", listPath, i);
    const json& name = (*list)[i];
    if (!name.is_string()) throw FieldError{field, "expected the name of a decoration kind"};
    // Needs book.decorations to be complete by now. The message lists the defined kinds, so a
    // misspelt name is easy to put right.
    if (!book.FindDecoration(name.get<std::string>())) {
      std::vector<std::string> known;
      for (const auto& kind : book.decorations) known.push_back(kind.id);
      throw FieldError{field, fmt::format("unknown decoration kind \"{}\" (known: {})",
                                          name.get<std::string>(), fmt::join(known, ", "))};
    }
    theme.decoration.push_back(name.get<std::string>());
  }
  return theme;
}

ThemeBook ReadBook(const json& root) {
  ThemeBook book;
  for (const auto& [id, parts] : data::ObjectField(root, "", "decorations").items())
    book.decorations.push_back(ReadDecoration(id, parts, data::Join("decorations", id)));
  for (const auto& [id, entry] : data::ObjectField(root, "", "themes").items())
    book.themes.push_back(ReadTheme(id, entry, book, data::Join("themes", id)));
  // Checked once all themes are in, since the default may stand anywhere among them.
  if (!book.Find(kDefaultTheme))
    throw FieldError{"themes", fmt::format("no \"{}\" theme (a level that names none is the {})",
                                           kDefaultTheme, kDefaultTheme)};
  return book;
}

}  // namespace

// Returns the first exact match, or nullptr. The pointer leads into the themes vector, so it lasts
// only while the book lives and that vector is not changed.
const Theme* ThemeBook::Find(std::string_view id) const {
  for (const Theme& theme : themes)
    if (theme.id == id) return &theme;
  return nullptr;
}

// Works as Find does, with the same limit on how long the pointer holds.
const DecorationKind* ThemeBook::FindDecoration(std::string_view id) const {
  for (const DecorationKind& kind : decorations)
    if (kind.id == id) return &kind;
  return nullptr;
}

std::optional<ThemeBook> ThemesFromText(std::string_view text, std::string* error) {
  ThemeBook book;
  // ReadBook returns a finished book or throws, so the assignment never leaves a half-read one
  // here.
  if (!data::ReadDataText(
          text, [&](const json& root) { book = ReadBook(root); }, error))
    return std::nullopt;
  return book;
}

std::optional<ThemeBook> LoadThemeFile(const std::filesystem::path& file, std::string* error) {
  ThemeBook book;
  if (!data::ReadDataFile(
          file, [&](const json& root) { book = ReadBook(root); }, error))
    return std::nullopt;
  return book;
}

}  // namespace game
