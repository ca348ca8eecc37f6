// The preferences store: typed reads, dirty tracking, the file round trip, corrupt files,
// interrupted and failed writes, and opening a data folder.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

#include <unistd.h>

#include "engine/log/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/file_io.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/open_preferences.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/prefs_format.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileFaults;
using engine::FilePrefsBackend;
using engine::FileStep;
using engine::Preferences;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr auto kError = spdlog::level::err;

// The suffix joins the file name itself, where operator/ would start a new path component:
// prefs.json becomes prefs.json.corrupt. The path is taken by value, so the caller's stays as it
// was.
fs::path WithSuffix(fs::path file, const char* suffix) {
  file += suffix;
  return file;
}

// A getter called without a fallback gives 0, 0.0f or an empty string. Reading a missing key
// neither adds it nor marks the store dirty.
TEST(Preferences, EmptyStoreGivesDefaults) {
  Preferences prefs;
  EXPECT_EQ(prefs.GetInt("Level"), 0);
  EXPECT_EQ(prefs.GetInt("Level", 1), 1);
  EXPECT_EQ(prefs.GetFloat("CarSpeed"), 0.0f);
  EXPECT_EQ(prefs.GetFloat("CarSpeed", 15.0f), 15.0f);
  EXPECT_EQ(prefs.GetString("Name"), "");
  EXPECT_EQ(prefs.GetString("Name", "Ann"), "Ann");
  EXPECT_FALSE(prefs.HasKey("Level"));
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_FALSE(prefs.Persistent());
}

// A value is never converted on reading: the int 3 read as a float gives the fallback, not 3.0f,
// and the string "7" is not parsed as a number.
TEST(Preferences, ReadingAnotherTypeGivesTheDefault) {
  Preferences prefs;
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.5f);
  prefs.SetString("s", "7");
  EXPECT_EQ(prefs.GetInt("i", -1), 3);
  EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_EQ(prefs.GetInt("f", -1), -1);
  EXPECT_EQ(prefs.GetFloat("f", -1.0f), 2.5f);
  EXPECT_EQ(prefs.GetString("f", "d"), "d");
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_EQ(prefs.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("s", "d"), "7");

  prefs.SetFloat("i", 1.5f);  // a set replaces the type
  EXPECT_EQ(prefs.GetInt("i", -1), -1);
  EXPECT_EQ(prefs.GetFloat("i"), 1.5f);
  EXPECT_TRUE(prefs.HasKey("i"));
}

TEST(Preferences, OnlyRealChangesMakeTheStoreDirty) {
  auto backend = std::make_unique<engine::MemoryPrefsBackend>();
  // Taken before the move below. The store then owns the backend, but the object stays where it
  // is, so this reference holds for as long as prefs lives.
  const engine::MemoryPrefsBackend& stored = *backend;
  Preferences prefs(std::move(backend));

  prefs.SetInt("Coin", 30);
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_TRUE(stored.Stored().empty()) << "nothing is written before the end of the frame";
  prefs.FlushIfDirty();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_EQ(stored.Stored().at("Coin"), engine::PrefValue(30));

  // Flushing after each change gives the next one a clean store to start from. The checks below
  // form a chain, each starting from the value the one before left, so their order matters.
  const auto dirtyAfter = [&](auto change) {
    change();
    const bool dirty = prefs.Dirty();
    prefs.FlushIfDirty();
    return dirty;
  };
  EXPECT_FALSE(dirtyAfter([&] { prefs.SetInt("Coin", 30); }));
  // The number stays 30 but the type changes from int to float, and that alone counts as a change.
  EXPECT_TRUE(dirtyAfter([&] { prefs.SetFloat("Coin", 30.0f); }));
  // This step puts -0.0f in place for the next one. Plain float comparison calls -0.0f and 0.0f
  // equal, so a store that compared that way would miss the change that follows.
  EXPECT_TRUE(dirtyAfter([&] { prefs.SetFloat("Coin", -0.0f); }));
  EXPECT_TRUE(dirtyAfter([&] { prefs.SetFloat("Coin", 0.0f); })) << "-0 and 0 are different values";
  EXPECT_FALSE(dirtyAfter([&] { prefs.DeleteKey("Missing"); }));
  EXPECT_TRUE(dirtyAfter([&] { prefs.DeleteKey("Coin"); }));
  // The key was deleted just above, so the store is already empty and clearing it changes nothing.
  EXPECT_FALSE(dirtyAfter([&] { prefs.DeleteAll(); }));
  EXPECT_TRUE(dirtyAfter([&] { prefs.SetString("Name", "Ann"); }));
  EXPECT_TRUE(dirtyAfter([&] { prefs.DeleteAll(); }));
  EXPECT_TRUE(stored.Stored().empty());
}

