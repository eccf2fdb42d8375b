// The menus in the whole program, replayed from menus_tour.tape and
// held_button_across_menus.tape: every snap after NEW is a fresh redraw of the new
// drawing with only the open menu or question over it, and a menu shows the same
// picture wherever and however it was reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/DrawingFixture.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

struct Area {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The main menu's window at its defined place, and the DRAW and FILE menus' (the DRAW
// menu's rows reach down over the status panel).
constexpr Area kMainMenu{298, 370, 630, 470};
constexpr Area kDrawMenu{0, 285, 639, 479};
constexpr Area kFileMenu{228, 370, 630, 470};

// The pixels of `snap` outside `area` are those of `expected`.
void ExpectSameOutside(const Framebuffer& snap, const Framebuffer& expected, const Area& area, const std::string& what) {
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (area.Holds(x, y)) continue;
      ASSERT_EQ(snap.At(x, y), expected.At(x, y)) << what << " at " << x << "," << y;
    }
  }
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

  // The screen of the new drawing the tapes make, freshly redrawn from its file.
  Framebuffer FreshNewDrawing() {
    test::DrawingFixture fresh(data_);
    fresh.name = "noname.drw";
    EXPECT_TRUE(fresh.OpenAndRedraw());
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

  const Framebuffer fresh = FreshNewDrawing(), main1 = Snap("main-1.png"), main2 = Snap("main-2.png");
  ExpectSameOutside(main1, fresh, kMainMenu, "main-1.png");
  ExpectSameOutside(main2, fresh, kMainMenu, "main-2.png");
  EXPECT_FALSE(SamePicture(main1, main2)) << "the menu's icons animate";
  // Back from DRAW, the main menu is at its defined place again, as it first opened.
  test::ExpectSameArea(Snap("main-again.png"), main1, 0, 0, 639, 479, "main-again.png");

  // The help while the right button is held changes only the status strip. (Once the
  // pointer has been in it, the window's frame reaches one pixel further right and down.)
  const Framebuffer help = Snap("help.png"), afterHelp = Snap("after-help.png");
  const Area framed{kMainMenu.x1, kMainMenu.y1, kMainMenu.x2 + 1, kMainMenu.y2 + 1};
  ExpectSameOutside(help, fresh, framed, "help.png");
  ExpectSameOutside(afterHelp, fresh, framed, "after-help.png");
  ExpectSameOutside(help, afterHelp, Area{313, 460, 597, 467}, "help.png beside after-help.png");
  EXPECT_FALSE(SamePicture(help, afterHelp)) << "the help text shows";

  // Dragged into every edge, the window stops at (18, 95) with the picture it had at its
  // defined place, and the screen under its old place is the drawing again.
  const Framebuffer dragged = Snap("dragged.png");
  const int dx = 18 - kMainMenu.x1, dy = 95 - kMainMenu.y1;
  const Area moved{kMainMenu.x1 + dx, kMainMenu.y1 + dy, kMainMenu.x2 + dx, kMainMenu.y2 + dy + 1};
  ExpectSameOutside(dragged, fresh, moved, "dragged.png");
  for (int y = kMainMenu.y1; y <= kMainMenu.y2; ++y) {
    for (int x = kMainMenu.x1; x <= kMainMenu.x2; ++x) {
      ASSERT_EQ(dragged.At(x + dx, y + dy), main1.At(x, y)) << "the dragged window at " << x + dx << "," << y + dy;
    }
  }

  ExpectSameOutside(Snap("draw.png"), fresh, kDrawMenu, "draw.png");
  ExpectSameOutside(Snap("file.png"), fresh, kFileMenu, "file.png");
  // EXIT's question over the drawing, the FILE menu closed first.
  ExpectSameOutside(Snap("exit.png"), fresh, Area{130, 176, 510, 304}, "exit.png");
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
