// Where the editor starts: a folder or a drawing from the command line, and the
// drawings folder of a start from the desktop, never the home folder itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/StartPlace.h"
#include "support/DataFixtures.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

TEST(StartPlace, APathIsAFolderOrADrawingInAFolder) {
  const fs::path dir = test::FreshDirectory("start_place");
  fs::create_directory(dir / "folder");
  test::WriteFile(dir / "folder/house.drw", std::string("WD"));
  test::WriteFile(dir / "folder/notes.txt", std::string("x"));
  fs::create_symlink("gone.drw", dir / "folder/link.drw");
  const std::string d = dir.string();
  struct Case {
    std::string path;
    bool started;
    std::string folder, drawing;
  };
  const std::vector<Case> cases = {
      {d + "/folder", true, d + "/folder", ""},
      {d + "/folder/house.drw", true, d + "/folder", "house.drw"},
      {d + "/folder/notes.txt", true, d + "/folder", "notes.txt"},     // OPEN tells what it is
      {d + "/folder/missing.DRW", true, d + "/folder", "missing.DRW"},  // OPEN says it is missing
      {d + "/folder/link.drw", true, d + "/folder", "link.drw"},        // a dangling link too
      {d + "/folder/missing", false, "", ""},                           // a mistyped folder stays an error
      {d + "/nowhere/house.drw", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto place = StartPlaceFor(c.path);
    ASSERT_EQ(place.has_value(), c.started) << c.path;
    if (!place) continue;
    EXPECT_EQ(place->folder, c.folder) << c.path;
    EXPECT_EQ(place->drawing, c.drawing) << c.path;
  }
  // A bare name is in the current directory.
  const auto bare = StartPlaceFor("some.drw");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->folder, ".");
  EXPECT_EQ(bare->drawing, "some.drw");
}

TEST(StartPlace, TheDesktopStartsInTheLineworkFolderOfTheDocumentsFolder) {
  const fs::path dir = test::FreshDirectory("desktop_place");
  const std::string home = (dir / "home").string();
  fs::create_directories(dir / "home/.config");
  fs::create_directories(dir / "config");
  struct Case {
    std::string userDirs;  // the line of user-dirs.dirs; "" for no file
    std::string configHome;
    std::string documents;
  };
  const std::vector<Case> cases = {
      {"", "", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", "", home + "/Papers"},
      {"XDG_DOCUMENTS_DIR=\"" + (dir / "elsewhere").string() + "\"", "", (dir / "elsewhere").string()},
      // Switched off, the folder is the home folder itself: drawings never go there.
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"relative\"", "", home + "/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Mine\"", (dir / "config").string(), home + "/Mine"},
  };
  for (const Case& c : cases) {
    const fs::path config = c.configHome.empty() ? dir / "home/.config" : fs::path(c.configHome);
    fs::remove(dir / "home/.config/user-dirs.dirs");
    fs::remove(dir / "config/user-dirs.dirs");
    if (!c.userDirs.empty()) test::WriteFile(config / "user-dirs.dirs", "# a comment\n" + c.userDirs + "\n");
    const HomeFolders user{home, c.configHome};
    EXPECT_EQ(DocumentsFolder(user), c.documents) << c.userDirs;
    const auto place = DesktopStartPlace(user);
    ASSERT_TRUE(std::holds_alternative<StartPlace>(place)) << c.userDirs;
    EXPECT_EQ(std::get<StartPlace>(place).folder, c.documents + "/Linework");
    EXPECT_EQ(std::get<StartPlace>(place).drawing, "");
    EXPECT_TRUE(fs::is_directory(c.documents + "/Linework")) << "made on first use";
    EXPECT_EQ(fs::status(c.documents + "/Linework").permissions() & fs::perms::all, fs::perms::owner_all);
  }

  // Without a home folder, the current directory; a folder that cannot be made is said.
  EXPECT_EQ(std::get<StartPlace>(DesktopStartPlace({"", ""})).folder, ".");
  test::WriteFile(dir / "home/Blocked", std::string("a file in the way"));
  test::WriteFile(dir / "home/.config/user-dirs.dirs", std::string("XDG_DOCUMENTS_DIR=\"$HOME/Blocked\"\n"));
  const auto blocked = DesktopStartPlace({home, ""});
  ASSERT_TRUE(std::holds_alternative<std::string>(blocked));
  EXPECT_EQ(std::get<std::string>(blocked).rfind("cannot make the drawings folder " + home + "/Blocked/Linework", 0), 0u)
      << std::get<std::string>(blocked);
}

}  // namespace
}  // namespace lw
