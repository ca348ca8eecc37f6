// Hostile inputs, tried the way a user or an attacker would: store files, data folders and level
// files, each case run as the command line in a child process (a hang fails the case at its
// deadline) with its expected exit code and message.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/run/window_play.h"
#include "app/version/program_version.h"
#include "engine/platform/analytics.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/folder_lock.h"
#include "engine/prefs/prefs_format.h"
#include "game/core/PrefsCatalog.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real command line in child processes on broken stores, folders, levels, replays and
// output paths, and checks the exit code, the text and what is left on disk. Each test is mostly a
// table of Case rows given to Run, which calls `setup`, fills in the folder names, starts the
// child with `inChild` first, and ends with `after`. Place carries the folders that these
// callbacks share. The folders live as long as the test, so tables whose rows would disturb each
// other reset them between rows.
struct Place {
  fs::path root;    // holds the two folders, and the files a case names
  fs::path data;    // the data folder
  fs::path levels;  // a level folder with one good level, 01.json
};

// One row of a table. The last members have defaults, so a row may stop at `says`; a row that
// needs a later one has to fill the places between, which is why some rows hold an empty callback.
struct Case {
  const char* name;
  std::function<void(const Place&)> setup;
  std::vector<std::string> args;  // "{root}", "{data}" and "{levels}" stand for the folders
  int exit;
  std::vector<std::string> says;  // each must appear in stdout or stderr
  // Runs in the child just before the command, so a changed environment, failing writes or a
  // redirected stdout do not reach the test process.
  std::function<void()> inChild = [] {};
  // Runs in the test process once the child has ended and its text has been checked.
  std::function<void(const Place&)> after = [](const Place&) {};
  std::vector<std::string> never = {};  // none may appear in stdout or stderr
};

// A small level that passes validation: the rows with an odd file name expect exit code 0 from it.
constexpr const char* kGoodLevel = R"({"length": 120, "restraint": [-4, 4], "finish": {"z": 110},
  "gas_cans": [{"x": 0, "z": 40}], "zombies": [{"x": 1, "z": 60}]})";

// Wraps entries made by Int and Float in a whole store. The text goes in as it is, so a row can
// pass broken entries, and an empty string gives a store without entries.
std::string Store(const std::string& entries) {
  return R"({"version": 1, "entries": {)" + entries + "}}";
}

// `value` is raw JSON, so the caller decides about quotes: 30 gives a number, while a quoted 7
// gives a string under the type int, which one row uses as its bad entry.
std::string Int(const char* key, const std::string& value) {
  return std::string("\"") + key + R"(": {"type": "int", "value": )" + value + "}";
}

// Raw JSON here too. JSON has no literal for nan or inf, so rows pass those as quoted strings.
std::string Float(const char* key, const std::string& value) {
  return std::string("\"") + key + R"(": {"type": "float", "value": )" + value + "}";
}

// Returns a setup callback and writes nothing yet. The callback keeps its own copy of the text,
// because it runs later, from Run or from another setup that calls it with a Place.
std::function<void(const Place&)> WriteStore(std::string text) {
  return [text](const Place& at) { test::WriteBytes(at.data / "prefs.json", text); };
}

// Takes the place of the good level under the same name, so the folder still holds one level and
// the messages are about that one.
std::function<void(const Place&)> WriteLevel(std::string text) {
  return [text](const Place& at) { test::WriteBytes(at.levels / "01.json", text); };
}

// Opening a FIFO for reading waits until somebody opens it for writing, so a command that opened
// it without looking first would hang until the child's deadline. `name` is kept as a pointer and
// has to outlive the row, as a string literal does.
std::function<void(const Place&)> MakeFifo(const char* name, bool inLevels = false) {
  return [name, inLevels](const Place& at) {
    ASSERT_EQ(::mkfifo(((inLevels ? at.levels : at.data) / name).c_str(), 0644), 0);
  };
}

/// A level with `count` entries of `list`, each `entry`.
std::string Crowded(const char* list, size_t count, const std::string& entry) {
  // The comma goes before each entry but the first, so a count of 0 still gives valid JSON with an
  // empty list.
  std::string items;
  for (size_t i = 0; i < count; ++i) items += (i ? "," : "") + entry;
  return std::string(R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, ")") + list + "\": [" +
         items + "]}";
}

// Fills in the folder names for arguments and for the texts a row wants or does not want, so a row
// can expect a path that is known only at run time.
std::string Replace(std::string text, const Place& at) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{root}", at.root.string()},
                            std::pair<std::string, std::string>{"{data}", at.data.string()},
                            std::pair<std::string, std::string>{"{levels}", at.levels.string()}}) {
    // Each search starts again from the front, so a placeholder may occur more than once. The loop
    // ends only if a folder's path does not contain its own placeholder.
    for (size_t pos; (pos = text.find(key)) != std::string::npos;) text.replace(pos, key.size(), value);
  }
  return text;
}

/// A replay of `frames` untouched frames that starts from the stored values `entries`.
std::string Replay(const std::string& entries, int frames = 2,
                   const std::string& program = app::ProgramVersion()) {
  std::string text = R"({"replay":"horde-highway","version":1,"program":")" + program +
                     R"(","mode":"headless","bot":"idle","seed":1,"level":1,"screen":[1080,1920],"prefs":)" +
                     Store(entries) + "}\n";
  // Frames count from 1, and each adds about a sixtieth of a second: 240 of them make 4 s.
  for (int f = 1; f <= frames; ++f)
    text += R"({"f":)" + std::to_string(f) + R"(,"dt":0.016666668,"x":0,"y":0})" + "\n";
  return text;
}