// Gives each test its own temporary folder with the store's file path in it. Open() reads the disk
// afresh on each call, so tests use it to see what has really been saved.
class PrefsFile : public ::testing::Test {
 protected:
  // Injected faults are static state that outlives a test. Clearing them here also covers a test
  // that an ASSERT ended early, so the next one does not inherit a failing step.
  void TearDown() override { FileFaults::ResetForTests(); }

  fs::path File() const { return folder_.Path() / FilePrefsBackend::kFileName; }
  // Builds the backend directly and so passes by the folder lock that OpenPreferences takes. That
  // lets tests look at the file while another store holds the folder.
  std::unique_ptr<Preferences> Open() const {
    return std::make_unique<Preferences>(std::make_unique<FilePrefsBackend>(File()));
  }
  /// The temporary files of writes to the store that are still in the folder.
  std::vector<fs::path> Temporaries() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_.Path()))
      if (engine::IsTemporaryFor(File(), entry.path())) found.push_back(entry.path());
    return found;
  }
  /// Writes a store holding Coin = 30 and returns the file's bytes.
  std::string WriteCoinStore() const {
    auto prefs = Open();
    prefs->SetInt("Coin", 30);
    prefs->FlushIfDirty();
    return ReadBytes(File());
  }

  TempFolder folder_;
};

TEST_F(PrefsFile, ValuesSurviveAReopen) {
  const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const std::vector<float> floats = {0.12f,
                                     15.0f,
                                     -0.0f,
                                     FLT_MAX,
                                     -FLT_MAX,
                                     FLT_MIN,
                                     std::numeric_limits<float>::denorm_min(),
                                     0.1f + 0.2f,
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  // The literal is split before "de" because a hex escape takes in every hex digit that follows, d
  // and e included. The last string passes its length, 3 + 1 + 6 = 10, since a plain C string
  // would end at the nul.
  const std::vector<std::string> strings = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                            "\xC3\xBCnic\xC3\xB6"
                                            "de \xE2\x9C\x93",
                                            std::string("nul\0inside", 10)};
  {
    auto prefs = Open();
    for (size_t i = 0; i < ints.size(); ++i) prefs->SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) prefs->SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) prefs->SetString("string" + std::to_string(i), strings[i]);
    prefs->FlushIfDirty();
    EXPECT_FALSE(prefs->Dirty());
  }
  // Capturing starts after the first store has closed, so the count covers the reopening alone.
  engine::LogCapture log;
  auto reopened = Open();
  EXPECT_EQ(log.Count(kError), 0);
  EXPECT_EQ(reopened->Entries().size(), ints.size() + floats.size() + strings.size());
  // The fallbacks 7, 7.0f and "?" are not among the saved values, so a lost key cannot pass for
  // one that was read back.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reopened->GetInt("int" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    const float read = reopened->GetFloat("float" + std::to_string(i), 7.0f);
    // Compares bits, because NaN is unequal to itself and -0.0f equals 0.0f. With a plain
    // comparison the NaN case could not pass and a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(reopened->GetString("string" + std::to_string(i), "?"), strings[i]);
  }
}

