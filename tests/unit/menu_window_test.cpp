/*
 * Tests the icon menu window's ChooseFromMenu against a small menus file that each fixture writes,
 * with two four-frame icon files, into a fresh directory. Choose builds a headless machine whose
 * only input is the given tape, paints a hatched screen, optionally enables icon animation and
 * runs the menu. It records the returned command or the thrown ProgramEnd, the virtual time, the
 * screen before and after, and the console text. The tests check animation timing, the help strip,
 * a button held from an earlier click, dragging and restoring, and fatal stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"
#include "support/DataFixtures.h"
#include "support/PictureCheck.h"

namespace lw {
namespace {

// Menu 0 "Main" at (100, 100), 320 x 200: icon A at screen (120, 130), its frames in
// colours 1-4; icon B at (180, 130), colours 5-8. Menu 1 has no items.
const char* kMenus =
    "menu:\n100 100\n320 200\nMain\n-\n"
    "item:\na.blk\nAlpha\nA\n20 30\nHelp for A\n-\n"
    "item:\nb.blk\nBeta\nB\n80 30\nHelp for B\n-\n"
    "nochoice:\n"
    "menu:\n0 20\n316 100\nEmpty\n-\nnochoice:\n";

// The outcome of one Choose call; `before` is the hatched screen from just before the menu opened,
// so tests can check what the menu put back.
struct MenuRun {
  std::optional<std::string> command;  // none when the tape ended first
  std::optional<ProgramEnd> end;
  // Host ticks divided by kTicksPerMs.
  double ms = 0;  // virtual time when the call returned or the program ended
  Framebuffer before, after;
  std::string console;
};

class MenuWindowTest : public ::testing::Test {
 protected:
  MenuWindowTest() : dir_(test::FreshDirectory("menu_window")) {
    test::WriteFile(dir_ / "a.blk", test::IconFile({1, 2, 3, 4}));
    test::WriteFile(dir_ / "b.blk", test::IconFile({5, 6, 7, 8}));
    // The fatal messages in the last test name this file as "menus.".
    test::WriteFile(dir_ / "menus.", std::string(kMenus));
  }

  // Runs ChooseFromMenu(menu) over a hatched screen with the tape as input; snaps
  // land in the fixture directory.
  MenuRun Choose(const std::string& tapeText, std::uint8_t menu = 0, bool animate = true) {
    auto parsed = ParseTape(test::SnapsIn(dir_, tapeText));
    // std::get below throws if the tape failed to parse, so this check comes first and reports the
    // parse failure.
    EXPECT_TRUE(std::holds_alternative<Tape>(parsed));
    HeadlessHost host(std::get<Tape>(parsed));
    PosixFileSystem files(dir_.string());
    Machine machine(host, files);
    Modules modules(machine);
    IconMenus& menus = modules.menus;
    MenuRun run;
    menus.InitMenus();
    machine.graphics.InitGraph();
    // Hatch colour 12 covers the whole 640 x 480 screen, so any pixel the menu fails to restore
    // differs from `before`.
    machine.graphics.SetFillStyle(kHatchFill, 12);
    machine.graphics.Bar(0, 0, 639, 479);
    run.before = machine.screen;
    if (animate) menus.EnableIconAnimation();
    modules.screen.ShowMouse();
    // A fatal stop leaves ChooseFromMenu by throwing ProgramEnd. Catching it lets the screen and
    // console still be recorded.
    try {
      run.command = menus.ChooseFromMenu(menu);
    } catch (const ProgramEnd& end) {
      run.end = end;
    }
    run.ms = static_cast<double>(host.Now()) / kTicksPerMs;
    run.after = machine.screen;
    run.console = host.ConsoleText();
    return run;
  }

  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  std::filesystem::path dir_;
};

// The status strip of a window at (x, y)-(x2, y2) as it must look with `text`.
void ExpectStatusStrip(const Framebuffer& screen, int x, int x2, int y2, std::string_view text, int lineColour) {
  // Draws the expected strip on a blank framebuffer with the same calls as the menu, then compares
  // only rows y2 - 14..y2. The rectangle's top is off-strip, so only its sides count. For the
  // window (100, 100)-(420, 300), the strip is rows 286 to 300 and the text starts at (115, 289).
  Framebuffer expected;
  Graphics g(expected);
  g.InitGraph();
  g.SetFillStyle(kSolidFill, 7);
  g.Bar(x, y2 - 14, x2, y2);
  g.SetColor(lineColour);
  g.Line(x, y2 - 14, x2, y2 - 14);
  g.Rectangle(x, y2 - 300, x2, y2);
  g.SetColor(8);
  g.OutTextXY(x + 15, y2 - 11, text);
  test::ExpectSameArea(screen, expected, x, y2 - 14, x2, y2, "the status strip with " + std::string(text));
}

TEST_F(MenuWindowTest, AnimatesEveryFourHundredMsAndAnswersAClickAtTheEndOfItsCycle) {
  // Snaps at 100, 500, 900, 1300 and 1700 ms fall on frames 1, 2, 3, 4 and 1 again. The click on
  // icon B at 1800 ms must be answered within one 5 ms tick.
  MenuRun run = Choose(
      "move 300 250\nwait 100\nsnap f1.png\nwait 400\nsnap f2.png\nwait 400\nsnap f3.png\nwait 400\n"
      "snap f4.png\nwait 400\nsnap f5.png\nwait 100\nclick 190 140\nwait 2000\n");
  ASSERT_EQ(run.command, "B");
  EXPECT_GE(run.ms, 1800);
  EXPECT_LT(run.ms, 1806) << "within a 5 ms tick of the press";
  const std::pair<const char*, int> frames[] = {{"f1.png", 1}, {"f2.png", 2}, {"f3.png", 3}, {"f4.png", 4}, {"f5.png", 1}};
  for (const auto& [name, colour] : frames) {
    Framebuffer snap = Snap(name);
    EXPECT_EQ(snap.At(120, 130), colour) << name;
    // Icon B's frames use colours 5-8, four above icon A's.
    EXPECT_EQ(snap.At(180, 130), colour + 4) << name;
    EXPECT_EQ(snap.At(119, 129), 8) << "icon border";
  }
  Framebuffer open = Snap("f1.png");
  // Row 100 is the black frame, row 101 the title strip and row 150 the white background.
  EXPECT_EQ(open.At(250, 100), 0) << "frame";
  EXPECT_EQ(open.At(250, 101), 9) << "title strip";
  EXPECT_EQ(open.At(250, 150), 15) << "background";
  // Before any help, the strip's separator is black and its prompt begins with "Press".
  ExpectStatusStrip(open, 100, 420, 300, "Press right button on icons for help.", 0);
  test::ExpectSamePicture(run.after, run.before, "the screen after the menu");
}

TEST_F(MenuWindowTest, ShowsFrameOneOnlyWhileAnimationIsOff) {
  // With no click, the tape runs out after 510 ms, so no command is returned.
  MenuRun run = Choose("wait 500\nsnap still.png\nwait 10\n", 0, false);
  EXPECT_FALSE(run.command);
  EXPECT_EQ(Snap("still.png").At(120, 130), 1);
}

TEST_F(MenuWindowTest, ShowsHelpWhileTheRightButtonIsHeldOnAnIcon) {
  MenuRun run = Choose(
      "move 130 140\nwait 100\npress right\nwait 1000\nsnap help.png\nrelease right\nwait 10\n"
      "snap after.png\nclick 130 140\nwait 2000\n");
  EXPECT_EQ(run.command, "A");
  Framebuffer help = Snap("help.png");
  // While the help shows, the separator is dark grey (8), not black.
  ExpectStatusStrip(help, 100, 420, 300, "Help for A", 8);
  EXPECT_EQ(help.At(120, 130), 2) << "the animation waits on the frame of the press";
  // After the release, the separator stays dark grey and the prompt changes to "Push".
  ExpectStatusStrip(Snap("after.png"), 100, 420, 300, "Push right button on icons for help.", 8);
}

TEST_F(MenuWindowTest, AButtonHeldFromTheClickBeforeChoosesNothing) {
  // The click that opened this menu is still held over icon A.
  MenuRun run = Choose("move 130 140\npress left\nwait 3000\nrelease left\nwait 500\nclick 190 140\nwait 2000\n");
  EXPECT_EQ(run.command, "B");
}

TEST_F(MenuWindowTest, DragsByTheTitleStripPushedBackAtTheEdgesAndRestoresTheScreen) {
  // The press at y 105 grabs the title strip. Moving to (250, 300) asks for a bottom edge at 495,
  // which is pushed back to 478. Moving to x 0 asks for x -150, which stops at 0. So the window
  // lands at (0, 278) with icon A at (20, 308).
  MenuRun run = Choose(
      "move 250 105\nwait 100\npress left\nwait 100\nmove 250 300\nwait 100\nsnap pushed.png\n"
      "move 0 300\nwait 100\nrelease left\nwait 100\nsnap moved.png\nclick 30 318\nwait 2000\n");
  EXPECT_EQ(run.command, "A");
  Framebuffer moved = Snap("moved.png");
  // The window now stands at (0, 278): its bottom edge was pushed back to 478.
  EXPECT_EQ(moved.At(1, 279), 9);
  EXPECT_EQ(moved.At(300, 478), 0);
  EXPECT_EQ(moved.At(150, 479), run.before.At(150, 479));
  EXPECT_EQ(moved.At(20, 308), 1) << "icon A";
  // Rows 100 to 277 of the old place lie outside the moved window and must show the hatch again.
  test::ExpectSameArea(moved, run.before, 100, 100, 420, 277, "where the window stood");
  test::ExpectSamePicture(run.after, run.before, "the screen after the menu");
}

TEST_F(MenuWindowTest, AMenuThatCanNeverChooseIsAFatalStop) {
  // Menu 1 exists but has no items; menus 2 and 255 are not defined. Each must stop with a fatal
  // ending.
  const std::pair<std::uint8_t, std::string> cases[] = {
      {1, "menu 1 (\"Empty\") has no items\n"},
      {2, "menus. defines no menu 2\n"},
      {255, "menus. defines no menu 255\n"},
  };
  for (const auto& [menu, message] : cases) {
    MenuRun run = Choose("wait 100\n", menu);
    ASSERT_TRUE(run.end);
    EXPECT_EQ(run.end->ending, Ending::kFatal);
    EXPECT_EQ(run.console, message + "*** Fatal Crash ***\n\n") << "the reason, then the program's fatal stop";
  }
}

}  // namespace
}  // namespace lw