/// A Unix socket at `file`, left in place after its descriptor is closed.
void MakeSocket(const fs::path& file) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a small fixed array and the name needs room for its closing zero, so a length
  // equal to the array's size is already too long.
  ASSERT_LT(file.string().size(), sizeof address.sun_path);
  // string::copy adds no closing zero; the array was zeroed above and at most all but its last
  // byte is filled.
  file.string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // bind is the call that creates the file; no listening or connecting is needed for the path to
  // count as a socket.
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Lands in the root folder under the name that kReplay passes, outside the data folder.
std::function<void(const Place&)> WriteReplay(std::string text) {
  return [text](const Place& at) { test::WriteBytes(at.root / "run.hhr", text); };
}

/// The entries of the data folder's store.
engine::PrefEntries StoredEntries(const Place& at) {
  // Reads with the engine's own decoder and expects it to drop nothing, so a store that is only
  // partly readable fails here and not in the caller's comparisons.
  engine::PrefEntries entries;
  std::vector<std::string> dropped;
  std::string error;
  EXPECT_TRUE(engine::DecodePrefs(test::ReadBytes(at.data / "prefs.json"), &entries, &dropped, &error))
      << error;
  EXPECT_TRUE(dropped.empty());
  return entries;
}

// Argument lists shared by many rows. Run fills the placeholders in a copy, so the lists
// themselves stay as they are.
const std::vector<std::string> kShow = {"prefs", "show", "--data-dir", "{data}"};
// An idle bot and a limit of 2 s keep the run short, yet it goes through loading the store and
// saving it, which the rows on "saved" rely on.
const std::vector<std::string> kPlay = {"play",          "--headless", "--bot",      "idle",
                                        "--max-seconds", "2",          "--data-dir", "{data}"};
const std::vector<std::string> kValidate = {"validate", "--levels", "{levels}"};
const std::vector<std::string> kReplay = {"replay", "{root}/run.hhr", "--headless", "--data-dir", "{data}"};
const std::vector<std::string> kCampaignRun = {"campaign", "--runs", "1", "--data-dir", "{data}"};

// Copies the path into the callback, so the Place is not needed later. Meant for `inChild`: the
// variable is then set in the child only, and the tests that follow keep their own levels.
std::function<void()> LevelsFrom(const Place& at) {
  return [folder = at.levels.string()] { ::setenv("HORDE_LEVELS_DIR", folder.c_str(), 1); };
}

// Starts each test with an empty data folder and a level folder holding the one good level. What
// happens between the rows of a table is left to the test.
class HostileInputsTest : public ::testing::Test {
 protected:
  HostileInputsTest() {
    place.root = root.Path();
    place.data = root.Path() / "data";
    place.levels = root.Path() / "levels";
    fs::create_directories(place.data);
    fs::create_directories(place.levels);
    test::WriteBytes(place.levels / "01.json", kGoodLevel);
  }

  // Takes one row from `setup` to `after`. A failed expectation does not stop it, so a wrong exit
  // code is reported together with the missing text and the state on disk.
  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    c.setup(place);
    std::vector<std::string> args = {"horde-highway"};
    for (const std::string& arg : c.args) args.push_back(Replace(arg, place));
    const test::ChildResult result = test::RunInChild([&] {
      c.inChild();
      // The pointers borrow from `args`, which is complete before the child starts and stays
      // unchanged while the command runs.
      std::vector<const char*> argv;
      for (const std::string& arg : args) argv.push_back(arg.c_str());
      return app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    });
    // A hang ends the row at once: the exit code and the text of a command that was cut off would
    // say nothing more.
    ASSERT_FALSE(result.timedOut) << "the command hung";
    // Checked apart from the exit code, so that a crash is reported as a crash and not just as a
    // wrong number.
    EXPECT_EQ(result.signal, 0) << "the command crashed\n" << result.err;
    EXPECT_EQ(result.exitCode, c.exit) << result.out << result.err;
    // Both streams are searched as one text, so a row does not say on which of them a message has
    // to come.
    for (const std::string& text : c.says)
      EXPECT_NE((result.out + result.err).find(Replace(text, place)), std::string::npos)
          << "wanted '" << text << "' in:\n"
          << result.out << result.err;
    for (const std::string& text : c.never)
      EXPECT_EQ((result.out + result.err).find(Replace(text, place)), std::string::npos)
          << "did not want '" << text << "' in:\n"
          << result.out << result.err;
    // Comes last, when the child is gone and can no longer change the files that are looked at.
    c.after(place);
  }

  test::TempFolder root;
  Place place;
};

}  // namespace