TEST_F(PrefsFile, TheFileIsWrittenAtTheEndOfTheFrameInAFixedForm) {
  auto prefs = Open();
  prefs->SetString("Name", "Ann");
  prefs->SetFloat("FuelSpeed", 0.08f);
  prefs->SetInt("Coin", 30);
  EXPECT_FALSE(fs::exists(File()));
  prefs->FlushIfDirty();
  // Keys in order whatever the order of the writes; floats as their shortest decimal.
  EXPECT_EQ(ReadBytes(File()),
            "{\n"
            "  \"version\": 1,\n"
            "  \"entries\": {\n"
            "    \"Coin\": {\n      \"type\": \"int\",\n      \"value\": 30\n    },\n"
            "    \"FuelSpeed\": {\n      \"type\": \"float\",\n      \"value\": 0.08\n    },\n"
            "    \"Name\": {\n      \"type\": \"string\",\n      \"value\": \"Ann\"\n    }\n"
            "  }\n"
            "}\n");

  prefs->SetInt("Coin", 40);
  // The second store reads the disk, where 30 still stands; the 40 exists only in the memory of
  // prefs until the flush.
  EXPECT_EQ(Open()->GetInt("Coin"), 30) << "not written before the end of the frame";
  prefs->FlushIfDirty();
  EXPECT_EQ(Open()->GetInt("Coin"), 40);
}

TEST_F(PrefsFile, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  // The temporary store dies at the end of this statement without a flush, so only its closing can
  // have written the 4 that the next line reads.
  Open()->SetInt("Level", 4);
  EXPECT_EQ(Open()->GetInt("Level"), 4);
}

TEST_F(PrefsFile, ACorruptFileIsKeptAsideAndDefaultsLoad) {
  // 100000 nested arrays could exhaust the stack of a parser that recurses at each level, so the
  // file has to be refused for its depth.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string garbage;
  // 37 is odd, so i * 37 modulo 256 runs through all 256 byte values before repeating, and 1024
  // bytes hold each value four times.
  for (int i = 0; i < 1024; ++i) garbage += static_cast<char>((i * 37) & 0xFF);
  // This text is 58 bytes long, which is why the trailing bytes case expects the problem at column
  // 59. Changing the text means changing that number.
  const std::string valid = R"({"version":1,"entries":{"Coin":{"type":"int","value":30}}})";
  // The reason is a piece of text that the logged error must contain. The oversized case is valid
  // JSON followed by spaces, so nothing but its size can get it refused.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"truncated", R"({"version":1,"entries":{"Coin":{"type":"int","val)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"trailing bytes", valid + "xyz", "line 1, column 59: not valid JSON"},
      {"binary garbage", garbage, "not valid JSON"},
      {"array at the top", "[1,2]", "top level"},
      {"no version", R"({"entries":{}})", "version"},
      {"newer version", R"({"version":2,"entries":{}})", "unsupported version 2"},
      {"entries not an object", R"({"version":1,"entries":[]})", "entries"},
      {"deeply nested", R"({"version":1,"entries":{},"extra":)" + deep + "}", "nested deeper"},
      {"number too large for JSON", R"({"version":1e400,"entries":{}})", "version: number out of range"},
      {"oversized", valid + std::string(engine::kMaxPrefsFileBytes, ' '), "larger than"},
  };
  for (const auto& [name, bytes, reason] : cases) {
    SCOPED_TRACE(name);
    // A new folder for each case keeps the plain .corrupt name free; in a shared folder the second
    // bad file would get a numbered name.
    TempFolder folder;
    const fs::path file = folder.Path() / FilePrefsBackend::kFileName;
    WriteBytes(file, bytes);

    engine::LogCapture log;
    Preferences prefs(std::make_unique<FilePrefsBackend>(file));
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_EQ(prefs.GetInt("Coin", 7), 7);
    EXPECT_EQ(log.Count(kError), 1);
    EXPECT_TRUE(log.Contains(reason)) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_FALSE(fs::exists(file));
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the contents, which
    // pass 200000 bytes in the nested case.
    EXPECT_TRUE(ReadBytes(WithSuffix(file, ".corrupt")) == bytes) << "the bad file is kept byte for byte";

    // With the bad file out of the way the store must work as usual: it saves under the normal
    // name and the value loads again, with no further error logged.
    prefs.SetInt("Coin", 1);
    prefs.FlushIfDirty();
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(Preferences(std::make_unique<FilePrefsBackend>(file)).GetInt("Coin"), 1);
    EXPECT_EQ(log.Count(kError), 1);
  }
}

