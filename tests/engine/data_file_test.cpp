// Reading data files: only regular files are read, and never waited on; the size cap; JSON
// errors that say where; and the careful writes beside them.
#include "engine/platform/data_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "engine/platform/file_io.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFileStatus;

/// A socket file at `path` (kept open for the test's life by the returned descriptor).
int MakeSocket(const fs::path& path) {
  // The socket is bound but neither listens nor connects, because the tests need just a file of
  // that type.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a short fixed array, so snprintf bounds the copy and ends it with a NUL; a path
  // too long for it would be cut, and the file would get another name.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  // bind is the call that makes the file appear; it stays after the descriptor is closed.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// GoogleTest builds a new fixture for each test, so the same names can be used again without
// meeting files of another test.
class DataFileTest : public ::testing::Test {
 protected:
  fs::path At(const char* name) const { return folder.Path() / name; }
  test::TempFolder folder;
};

// The same ten-byte file is read with a cap of 10 and refused with 9, so the cap itself is
// allowed; an empty file passes even with a cap of 0. Links are followed to their target before
// its type is judged.
TEST_F(DataFileTest, OnlyARegularFileWithinTheCapIsRead) {
  test::WriteBytes(At("ten"), "0123456789");
  test::WriteBytes(At("empty"), "");
  fs::create_directory(At("folder"));
  // Nobody opens the other end, so a plain blocking open for reading would wait here.
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
  const int socket = MakeSocket(At("socket"));
  fs::create_symlink(At("ten"), At("link"));
  const struct {
    fs::path file;
    size_t cap;
    DataFileStatus status;
    const char* says;  // the error, or the content read
  } cases[] = {
      {At("ten"), 10, DataFileStatus::kOk, "0123456789"},
      {At("ten"), 9, DataFileStatus::kUnusable, "is larger than 9 bytes"},
      {At("empty"), 0, DataFileStatus::kOk, ""},
      {At("link"), 10, DataFileStatus::kOk, "0123456789"},
      {At("missing"), 10, DataFileStatus::kMissing, "cannot open: No such file or directory"},
      {At("folder"), 10, DataFileStatus::kUnusable, "is a folder, not a regular file"},
      {At("fifo"), 10, DataFileStatus::kUnusable, "is a FIFO, not a regular file"},
      {At("socket"), 10, DataFileStatus::kUnusable, "is a socket, not a regular file"},
      {"/dev/zero", 10, DataFileStatus::kUnusable, "is a device, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    // In a child with a deadline: a read that waits on a FIFO fails here instead of hanging.
    const test::ChildResult result = test::RunInChild(
        [&] {
          // The content starts with a marker, so a read that returned kOk without filling it would
          // print "untouched". The empty file shows this best: its expected output is the empty
          // string.
          std::string content = "untouched", error;
          const DataFileStatus status = engine::ReadDataFile(c.file, c.cap, &content, &error);
          std::printf("%s", status == DataFileStatus::kOk ? content.c_str() : error.c_str());
          // The parent judges the child by two things, the status sent as exit code and the text
          // printed, so no variable set in the child is used outside it.
          return static_cast<int>(status);
        },
        30.0);
    // An expired deadline ends the test here, since the exit code and output of such a child would
    // say nothing about the read.
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, static_cast<int>(c.status));
    EXPECT_EQ(result.out, c.says);
  }
  ::close(socket);
}

// Both writes are tried on both obstacles, then CreateEmptyFile is shown on the paths it accepts:
// a missing file and a regular one.
TEST_F(DataFileTest, WritesRefuseWhatIsNotARegularFileWithoutWaiting) {
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
  fs::create_directory(At("folder"));
  // The wrappers give both functions one signature, so the loop below can treat them alike.
  const std::function<bool(const fs::path&, std::string*)> writes[] = {
      [](const fs::path& file, std::string* error) { return engine::AppendLine(file, "line", error); },
      [](const fs::path& file, std::string* error) { return engine::CreateEmptyFile(file, error); },
  };
  for (const auto& write : writes) {
    for (const char* name : {"fifo", "folder"}) {
      SCOPED_TRACE(name);
      const test::ChildResult result = test::RunInChild(
          [&] {
            std::string error;
            const bool written = write(At(name), &error);
            std::printf("%s", error.c_str());
            // Exit code 1 stands for a write that returned false, and the parent expects exactly
            // that.
            return written ? 0 : 1;
          },
          30.0);
      ASSERT_FALSE(result.timedOut);
      EXPECT_EQ(result.exitCode, 1);
      // Just the phrase naming the type is looked for, "is a FIFO" or "is a folder", so the rest
      // of the message may differ between the two functions.
      EXPECT_NE(result.out.find(std::string("is a ") + (name == std::string("fifo") ? "FIFO" : "folder")),
                std::string::npos)
          << result.out;
    }
  }
  std::string error;
  EXPECT_TRUE(engine::CreateEmptyFile(At("data"), &error)) << error;
  test::WriteBytes(At("data"), "stale");
  // On an existing regular file the call succeeds and empties it: "stale" is gone afterwards.
  EXPECT_TRUE(engine::CreateEmptyFile(At("data"), &error)) << error;
  EXPECT_EQ(test::ReadBytes(At("data")), "");
}

// Every target goes through IsRegularOrMissing first; those outside /dev then go through
// WriteFileAtomically too, and both must agree. A refusal must leave the target as it was, and
// neither outcome may leave a temporary file.
TEST_F(DataFileTest, OnlyARegularFileOrANewOneIsReplaced) {
  test::WriteBytes(At("old"), "old");
  fs::create_symlink(At("old"), At("link"));
  fs::create_directory(At("folder"));
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
  // The link itself could be replaced by a rename, yet it is refused for what it leads to.
  fs::create_symlink(At("fifo"), At("link-to-fifo"));
  const int socket = MakeSocket(At("socket"));
  const struct {
    fs::path target;
    // The pointer is both the expected verdict and the expected reason.
    const char* refused;  // nullptr: written
  } cases[] = {
      {At("new"), nullptr},
      {At("old"), nullptr},
      {At("folder"), "is a folder, not a regular file"},
      {At("fifo"), "is a FIFO, not a regular file"},
      {At("link-to-fifo"), "is a FIFO, not a regular file"},
      {At("socket"), "is a socket, not a regular file"},
      {"/dev/null", "is a device, not a regular file"},
      {"", "is an empty path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    std::string kind;
    EXPECT_EQ(engine::IsRegularOrMissing(c.target, &kind), c.refused == nullptr);
    if (c.refused) {
      EXPECT_EQ(kind, c.refused);
      if (c.target.string().rfind("/dev/", 0) == 0) continue;  // never written to, even to try
      // symlink_status does not follow links, so for "link-to-fifo" the type compared is that of
      // the link, which must still be a link afterwards. For the empty path it is "not found" both
      // times.
      const fs::file_type before = fs::symlink_status(c.target).type();
      std::string error;
      EXPECT_FALSE(engine::WriteFileAtomically(c.target, "new", &error));
      // The message is the target followed by the reason from IsRegularOrMissing; with the empty
      // path it reads "replacing : is an empty path".
      EXPECT_EQ(error, "replacing " + c.target.string() + ": " + c.refused);
      EXPECT_EQ(fs::symlink_status(c.target).type(), before) << "what was there was replaced";
    } else {
      std::string error;
      EXPECT_TRUE(engine::WriteFileAtomically(c.target, "new", &error)) << error;
      EXPECT_EQ(test::ReadBytes(c.target), "new");
    }
  }
  std::string kind;
  // The link goes by name, so it now leads to the file that took the place of "old" in the loop.
  EXPECT_TRUE(engine::IsRegularOrMissing(At("link"), &kind)) << "a link to a regular file is followed";
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << "left " << entry.path();
  ::close(socket);
}

TEST_F(DataFileTest, JsonErrorsSayWhereTheTextIsWrong) {
  // Sixteen levels are the last that parse. In the seventeenth case the reported path has sixteen
  // "[0]" steps, which lead from the outermost array to the one that is too deep.
  const std::string nested16 = std::string(16, '[') + std::string(16, ']');
  const std::string nested17 = std::string(17, '[') + std::string(17, ']');
  const struct {
    std::string text;
    const char* error;  // empty: parses
  } cases[] = {
      {R"({"a": [1, 2, {"b": true}]})", ""},
      {nested16, ""},
      {nested17, "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 16 levels"},
      {R"({"gas_cans": [{"x": 1}, {"x": 2, "z": 1e400}]})", "gas_cans[1].z: number out of range (1e400)"},
      {R"({"a": {"b": [[-1e999]]}})", "a.b[0][0]: number out of range (-1e999)"},
      {"1e400", "(top level): number out of range (1e400)"},
      {"{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column 10: not valid JSON (syntax error"},
      {R"({"a": 1} x)", "line 1, column 10: not valid JSON"},
      {"", "not valid JSON"},
      {"\xff\xfe", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string error;
    const auto parsed = engine::ParseJson(c.text, &error);
    if (*c.error == '\0') {
      EXPECT_TRUE(parsed) << error;
    } else {
      EXPECT_FALSE(parsed);
      // A substring is enough, as the parser's own wording may follow. For the column numbers: in
      // the third line "tru" fills columns 8 to 10, and in the one-line case the stray x is the
      // tenth character.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // A null error pointer is accepted, and a JSON null inside the text is kept as a value.
  const auto value = engine::ParseJson(R"({"a": [1, {"b": "c"}], "d": null})", nullptr);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, nlohmann::json::parse(R"({"a": [1, {"b": "c"}], "d": null})"));
}

TEST_F(DataFileTest, MovingAsideNeverReplacesAnEarlierCopy) {
  const fs::path file = At("prefs.json");
  std::string error;
  // Going to 120 takes the number from one digit to three, so names are tested beyond 9 and 99.
  for (int copy = 1; copy <= 120; ++copy) {
    // The previous round moved the file away, so it is written again, with its number as content
    // to tell the copies apart.
    test::WriteBytes(file, "copy " + std::to_string(copy));
    const fs::path aside = engine::MoveAside(file, ".corrupt", &error);
    ASSERT_FALSE(aside.empty()) << error;
    // The first copy gets the bare suffix; from the second on the number stands before it, as in
    // "prefs.json.2.corrupt".
    EXPECT_EQ(aside.filename().string(),
              copy == 1 ? "prefs.json.corrupt" : "prefs.json." + std::to_string(copy) + ".corrupt");
  }
  EXPECT_EQ(test::ReadBytes(At("prefs.json.corrupt")), "copy 1");
  EXPECT_EQ(test::ReadBytes(At("prefs.json.100.corrupt")), "copy 100");
  EXPECT_EQ(test::ReadBytes(At("prefs.json.120.corrupt")), "copy 120");
}

TEST_F(DataFileTest, EachWriteHasATemporaryFileOfItsOwn) {
  const fs::path file = At("prefs.json");
  // A temporary file that another writer is filling right now.
  const fs::path others = At("prefs.json.tmp.1.0");
  // The name has the shape of a temporary file for prefs.json, so a writer that picked a fixed or
  // already used name could overwrite it.
  test::WriteBytes(others, "someone else's half-written store");
  std::string error;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::to_string(i), &error)) << error;
  EXPECT_EQ(test::ReadBytes(file), "2");
  EXPECT_EQ(test::ReadBytes(others), "someone else's half-written store");
  EXPECT_TRUE(engine::IsTemporaryFor(file, others));
  // Both parts of the name count: here the ".tmp." part is missing, and in the next line the name
  // in front belongs to another file.
  EXPECT_FALSE(engine::IsTemporaryFor(file, At("prefs.json.bak")));
  EXPECT_FALSE(engine::IsTemporaryFor(file, At("other.json.tmp.1.0")));
  // The leftover goes although it was written moments ago, and the file it belongs to stays.
  engine::RemoveStaleTemporaries(file);
  EXPECT_FALSE(fs::exists(others));
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