// A broken store does not stop the program: each row here expects exit code 0 along with a
// message. The commands differ in what they do to the file: `prefs show` leaves it as it is, while
// play keeps the old one under another name and goes on with defaults.
TEST_F(HostileInputsTest, StoreFiles) {
  // 5000 nested arrays, far beyond the 16 levels that the message allows.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Passes when the key is missing from the file: a value put back to its default is not stored.
  const auto showsDefault = [](const char* key) {
    return [key](const Place& at) {
      const std::string text = test::ReadBytes(at.data / "prefs.json");
      EXPECT_EQ(text.find(std::string("\"") + key + "\""), std::string::npos) << text;
    };
  };
  // prefs show only reads: the store stays as it was, byte for byte.
  const auto unchanged = [](std::string text) {
    return [text](const Place& at) { EXPECT_EQ(test::ReadBytes(at.data / "prefs.json"), text); };
  };
  // Ends inside a key. The text is 39 characters long, and the message points at column 39, its
  // last character.
  const std::string cutShort = R"({"version": 1, "entries": {"Coin": {"ty)";
  // Two checks follow each other, and the rows tell them apart by their messages. 2147483648 does
  // not fit a 32-bit int, so that Coin fails while the store is read; 2147483647 fits, but as a
  // Level it misses the range 1 to 1000000. The large file is a valid store followed by 5 << 20 =
  // 5242880 spaces, so only its size, over 4194304 bytes, is at fault.
  const Case cases[] = {
      {"prefs.json is a FIFO",
       MakeFifo("prefs.json"),
       kPlay,
       0,
       {"is a FIFO, not a regular file", "kept as"}},
      {"prefs.json is a FIFO: prefs show",
       MakeFifo("prefs.json"),
       kShow,
       0,
       {"is a FIFO, not a regular file", "it is left as it is", "Level            int    1"},
       [] {},
       [](const Place& at) { EXPECT_TRUE(fs::is_fifo(at.data / "prefs.json")); }},
      {"prefs.json is a folder",
       [](const Place& at) { fs::create_directory(at.data / "prefs.json"); },
       kPlay,
       0,
       {"is a folder, not a regular file", "prefs.json.corrupt"}},
      {"prefs.json is cut short",
       WriteStore(cutShort),
       kShow,
       0,
       {"line 1, column 39: not valid JSON", "it is left as it is"},
       [] {},
       unchanged(cutShort)},
      {"prefs.json nests deeply",
       WriteStore(R"({"version": 1, "entries": {}, "x": )" + deep + "}"),
       kShow,
       0,
       {"x[0][0][0]", "nested deeper than 16 levels"}},
      {"prefs.json is 5 MB",
       WriteStore(Store("") + std::string(5 << 20, ' ')),
       kShow,
       0,
       {"is larger than 4194304 bytes"}},
      {"one bad entry among good ones",
       WriteStore(Store(Int("Coin", "30") + "," + Int("Level", "\"7\"") + "," + Float("CarSpeed", "21"))),
       kShow,
       0,
       {"entry 'Level': value is not a 32-bit integer", "Coin             int    30",
        "CarSpeed         float  21"}},
      {"Coin one past the largest int",
       WriteStore(Store(Int("Coin", "2147483648"))),
       kShow,
       0,
       {"entry 'Coin': value is not a 32-bit integer", "Coin             int    0"}},
      {"Coin as a float",
       WriteStore(Store(Float("Coin", "5.5"))),
       kShow,
       0,
       {"Coin holds the number 5.5, but takes a whole number from 0 to 2147483647"}},
      {"Level at the largest int",
       WriteStore(Store(Int("Level", "2147483647"))),
       kShow,
       0,
       {"Level holds 2147483647, but takes a whole number from 1 to 1000000", "Level            int    1"},
       [] {},
       unchanged(Store(Int("Level", "2147483647")))},
      {"Level at the smallest int",
       WriteStore(Store(Int("Level", "-2147483648"))),
       kPlay,
       0,
       {"Level holds -2147483648", "result=timeout level=1",
        "replaced Level by its default; {data}/prefs.json as it was is kept as {data}/prefs.json.invalid"},
       [] {},
       [&](const Place& at) {
         // Both halves of the replacement are checked: the bad Level is gone from the store, and
         // the copy beside it still has the earlier text byte for byte.
         showsDefault("Level")(at);
         EXPECT_EQ(test::ReadBytes(at.data / "prefs.json.invalid"), Store(Int("Level", "-2147483648")));
       }},
      {"CarSpeed nan",
       WriteStore(Store(Float("CarSpeed", "\"nan\""))),
       kPlay,
       0,
       {"CarSpeed holds nan, but takes a number from 1 to 60"}},
      {"CarSpeed inf",
       WriteStore(Store(Float("CarSpeed", "\"inf\""))),
       kShow,
       0,
       {"CarSpeed holds inf", "CarSpeed         float  15"}},
      {"CarSpeed -1e30", WriteStore(Store(Float("CarSpeed", "-1e30"))), kPlay, 0, {"CarSpeed holds -1e+30"}},
      {"FuelSpeed -1",
       WriteStore(Store(Float("FuelSpeed", "-1"))),
       kPlay,
       0,
       {"FuelSpeed holds -1, but takes a number from 0.01 to 1"}},
      {"GunIdx past the last gun",
       WriteStore(Store(Int("GunIdx", "7"))),
       kShow,
       0,
       {"GunIdx holds 7, but takes a whole number from -1 to 1"}},
      {"file.data is a FIFO",
       MakeFifo("file.data"),
       kPlay,
       0,
       {"cannot open data file", "file.data: is a FIFO, not a regular file", "saved=true"}},
      {"file.data is a folder",
       [](const Place& at) { fs::create_directory(at.data / "file.data"); },
       kPlay,
       0,
       {"file.data: is a folder, not a regular file"}},
  };
  // Play leaves files behind, such as the .corrupt and .invalid copies, so each row starts from an
  // empty folder.
  for (const Case& c : cases) {
    fs::remove_all(place.data);
    fs::create_directories(place.data);
    Run(c);
  }
}