// Damage inside one entry costs that entry only. Unlike a corrupt file it gives a warning and not
// an error, and the file stays in place.
TEST_F(PrefsFile, ABadEntryIsLeftOutAndTheOthersLoad) {
  // The int limits are tested from both sides: 4294967296 is 2 to the power 32, which would become
  // 0 if cut to 32 bits, and -2147483649 is one below the smallest int.
  const struct {
    const char* name;
    const char* entry;
    const char* reason;
  } cases[] = {
      {"entry not an object", R"(30)", "not an object"},
      {"no type", R"({"value":30})", "no type"},
      {"no value", R"({"type":"int"})", "no value"},
      {"unknown type", R"({"type":"bool","value":true})", "unknown type 'bool'"},
      {"int holding a string", R"({"type":"int","value":"30"})", "32-bit"},
      {"int holding a fraction", R"({"type":"int","value":2.5})", "32-bit"},
      {"int out of range", R"({"type":"int","value":4294967296})", "32-bit"},
      {"int below its range", R"({"type":"int","value":-2147483649})", "32-bit"},
      {"float out of range", R"({"type":"float","value":1e+300})", "not a float"},
      {"float holding a word", R"({"type":"float","value":"fast"})", "not a float"},
      {"float holding null", R"({"type":"float","value":null})", "not a float"},
      {"string holding a number", R"({"type":"string","value":3})", "not a string"},
      {"type not a text", R"({"type":7,"value":3})", "no type"},
  };
  for (const auto& [name, entry, reason] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const fs::path file = folder.Path() / FilePrefsBackend::kFileName;
    // The bad entry stands between two good ones, so loading has to carry on past it to reach
    // Speed.
    const std::string bytes =
        std::string(R"({"version":1,"entries":{"Level":{"type":"int","value":4},"Bad":)") + entry +
        R"(,"Speed":{"type":"float","value":17.5}}})";
    WriteBytes(file, bytes);

    engine::LogCapture log;
    Preferences prefs(std::make_unique<FilePrefsBackend>(file));
    EXPECT_EQ(prefs.GetInt("Level"), 4);
    EXPECT_EQ(prefs.GetFloat("Speed"), 17.5f);
    EXPECT_FALSE(prefs.HasKey("Bad"));
    EXPECT_EQ(log.Count(kError), 0);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1) << "one line for the one bad entry";
    EXPECT_TRUE(log.Contains("entry 'Bad': ")) << log.Lines().front();
    EXPECT_TRUE(log.Contains(reason)) << log.Lines().front();
    // The warning quotes the entry's JSON, so a new case must spell its entry as the log prints
    // it, without spaces and with exponents such as 1e+300.
    EXPECT_TRUE(log.Contains(std::string("was ") + entry)) << log.Lines().front();
    EXPECT_EQ(ReadBytes(file), bytes) << "nothing is written before a change";
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".corrupt")));
  }
}

TEST_F(PrefsFile, ALaterCorruptFileDoesNotReplaceAnEarlierOne) {
  engine::LogCapture log;
  WriteBytes(File(), "first");
  // Opening is enough to move the bad file aside. The temporary store then closes without changes
  // and writes nothing, so the name is free for the second bad file.
  Open();
  WriteBytes(File(), "second");
  Open();
  EXPECT_EQ(ReadBytes(WithSuffix(File(), ".corrupt")), "first");
  // The number goes before the suffix and starts at 2, as the first file kept has none.
  EXPECT_EQ(ReadBytes(WithSuffix(File(), ".2.corrupt")), "second");
  EXPECT_EQ(log.Count(kError), 2);
}

TEST_F(PrefsFile, AnUnreadableFileIsMovedAsideToo) {
  fs::create_directory(File());  // a folder where the file should be
  engine::LogCapture log;
  auto prefs = Open();
  EXPECT_TRUE(prefs->Entries().empty());
  EXPECT_EQ(log.Count(kError), 1);
  // The folder is moved whole under the new name, which frees the path so that the save below can
  // create a regular file there.
  EXPECT_TRUE(fs::is_directory(WithSuffix(File(), ".corrupt")));
  prefs->SetInt("Coin", 2);
  prefs->FlushIfDirty();
  EXPECT_EQ(Open()->GetInt("Coin"), 2);
}

