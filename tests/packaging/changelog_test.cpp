// CHANGELOG.md keeps the keep-a-changelog form and names the project's version, and
// scripts/changelog.awk turns it into the metainfo's release list and the Debian changelog.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// Checks the changelog at both ends. The first test walks the real CHANGELOG.md line by line,
// collects versions and dates in parallel vectors and compares neighbours, then the newest release
// with CMakeLists.txt. The fixture's tests instead write a small changelog of their own to a
// temporary folder, run the awk script on it through Convert, and inspect the text it prints or
// hand it to dpkg-parsechangelog.
std::string Source(const std::string& path) {
  return std::string(HORDE_SOURCE_DIR) + "/" + path;
}

/// X.Y.Z as three numbers, for comparing.
std::vector<int> Numbers(const std::string& version) {
  // Vectors of int compare part by part, so 0.10.0 comes after 0.9.0, which a comparison of the
  // strings would get wrong. std::stoi throws on a part that is no number; the release pattern
  // lets only digits through.
  std::vector<int> numbers;
  std::istringstream parts(version);
  for (std::string part; std::getline(parts, part, '.');) numbers.push_back(std::stoi(part));
  return numbers;
}

TEST(ChangelogTest, KeepsTheFormAndItsNewestReleaseIsTheProjectsVersion) {
  const std::vector<std::string> lines = test::Lines(test::ReadBytes(Source("CHANGELOG.md")));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "# Changelog");
  static const std::regex release(R"(## \[(\d+\.\d+\.\d+)\] - (\d{4}-\d{2}-\d{2}))");
  static const std::regex kind(R"(### (Added|Changed|Deprecated|Removed|Fixed|Security))");
  std::vector<std::string> versions, dates;
  bool unreleased = false;
  for (const std::string& line : lines) {
    std::smatch match;
    // This heading also starts with "## ", so it must be recognised before the general branch that
    // reports malformed release headings.
    if (line == "## [Unreleased]") {
      EXPECT_TRUE(versions.empty()) << "[Unreleased] comes first";
      unreleased = true;
    } else if (std::regex_match(line, match, release)) {
      versions.push_back(match[1]);
      dates.push_back(match[2]);
    } else if (line.starts_with("## ")) {
      ADD_FAILURE() << "not a release heading: " << line;
    } else if (line.starts_with("### ")) {
      EXPECT_TRUE(std::regex_match(line, kind)) << line;
    }
  }
  EXPECT_TRUE(unreleased);
  ASSERT_FALSE(versions.empty());
  // Newest first: versions must strictly fall, so a duplicate fails, while two releases may share
  // a day. Dates in the form YYYY-MM-DD sort correctly as plain text.
  for (size_t i = 1; i < versions.size(); ++i) {
    EXPECT_LT(Numbers(versions[i]), Numbers(versions[i - 1])) << versions[i];
    EXPECT_LE(dates[i], dates[i - 1]) << versions[i];
  }
  std::smatch project;
  // The match keeps iterators into this string, so the text needs a name and must outlive
  // `project`.
  const std::string cmake = test::ReadBytes(Source("CMakeLists.txt"));
  ASSERT_TRUE(std::regex_search(cmake, project, std::regex(R"(project\(horde-highway VERSION (\S+))")));
  EXPECT_EQ(versions.front(), project[1]) << "the newest release and CMakeLists.txt's version differ";
}