// Data folders that cannot be created, locked or written. Exit code 4 means that play ran but
// could not save, 1 that a prefs command did not do its work; in the rows that start with 250
// coins the store must still hold them afterwards. `prefs show` only reads and therefore works
// while another game has the folder.
TEST_F(HostileInputsTest, DataFolders) {
  // The lock belongs to the test process, so to the child this process is the other game, and the
  // message has to name its id. It is kept outside the table to last through the child's run.
  std::optional<engine::FolderLock> held;
  const auto holdLock = [&](const Place& at) {
    std::string error;
    held = engine::FolderLock::Acquire(at.data, {}, &error);
    ASSERT_TRUE(held) << error;
  };
  // Looks for the old number only, so these rows do not depend on how the store is laid out.
  const auto stillHolds = [](const char* text) {
    return [text](const Place& at) {
      EXPECT_NE(test::ReadBytes(at.data / "prefs.json").find(text), std::string::npos)
          << "the store was changed";
    };
  };
  const std::string coins = Store(Int("Coin", "250"));
  const std::vector<std::string> kSetCoin = {"prefs", "set", "Coin", "5", "--data-dir", "{data}"};
  const auto storedAndLockFileRegular = [](const Place& at) {
    EXPECT_NE(test::ReadBytes(at.data / "prefs.json").find("\"Coin\""), std::string::npos)
        << "Coin not stored";
    // symlink_status looks at the entry itself; a check that followed links would accept a link to
    // a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at.data / "folder.lock")));
  };
  // Used as `inChild`, so the writes fail in the command alone and the test can still prepare and
  // read the store.
  const auto failWrites = [] { engine::FileFaults::FailAt(engine::FileStep::kWrite); };
  // A stray folder.lock is replaced where nothing is lost by it: a FIFO, a link, an empty folder.
  // A folder with a file in it is kept, and the data folder is locked all the same. In each of
  // these rows Coin must really reach prefs.json.
  const Case cases[] = {
      {"the data folder is a file",
       [](const Place& at) {
         fs::remove_all(at.data);
         test::WriteBytes(at.data, "x");
       },
       {"prefs", "set", "Coin", "5", "--data-dir", "{data}"},
       1,
       {"cannot create data folder", "Coin not stored"}},
      {"another game holds the folder: play",
       [&](const Place& at) {
         WriteStore(coins)(at);
         holdLock(at);
       },
       kPlay,
       4,
       {"is in use by another game (process " + std::to_string(::getpid()) + ")", "saved=false",
        "could not be saved"},
       [] {},
       stillHolds("250")},
      {"another game holds the folder: prefs set",
       [&](const Place& at) {
         WriteStore(coins)(at);
         holdLock(at);
       },
       {"prefs", "set", "Coin", "5", "--wait", "0.1", "--data-dir", "{data}"},
       1,
       {"in use", "Coin not stored"},
       [] {},
       stillHolds("250")},
      {"another game holds the folder: prefs show reads it all the same",
       [&](const Place& at) {
         WriteStore(coins)(at);
         holdLock(at);
       },
       kShow,
       0,
       {"Coin             int    250"},
       [] {},
       stillHolds("250"),
       {"in use", "memory store"}},
      {"a stray lock file that is a FIFO",
       MakeFifo("folder.lock"),
       kSetCoin,
       0,
       {"folder.lock was not a regular file; it is replaced"},
       [] {},
       storedAndLockFileRegular,
       {"memory store"}},
      {"a stray lock file that is a link",
       [](const Place& at) { fs::create_symlink(at.data / "elsewhere", at.data / "folder.lock"); },
       kSetCoin,
       0,
       {"folder.lock was not a regular file; it is replaced"},
       [] {},
       [&](const Place& at) {
         storedAndLockFileRegular(at);
         // The link points at a name that does not exist. Opening the lock file through it would
         // have created that file.
         EXPECT_FALSE(fs::exists(at.data / "elsewhere"));
       },
       {"memory store"}},
      {"a stray lock file that is an empty folder",
       [](const Place& at) { fs::create_directory(at.data / "folder.lock"); },
       kSetCoin,
       0,
       {"folder.lock was not a regular file; it is replaced"},
       [] {},
       storedAndLockFileRegular,
       {"memory store"}},
      {"a stray lock file that is a folder with a file in it",
       [](const Place& at) {
         fs::create_directory(at.data / "folder.lock");
         test::WriteBytes(at.data / "folder.lock" / "keep", "mine");
       },
       kSetCoin,
       0,
       {"the folder is locked all the same"},
       [] {},
       [](const Place& at) {
         EXPECT_EQ(test::ReadBytes(at.data / "folder.lock" / "keep"), "mine") << "what it held is kept";
         EXPECT_NE(test::ReadBytes(at.data / "prefs.json").find("\"Coin\""), std::string::npos);
       },
       {"memory store"}},
      {"the lock file deleted while another game holds the folder",
       [&](const Place& at) {
         WriteStore(coins)(at);
         holdLock(at);
         // Deleting the file removes its name, not the lock that is held on it, so a second game
         // must still be turned away although it finds no folder.lock.
         fs::remove(at.data / "folder.lock");
       },
       {"prefs", "set", "Coin", "5", "--wait", "0.1", "--data-dir", "{data}"},
       1,
       {"is in use by another game", "Coin not stored"},
       [] {},
       stillHolds("250")},
      {"play waits for a short writer to let go of the folder",
       WriteStore(coins),
       kPlay,
       0,
       {"saved=true"},
       [at = place.data] {
         // A lock of this process's own, let go once play has found it taken and waits.
         auto writer = std::make_shared<std::optional<engine::FolderLock>>(
             engine::FolderLock::Acquire(at, {}, nullptr));
         // In the child a failed gtest assertion would not count in the parent's results, whereas
         // an abort ends in a signal that Run reports.
         if (!*writer) std::abort();
         // The shared pointer keeps the lock alive after `inChild` has returned. Letting go from
         // the waiting hook fixes the order of events without a sleep: play has to find the folder
         // taken first, and can then go on and save.
         engine::FolderLock::OnWaitForTests([writer] { writer->reset(); });
       },
       [](const Place&) {},
       {"memory store"}},
      {"the disk is full: play",
       WriteStore(coins),
       {"play", "--headless", "--max-seconds", "30", "--json", "--data-dir", "{data}"},
       4,
       {"\"saved\":false", "could not save to"},
       failWrites,
       stillHolds("250")},
      {"the disk is full: prefs set",
       WriteStore(coins),
       {"prefs", "set", "Coin", "5", "--data-dir", "{data}"},
       1,
       {"could not write"},
       failWrites,
       stillHolds("250")},
      {"the disk is full: prefs reset",
       WriteStore(coins),
       {"prefs", "reset", "--data-dir", "{data}"},
       1,
       {"reset failed"},
       failWrites,
       stillHolds("250")},
  };
  // The folder is removed whole, as one row leaves a plain file in its place.
  for (const Case& c : cases) {
    fs::remove_all(place.data);
    fs::create_directories(place.data);
    Run(c);
    // Let go only after Run, since the lock has to last through the command and `after`, and
    // before the next row makes the folder anew.
    held.reset();
  }
}