TEST_F(PrefsFile, StaleTemporaryFilesFromKilledWritesAreIgnoredAndRemoved) {
  for (bool withOldFile : {true, false}) {
    SCOPED_TRACE(withOldFile ? "old file present" : "no old file");
    // The first pass leaves its store behind; without this the second pass would not be a start
    // with no file.
    fs::remove(File());
    if (withOldFile) WriteCoinStore();
    // The names of this version's writes, and the one name of earlier versions.
    const fs::path stale[] = {WithSuffix(File(), ".tmp.4242.0"), WithSuffix(File(), ".tmp.17.3"),
                              WithSuffix(File(), ".tmp")};
    // The content is cut off in mid-entry. Had a store tried to load one of these files, it would
    // have logged an error, and the check below expects none.
    for (const fs::path& temp : stale)
      WriteBytes(temp, R"({"version":1,"entries":{"Coin":{"type":"int","va)");
    // Guards against a cleanup that matches too much: only names of temporary files may go, not
    // everything that starts with the store's name.
    WriteBytes(WithSuffix(File(), ".bak"), "a backup is not a temporary file");

    engine::LogCapture log;
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("Coin", -1), withOldFile ? 30 : -1);
    EXPECT_EQ(log.Count(kError), 0);
    for (const fs::path& temp : stale) EXPECT_FALSE(fs::exists(temp)) << temp;
    EXPECT_TRUE(fs::exists(WithSuffix(File(), ".bak")));
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".corrupt")));
  }
}

// For each step of a write, checks that a failure keeps the change in memory, leaves a whole file
// on disk and no temporary one, and that a later flush succeeds without the value being set again.
TEST_F(PrefsFile, AFailedWriteKeepsTheOldFileAndRetriesLater) {
  const struct {
    FileStep step;
    const char* name;
    bool replacedBeforeFailing;
  } cases[] = {
      {FileStep::kOpen, "open", false},
      {FileStep::kWrite, "write (half written)", false},
      {FileStep::kSync, "fsync", false},
      {FileStep::kRename, "rename", false},
      {FileStep::kSyncFolder, "fsync of the folder", true},  // after the rename: the new file is whole
  };
  for (const auto& [step, name, replacedBeforeFailing] : cases) {
    SCOPED_TRACE(name);
    // The case before ends with an unsaved 50, which its store writes on closing. Removing that
    // file lets each case start from Coin = 30 alone.
    fs::remove(File());
    const std::string oldBytes = WriteCoinStore();
    auto prefs = Open();

    engine::LogCapture log;
    // The fault stays in force until it is reset, so the Save and both flushes below fail: three
    // attempts that may log one line between them.
    FileFaults::FailAt(step);
    prefs->SetInt("Coin", 40);
    EXPECT_FALSE(prefs->Save());
    prefs->FlushIfDirty();
    prefs->FlushIfDirty();
    EXPECT_TRUE(prefs->Dirty());
    EXPECT_EQ(log.Count(kError), 1) << "one line for a run of failures";
    EXPECT_TRUE(Temporaries().empty());
    // When syncing the folder fails, the rename has already happened, so the file holds 40
    // although Save returned false. The store stays dirty all the same and writes again later.
    if (replacedBeforeFailing) {
      engine::PrefEntries entries;
      std::string problem;
      EXPECT_EQ(engine::ReadPrefsFile(File(), &entries, nullptr, &problem), engine::PrefsFileState::kLoaded)
          << problem;
      EXPECT_EQ(entries.at("Coin"), engine::PrefValue(40));
    } else {
      EXPECT_EQ(ReadBytes(File()), oldBytes);
    }

    FileFaults::ResetForTests();
    prefs->FlushIfDirty();
    EXPECT_FALSE(prefs->Dirty());
    EXPECT_EQ(Open()->GetInt("Coin"), 40);

    // The successful flush above ended the first run of failures, so this one must be logged anew
    // and bring the count to 2.
    FileFaults::FailAt(step);
    prefs->SetInt("Coin", 50);
    prefs->FlushIfDirty();
    EXPECT_EQ(log.Count(kError), 2) << "a new run of failures is logged again";
    // Must come before the end of the pass: prefs is still dirty and writes as it closes, and
    // would otherwise run into the fault.
    FileFaults::ResetForTests();
  }
}