// Gives each test a fresh sample changelog with known contents, so the expected output can be
// spelled out and doesn't change with the project's real releases.
class ChangelogFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    changelog_ = folder_.Path() / "CHANGELOG.md";
    // The sample packs in the hard cases: code marks around angle brackets, an ampersand, an entry
    // over two source lines that is long enough to wrap, and a release with two kinds of change.
    test::WriteBytes(
        changelog_,
        "# Changelog\n\nIntro text.\n\n## [Unreleased]\n\n### Fixed\n\n- A crash at `<start>`.\n\n"
        "## [0.2.0] - 2027-02-01\n\n### Added\n\n- Levels & sounds: a long entry that goes on "
        "and on,\n  over a second line of the file, and then further still so that it wraps.\n"
        "- `prefs set` checks its ranges.\n\n### Removed\n\n- The old menu.\n\n"
        "## [0.1.0] - 2027-01-03\n\n### Added\n\n- The game.\n");
  }

  // Runs the script with a fixed date and maintainer, which keeps the output the same on any day.
  // A failed run is reported but its output is still returned.
  std::string Convert(const std::string& format, const std::string& version) {
    const test::ChildResult run = test::RunProgram(
        {"awk", "-v", "format=" + format, "-v", "version=" + version, "-v", "date=2027-03-04", "-v",
         "maintainer=Tester <test@example.org>", "-f", Source("scripts/changelog.awk"), changelog_.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }

  test::TempFolder folder_;
  std::filesystem::path changelog_;
};

TEST_F(ChangelogFormsTest, TheMetainfoListsTheReleasesWithTheirEntriesEscaped) {
  const std::string releases = Convert("appstream", "0.2.0");
  // Position 4 means that the newest release opens the output, after four characters of
  // indentation.
  EXPECT_EQ(releases.find("<release version=\"0.2.0\" date=\"2027-02-01\">"), 4u) << releases;
  EXPECT_NE(releases.find("<release version=\"0.1.0\" date=\"2027-01-03\">"), std::string::npos);
  EXPECT_NE(releases.find("<p>Added</p>"), std::string::npos);
  EXPECT_NE(releases.find("<p>Removed</p>"), std::string::npos);
  // The ampersand is escaped, and the two source lines are joined by a single space.
  EXPECT_NE(releases.find("<li>Levels &amp; sounds: a long entry that goes on and on, over a second line"),
            std::string::npos);
  EXPECT_NE(releases.find("<li><code>prefs set</code> checks its ranges.</li>"), std::string::npos);
  EXPECT_EQ(releases.find("crash"), std::string::npos) << "unreleased entries belong to snapshots only";

  // A version beyond the newest release makes a snapshot: a development release comes first, dated
  // by the `date` argument and holding the unreleased entries.
  const std::string snapshot = Convert("appstream", "0.2.0+3.gabcdef1");
  EXPECT_EQ(snapshot.find("<release version=\"0.2.0+3.gabcdef1\" date=\"2027-03-04\" type=\"development\">"),
            4u);
  EXPECT_NE(snapshot.find("<li>A crash at <code>&lt;start&gt;</code>.</li>"), std::string::npos) << snapshot;
}

TEST_F(ChangelogFormsTest, TheDebianChangelogParsesAndWrapsItsEntries) {
  const std::filesystem::path debian = folder_.Path() / "changelog";
  // The output goes to a file so that Debian's own parser can read it, which tests the syntax
  // better than a text search.
  test::WriteBytes(debian, Convert("debian", "0.2.0+3.gabcdef1"));
  struct Field {
    std::string name;
    std::string value;
  };
  for (const Field& field :
       {Field{"Version", "0.2.0+3.gabcdef1"}, Field{"Distribution", "UNRELEASED"},
        Field{"Maintainer", "Tester <test@example.org>"}, Field{"Date", "Thu, 04 Mar 2027 00:00:00 +0000"}}) {
    const test::ChildResult parsed =
        test::RunProgram({"dpkg-parsechangelog", "-l", debian.string(), "-S", field.name});
    EXPECT_EQ(parsed.exitCode, 0) << parsed.err;
    // The parser may warn and still exit with 0, so stderr has to be empty as well.
    EXPECT_EQ(parsed.err, "");
    EXPECT_EQ(parsed.out, field.value + "\n");
  }
  const test::ChildResult all =
      test::RunProgram({"dpkg-parsechangelog", "-l", debian.string(), "--format", "rfc822", "--all"});
  std::string versions;
  // "Version: " has 9 characters, so substr(9) leaves the bare version. The joined string checks
  // the order too: the snapshot, then 0.2.0, then 0.1.0.
  for (const std::string& line : test::Lines(all.out))
    if (line.starts_with("Version: ")) versions += line.substr(9) + " ";
  EXPECT_EQ(versions, "0.2.0+3.gabcdef1 0.2.0 0.1.0 ");
  EXPECT_EQ(all.err, "");

  const std::string text = test::ReadBytes(debian);
  // Plain text needs no markup: the backticks are gone, the angle brackets are not escaped, and
  // the kind of change stands before the entry.
  EXPECT_NE(text.find("  * Fixed: A crash at <start>.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  * Added: prefs set checks its ranges.\n"), std::string::npos);
  for (const std::string& line : test::Lines(text)) {
    // The long sample entry exceeds this limit on one line, so it must be wrapped, with its
    // further lines indented by four spaces.
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(line.starts_with("horde-highway (") || line.starts_with("  * ") || line.starts_with("    ") ||
                line.starts_with(" -- "))
        << line;
  }
}

}  // namespace
