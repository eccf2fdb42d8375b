// The menus in the whole program, replayed from menus_tour.tape and
// held_button_across_menus.tape: every snap after NEW is a fresh redraw of the new
// drawing with only the open menu or question over it, and a menu shows the same
// picture wherever and however it was reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>

#include "dialogs/named/ExitDialogs.h"
#include "hosts/headless/HeadlessHost.h"
#include "menus/MenuNumbers.h"
#include "support/DrawingFixture.h"
#include "support/PictureCheck.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

using test::Area;
using test::ExpectSameOutside;

// The main menu's window at its defined place, the DRAW and FILE menus', and the
// status panel the DRAW menu shows. A window spans x..x + width and y..y + height: the
// main menu's 333 x 101 reaches column 631 and row 471, where its first, black frame
// lies on the black screen.
constexpr Area kMainMenu{298, 370, 631, 471};
constexpr Area kDrawMenu{228, 285, 631, 450};
constexpr Area kStatusPanel{0, 451, 639, 479};
constexpr Area kFileMenu{228, 370, 631, 471};

// `shown` with the menu's icons at `frame` and its status strip as the help paints it:
// strip, separator and frame dark grey, and `text` in the strip.
Framebuffer WithStatusText(const Framebuffer& shown, const IconMenu& menu, const Memory& memory, int frame,
                           const std::string& text) {
  Framebuffer screen = shown;
  Graphics g(screen);
  for (int i = 0; i < menu.itemCount; ++i) {
    const MenuItem& item = menu.items[i];
    g.PutImage(menu.x + item.iconX, menu.y + item.iconY, memory.Block(item.frames[frame - 1]), kCopyPut);
  }
  g.SetColor(kDarkGrey);
  g.SetFillStyle(kSolidFill, kLightGrey);
  g.Bar(menu.x, menu.y2() - 14, menu.x2(), menu.y2());
  g.Line(menu.x, menu.y2() - 14, menu.x2(), menu.y2() - 14);
  g.Rectangle(menu.x, menu.y, menu.x2(), menu.y2());
  g.OutTextXY(menu.x + 15, menu.y2() - 11, text);
  return screen;
}

bool SamePicture(const Framebuffer& a, const Framebuffer& b) {
  return std::equal(a.Data(), a.Data() + Framebuffer::kWidth * Framebuffer::kHeight, b.Data());
}

class MenuTapesTest : public ::testing::Test {
 protected:
  MenuTapesTest() : dir_(test::FreshDirectory("menu_tapes")), data_(dir_ / "data") {
    fs::copy(LINEWORK_BUILD_DIR "/data", data_);
  }

  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  // The screen of the new drawing the tapes make, freshly redrawn from its file, after
  // `then` has run on it with the menus and dialogs loaded and `tape` as the input (none
  // when it is empty).
  Framebuffer NewDrawing(const std::string& tape = "",
                         const std::function<void(test::DrawingFixture&)>& then = [](test::DrawingFixture&) {}) {
    std::optional<HeadlessHost> host;
    if (!tape.empty()) {
      host.emplace(std::get<Tape>(ParseTape(test::SnapsIn(dir_, tape))), HeadlessHost::Options{.console = &err_});
    }
    test::DrawingFixture fresh(data_, nullptr, host ? &*host : nullptr);
    fresh.name = "noname.drw";
    fresh.LoadDialogs();
    EXPECT_TRUE(fresh.OpenAndRedraw());
    then(fresh);
    fresh.drawing.Detach();
    return fresh.machine.screen;
  }

  fs::path dir_, data_;
  std::ostringstream out_, err_;
};

