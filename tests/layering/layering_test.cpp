// The layers as the includes of src/ show them: each folder includes only its own layer and the
// ones below, and the game's folders depend on each other only in the ways its singletons force.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string file;  // relative to src/
  std::string target;
};

fs::path SourceFolder() {
  const char* root = std::getenv("HORDE_SOURCE_DIR");
  return fs::path(root ? root : HORDE_SOURCE_DIR) / "src";
}

std::vector<Include> AllIncludes() {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> includes;
  const fs::path src = SourceFolder();
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, quoted))
        includes.push_back({fs::relative(entry.path(), src).generic_string(), match[1]});
  }
  return includes;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A folder, and the folders its files may include; the first matching folder rules.
struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;
};

const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"engine/", {"engine/"}},
      {"game/kit/", {"engine/", "game/"}},
      {"game/", {"engine/", "game/"}},
      {"content/", {"engine/", "game/", "content/"}},
      {"backend/gl/", {"engine/", "backend/gl/"}},
      {"backend/sdl/", {"engine/", "backend/gl/", "backend/sdl/"}},
      {"backend/web/", {"engine/", "backend/gl/", "backend/web/"}},
      {"app/", {"engine/", "game/", "content/", "backend/", "app/"}},
  };
  return layers;
}

TEST(LayeringTest, EachFolderIncludesOnlyItsOwnLayerAndTheOnesBelow) {
  const std::vector<Include> includes = AllIncludes();
  ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << SourceFolder();
  for (const Include& include : includes) {
    const Layer* layer = nullptr;
    for (const Layer& candidate : Layers())
      if (StartsWith(include.file, candidate.folder)) {
        layer = &candidate;
        break;
      }
    ASSERT_NE(layer, nullptr) << include.file << " lies in no known layer";
    bool allowed = false;
    for (const std::string& below : layer->mayInclude) allowed = allowed || StartsWith(include.target, below);
    // The game's own folders never include the kit that sits on top of them.
    if (layer->folder == "game/" && StartsWith(include.target, "game/kit/")) allowed = false;
    EXPECT_TRUE(allowed) << include.file << " includes " << include.target;
  }
}

/// The folder of the game a path lies in ("core" for "game/core/GameManager.h"); empty otherwise.
std::string GameFolder(const std::string& path) {
  if (!StartsWith(path, "game/")) return {};
  const size_t end = path.find('/', 5);
  return end == std::string::npos ? std::string() : path.substr(5, end - 5);
}

TEST(LayeringTest, TheGamesFoldersFormNoCycleButThoseItsSingletonsForce) {
  // Every folder reaches GameManager (its Instance and its class-level state); the zombies reach
  // the level in play through LevelManager.Instance and chase CarController.Instance.
  auto forced = [](const std::string& from, const std::string& to) {
    return to == "core" || (from == "zombies" && (to == "levels" || to == "vehicle"));
  };
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& include : AllIncludes()) {
    const std::string from = GameFolder(include.file), to = GameFolder(include.target);
    if (from.empty() || to.empty() || from == to || forced(from, to)) continue;
    edges[from].insert(to);
  }
  ASSERT_FALSE(edges.empty());
  // Depth-first; a folder met again while it is still open closes a cycle.
  std::map<std::string, int> state;  // 1 open, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : edges[folder]) {
      if (state[next] == 1 && cycle.empty()) {
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          cycle += *it + " -> ";
        cycle += next;
      }
      if (state[next] == 0) visit(next);
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, targets] : edges)
    if (state[folder] == 0) visit(folder);
  EXPECT_TRUE(cycle.empty()) << "the game's folders depend on each other in a cycle: " << cycle;
}

}  // namespace
