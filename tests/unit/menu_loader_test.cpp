/*
 * Tests that the menu loader reads the text file "menus." from a fresh directory into icon menus,
 * loads each item's icon frames from .blk files, and writes a "point" file of frame handles. The
 * fixture writes three icon files before each test. The helpers Item and Menu build the file's
 * line layout, so each test writes its text with WriteMenus and then calls InitMenus. A failed
 * start-up ends in a ProgramEnd, which InitFails catches so that it can return the console text
 * the loader wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/ImageBlock.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"
#include "support/DataFixtures.h"
#include "support/NullHost.h"

namespace lw {
namespace {

class MenuLoaderTest : public ::testing::Test {
 protected:
  MenuLoaderTest()
      : dir_(test::FreshDirectory("menu_loader")),
        files_(dir_.string()),
        machine_(host_, files_),
        modules_(machine_) {
    // The last test shows each frame as one solid colour: a.blk has four frames, b.blk five and
    // short.blk one.
    test::WriteFile(dir_ / "a.blk", test::IconFile({1, 2, 3, 4}));
    test::WriteFile(dir_ / "b.blk", test::IconFile({5, 6, 7, 8, 9}));  // a fifth frame is ignored
    test::WriteFile(dir_ / "short.blk", test::IconFile({10}));
  }

  // The name ends in a dot with no extension; the missing-file case removes this same path.
  void WriteMenus(const std::string& text) { test::WriteFile(dir_ / "menus.", text); }

  // The one console line of a stopped start-up, or "" when it went on.
  std::string InitFails() {
    // host_.console keeps all output so far, so callers clear it first to see only this start-up's
    // line.
    try {
      modules_.menus.InitMenus();
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.ending, Ending::kCannotStart);
      EXPECT_EQ(ExitCode(end.ending), 1);
      return host_.console;
    }
    return "";
  }

  std::filesystem::path dir_;
  test::NullHost host_;
  PosixFileSystem files_;
  Machine machine_;
  Modules modules_;
};

// One item in the file's layout.
std::string Item(const std::string& icon, const std::string& label, const std::string& command,
                 const std::string& position = "10 20", const std::string& help = "Help",
                 const std::string& separator = "item:") {
  // Seven lines per item: separator, icon file, label, command, icon position, help text and a
  // closing "-".
  return separator + "\n" + icon + "\n" + label + "\n" + command + "\n" + position + "\n" + help + "\n-\n";
}

std::string Menu(const std::string& items, const std::string& title = "Main") {
  // Five header lines, then the items, then one closing line, so a one-item menu spans 13 lines.
  // The test below expects x 5 from "5 6" and height 200 from "300 200".
  return "menu:\n5 6\n300 200\n" + title + "\n-- items --\n" + items + "nochoice:\n";
}

TEST_F(MenuLoaderTest, ReadsMenusInFileOrderSkippingCommentAndCuttingLongTexts) {
  // Only three menus result, so the comment line, "Menu:", "menu: " and the text between menus are
  // all skipped.
  WriteMenus("A comment before the first menu\nMenu:\nmenu: \n" +
             Menu(Item("a.blk", "A label longer than twenty", "COMMAND-LONGER-THAN-20!", "  1   2  junk",
                       std::string(90, 'h')) +
                  Item("b.blk", "B", "B", "3\n\t 4", "hb", "nochoice: ")) +
             "between menus\n\n" + Menu("", "Empty") + Menu(Item("a.blk", "C", "C"), "Third"));
  modules_.menus.InitMenus();

  ASSERT_EQ(modules_.menus.MenuCount(), 3);
  const IconMenu& main = modules_.menus.Menus()[0];
  EXPECT_EQ(main.x, 5);
  EXPECT_EQ(main.height, 200);
  EXPECT_EQ(main.title, "Main");
  ASSERT_EQ(main.itemCount, 2);
  // Labels and commands are cut to 20 characters and help text to 80. The "junk" after the two
  // position numbers is ignored.
  EXPECT_EQ(main.items[0].label, "A label longer than ");
  EXPECT_EQ(main.items[0].command, "COMMAND-LONGER-THAN-");
  EXPECT_EQ(main.items[0].helpText, std::string(80, 'h'));
  EXPECT_EQ(main.items[0].iconX, 1);
  EXPECT_EQ(main.items[0].iconY, 2);
  // A number may follow blanks, tabs and line ends; "nochoice: " is only a separator.
  EXPECT_EQ(main.items[1].iconX, 3);
  EXPECT_EQ(main.items[1].iconY, 4);
  EXPECT_EQ(main.items[1].helpText, "hb");
  EXPECT_EQ(modules_.menus.Menus()[1].itemCount, 0);
  EXPECT_EQ(modules_.menus.Menus()[2].items[0].command, "C");
  EXPECT_EQ(modules_.menus.Animation().ticks, 80);
}

TEST_F(MenuLoaderTest, CutsTheIconFileNameToTwelveCharacters) {
  test::WriteFile(dir_ / "twelve-chars", test::IconFile({1, 2, 3, 4}));
  WriteMenus(Menu(Item("twelve-chars.blk", "L", "C")));
  modules_.menus.InitMenus();
  // Only the first 12 characters are kept, so the loader opens the file "twelve-chars" written
  // above.
  EXPECT_EQ(modules_.menus.Menus()[0].items[0].iconFileName, "twelve-chars");
}

TEST_F(MenuLoaderTest, StopsTheStartUpWithOneLineNamingTheFileAndLine) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += Item("a.blk", "L", "C");
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += Menu(Item("a.blk", "L", "C"));
  const std::pair<std::string, std::string> cases[] = {
      {"menu:\n1O 20\n", "menus. line 2: \"1O\" is not a whole number"},
      {"menu:\n10 -\n", "menus. line 2: \"-\" is not a whole number"},
      {"menu:\n40000 20\n", "menus. line 2: 40000 is outside -32768..32767"},
      {"menu:\n1 -32769\n", "menus. line 2: -32769 is outside -32768..32767"},
      {Menu(Item("a.blk", "L", "C", "1 99999999999999999999")),
       "menus. line 10: 99999999999999999999 is outside -32768..32767"},
      {seven, "menus. line 79: a seventh menu (the file may hold 6)"},
      {Menu(sixteen), "menus. line 111: a sixteenth item in a menu (a menu may hold 15)"},
      {"menu:\n1 2\n3 4\nTitle\n-\nitem:\na.blk\nL\n", "menus. line 8: the file ends inside menu 1"},
      {"menu:\n1 2\n", "menus. line 2: the file ends inside menu 1"},
      {"menu:\n0 0\n639 479\n", "menus. line 3: a window of 639 x 479 needs 153606 bytes to keep the screen under it, "
                                "more than the 65528 there are"},
      {Menu(Item("a.blk", "L", "C")).substr(0, 50), "the file ends inside menu 1"},
      {Menu(Item("missing.blk", "L", "C")), "menus. line 7: icon file \"missing.blk\" cannot be read"},
  };
  for (const auto& [text, message] : cases) {
    host_.console.clear();
    WriteMenus(text);
    std::string console = InitFails();
    EXPECT_NE(console.find(message), std::string::npos) << "got: " << console << "for:\n" << text;
    // Each failure writes exactly one line: its only line break is the last character.
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
  }
  std::filesystem::remove(dir_ / "menus.");
  host_.console.clear();
  // With the file gone the loader stops before it reads any line, so the whole console text is
  // compared.
  EXPECT_EQ(InitFails(), "Cannot start: menus. cannot be opened\n");
}

TEST_F(MenuLoaderTest, WritesThePointFileWithTheFramesAndTheScreenSaveBuffer) {
  WriteMenus(Menu(Item("a.blk", "A", "A") + Item("b.blk", "B", "B")) + Menu(Item("short.blk", "S", "S")));
  modules_.menus.InitMenus();

  ASSERT_EQ(std::filesystem::file_size(dir_ / "point"), 5040u);
  std::vector<std::uint8_t> record(5040);
  std::ifstream(dir_ / "point", std::ios::binary).read(reinterpret_cast<char*>(record.data()), 5040);
  const IconFrameTable table = IconFrameTable::Decode(record);

  // Slot takes menu, item and frame numbers counted from 1, which is why frames are read at f - 1.
  EXPECT_EQ(table.Slot(21, 1, 1), modules_.menus.ScreenSaveBuffer());
  EXPECT_EQ(machine_.memory.Block(table.Slot(21, 1, 1)).size(), IconMenus::kScreenSaveBytes);
  // Menu 1 has two items and menu 2 has one, so item 3 of menu 1 and all of menu 3 stay kNil.
  for (int f = 1; f <= 4; ++f) {
    EXPECT_EQ(table.Slot(1, 2, f), modules_.menus.Menus()[0].items[1].frames[f - 1]);
    EXPECT_EQ(table.Slot(2, 1, f), modules_.menus.Menus()[1].items[0].frames[f - 1]);
    EXPECT_EQ(table.Slot(1, 3, f), kNil);
    EXPECT_EQ(table.Slot(3, 1, f), kNil);
  }
  EXPECT_EQ(machine_.memory.Block(table.Slot(1, 2, 4)).size(), kIconFrameBytes);
}

TEST_F(MenuLoaderTest, FramesAShortIconFileLacksAreBlackSquares) {
  WriteMenus(Menu(Item("short.blk", "S", "S") + Item("b.blk", "B", "B")));
  modules_.menus.InitMenus();
  machine_.graphics.InitGraph();
  Graphics& g = machine_.graphics;
  const auto& shortFrames = modules_.menus.Menus()[0].items[0].frames;
  const auto& fullFrames = modules_.menus.Menus()[0].items[1].frames;
  // short.blk has one frame, of colour 10, so frames 2 to 4 read as colour 0. b.blk's first four
  // frames are 5 to 8.
  const int expected[2][4] = {{10, 0, 0, 0}, {5, 6, 7, 8}};
  for (int f = 0; f < 4; ++f) {
    for (int i = 0; i < 2; ++i) {
      // The area is painted with colour 15 first, so the frames short.blk lacks show up as black
      // squares drawn over it.
      g.SetFillStyle(kSolidFill, 15);
      g.Bar(0, 0, 100, 100);
      g.PutImage(10, 10, machine_.memory.Block((i == 0 ? shortFrames : fullFrames)[f]));
      EXPECT_EQ(g.GetPixel(10, 10), expected[i][f]) << i << " frame " << f + 1;
      EXPECT_EQ(g.GetPixel(49, 49), expected[i][f]);
      // The image reaches (49, 49) but not (50, 50) from its corner at (10, 10).
      EXPECT_EQ(g.GetPixel(50, 50), 15);
    }
  }
}

}  // namespace
}  // namespace lw
