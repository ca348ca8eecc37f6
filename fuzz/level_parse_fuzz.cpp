// Fuzzes the level parser: any bytes are either a level or refused with a field named; a level
// that is read passes the checks, writes out and reads back as the same level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/levels/LevelData.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "level_parse_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto level = game::LevelFromText(text, &error);
  if (!level) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }
  if (!game::CheckLevel(*level, &error)) Fail("a level that was read fails the checks");
  const std::string written = game::LevelToText(*level);
  const auto again = game::LevelFromText(written, &error);
  if (!again) Fail("its own text does not read back");
  if (!(*again == *level)) Fail("the level changed on the way");
  return 0;
}
