// Archives: round trips of files and folders, and extraction that refuses unsafe entries.
#include "game/kit/ZipUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

using game::ZipUtil;
namespace fs = std::filesystem;

namespace {

/// Every path under `root`, relative, '/'-separated, folders ending in '/'.
std::vector<std::string> Tree(const fs::path& root) {
  // A missing root gives the same empty list as an empty folder, so callers can check that nothing
  // was extracted whether or not the target was created.
  std::vector<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().lexically_relative(root).generic_string();
    // A link to a folder gets no trailing slash, and the iterator does not descend into it by
    // default, so files behind a link are not listed.
    names.push_back(entry.is_directory() && !entry.is_symlink() ? name + "/" : name);
  }
  // Directory iteration has no defined order; sorting makes the result comparable with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// For a symlink entry, content holds the path that the link points to.
struct RawEntry {
  std::string name;
  std::string content;
  bool symlink = false;
};

/// Builds an archive entry by entry with libzip, names taken as they are.
void WriteRawArchive(const fs::path& file, const std::vector<RawEntry>& entries, bool stored = false) {
  // A failed ASSERT in this helper returns only from the helper; the calling test carries on.
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const RawEntry& entry : entries) {
    // The final 0 leaves the buffer with the caller. libzip reads it when the archive is closed,
    // so the entries must outlive zip_close.
    zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
    // Storing without compression keeps the content readable as is in the archive, so a test can
    // find and alter it.
    if (stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    // For Unix entries the file mode sits in the upper 16 bits of the external attributes, and
    // S_IFLNK there is what marks the entry as a link.
    if (entry.symlink)
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

class ZipTest : public testing::Test {
 protected:
  fs::path Make(const std::string& relative, const std::string& content) {
    const fs::path path = folder.Path() / relative;
    fs::create_directories(path.parent_path());
    test::WriteBytes(path, content);
    return path;
  }

  // Must stay the first member: the paths below are initialised from it, and members are built in
  // declaration order.
  test::TempFolder folder;
  fs::path archive = folder.Path() / "out.zip";
  fs::path target = folder.Path() / "target";
  // A sibling of target, so anything that turns up here or directly in the temporary folder has
  // escaped the extraction.
  fs::path outside = folder.Path() / "outside";
};

TEST_F(ZipTest, FilesRoundTripUnderTheirFileNames) {
  const fs::path a = Make("in/a.txt", "alpha");
  // The explicit length of 7 (three control bytes and four letters) is needed because the content
  // starts with a NUL, which would otherwise end the string at once.
  const fs::path b = Make("in/deep/b.bin", std::string("\0\1\2beta", 7));
  const game::ZipResult zipped = ZipUtil::Zip(archive.string(), {a.string(), b.string()});
  ASSERT_TRUE(zipped) << zipped.error;
  EXPECT_EQ(zipped.names, (std::vector<std::string>{"a.txt", "b.bin"}));

  // The target does not exist yet, so this also covers its creation by Unzip.
  const game::ZipResult unzipped = ZipUtil::Unzip(archive.string(), target.string());
  ASSERT_TRUE(unzipped) << unzipped.error;
  EXPECT_EQ(Tree(target), (std::vector<std::string>{"a.txt", "b.bin"}));
  EXPECT_EQ(test::ReadBytes(target / "a.txt"), "alpha");
  EXPECT_EQ(test::ReadBytes(target / "b.bin"), std::string("\0\1\2beta", 7));
}

TEST_F(ZipTest, AFolderRoundTripsWithItsSubfolders) {
  Make("src/top.txt", "top");
  Make("src/sub/inner.txt", "inner");
  Make("src/sub/deeper/leaf.txt", "leaf");
  // An empty folder has no file whose path could imply it, so it survives only if it is written as
  // an entry of its own, "empty/".
  fs::create_directories(folder.Path() / "src" / "empty");
  const game::ZipResult zipped =
      ZipUtil::ZipDirectoryContents(archive.string(), (folder.Path() / "src").string());
  ASSERT_TRUE(zipped) << zipped.error;
  const std::vector<std::string> expected{"empty/",        "sub/",   "sub/deeper/", "sub/deeper/leaf.txt",
                                          "sub/inner.txt", "top.txt"};
  EXPECT_EQ(zipped.names, expected);

  ASSERT_TRUE(ZipUtil::Unzip(archive.string(), target.string()));
  EXPECT_EQ(Tree(target), expected);
  EXPECT_EQ(test::ReadBytes(target / "sub" / "deeper" / "leaf.txt"), "leaf");
}

TEST_F(ZipTest, AnArchiveInsideTheFolderItArchivesIsLeftOut) {
  Make("src/top.txt", "top");
  const fs::path inside = folder.Path() / "src" / "self.zip";
  ASSERT_TRUE(ZipUtil::ZipDirectoryContents(inside.string(), (folder.Path() / "src").string()));
  // The first call left self.zip in the source folder, so this second one meets the archive on
  // disk and must skip it while replacing it.
  const game::ZipResult again =
      ZipUtil::ZipDirectoryContents(inside.string(), (folder.Path() / "src").string());
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.names, (std::vector<std::string>{"top.txt"}));
}

// No input files is a success, not an error: the result must be an archive that Unzip can open,
// listing no names.
TEST_F(ZipTest, EmptyInputsGiveAValidEmptyArchive) {
  ASSERT_TRUE(ZipUtil::Zip(archive.string(), {}));
  const game::ZipResult unzipped = ZipUtil::Unzip(archive.string(), target.string());
  ASSERT_TRUE(unzipped) << unzipped.error;
  EXPECT_TRUE(unzipped.names.empty());
  EXPECT_TRUE(Tree(target).empty());
}

TEST_F(ZipTest, WritingFailuresAreReportedAndKeepTheOldArchive) {
  const fs::path a = Make("a/same.txt", "one");
  const fs::path b = Make("b/same.txt", "two");
  ASSERT_TRUE(ZipUtil::Zip(archive.string(), {a.string()}));
  const std::string before = test::ReadBytes(archive);

  // Each case fails for a different reason: a file that is missing, two files that would share the
  // entry name same.txt, and a folder given as a file. The first two start with a good file, so
  // the failure comes after some input was accepted.
  const struct {
    std::vector<std::string> files;
    const char* says;
  } cases[] = {
      {{a.string(), (folder.Path() / "missing.txt").string()}, "missing.txt"},
      {{a.string(), b.string()}, "already named same.txt"},
      {{folder.Path().string()}, "not a readable file"},
  };
  for (const auto& [files, says] : cases) {
    engine::LogCapture log;
    const game::ZipResult result = ZipUtil::Zip(archive.string(), files);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(says), std::string::npos) << result.error;
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
    // A byte comparison shows that a failed run leaves the earlier archive as it was, not
    // truncated or half written.
    EXPECT_EQ(test::ReadBytes(archive), before);
  }
  EXPECT_FALSE(ZipUtil::ZipDirectoryContents(archive.string(), (folder.Path() / "nowhere").string()));
}

TEST_F(ZipTest, UnsafeEntriesRefuseTheWholeArchive) {
  fs::create_directories(outside);
  // The backslash form must be treated like the slash form, although a backslash is an ordinary
  // character in a Unix file name. In "a/../../evil" the first ".." only undoes "a"; the second
  // one leaves the target.
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"../evil", "'..' segment"},
      {"/abs", "absolute path"},
      {"a/../../evil", "'..' segment"},
      {"..\\evil", "'..' segment"},
  };
  for (auto [name, says] : cases) {
    // The harmless entry comes first on purpose: if names were checked one at a time during
    // extraction, first.txt would already be on disk when the bad name was met.
    WriteRawArchive(archive, {{"first.txt", "harmless"}, {name, "pwned"}});
    engine::LogCapture log;
    const game::ZipResult result = ZipUtil::Unzip(archive.string(), target.string());
    EXPECT_FALSE(result.ok) << name;
    EXPECT_NE(result.error.find(says), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    EXPECT_EQ(log.Count(spdlog::level::err), 1);
    EXPECT_TRUE(Tree(target).empty()) << name;  // checked before anything is written
    // From target, "../evil" resolves to this path, so the empty target alone would not prove that
    // nothing was written.
    EXPECT_FALSE(fs::exists(folder.Path() / "evil"));
    EXPECT_FALSE(fs::exists("/abs"));
  }
}