// A level that breaks a limit is refused with exit code 2 and a message that leads to the field
// and the value found. A level whose name is odd but whose content is sound passes with 0; there
// the test is about how the name is printed.
TEST_F(HostileInputsTest, LevelFiles) {
  // The escapes in the JSON decode to control characters that a terminal would obey. The commands
  // have to print them as visible text, and the raw bytes must not appear in the output.
  const std::string kEscapedName = R"({"name": "\u001b]0;owned\u0007\u001b[31mred", "length": 120,
    "restraint": [-4, 4], "finish": {"z": 110}, "gas_cans": [{"x": 0, "z": 40}]})";
  // Left open at the end: a row adds its own list and the closing brace.
  const std::string base = R"({"length": 200, "restraint": [-4, 4], "finish": {"z": 190}, )";
  const std::string zombieHere = R"({"x": 0, "z": 60})";
  // The limits are tried one at a time. 3000 zombies break the limit of 300 a level; 300 pass it
  // but stand in one spot, where at most 60 things may share 10 units of road, so the 61st, index
  // 60, is reported. A restraint of -1e300 is too large for a float and is found as -inf, so the
  // range check has to catch infinities as well.
  const Case cases[] = {
      {"an obstacle a million units wide",
       WriteLevel(base + R"("obstacles": [{"x": 0, "z": 50, "size": [1e6, 1, 1]}]})"),
       kValidate,
       2,
       {"01.json): obstacles[0].size[0]: must be from 0 to 20 (found 1e+06)"}},
      {"a restraint of +-1e300",
       WriteLevel(R"({"length": 200, "restraint": [-1e300, 1e300], "finish": {"z": 190}})"),
       kValidate,
       2,
       {"restraint[0]: must be from -20 to 20 (found -inf)"}},
      {"a number too large for JSON",
       WriteLevel(base + R"("gas_cans": [{"x": 1e400, "z": 3}]})"),
       kValidate,
       2,
       {"gas_cans[0].x: number out of range (1e400)"}},
      {"30,000 gas cans",
       WriteLevel(Crowded("gas_cans", 30000, R"({"x":0,"z":9})")),
       kValidate,
       2,
       {"gas_cans: at most 200 entries in a level (found 30000)"}},
      {"40,000 targets",
       WriteLevel(Crowded("targets", 40000, R"({"z":9})")),
       kValidate,
       2,
       {"targets: at most 200 entries in a level (found 40000)"}},
      {"3,000 zombies",
       WriteLevel(Crowded("zombies", 3000, zombieHere)),
       kValidate,
       2,
       {"zombies: at most 300 entries in a level (found 3000)"}},
      {"300 zombies in one spot",
       WriteLevel(Crowded("zombies", 300, zombieHere)),
       kValidate,
       2,
       {"zombies[60]: more than 60 zombies, gas cans, obstacles and targets within 10 units of road (z 60 to "
        "60)"}},
      {"a zombie far off the road",
       WriteLevel(Crowded("zombies", 1, R"({"x": 5e5, "z": 60})")),
       kValidate,
       2,
       {"zombies[0].x: must be from -20 to 20 (found 500000)"}},
      {"an unknown decoration",
       WriteLevel(base + R"("decoration": [{"kind": "castle", "x": 9, "z": 9}]})"),
       kValidate,
       2,
       {"decoration[0].kind: no \"castle\" in the suburbs (it has tree, rock, lamp, wreck)"}},
      {"a road narrower than the car",
       WriteLevel(R"({"length": 200, "restraint": [0, 1e-30], "finish": {"z": 190}})"),
       kValidate,
       2,
       {"restraint: the road must be at least as wide as the car, 1.6 units (found 1e-30)"}},
      {"a road a million units long",
       WriteLevel(R"({"length": 1e6, "restraint": [-4, 4], "finish": {"z": 190}})"),
       kValidate,
       2,
       {"length: must be from 50 to 5000 (found 1e+06)"}},
      {"a level file that is a FIFO",
       [](const Place& at) {
         // The good level has this name, and mkfifo fails on a path that exists.
         fs::remove(at.levels / "01.json");
         MakeFifo("01.json", true)(at);
       },
       kValidate,
       2,
       {"01.json): cannot read the file: is a FIFO, not a regular file"}},
      {"a level file nested deeply",
       WriteLevel(std::string(100, '[') + std::string(100, ']')),
       kValidate,
       2,
       {"nested deeper than 16 levels"}},
      {"no level folder",
       [](const Place& at) { fs::remove_all(at.levels); },
       kValidate,
       2,
       {"cannot read the folder"}},
      {"the level folder is a FIFO",
       [](const Place& at) {
         // The folder has to go first here too, with the level in it, before a FIFO can take its
         // path.
         fs::remove_all(at.levels);
         ASSERT_EQ(::mkfifo(at.levels.c_str(), 0644), 0);
       },
       kValidate,
       2,
       {"levels ({levels}): cannot read the folder"}},
      {"a level name with a terminal's escape codes: validate",
       WriteLevel(kEscapedName),
       kValidate,
       0,
       {R"(01.json  \x1b]0;owned\x07\x1b[31mred)"},
       [] {},
       [](const Place&) {},
       {"\x1b", "\x07"}},
      {"a level name with a terminal's escape codes: levels check",
       WriteLevel(kEscapedName),
       {"levels", "check", "--levels", "{levels}", "--seeds", "1", "--data-dir", "{data}"},
       0,
       {R"("\x1b]0;owned\x07\x1b[31mred")"},
       [] {},
       [](const Place&) {},
       {"\x1b", "\x07"}},
  };
  // Rows overwrite 01.json, put a FIFO in its place or remove the folder altogether, so it is
  // built again from nothing each time.
  const auto freshLevels = [&] {
    fs::remove_all(place.levels);
    fs::create_directories(place.levels);
    test::WriteBytes(place.levels / "01.json", kGoodLevel);
  };
  for (const Case& c : cases) {
    freshLevels();
    Run(c);
  }
  // A file name that is not UTF-8 reaches the JSON reports as U+FFFD.
  const auto oddName = [](const Place& at) {
    // The good level moves to the odd name, so the folder still holds a single valid level and
    // exit code 0 is expected.
    fs::remove(at.levels / "01.json");
    test::WriteBytes(at.levels / "01\xff.json", kGoodLevel);
  };
  // The byte ff occurs in no valid UTF-8 text, yet Linux accepts it in a file name. JSON output
  // has to be valid text, so the byte is replaced; ef bf bd is U+FFFD written in UTF-8.
  for (const Case& c :
       {Case{"validate --json of a file name that is not UTF-8",
             oddName,
             {"validate", "--json", "--levels", "{levels}"},
             0,
             {"01\xef\xbf\xbd.json"}},
        Case{"levels check --json of a file name that is not UTF-8",
             oddName,
             {"levels", "check", "--json", "--levels", "{levels}", "--seeds", "1", "--data-dir", "{data}"},
             0,
             {"01\xef\xbf\xbd.json"}}}) {
    freshLevels();
    Run(c);
  }
  // The game itself refuses a bad level at start-up in the same words.
  freshLevels();
  // The arguments of kPlay name no level folder, so it reaches the game through the environment
  // variable that LevelsFrom sets in the child.
  Run({"play with a bad level",
       WriteLevel(Crowded("zombies", 3000, zombieHere)),
       kPlay,
       2,
       {"zombies: at most 300 entries"},
       LevelsFrom(place)});
  // Needs no fresh folder after the row above, as its setup removes the whole folder anyway.
  Run({"play with its level folder a FIFO",
       [](const Place& at) {
         fs::remove_all(at.levels);
         ASSERT_EQ(::mkfifo(at.levels.c_str(), 0644), 0);
       },
       kPlay,
       2,
       {"levels ({levels}): cannot read the folder"},
       LevelsFrom(place)});
}

