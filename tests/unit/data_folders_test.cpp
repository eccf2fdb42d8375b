/*
 * Checks how FindDataFolders picks the data folder and the folder for the hand-off file, first on
 * a small disk tree under a fresh directory and then through whole replay runs. The fixture builds
 * the tree in SetUp, and PutMenus marks a folder as holding data by writing a menus. file into it.
 * Find calls FindDataFolders with work as the drawing folder and usr/bin as the program folder,
 * then normalises both returned paths so they compare exactly with P's. The replay tests change
 * XDG_RUNTIME_DIR only around RunReplay and put the old value back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/DataFolders.h"
#include "support/DataFixtures.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

// A disk laid out like an unpacked package beside a build tree:
//   work/            the drawing folder
//   usr/bin/         the program; usr/share/linework/ its installed data
//   usr/bin/data/    where a build keeps its data
//   run/, cache/, home/   the user's folders
class DataFoldersTest : public ::testing::Test {
 protected:
  // The table test calls SetUp again for each case and relies on it starting from an empty tree;
  // otherwise a menus. file left in work by the first case would win every later case.
  void SetUp() override {
    root_ = test::FreshDirectory("data_folders");
    for (const char* dir : {"work", "usr/bin", "run", "cache", "home"}) fs::create_directories(root_ / dir);
  }
  void PutMenus(const fs::path& folder) {
    fs::create_directories(root_ / folder);
    // The search looks for a file named menus., trailing dot included; the content is just a bare
    // menu header.
    test::WriteFile(root_ / folder / "menus.", std::string("menu:\n"));
  }
  // Gives the absolute, normalised form of a path under the root, the same shape Find returns, so
  // string comparisons are exact. For example, P("run/linework") is root_/run/linework with any .
  // or .. removed.
  std::string P(const std::string& relative) const { return (root_ / relative).lexically_normal().string(); }
  DataFolders Find(const UserFolders& user) {
    // The tests expect the candidates usr/share/linework and usr/bin/data to be derived from the
    // program folder usr/bin.
    DataFolders found = FindDataFolders(P("work"), P("usr/bin"), user);
    found.data = fs::path(found.data).lexically_normal().string();
    found.handOff = fs::path(found.handOff).lexically_normal().string();
    return found;
  }
  UserFolders AllUserFolders() const { return {P("run"), P("cache"), P("home")}; }

  fs::path root_;
};

TEST_F(DataFoldersTest, DataComeFromTheFirstFolderHoldingMenus) {
  struct Case {
    std::vector<std::string> menusIn;
    std::string data, handOff;
  };
  // Candidates are searched in the order work, usr/share/linework, usr/bin/data, and the first one
  // holding menus. wins. The hand-off file stays in the drawing folder only when that folder is
  // the data folder; otherwise it goes to runtime/linework.
  const std::vector<Case> cases = {
      // A folder with its own menus. keeps everything, the hand-off file too.
      {{"work", "usr/share/linework", "usr/bin/data"}, "work", "work"},
      {{"usr/share/linework", "usr/bin/data"}, "usr/share/linework", "run/linework"},
      {{"usr/bin/data"}, "usr/bin/data", "run/linework"},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const auto& folder : c.menusIn) PutMenus(folder);
    const DataFolders found = Find(AllUserFolders());
    EXPECT_EQ(found.data, P(c.data)) << c.menusIn.size();
    EXPECT_EQ(found.handOff, P(c.handOff)) << c.menusIn.size();
    // After a successful search, lookedIn names only the winning folder.
    EXPECT_EQ(found.lookedIn, P(c.data));
  }
}

TEST_F(DataFoldersTest, NoMenusAnywhereNamesEveryPlaceLookedIn) {
  const DataFolders found = Find(AllUserFolders());
  // When nothing is found, lookedIn joins all three candidates in search order, separated by a
  // comma and a space.
  EXPECT_EQ(found.lookedIn, P("work") + ", " + P("usr/share/linework") + ", " + P("usr/bin/data"));
}

TEST_F(DataFoldersTest, HandOffGoesToRuntimeThenCacheThenTheDrawingFolder) {
  PutMenus("usr/share/linework");
  // A plain file sits where the runtime folder should be, so no linework folder can be made under
  // it and the search has to fall through.
  const std::string unwritable = P("run/file-not-folder");
  test::WriteFile(unwritable, std::string("x"));
  struct Case {
    UserFolders user;
    std::string handOff;
  };
  // Fallback order is runtime/linework, then cache/linework, then home/.cache/linework, and
  // finally the drawing folder. The unwritable case reaches work because its cache and home
  // entries are empty.
  const std::vector<Case> cases = {
      {{P("run"), P("cache"), P("home")}, "run/linework"},
      {{"", P("cache"), P("home")}, "cache/linework"},
      {{"", "", P("home")}, "home/.cache/linework"},
      {{"relative", "also/relative", ""}, "work"},  // relative XDG paths are ignored, as the rules say
      {{unwritable, "", ""}, "work"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.user).handOff, P(c.handOff)) << c.user.runtimeDir << "|" << c.user.cacheHome;
  }
  // Every folder made on the way is the user's alone.
  for (const char* made : {"home/.cache", "home/.cache/linework", "run/linework"}) {
    // Keeps only the permission bits and expects exactly rwx for the owner, that is, mode 0700.
    EXPECT_EQ(fs::status(P(made)).permissions() & fs::perms::all, fs::perms::owner_all) << made;
  }
}

// A whole run with the build's data files: the drawing folder ends with the drawing
// and its backup only; the hand-off file lives in the runtime folder.
TEST(DataFoldersRun, ARunInAnEmptyFolderLeavesOnlyTheDrawing) {
  const fs::path dir = test::FreshDirectory("data_folders_run");
  fs::create_directories(dir / "drawings");
  fs::create_directories(dir / "run");
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  // Copies the old value, because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = oldRuntime ? std::optional<std::string>(oldRuntime) : std::nullopt;
  ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);

  std::ostringstream out, err;
  ReplayOptions options;
  options.tape = std::string(LINEWORK_SOURCE_DIR) + "/tests/e2e/tapes/new_line_exit.tape";
  options.dir = (dir / "drawings").string();
  options.programDirectory = LINEWORK_BUILD_DIR;
  const int status = RunReplay(options, out, err);
  // The variable is restored straight after the run, before any check, so the change cannot
  // outlast this test.
  if (saved) ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1); else ::unsetenv("XDG_RUNTIME_DIR");

  EXPECT_EQ(status, 0) << err.str();
  // Only the first 13 characters of the last line are compared.
  EXPECT_EQ(test::LastLine(out.str()).substr(0, 13), "replay: quit ") << out.str();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir / "drawings")) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"noname.drw", "temp $$$.$$$"}));
  EXPECT_TRUE(fs::exists(dir / "run/linework/point"));
}

TEST(DataFoldersRun, NoDataFolderStopsWithOneLineNamingEveryPlace) {
  const fs::path dir = test::FreshDirectory("data_folders_none");
  fs::create_directories(dir / "drawings");
  fs::create_directories(dir / "bin");
  std::ostringstream out, err;
  ReplayOptions options;
  options.tape = std::string(LINEWORK_SOURCE_DIR) + "/tests/e2e/tapes/new_line_exit.tape";
  options.dir = (dir / "drawings").string();
  // With dir/bin as the program folder, the derived candidates are dir/share/linework and
  // dir/bin/data, and neither holds menus.
  options.programDirectory = (dir / "bin").string();
  // The replay still finishes with status 0; the fatal stop shows only in the output text.
  EXPECT_EQ(RunReplay(options, out, err), 0) << err.str();
  const std::string d = dir.string();
  EXPECT_EQ(out.str(), "Cannot start: menus. cannot be opened (looked in " + d + "/drawings, " + d + "/share/linework, " + d +
                           "/bin/data)\nreplay: fatal at 0 ms\n");
  // A failed start-up writes nothing into the drawing folder.
  EXPECT_TRUE(fs::is_empty(dir / "drawings"));
}

}  // namespace
}  // namespace lw