TEST_F(ZipTest, ASymlinkInTheTargetCannotLeadOutside) {
  fs::create_directories(outside);
  fs::create_directories(target);
  // The entry names tried below contain no "..", so only a look at what is already on disk can
  // reveal the way out: "link/evil" passes through a linked folder, and "file-link" is itself a
  // link to a file outside.
  fs::create_directory_symlink(outside, target / "link");
  fs::create_symlink(outside / "victim.txt", target / "file-link");
  for (const char* name : {"link/evil", "file-link"}) {
    WriteRawArchive(archive, {{name, "pwned"}});
    const game::ZipResult result = ZipUtil::Unzip(archive.string(), target.string());
    EXPECT_FALSE(result.ok) << name;
    EXPECT_NE(result.error.find("symbolic link"), std::string::npos) << result.error;
    EXPECT_TRUE(Tree(outside).empty()) << name;
  }
  // A link that stays inside the target is fine.
  fs::create_directories(target / "real");
  // The rule depends on where the link leads, not on its being a link: this one resolves to
  // target/real, so the entry is written there.
  fs::create_directory_symlink(target / "real", target / "inner-link");
  WriteRawArchive(archive, {{"inner-link/ok.txt", "fine"}});
  ASSERT_TRUE(ZipUtil::Unzip(archive.string(), target.string()));
  EXPECT_EQ(test::ReadBytes(target / "real" / "ok.txt"), "fine");
}