TEST_F(MenuTapesTest, TheTourShowsEachMenuOverTheDrawingAndPutsBackWhatItCovered) {
  ASSERT_EQ(test::ReplayTape(dir_, data_, "menus_tour.tape", out_, err_), 0) << err_.str();
  EXPECT_EQ(test::LastLine(out_.str()), "replay: quit at 5503 ms");
  EXPECT_FALSE(SamePicture(Snap("opening-1.png"), Snap("opening-2.png"))) << "the opening icons animate";

  const Framebuffer fresh = NewDrawing(), main1 = Snap("main-1.png"), main2 = Snap("main-2.png");
  ExpectSameOutside(main1, fresh, {kMainMenu}, "main-1.png");
  ExpectSameOutside(main2, fresh, {kMainMenu}, "main-2.png");
  EXPECT_FALSE(SamePicture(main1, main2)) << "the menu's icons animate";
  // Back from DRAW, the main menu is at its defined place again, as it first opened.
  test::ExpectSameArea(Snap("main-again.png"), main1, 0, 0, 639, 479, "main-again.png");

  // While the right button is held on EDIT, the item under the pointer, its help text
  // from menus. shows in the status strip, and after it the later prompt; the strip,
  // separator and frame are repainted dark grey. The icons stand at frame 3, where the
  // help found them.
  NewDrawing("", [&](test::DrawingFixture& f) {
    const IconMenu& menu = f.menus.Menus()[menu::kMain];
    const auto under = [&](const MenuItem& i) {
      return Area{menu.x + i.iconX, menu.y + i.iconY, menu.x + i.iconX + 40, menu.y + i.iconY + 40}.Holds(420, 410);
    };
    const MenuItem* edit = std::find_if(menu.items.begin(), menu.items.begin() + menu.itemCount, under);
    ASSERT_EQ(edit->command.str(), "EDIT");
    const Memory& memory = f.machine.memory;
    test::ExpectSameArea(Snap("help.png"), WithStatusText(main1, menu, memory, 3, edit->helpText.str()), 0, 0, 639,
                         479, "help.png");
    test::ExpectSameArea(Snap("after-help.png"),
                         WithStatusText(main1, menu, memory, 3, "Push right button on icons for help."), 0, 0, 639,
                         479, "after-help.png");
  });

  // Dragged into every edge, the window stops at (18, 95) with the picture it had at its
  // defined place, and the screen under its old place is the drawing again.
  const Framebuffer dragged = Snap("dragged.png");
  const int dx = 18 - kMainMenu.x1, dy = 95 - kMainMenu.y1;
  const Area moved{kMainMenu.x1 + dx, kMainMenu.y1 + dy, kMainMenu.x2 + dx, kMainMenu.y2 + dy};
  ExpectSameOutside(dragged, fresh, {moved}, "dragged.png");
  for (int y = kMainMenu.y1; y <= kMainMenu.y2; ++y) {
    for (int x = kMainMenu.x1; x <= kMainMenu.x2; ++x) {
      ASSERT_EQ(dragged.At(x + dx, y + dy), main1.At(x, y)) << "the dragged window at " << x + dx << "," << y + dy;
    }
  }

  ExpectSameOutside(Snap("draw.png"), fresh, {kDrawMenu, kStatusPanel}, "draw.png");
  ExpectSameOutside(Snap("file.png"), fresh, {kFileMenu}, "file.png");
  // EXIT's question over the drawing, the FILE menu closed first.
  ExpectSameOutside(Snap("exit.png"), fresh, {Area{130, 176, 510, 304}}, "exit.png");
  // It is the question the dialog code shows over the new drawing, snapped while its
  // icon is on frame 2 (400 to 800 ms after it opens), as the tour's snap finds it.
  NewDrawing("wait 600\nsnap question.png\nclick 320 270\nwait 1000\n", [](test::DrawingFixture& f) {
    DialogServices& dialogs = f.dialogServices;
    dialogs.ClearDialogStrings();
    dialogs.Lines()[exit_dialog::kDrawingName] = "noname.drw";
    dialogs.RunDialog(exit_dialog::kWithDrawingNumber, exit_dialog::kDefaultLine);
    EXPECT_EQ(dialogs.Lines()[exit_dialog::kDropAndEnd], kPressed);
  });
  test::ExpectSameArea(Snap("exit.png"), Snap("question.png"), 0, 0, 639, 479, "exit.png");
}

// A button still held from the click before opens the next menu without choosing in
// it: the snaps show the main menu and the DRAW menu exactly as the tour reaches them
// with plain clicks.
TEST_F(MenuTapesTest, AButtonHeldAcrossMenusChoosesNothing) {
  ASSERT_EQ(test::ReplayTape(dir_, data_, "menus_tour.tape", out_, err_), 0) << err_.str();
  const fs::path tour = dir_ / "tour";
  fs::create_directories(tour);
  for (const char* snap : {"main-1.png", "draw.png"}) fs::rename(dir_ / snap, tour / snap);

  std::ostringstream out, err;
  ASSERT_EQ(test::ReplayTape(dir_, data_, "held_button_across_menus.tape", out, err), 0) << err.str();
  // Had a held button chosen anything, EXIT would not have ended the program here.
  EXPECT_EQ(test::LastLine(out.str()), "replay: quit at 14451 ms");
  test::ExpectSameArea(Snap("held.png"), test::ReadSnap(tour / "main-1.png"), 0, 0, 639, 479, "held.png");
  test::ExpectSameArea(Snap("draw.png"), test::ReadSnap(tour / "draw.png"), 0, 0, 639, 479, "draw.png");
}

}  // namespace
}  // namespace lw