TEST_F(HostileInputsTest, Replays) {
  // A refused replay must not go on to print a state, so this text may not appear.
  const auto neverPlayed = [] { return std::vector<std::string>{"state="}; };
  // The last row sits on the ends of the ranges, such as Level 1000000, GunIdx 1 and FuelSpeed
  // 0.01, and plays 240 frames, about 4 s. It shows that the limits themselves are accepted and
  // can be played.
  const Case cases[] = {
      {"a replay that starts from Level 2147483647",
       WriteReplay(Replay(Int("Level", "2147483647"))),
       kReplay,
       2,
       {"run.hhr: line 1: prefs: Level holds 2147483647, but takes a whole number from 1 to 1000000"},
       [] {},
       [](const Place&) {},
       neverPlayed()},
      {"a replay that starts from CarSpeed nan",
       WriteReplay(Replay(Float("CarSpeed", "\"nan\""))),
       kReplay,
       2,
       {"line 1: prefs: CarSpeed holds nan, but takes a number from 1 to 60"},
       [] {},
       [](const Place&) {},
       neverPlayed()},
      {"a replay that starts from GunIdx 2147483647",
       WriteReplay(Replay(Int("GunIdx", "2147483647"))),
       kReplay,
       2,
       {"line 1: prefs: GunIdx holds 2147483647, but takes a whole number from -1 to 1"},
       [] {},
       [](const Place&) {},
       neverPlayed()},
      {"a replay whose program holds a terminal's escape codes",
       WriteReplay(Replay("", 2, R"(\u001b]0;owned\u0007\u001b[2J)")),
       kReplay,
       0,
       {R"(recorded by version \x1b]0;owned\x07\x1b[2J, this is)"},
       [] {},
       [](const Place&) {},
       {"\x1b", "\x07"}},
      {"a replay that starts from the ends of the ranges",
       WriteReplay(Replay(Int("Level", "1000000") + "," + Int("GunIdx", "1") + "," +
                              Int("TransmissionIdx", "3") + "," + Float("CarSpeed", "60") + "," +
                              Float("FuelSpeed", "0.01") + "," + Int("Coin", "2147483647"),
                          240)),
       kReplay,
       0,
       {"level=1000000 stored_level=1000000"}},
  };
  // Each row writes its run.hhr over the one before, so no folder is reset here.
  for (const Case& c : cases) Run(c);
}

