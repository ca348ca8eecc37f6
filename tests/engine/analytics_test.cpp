// The analytics kit: event numbering, the current kit, and the events.jsonl file backend.
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"
#include "engine/platform/file_faults.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsEvent;
using engine::FileAnalytics;
using engine::MemoryAnalytics;

// Splits the whole file at newlines. A last piece without a newline counts as a line too, so a
// torn tail shows up in the result, while a file that ends in a newline gives no extra empty line.
std::vector<std::string> LinesOf(const fs::path& file) {
  std::istringstream in(test::ReadBytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Calls each reporting method once, in the order that kOneOfEach expects; change the two together.
// The quotes and the newline in the last reason make the file kit escape its text, or one event
// would spread over two lines.
void ReportOneOfEach(engine::Analytics& kit) {
  kit.Initialize();
  kit.MissionStarted(3, {{"mode", "bot"}});
  kit.MissionCompleted();
  kit.MissionFailed({{"reason", "fuel \"empty\"\nline two"}});
}

// What a fresh kit must hold after ReportOneOfEach: numbers start at 1 and rise by one per event,
// and the level is empty unless the method was given one.
const std::vector<AnalyticsEvent> kOneOfEach = {
    {1, "initialize", std::nullopt, {}},
    {2, "mission_started", 3, {{"mode", "bot"}}},
    {3, "mission_completed", std::nullopt, {}},
    {4, "mission_failed", std::nullopt, {{"reason", "fuel \"empty\"\nline two"}}},
};

// Only the level may be missing. For the other keys at() throws when one is absent, as parse does
// on broken text, so a malformed line fails the test that reads it.
AnalyticsEvent EventFromLine(const std::string& line) {
  const auto json = nlohmann::json::parse(line);
  AnalyticsEvent event{json.at("seq").get<std::int64_t>(), json.at("event").get<std::string>(), std::nullopt,
                       json.at("params").get<engine::AnalyticsParams>()};
  if (json.contains("level")) event.level = json.at("level").get<int>();
  return event;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  // The current kit and the planned file faults live outside the fixture and would leak into the
  // next test. This runs even when an ASSERT ends a test early, and before the folder is
  // destroyed.
  void TearDown() override {
    engine::Analytics::ResetForTests();
    engine::FileFaults::ResetForTests();
  }
  test::TempFolder folder_;
};

TEST_F(AnalyticsTest, TheMemoryKitRecordsEventsInOrder) {
  MemoryAnalytics kit;
  ReportOneOfEach(kit);
  EXPECT_EQ(kit.Events(), kOneOfEach);
}

TEST_F(AnalyticsTest, TheCurrentKitIsAMemoryKitUntilReplaced) {
  auto* memory = dynamic_cast<MemoryAnalytics*>(&engine::Analytics::Current());
  ASSERT_NE(memory, nullptr);
  engine::Analytics::Current().MissionStarted(1);
  EXPECT_EQ(memory->Events().size(), 1u);

  // Replaces the kit that memory points to, so that pointer must not be used again until it is
  // fetched anew below.
  auto& file = engine::Analytics::SetCurrent(FileAnalytics::InFolder(folder_.Path()));
  EXPECT_EQ(&file, &engine::Analytics::Current());
  engine::Analytics::Current().MissionStarted(2);
  EXPECT_EQ(LinesOf(folder_.Path() / FileAnalytics::kFileName).size(), 1u);

  // Null brings back a memory kit, and an empty one: the event recorded at the start of the test
  // is not in it.
  engine::Analytics::SetCurrent(nullptr);
  memory = dynamic_cast<MemoryAnalytics*>(&engine::Analytics::Current());
  ASSERT_NE(memory, nullptr);
  EXPECT_TRUE(memory->Events().empty());
}

TEST_F(AnalyticsTest, TheFileKitWritesOneParsableLinePerEvent) {
  FileAnalytics kit(folder_.Path() / FileAnalytics::kFileName);
  ReportOneOfEach(kit);
  const auto lines = LinesOf(kit.File());
  ASSERT_EQ(lines.size(), kOneOfEach.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(EventFromLine(lines[i]), kOneOfEach[i]) << lines[i];
  // The loop above parses the lines and would accept any key order or spacing; this pins the exact
  // text, compact and with seq first.
  EXPECT_EQ(lines[1], R"({"seq":2,"event":"mission_started","level":3,"params":{"mode":"bot"}})");
}

TEST_F(AnalyticsTest, InvalidTextInAParameterStillGivesAParsableLine) {
  FileAnalytics kit(folder_.Path() / FileAnalytics::kFileName);
  kit.MissionCompleted({{"name", "bad \xFF\xFE bytes"}});
  const auto lines = LinesOf(kit.File());
  ASSERT_EQ(lines.size(), 1u);
  // Each invalid byte turns into U+FFFD, which is EF BF BD in UTF-8, so two bad bytes become two
  // replacement characters and the text around them stays.
  EXPECT_EQ(EventFromLine(lines[0]).params.at("name"), "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
}

TEST_F(AnalyticsTest, ANewEventDoesNotJoinATornLastLine) {
  const fs::path file = folder_.Path() / FileAnalytics::kFileName;
  // Leaves a line cut off inside a string and without a newline, as an interrupted write would.
  // The kit has to end that line before it writes its own.
  test::WriteBytes(file, R"({"seq":1,"event":"init)");
  FileAnalytics kit(file);
  kit.MissionStarted(2);
  const auto lines = LinesOf(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(EventFromLine(lines[1]).level, 2);
}

TEST_F(AnalyticsTest, WriteFailuresAreLoggedOnceAndNeverThrow) {
  // A plain file stands where the path needs a folder, so the analytics file below it can't be
  // opened. Four events are reported, yet one error is logged.
  test::WriteBytes(folder_.Path() / "blocker", "");
  FileAnalytics unreachable(folder_.Path() / "blocker" / FileAnalytics::kFileName);
  engine::LogCapture log;
  EXPECT_NO_THROW(ReportOneOfEach(unreachable));
  EXPECT_EQ(log.Count(spdlog::level::err), 1);

  FileAnalytics kit(folder_.Path() / FileAnalytics::kFileName);
  // The fault stays in force for both events that follow, and together they add one error to the
  // count, from 1 to 2.
  engine::FileFaults::FailAt(engine::FileStep::kWrite);
  kit.Initialize();
  kit.MissionStarted(1);
  EXPECT_EQ(log.Count(spdlog::level::err), 2);
  engine::FileFaults::ResetForTests();
  kit.MissionCompleted();
  // The half-written line stays torn; the next event still gets a line of its own.
  const auto lines = LinesOf(kit.File());
  ASSERT_FALSE(lines.empty());
  // The number is 3 because the two events reported during the fault used up 1 and 2, though they
  // were not written properly.
  EXPECT_EQ(EventFromLine(lines.back()), (AnalyticsEvent{3, "mission_completed", std::nullopt, {}}));

  // The event written in between ended the earlier run of failures, which is why this one is
  // logged again.
  engine::FileFaults::FailAt(engine::FileStep::kOpen);
  kit.MissionFailed();
  EXPECT_EQ(log.Count(spdlog::level::err), 3) << "a new run of failures is logged again";
}

TEST_F(AnalyticsTest, TheFileReadsBackAndATornLineIsLeftOut) {
  const fs::path file = folder_.Path() / FileAnalytics::kFileName;
  FileAnalytics kit(file);
  ReportOneOfEach(kit);
  std::string text = test::ReadBytes(file);
  // Puts three bad lines after the first good one: JSON cut short, an array instead of an object,
  // and a seq that is a string.
  text.insert(text.find('\n') + 1,
              "{\"seq\":9,\"event\":\"mission_st\n[1]\n{\"seq\":\"x\",\"event\":\"a\",\"params\":{}}\n");
  // The fourth bad line is whole JSON but has a number as a parameter value, and no newline at its
  // end.
  test::WriteBytes(file, text + R"({"seq":5,"event":"mission_completed","params":{"a":1}})");

  std::vector<AnalyticsEvent> events;
  int skipped = -1;
  std::string error;
  ASSERT_TRUE(engine::ReadAnalyticsEvents(file, &events, &skipped, &error)) << error;
  EXPECT_EQ(events, kOneOfEach);
  EXPECT_EQ(skipped, 4);

  // A missing file reads as no events rather than as an error, and the four events left in the
  // vector from the read above are cleared.
  EXPECT_TRUE(engine::ReadAnalyticsEvents(folder_.Path() / "none.jsonl", &events, &skipped, &error));
  EXPECT_TRUE(events.empty());
  fs::create_directory(folder_.Path() / "folder.jsonl");
  EXPECT_FALSE(engine::ReadAnalyticsEvents(folder_.Path() / "folder.jsonl", &events, &skipped, &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST_F(AnalyticsTest, AFullFileMakesWayForANewOneAndOnlyTheOneBeforeIsKept) {
  const fs::path file = folder_.Path() / FileAnalytics::kFileName;
  const fs::path older = folder_.Path() / (std::string(FileAnalytics::kFileName) + ".1");
  FileAnalytics kit(file);
  // Enough events for the file to turn over several times.
  const engine::AnalyticsParams params = {{"note", std::string(1000, 'x')}};
  // Each line is longer than its 1000-byte note, so this many events write more than four times
  // the size at which the file turns over.
  const int events = static_cast<int>(4 * engine::kAnalyticsRotateBytes / 1000);
  for (int i = 0; i < events; ++i) kit.MissionFailed(params);
  // No line written by the loop is longer than this one, since the last number has the most
  // digits; the 1 is for the newline.
  const size_t line = engine::AnalyticsEventLine({events, "mission_failed", std::nullopt, params}).size() + 1;
  // A file may pass the limit by less than one line, because an event is written whole before the
  // file is found full. The older file must also have reached the limit, or it was put aside too
  // early.
  EXPECT_LT(fs::file_size(file), engine::kAnalyticsRotateBytes + line);
  EXPECT_LT(fs::file_size(older), engine::kAnalyticsRotateBytes + line);
  EXPECT_GE(fs::file_size(older), engine::kAnalyticsRotateBytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 2)
      << "no more than the file and the one before";

  // The events run on without a gap from the older file into the new one, up to the last.
  std::vector<AnalyticsEvent> before, after;
  int skipped = -1;
  std::string error;
  ASSERT_TRUE(engine::ReadAnalyticsEvents(older, &before, &skipped, &error)) << error;
  ASSERT_TRUE(engine::ReadAnalyticsEvents(file, &after, &skipped, &error)) << error;
  EXPECT_EQ(skipped, 0);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().sequence, before.back().sequence + 1);
  EXPECT_EQ(after.back().sequence, events);

  // A file left by an older version, far past the size, is kept once as the one before.
  test::WriteBytes(file, std::string(3 * engine::kAnalyticsRotateBytes, ' ') + "\n");
  // The size already on disk counts, not just what this kit wrote: the oversized file moves aside
  // whole, replacing the older one, and the event starts a new file. The extra byte in the size is
  // the newline.
  kit.MissionCompleted();
  EXPECT_EQ(fs::file_size(older), 3 * engine::kAnalyticsRotateBytes + 1);
  EXPECT_EQ(LinesOf(file).size(), 1u);
}

}  // namespace
