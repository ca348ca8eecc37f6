// The kinds file: zombie kinds with their looks and gait, and obstacle kinds, each field checked.
#include "game/levels/Kinds.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/economy/EconomyTuning.h"
#include "game/levels/DataFields.h"

namespace game {

namespace {

using data::FieldError;
using data::json;

// Turns the kinds JSON into a KindBook, refusing the whole book at the first bad field.
// KindsFromText and LoadKindFile run ReadBook inside the data readers' callback, where a
// FieldError thrown at any depth becomes the error text and the caller gets nullopt. ReadBook
// walks the two objects, uses each key as the kind's id, and finally looks up the default kinds
// with the same Find methods that other code can use on the finished book.
constexpr size_t kMaxName = 24;
constexpr size_t kMaxBlurb = 60;
constexpr size_t kMaxLooks = 8;

// None of the five numbers has a fallback, so a gait must spell out all of them. Errors carry the
// nested path, such as zombies.x.gait.stride for a kind named x.
Gait ReadGait(const json& entry, const std::string& path) {
  const json& gait = data::ObjectField(entry, path, "gait");
  const std::string field = data::Join(path, "gait");
  Gait g;
  g.strideHz = data::NumberField(gait, field, "stride_hz", 0.1f, 10.0f);
  g.stride = data::NumberField(gait, field, "stride", 0.0f, 80.0f);
  g.armReach = data::NumberField(gait, field, "arm_reach", -30.0f, 170.0f);
  g.armSwing = data::NumberField(gait, field, "arm_swing", 0.0f, 80.0f);
  g.head = data::NumberField(gait, field, "head", -30.0f, 45.0f);
  return g;
}

// `id` is the entry's key in the file and `path` already ends in it. Only ploughable and
// random_shirt may be left out; the other fields are required.
ZombieKind ReadZombie(const std::string& id, const json& entry, const std::string& path) {
  if (!data::IsName(id)) throw FieldError{path, "a kind's name is lower-case letters, digits and _"};
  if (!entry.is_object()) throw FieldError{path, "expected an object"};
  ZombieKind kind;
  kind.id = id;
  kind.name = data::TextField(entry, path, "name", kMaxName);
  kind.blurb = data::TextField(entry, path, "blurb", kMaxBlurb);
  kind.hits = data::WholeField(entry, path, "hits", 1, 50);
  kind.speed = data::NumberField(entry, path, "speed", 0.5f, 15.0f);
  kind.chaseDistance = data::NumberField(entry, path, "chase_distance", 3.0f, 40.0f);
  kind.speedCost = data::NumberField(entry, path, "speed_cost", 0.0f, 10.0f);
  kind.pay = data::WholeField(entry, path, "pay", 0, 1000);
  // WholeField has already bounded pay to 0..1000, and a pay of 0 passes because its remainder is
  // 0.
  if (kind.pay % tuning::kCoinValue != 0)
    throw FieldError{data::Join(path, "pay"),
                     fmt::format("must be a multiple of {} (a coin's worth)", tuning::kCoinValue)};
  kind.ploughable = data::FlagField(entry, path, "ploughable", true);
  kind.randomShirt = data::FlagField(entry, path, "random_shirt", false);
  kind.gait = ReadGait(entry, path);
  const std::string looksPath = data::Join(path, "looks");
  // Looked up directly because the data readers have none for lists. The object check above means
  // that end() here can only mean an absent key.
  const auto looks = entry.find("looks");
  if (looks == entry.end()) throw FieldError{looksPath, "missing"};
  if (!looks->is_array() || looks->empty() || looks->size() > kMaxLooks)
    throw FieldError{looksPath, fmt::format("expected a list of 1 to {} looks", kMaxLooks)};
  for (size_t i = 0; i < looks->size(); ++i) {
    const std::string field = fmt::format("{}[{}]", looksPath, i);
    const json& look = (*looks)[i];
    if (!look.is_object()) throw FieldError{field, "expected an object"};
    // A braced list is evaluated left to right, so with several bad fields the height is reported
    // before the width, then skin, then clothes. The values are matched to the look's members by
    // position.
    kind.looks.push_back({data::NumberField(look, field, "height", 0.8f, 4.0f),
                          data::NumberField(look, field, "width", 0.2f, 2.0f),
                          data::ColourField(look, field, "skin"), data::ColourField(look, field, "clothes")});
  }
  return kind;
}

// The match is exact and case-sensitive, so "Block" is refused. Text over 16 long fails in
// TextField before the names are compared.
ObstacleLook ReadLook(const json& entry, const std::string& path) {
  const std::string look = data::TextField(entry, path, "look", 16);
  if (look == "block") return ObstacleLook::Block;
  if (look == "barrel") return ObstacleLook::Barrel;
  if (look == "barricade") return ObstacleLook::Barricade;
  throw FieldError{data::Join(path, "look"), "expected block, barrel or barricade"};
}

ObstacleKind ReadObstacle(const std::string& id, const json& entry, const std::string& path) {
  if (!data::IsName(id)) throw FieldError{path, "a kind's name is lower-case letters, digits and _"};
  if (!entry.is_object()) throw FieldError{path, "expected an object"};
  ObstacleKind kind;
  kind.id = id;
  kind.name = data::TextField(entry, path, "name", kMaxName);
  kind.blurb = data::TextField(entry, path, "blurb", kMaxBlurb);
  kind.look = ReadLook(entry, path);
  kind.size = data::VectorField(entry, path, "size", 0.1f, 10.0f);
  kind.speedCost = data::NumberField(entry, path, "speed_cost", 0.0f, 10.0f);
  // The one optional field of an obstacle: left out, the radius is 0.
  kind.burstRadius = data::NumberField(entry, path, "burst_radius", 0.0f, 20.0f, 0.0f);
  return kind;
}

KindBook ReadBook(const json& root) {
  KindBook book;
  // items() goes through the keys in sorted order, not file order, so kinds written as b, a are
  // stored as a, b. The loop relies on ObjectField returning a reference into `root`; a returned
  // copy would be gone before the first pass.
  for (const auto& [id, entry] : data::ObjectField(root, "", "zombies").items())
    book.zombies.push_back(ReadZombie(id, entry, data::Join("zombies", id)));
  for (const auto& [id, entry] : data::ObjectField(root, "", "obstacles").items())
    book.obstacles.push_back(ReadObstacle(id, entry, data::Join("obstacles", id)));
  // An empty "zombies" object gets through the loop above and is stopped here. Both default checks
  // run after both loops, so a bad entry is reported before a missing default.
  if (!book.FindZombie(kDefaultZombieKind))
    throw FieldError{"zombies",
                     fmt::format("no \"{}\" (a level's zombie of no kind is one)", kDefaultZombieKind)};
  if (!book.FindObstacle(kDefaultObstacleKind))
    throw FieldError{"obstacles",
                     fmt::format("no \"{}\" (a level's obstacle of no kind is one)", kDefaultObstacleKind)};
  return book;
}

}  // namespace

// Searches from the front and gives nullptr for an unknown id. The pointer is into the `zombies`
// vector, so adding or removing kinds can leave it dangling.
const ZombieKind* KindBook::FindZombie(std::string_view id) const {
  for (const ZombieKind& kind : zombies)
    if (kind.id == id) return &kind;
  return nullptr;
}

const ObstacleKind* KindBook::FindObstacle(std::string_view id) const {
  for (const ObstacleKind& kind : obstacles)
    if (kind.id == id) return &kind;
  return nullptr;
}

std::optional<KindBook> KindsFromText(std::string_view text, std::string* error) {
  KindBook book;
  // `book` is assigned only after ReadBook has returned, so a half-read book is never handed out.
  if (!data::ReadDataText(
          text, [&](const json& root) { book = ReadBook(root); }, error))
    return std::nullopt;
  return book;
}

std::optional<KindBook> LoadKindFile(const std::filesystem::path& file, std::string* error) {
  KindBook book;
  if (!data::ReadDataFile(
          file, [&](const json& root) { book = ReadBook(root); }, error))
    return std::nullopt;
  return book;
}

}  // namespace game