TEST_F(ZipTest, SymlinkEntriesAreNotExtracted) {
  // The third field makes this a link entry whose content, the outside path, would become the
  // link's destination.
  WriteRawArchive(archive, {{"link", outside.string(), true}});
  const game::ZipResult result = ZipUtil::Unzip(archive.string(), target.string());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("symbolic link"), std::string::npos) << result.error;
  // symlink_status looks at the link itself. A plain exists would follow it to the outside folder,
  // which this test never creates, and so report false even if the link had been extracted.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "link")));
}

TEST_F(ZipTest, CorruptArchivesGiveAnError) {
  const fs::path garbage = Make("garbage.zip", "this is not an archive at all");
  WriteRawArchive(archive, {{"data.txt", "HELLOHELLOHELLO"}}, /*stored=*/true);
  const std::string good = test::ReadBytes(archive);
  // A zip file is read from the directory records at its end, so cutting the last 10 bytes damages
  // the part needed to open it.
  const fs::path truncated = Make("truncated.zip", good.substr(0, good.size() - 10));
  std::string flipped = good;
  // Changes one stored byte, turning the first HELLO into JELLO. The archive still opens, and the
  // fault shows only when the entry's data is read.
  flipped[flipped.find("HELLO")] = 'J';  // the data no longer matches its checksum
  const fs::path badData = Make("bad-data.zip", flipped);

  for (const fs::path& file : {garbage, truncated, badData, folder.Path() / "missing.zip"}) {
    engine::LogCapture log;
    const game::ZipResult result = ZipUtil::Unzip(file.string(), target.string());
    EXPECT_FALSE(result.ok) << file;
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(log.Count(spdlog::level::err), 1) << file;
    EXPECT_FALSE(fs::exists(target / "data.txt")) << file;  // a bad entry leaves no partial file
  }
}

TEST_F(ZipTest, AnArchiveThatExpandsPastItsLimitsIsRefusedBeforeAnythingIsWritten) {
  // A kilobyte of zeros compresses to almost nothing: the archive is small, its contents are not.
  std::vector<RawEntry> entries;
  // Eleven entries of 1000 bytes expand to 11000 bytes in total, the figure that the limits below
  // are set around.
  for (int i = 0; i < 11; ++i) entries.push_back({"file" + std::to_string(i), std::string(1000, '\0')});
  WriteRawArchive(archive, entries);
  // Both limits are inclusive: 11000 bytes and 11 entries pass exactly, while lowering either one
  // by 1 refuses the archive.
  const struct {
    game::UnzipLimits limits;
    bool ok;
    const char* says;
  } cases[] = {
      {{11000, 11}, true, ""},
      {{11000, 10}, false, "11 entries, more than the limit of 10"},
      {{10999, 11}, false, "expands to more than 10999 bytes"},
  };
  for (const auto& [limits, ok, says] : cases) {
    SCOPED_TRACE(says);
    // Clears what the successful case extracted; otherwise its 11 files would be counted against
    // the cases that must write nothing.
    fs::remove_all(target);
    engine::LogCapture log;
    const game::ZipResult result = ZipUtil::Unzip(archive.string(), target.string(), limits);
    EXPECT_EQ(result.ok, ok) << result.error;
    EXPECT_NE(result.error.find(says), std::string::npos) << result.error;
    EXPECT_EQ(Tree(target).size(), ok ? 11u : 0u);
  }
  // 64u << 20 is 67108864 bytes, or 64 MiB, the least that the default total may allow.
  EXPECT_GE(game::UnzipLimits{}.maxTotalBytes, 64u << 20) << "the default leaves room for real archives";
}

TEST_F(ZipTest, FifosInPlaceOfTheArchiveOrOfAnEntryAreRefusedWithoutWaiting) {
  const fs::path fifoArchive = folder.Path() / "fifo.zip";
  ASSERT_EQ(::mkfifo(fifoArchive.c_str(), 0644), 0);
  WriteRawArchive(archive, {{"a.txt", "alpha"}});
  fs::create_directories(target);
  // The FIFO sits exactly where a.txt would be extracted, while the archive itself is a regular
  // file, so the second case tests the output side.
  ASSERT_EQ(::mkfifo((target / "a.txt").c_str(), 0644), 0);
  const struct {
    fs::path archive;
    const char* says;
  } cases[] = {{fifoArchive, "is a FIFO, not a regular file"}, {archive, "cannot extract 'a.txt'"}};
  for (const auto& [file, says] : cases) {
    // Opening a FIFO normally blocks until the other end is opened. Running in a child with a time
    // limit turns such a hang into a failed check instead of stalling the whole test program.
    const test::ChildResult result = test::RunInChild(
        [&] {
          const game::ZipResult unzipped = ZipUtil::Unzip(file.string(), target.string());
          // The child's memory is not visible to the parent, so the error text travels through its
          // standard output and the outcome through its exit code.
          std::printf("%s", unzipped.error.c_str());
          return unzipped.ok ? 0 : 1;
        },
        30.0);
    ASSERT_FALSE(result.timedOut) << file;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find(says), std::string::npos) << result.out;
  }
}

}  // namespace