TEST_F(PrefsFile, AStoreTooLargeToReadBackIsNotWritten) {
  const std::string oldBytes = WriteCoinStore();
  auto prefs = Open();
  engine::LogCapture log;
  // The value alone fills the limit, so quotes, key and the JSON around it push the file over.
  // Written out, it would be taken for corrupt at the next start and all progress set aside.
  prefs->SetString("Huge", std::string(engine::kMaxPrefsFileBytes, 'x'));
  prefs->FlushIfDirty();
  EXPECT_TRUE(prefs->Dirty());
  EXPECT_EQ(ReadBytes(File()), oldBytes);
  EXPECT_EQ(log.Count(kError), 1);
  EXPECT_TRUE(log.Contains("limit"));

  // The store has stayed dirty since the refused write, and without the large value the next flush
  // fits the limit again.
  prefs->DeleteKey("Huge");
  prefs->FlushIfDirty();
  EXPECT_FALSE(prefs->Dirty());
}

TEST_F(PrefsFile, ResetKeepsTheOldFileAsABackup) {
  const std::string oldBytes = WriteCoinStore();
  auto prefs = Open();
  std::string error;
  // Reset writes at once and does not wait for a flush: the old bytes go to .bak, and a store
  // without entries takes their place on disk.
  ASSERT_TRUE(prefs->Reset(&error)) << error;
  EXPECT_FALSE(prefs->HasKey("Coin"));
  EXPECT_FALSE(prefs->Dirty());
  EXPECT_EQ(ReadBytes(WithSuffix(File(), ".bak")), oldBytes);
  EXPECT_TRUE(Open()->Entries().empty());
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsFile, AResetThatFailsLeavesTheStoreAsItWas) {
  // The folder sync is left out because it fails only after the rename, when the old file has
  // already been replaced and the checks below could not hold.
  for (FileStep step : {FileStep::kOpen, FileStep::kWrite, FileStep::kSync, FileStep::kRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    fs::remove(File());
    const std::string oldBytes = WriteCoinStore();
    auto prefs = Open();
    engine::LogCapture log;
    FileFaults::FailAt(step);
    std::string error;
    EXPECT_FALSE(prefs->Reset(&error));
    FileFaults::ResetForTests();
    EXPECT_NE(error, "");
    EXPECT_EQ(log.Count(kError), 1);
    // The values in memory must survive as well as the file; a store emptied before the write
    // succeeded would lose them here.
    EXPECT_EQ(prefs->GetInt("Coin"), 30);
    EXPECT_EQ(ReadBytes(File()), oldBytes);
    EXPECT_EQ(Open()->GetInt("Coin"), 30) << "the next start still finds the progress";
  }
}

TEST_F(PrefsFile, ACopyKeptAsideNeverReplacesAnEarlierOneAndAFailedOneLeavesNothing) {
  const std::string bytes = WriteCoinStore();
  auto prefs = Open();
  // The loop asks for two copies in a row, so the second finds prefs.json.invalid taken and moves
  // on to number 2.
  for (const char* name : {"prefs.json.invalid", "prefs.json.2.invalid"}) {
    std::string kept, error;
    ASSERT_TRUE(prefs->KeepCopyAside(".invalid", &kept, &error)) << error;
    EXPECT_EQ(kept, (folder_.Path() / name).string());
    EXPECT_EQ(ReadBytes(kept), bytes);
  }
  // Two copies exist by now, so each failing attempt would be number 3. Neither that name nor a
  // temporary file may be left, or later copies would skip a number.
  for (FileStep step : {FileStep::kOpen, FileStep::kWrite, FileStep::kSync, FileStep::kRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    FileFaults::FailAt(step);
    std::string kept, error;
    EXPECT_FALSE(prefs->KeepCopyAside(".invalid", &kept, &error));
    FileFaults::ResetForTests();
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_EQ(kept, "");
    EXPECT_FALSE(fs::exists(folder_.Path() / "prefs.json.3.invalid"));
    EXPECT_TRUE(Temporaries().empty());
  }
  EXPECT_EQ(ReadBytes(File()), bytes);
  // Starts with old text to show that the call clears it: with no file to copy it succeeds, and an
  // empty path tells the caller that nothing was kept.
  std::string kept = "stale", error;
  fs::remove(File());
  EXPECT_TRUE(Open()->KeepCopyAside(".invalid", &kept, &error)) << "nothing to keep: " << error;
  EXPECT_EQ(kept, "");
}

// Takes over the folder and helpers of PrefsFile for tests of engine::OpenPreferences, which locks
// the data folder and falls back to a store in memory when it cannot use it.
class OpenPreferencesTest : public PrefsFile {};

TEST_F(OpenPreferencesTest, ASecondStoreOnAFolderInUseRunsInMemoryUntilTheFirstCloses) {
  WriteCoinStore();
  std::string error;
  auto first = engine::OpenPreferences(folder_.Path(), &error);
  ASSERT_TRUE(first->Persistent()) << error;
  EXPECT_FALSE(first->SavingFails());

  // The lock also counts between two stores of one process, which is why the holder named in the
  // error is this test's own process id.
  auto second = engine::OpenPreferences(folder_.Path(), &error);
  EXPECT_FALSE(second->Persistent());
  EXPECT_TRUE(second->SavingFails());
  EXPECT_NE(error.find("in use by another game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << error;
  EXPECT_EQ(second->GetInt("Coin"), 30) << "the stand-in starts from the saved progress";
  second->SetInt("Coin", 99);
  second->FlushIfDirty();
  first->SetInt("Level", 3);
  first->FlushIfDirty();
  EXPECT_EQ(Open()->GetInt("Coin"), 30);
  EXPECT_EQ(Open()->GetInt("Level"), 3);

  // Destroying the store gives up the lock, so the folder can be opened for saving again.
  first.reset();
  auto third = engine::OpenPreferences(folder_.Path(), &error);
  EXPECT_TRUE(third->Persistent()) << error;
}

TEST_F(OpenPreferencesTest, AWritableFolderGivesTheFileStore) {
  // Neither folder exists yet, so opening has to create the parent as well. The error starts with
  // old text to show that success clears it.
  const fs::path dataFolder = folder_.Path() / "a" / "b";
  std::string error = "stale";
  auto prefs = engine::OpenPreferences(dataFolder, &error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(prefs->Persistent());
  EXPECT_EQ(prefs->Describe(), (dataFolder / "prefs.json").string());
  prefs->SetInt("Level", 2);
  prefs->FlushIfDirty();
  EXPECT_EQ(engine::OpenPreferences(dataFolder, &error)->GetInt("Level"), 2);
  EXPECT_FALSE(fs::exists(dataFolder / ".write-probe"));
}

TEST_F(OpenPreferencesTest, AFolderThatCannotBeCreatedGivesTheMemoryStore) {
  WriteBytes(folder_.Path() / "blocker", "a file, not a folder");
  const fs::path dataFolder = folder_.Path() / "blocker" / "data";
  // Three kinds of unusable path: a folder below a regular file, the regular file itself, and no
  // path at all.
  for (const fs::path& path : {dataFolder, folder_.Path() / "blocker", fs::path()}) {
    SCOPED_TRACE(path.string());
    std::string error;
    auto prefs = engine::OpenPreferences(path, &error);
    EXPECT_FALSE(prefs->Persistent());
    EXPECT_NE(error, "");
    // An empty text is found in any string, so the check would prove nothing for the empty path.
    if (!path.empty()) {
      EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    prefs->SetInt("Level", 3);
    prefs->FlushIfDirty();
    EXPECT_EQ(prefs->GetInt("Level"), 3);
    // A flush into the memory store succeeds, so the store becomes clean although nothing reaches
    // the disk. Dirty() alone does not tell whether progress is kept; Persistent() does.
    EXPECT_FALSE(prefs->Dirty());
  }
  EXPECT_EQ(ReadBytes(folder_.Path() / "blocker"), "a file, not a folder");
}

TEST_F(OpenPreferencesTest, AnUnwritableFolderGivesAMemoryStoreHoldingTheSavedValues) {
  const std::string oldBytes = WriteCoinStore();
  FileFaults::FailAt(FileStep::kOpen);
  std::string error;
  auto prefs = engine::OpenPreferences(folder_.Path(), &error);
  EXPECT_FALSE(prefs->Persistent());
  EXPECT_NE(error.find("not writable"), std::string::npos) << error;
  EXPECT_EQ(prefs->GetInt("Coin"), 30);
  prefs->SetInt("Coin", 99);
  prefs->FlushIfDirty();
  EXPECT_EQ(ReadBytes(File()), oldBytes);
}

// The lock belongs to the folder itself, not to its path. Once another folder stands at the path,
// the first store must hold back its writes until it has locked that one.
TEST_F(OpenPreferencesTest, AHolderWhoseFolderWasReplacedWritesOnlyOnceItHoldsTheNewOne) {
  const struct {
    const char* name;
    void (*replace)(const fs::path& data);
  } cases[] = {
      {"moved",
       [](const fs::path& data) {
         // The locked folder lives on under another name here, whereas in the second case it is
         // gone; the path leads to a new, unlocked folder both times.
         fs::rename(data, WithSuffix(data, ".moved"));
         fs::create_directory(data);
       }},
      {"deleted",
       [](const fs::path& data) {
         fs::remove_all(data);
         fs::create_directory(data);
       }},
  };
  for (const auto& [name, replace] : cases) {
    SCOPED_TRACE(name);
    const fs::path data = folder_.Path() / name;
    const fs::path file = data / FilePrefsBackend::kFileName;
    std::string error;
    auto first = engine::OpenPreferences(data, &error);
    ASSERT_TRUE(first->Persistent()) << error;
    first->SetInt("Coin", 30);
    ASSERT_TRUE(first->Save());

    replace(data);
    auto second = engine::OpenPreferences(data, &error);
    ASSERT_TRUE(second->Persistent()) << "the folder now at the path is free: " << error;
    second->SetInt("Level", 7);
    ASSERT_TRUE(second->Save());
    const std::string secondBytes = ReadBytes(file);

    engine::LogCapture log;
    first->SetInt("Coin", 99);
    // Writing by path alone would put the first game's values over the Level = 7 that the second
    // has just saved.
    EXPECT_FALSE(first->Save()) << "the first game no longer holds the folder at the path";
    first->FlushIfDirty();
    EXPECT_TRUE(first->SavingFails());
    EXPECT_TRUE(first->Dirty()) << "the change waits";
    EXPECT_EQ(ReadBytes(file), secondBytes) << "the second game's store is untouched";
    EXPECT_TRUE(log.Contains("data folder " + data.string() + " is not the one this game locked"))
        << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count(spdlog::level::warn), 2) << "one warning and one failed save, not one a retry";

    second.reset();  // the other game quits: its lock is free to take
    // Each save tries for the lock again while it is not held, so the waiting 99 goes out without
    // being set a second time.
    EXPECT_TRUE(first->Save());
    EXPECT_TRUE(log.Contains("data folder " + data.string() + " is locked again"));
    engine::PrefEntries saved;
    // Reads the file without opening a store, so the check does not depend on who holds the
    // folder.
    ASSERT_EQ(engine::ReadPrefsFile(file, &saved, nullptr, &error), engine::PrefsFileState::kLoaded) << error;
    EXPECT_EQ(saved.at("Coin"), engine::PrefValue(99));
    EXPECT_FALSE(engine::OpenPreferences(data, &error)->Persistent()) << "the first game holds it now";
  }
}

// The check that the path still leads to the locked folder has to follow links. If it compared the
// link itself with its target, it would refuse each save here.
TEST_F(OpenPreferencesTest, AFolderReachedThroughALinkStaysHeld) {
  const fs::path real = folder_.Path() / "real";
  const fs::path link = folder_.Path() / "link";
  fs::create_directory(real);
  fs::create_directory_symlink(real, link);
  std::string error;
  auto prefs = engine::OpenPreferences(link, &error);
  ASSERT_TRUE(prefs->Persistent()) << error;
  engine::LogCapture log;
  // Saves twice, so the folder check is also passed once a first write has changed the folder's
  // contents.
  for (int coins : {10, 20}) {
    prefs->SetInt("Coin", coins);
    EXPECT_TRUE(prefs->Save());
  }
  EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
  // Open() looks in the folder above, where no store may have appeared; the next lines find the
  // value in the link's target.
  EXPECT_EQ(Open()->GetInt("Coin"), 0);
  auto again = std::make_unique<Preferences>(std::make_unique<FilePrefsBackend>(real / "prefs.json"));
  EXPECT_EQ(again->GetInt("Coin"), 20);
}

}  // namespace