// Looks at what becomes of progress and output when saving fails, stdout fails or numbers reach
// the ends of their ranges. The exit codes keep these apart: 4 when progress could not be saved, 1
// when the output could not be written, and 3 for the campaigns here that run out their few runs
// with both intact.
TEST_F(HostileInputsTest, Progress) {
  std::optional<engine::FolderLock> held;
  // Compared byte for byte by `unchanged`, so a rewrite of the same values in another layout would
  // show as well.
  const std::string start = Store(Int("Coin", "250") + "," + Int("Level", "2"));
  const auto heldByAnother = [&](const Place& at) {
    WriteStore(start)(at);
    std::string error;
    held = engine::FolderLock::Acquire(at.data, {}, &error);
    ASSERT_TRUE(held) << error;
  };
  const auto unchanged = [&start](const Place& at) {
    EXPECT_EQ(test::ReadBytes(at.data / "prefs.json"), start) << "the store was changed";
  };
  // On Linux each write to /dev/full fails for lack of space. Since stdout is buffered, the error
  // may come only when the buffer is flushed, so a command has to look at that result too before
  // it reports success.
  const auto outputLost = [] { ASSERT_NE(std::freopen("/dev/full", "w", stdout), nullptr); };
  // The full purse starts at 2147483647 coins, the largest 32-bit int, so coins that are earned
  // cannot be added on top. The total has to stay there without wrapping round, and the campaign's
  // books must still balance.
  const Case cases[] = {
      {"the campaign on a folder that another game holds",
       heldByAnother,
       {"campaign", "--runs", "2", "--json", "--data-dir", "{data}"},
       4,
       {R"("saved":false)", "the progress of the campaign could not be saved", "is in use by another game"},
       [] {},
       unchanged},
      {"the campaign on a full disk",
       WriteStore(start),
       {"campaign", "--runs", "1", "--data-dir", "{data}"},
       4,
       {"saved=false", "could not save to"},
       [] { engine::FileFaults::FailAt(engine::FileStep::kWrite); },
       unchanged},
      {"the campaign from a full purse",
       WriteStore(Store(Int("Coin", "2147483647") + "," + Int("FuelTankIdx", "1") + "," + Int("GunIdx", "1") +
                        "," + Int("ArmorIdx", "2") + "," + Int("TransmissionIdx", "3") + "," +
                        Int("VehiclesOwned", "127") + "," + Int("Vehicle", "6"))),
       {"campaign", "--runs", "3", "--data-dir", "{data}"},
       3,
       {"books_balanced=true", "coin_total=2147483647 sim_seconds"},
       [] {},
       [](const Place&) {},
       {"do not balance"}},
      {"the campaign's output lost on a full device",
       [](const Place&) {},
       {"campaign", "--runs", "1", "--until-level", "2", "--data-dir", "{data}"},
       1,
       {"cannot write the standard output: No space left on device"},
       outputLost},
      {"play's output lost on a full device",
       [](const Place&) {},
       kPlay,
       1,
       {"cannot write the standard output: No space left on device"},
       outputLost},
      {"levels check's output lost on a full device",
       [](const Place&) {},
       {"levels", "check", "--levels", "{levels}", "--seeds", "1", "--data-dir", "{data}"},
       1,
       {"cannot write the standard output: No space left on device"},
       outputLost},
      {"an event log that has reached its size",
       [](const Place& at) {
         // Spaces up to the size at which the log is rotated, and a newline on top.
         test::WriteBytes(at.data / "events.jsonl", std::string(engine::kAnalyticsRotateBytes, ' ') + "\n");
       },
       kPlay,
       0,
       {"saved=true"},
       [] {},
       [](const Place& at) {
         // The same size as written above, one byte over the limit: the old log is moved aside
         // whole, with nothing cut off or added.
         EXPECT_EQ(fs::file_size(at.data / "events.jsonl.1"), engine::kAnalyticsRotateBytes + 1);
         EXPECT_LT(fs::file_size(at.data / "events.jsonl"), 1000u) << "a new log begins";
       }},
      {"upgrades bought from the ends of their ranges",
       WriteStore(Store(Int("Coin", "100000") + "," + Float("CarSpeed", "59") + "," +
                        Float("FuelSpeed", "0.03") + "," + Float("ArmorZombie", "0.1") + "," +
                        Float("ArmorObstacle", "0.5"))),
       kCampaignRun,
       3,
       {"transmission=4"},
       [] {},
       [](const Place& at) {
         const engine::PrefEntries entries = StoredEntries(at);
         // FirstInvalidValue returns an empty text when each stored value is within its range.
         EXPECT_EQ(game::FirstInvalidValue(entries), "") << "the next start would refuse it";
         // From 59 and 0.03 an upgrade could step over 60 or under 0.01; the stored values have to
         // stop exactly on those bounds.
         EXPECT_EQ(entries.at("CarSpeed"), engine::PrefValue(60.0f));
         EXPECT_EQ(entries.at("FuelSpeed"), engine::PrefValue(0.01f));
       }},
  };
  for (const Case& c : cases) {
    fs::remove_all(place.data);
    fs::create_directories(place.data);
    Run(c);
    // As with the data folders, the lock has to last until `after` has read the store.
    held.reset();
  }
}

// Both hordes are refused as a usage error before a run begins, so no bench=horde line may appear.
// The first asks for too many zombies. The second has a count that is allowed at a spacing of 3,
// but 60000 * 1000 makes 60 million units of road, so the length has to count towards the memory
// too.
TEST_F(HostileInputsTest, Limits) {
  const Case cases[] = {
      {"a horde of a million zombies",
       [](const Place&) {},
       {"bench", "horde", "--zombies", "1000000", "--seconds", "1", "--data-dir", "{data}"},
       64,
       {"--zombies 1000000 at a spacing of 3 would need about 14.9 GB of memory", "at most"},
       [] {},
       [](const Place&) {},
       {"bench=horde"}},
      {"a horde spread over a road of 60 million units",
       [](const Place&) {},
       {"bench", "horde", "--zombies", "60000", "--spacing", "1000", "--seconds", "1", "--data-dir",
        "{data}"},
       64,
       {"would need about"},
       [] {},
       [](const Place&) {},
       {"bench=horde"}},
  };
  for (const Case& c : cases) Run(c);
}

// An output path that is empty or names something other than a regular file is refused with exit
// code 64 before any work is done. Where something stands at the path, it has to keep its kind.
// The last row is the counterpart: a regular file is accepted and its old text replaced by the
// report.
TEST_F(HostileInputsTest, OutputFiles) {
  const auto fifo = [](const Place& at) { ASSERT_EQ(::mkfifo((at.root / "out").c_str(), 0644), 0); };
  // `kind` is a plain function pointer, which the lambdas below turn into because they capture
  // nothing. `path` may hold a placeholder, filled in only when the callback runs.
  const auto stillA = [](bool (*kind)(const fs::path&), const char* path) {
    return [kind, path](const Place& at) {
      EXPECT_TRUE(kind(Replace(path, at))) << path << " was replaced";
      EXPECT_FALSE(fs::exists(at.data / "folder.lock")) << "the data folder was opened before the refusal";
    };
  };
  // Small wrappers, because the standard library does not promise that the address of one of its
  // own functions can be taken.
  const auto isFifo = [](const fs::path& p) { return fs::is_fifo(p); };
  const auto isDevice = [](const fs::path& p) { return fs::is_character_file(p); };
  const auto isFolder = [](const fs::path& p) { return fs::is_directory(p); };
  const auto isSocket = [](const fs::path& p) { return fs::is_socket(p); };
  // Ends in --out without a value, which each row has to add.
  const std::vector<std::string> report = {"report",     "balance", "--runs", "1",
                                           "--data-dir", "{data}",  "--out"};
  // Takes the list by value, so the shared one stays open-ended for the next row.
  const auto with = [](std::vector<std::string> args, const char* last) {
    args.push_back(last);
    return args;
  };
  const Case cases[] = {
      {"report balance --out /dev/null",
       [](const Place&) {},
       with(report, "/dev/null"),
       64,
       {"--out: /dev/null is a device, not a regular file"},
       [] {},
       stillA(isDevice, "/dev/null"),
       {"campaigns"}},
      {"report balance --out a FIFO",
       fifo,
       with(report, "{root}/out"),
       64,
       {"--out: {root}/out is a FIFO, not a regular file"},
       [] {},
       stillA(isFifo, "{root}/out")},
      {"report balance --out a folder",
       [](const Place& at) { fs::create_directory(at.root / "out"); },
       with(report, "{root}/out"),
       64,
       {"is a folder, not a regular file"},
       [] {},
       stillA(isFolder, "{root}/out"),
       {"campaigns"}},
      {"report balance --out a socket",
       [](const Place& at) { MakeSocket(at.root / "out"); },
       with(report, "{root}/out"),
       64,
       {"is a socket, not a regular file"},
       [] {},
       stillA(isSocket, "{root}/out")},
      {"report balance --out an empty name",
       [](const Place&) {},
       with(report, ""),
       64,
       {"--out: the file name is empty"}},
      {"play --record a FIFO",
       fifo,
       {"play", "--headless", "--record", "{root}/out", "--data-dir", "{data}"},
       64,
       {"--record: {root}/out is a FIFO, not a regular file"},
       [] {},
       stillA(isFifo, "{root}/out")},
      {"play --record /dev/null",
       [](const Place&) {},
       {"play", "--headless", "--record", "/dev/null", "--data-dir", "{data}"},
       64,
       {"--record: /dev/null is a device"},
       [] {},
       stillA(isDevice, "/dev/null")},
      {"screenshot --out a FIFO",
       fifo,
       {"screenshot", "--out", "{root}/out", "--data-dir", "{data}"},
       64,
       {"--out: {root}/out is a FIFO, not a regular file"},
       [] {},
       stillA(isFifo, "{root}/out")},
      {"report balance --out a regular file replaces it",
       [](const Place& at) { test::WriteBytes(at.root / "out", "old"); },
       with(report, "{root}/out"),
       0,
       {"1 campaigns"},
       LevelsFrom(place),  // one short level: the campaign is not what is tested
       [](const Place& at) { EXPECT_NE(test::ReadBytes(at.root / "out").find("<svg"), std::string::npos); }},
  };
  for (const Case& c : cases) {
    // The path may hold a FIFO, a folder, a socket or a file from the row before, and the setups
    // expect it to be free.
    fs::remove_all(place.root / "out");
    // Not created again: a refused command must not have put a folder.lock there.
    fs::remove_all(place.data);
    Run(c);
  }
}

// Gives the commands an empty home folder that cannot be written to, and expects none of them to
// leave a file in it or to mention its path. The commands are run one after another on the same
// data folder.
TEST_F(HostileInputsTest, NothingWrittenOutsideTheDataFolder) {
  const fs::path home = place.root / "home";
  fs::create_directory(home);
  // Read and search permission only, so a stray write fails. Root is not bound by permission bits,
  // which is why homeEmpty also looks at what the folder holds.
  fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // With XDG_DATA_HOME unset, the customary place for data is under HOME, so a command that
  // overlooked --data-dir would end up in the watched folder.
  const auto inHome = [home = home.string()] {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  };
  const auto homeEmpty = [home](const Place&) {
    for (const fs::directory_entry& entry : fs::directory_iterator(home)) {
      ADD_FAILURE() << "written in the home folder: " << entry.path();
      fs::remove_all(entry.path());  // so that the next command is judged on its own
    }
  };
  // The order matters at the start: play records run.hhr, and replay then reads it.
  std::vector<std::vector<std::string>> commands = {
      {"play", "--headless", "--max-seconds", "2", "--record", "{root}/run.hhr"},
      {"replay", "{root}/run.hhr", "--headless"},
      {"campaign", "--runs", "1"},
      {"levels", "check", "--levels", "{levels}", "--seeds", "1"},
      {"report", "balance", "--runs", "1", "--out", "{root}/report.html"},
      {"validate", "--levels", "{levels}"},
      {"prefs", "show"},
      {"prefs", "set", "Coin", "5"},
      {"prefs", "reset"},
      {"bench", "horde", "--zombies", "10", "--seconds", "1"},
      {"demo", "controllers", "--headless"},
  };
  // As the screenshot tests: with a window backend and a display (CI runs the suite under xvfb too).
  if (app::HasWindowBackend() && app::HasDisplay())
    commands.push_back({"screenshot", "--out", "{root}/shot.png", "--at", "0.5"});
  // Taken by value, since the loop adds to the arguments.
  for (std::vector<std::string> args : commands) {
    // A campaign of one run ends with 3 even when nothing went wrong.
    const int exit = args[0] == "campaign" ? 3 : 0;
    args.insert(args.end(), {"--data-dir", "{data}"});
    // A row has room for one `inChild` callback, so both changes to the environment are made in
    // this one.
    const auto inChild = [inHome, levels = LevelsFrom(place)] {
      inHome();
      levels();
    };
    // The path of the home folder is also unwanted in the output, which catches a command that
    // tried to write there, failed and only said so.
    Run({args[0].c_str(), [](const Place&) {}, args, exit, {}, inChild, homeEmpty, {home.string()}});
  }
  // Write permission is given back so that the temporary folder can be removed together with
  // anything left inside.
  fs::permissions(home, fs::perms::owner_all);
}
