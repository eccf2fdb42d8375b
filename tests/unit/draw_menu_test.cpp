// The DRAW menu in the whole program: its status panel, a session that places one
// shape of every kind with the tools, the fatal stop for a command it does not know,
// and a whole session through the FILE, DRAW, VIEW and EDIT menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/DrawingFixture.h"
#include "support/PictureCheck.h"
#include "support/RedrawOracle.h"
#include "support/ReplayTape.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;

class DrawMenuTest : public ::testing::Test {
 protected:
  DrawMenuTest() : dir_(test::FreshDirectory("draw_menu")), data_(dir_ / "data") {
    fs::copy(LINEWORK_BUILD_DIR "/data", data_);
  }

  Framebuffer Snap(const std::string& name) { return test::ReadSnap(dir_ / name); }

  fs::path dir_, data_;
  std::ostringstream out_, err_;
};

// The records of the shapes draw_session.tape places, from drawing-viewport pixels.
Records SessionShapes() {
  WorldWindow w(639, 479);
  w.SetMapWindow(0, 0, 639, 464);
  EXPECT_EQ(w.Viewport(), (Rect{21, 15, 616, 447}));
  auto at = [&](std::string_view code, int x, int y) {
    const WorldPoint p = w.ScreenToWorld({21 + x, 15 + y});
    return *PointRecord(code, p.x, p.y);
  };
  Records r = test::NewDrawingRecords();
  auto add = [&](std::initializer_list<DrawRecord> records) { r.insert(r.end(), records); };
  add({at(codes::kLine, 100, 100), at(codes::kBlank, 300, 100)});
  add({at(codes::kBox, 100, 150), at(codes::kBlank, 200, 200)});
  add({at(codes::kBox, 250, 150), at(codes::kFilled, 290, 190)});
  add({at(codes::kEllipse, 400, 100), at(codes::kBlank, 450, 150)});
  add({at(codes::kEllipse, 520, 200), at(codes::kFilled, 550, 220)});
  const DrawRecord textAt = at(codes::kBlank, 300, 30);
  const auto text = TextItem(kDefaultFont, kHorizDir, 2, textAt.X(), textAt.Y(), "Linework");
  r.insert(r.end(), text->begin(), text->end());
  add({IntegerRecord(codes::kPolygon, 3), at(codes::kBlank, 50, 200), at(codes::kBlank, 150, 200),
       at(codes::kBlank, 100, 250), at(codes::kBlank, 50, 200)});
  add({IntegerRecord(codes::kPolygon, 4), at(codes::kFilled, 20, 20), at(codes::kFilled, 80, 20),
       at(codes::kFilled, 80, 60), at(codes::kFilled, 20, 60), at(codes::kFilled, 20, 20)});
  return r;
}

TEST_F(DrawMenuTest, ASessionWithEveryTool) {
  ASSERT_EQ(test::ReplayTape(dir_, data_, "draw_session.tape", out_, err_), 0) << err_.str();
  EXPECT_EQ(test::LastLine(out_.str()), "replay: quit at 17703 ms");
  // The held button on the LINE icon started nothing: the first line is where the
  // next click went down.
  EXPECT_EQ(test::ReadBytes(data_ / "noname.drw"), test::RecordBytes(SessionShapes()));

  // The status panel: frames, the prompt line, the swatches of a new drawing's
  // attributes (solid white pattern, yellow), the white line sample and the label.
  const Framebuffer panel = Snap("panel.png");
  EXPECT_EQ(panel.At(0, 479), kDarkGrey);
  EXPECT_EQ(panel.At(1, 451), kDarkGrey);
  EXPECT_EQ(panel.At(100, 458), kLightGrey);
  EXPECT_EQ(panel.At(204, 470), kBlack);
  EXPECT_EQ(panel.At(215, 470), kWhite);
  EXPECT_EQ(panel.At(363, 476), kBlack);
  EXPECT_EQ(panel.At(375, 470), kYellow);
  EXPECT_EQ(panel.At(514, 470), kWhite);
  EXPECT_EQ(panel.At(514, 471), kLightGrey);
  int labelLeft = 640, labelRight = -1;
  for (int y = 468; y < 476; ++y) {
    for (int x = 2; x < 638; ++x) {
      if (panel.At(x, y) != kWhite || (x >= 204 && x <= 230) || (x >= 502 && x <= 526)) continue;
      labelLeft = std::min(labelLeft, x);
      labelRight = std::max(labelRight, x);
    }
  }
  EXPECT_GE(labelLeft, 100);
  EXPECT_LE(labelRight, 499);
  EXPECT_LT(labelLeft, 110);  // "Fill Pattern" starts the 400-pixel label

  // Above the DRAW menu window, the screen is a fresh redraw of the stored file.
  test::ExpectSameArea(Snap("drawn.png"), test::FreshRedraw(data_, "noname.drw"), 21, 15, 616, 280, "the shapes");

  // MAINMENU paints the panel's rows black (the main menu covers their right part).
  const Framebuffer main = Snap("main.png");
  for (int y = 451; y < 480; ++y) {
    for (int x = 0; x < 290; ++x) ASSERT_EQ(main.At(x, y), kBlack) << x << "," << y;
  }
}

// whole_session.tape: NEW; the three pickers (the colour picker dragged first); the
// shapes of draw_session.tape; ZOOMIN; UNDO of the filled square; WORLD with X2 = 700;
// SAVE as session.drw, CLOSE, OPEN it and EXIT.
TEST_F(DrawMenuTest, AWholeSessionEndsWithAFileThatRedrawsAsShown) {
  ASSERT_EQ(test::ReplayTape(dir_, data_, "whole_session.tape", out_, err_), 0) << err_.str();
  EXPECT_EQ(test::LastLine(out_.str()), "replay: quit at 32813 ms");

  Records expected = test::NewDrawingRecords(0, 0, 700, 464);
  expected.push_back(IntegerRecord(codes::kColor, kLightGreen));
  expected.push_back(IntegerRecord(codes::kPattern, kHatchFill));
  expected.push_back(IntegerRecord(codes::kLineStyle, kDashedLine, 0, kThickWidth));
  const Records shapes = SessionShapes();
  // The shapes without the new drawing's records and without the undone square.
  expected.insert(expected.end(), shapes.begin() + 5, shapes.end() - 6);
  EXPECT_EQ(test::ReadBytes(data_ / "session.drw"), test::RecordBytes(expected));

  // The zoom showed the world (0, 0)-(319, 232) of the drawing as it then was: the
  // first window, and the square not yet undone.
  Records atZoom = expected;
  const Records first = test::NewDrawingRecords();
  std::copy(first.begin(), first.begin() + 2, atZoom.begin());
  atZoom.insert(atZoom.end(), shapes.end() - 6, shapes.end());
  test::WriteFile(data_ / "atzoom.drw", test::RecordBytes(atZoom));
  const Framebuffer zoomed = test::FreshRedraw(data_, "atzoom.drw", Rect{0, 0, 319, 232});
  test::ExpectSameArea(Snap("zoomed.png"), zoomed, 21, 15, 615, 365, "the zoomed view");

  // Opened again, the saved file shows exactly what the screen showed, above the FILE menu.
  const Framebuffer reopened = test::FreshRedraw(data_, "session.drw");
  test::ExpectSameArea(Snap("reopened.png"), reopened, 0, 0, 639, 370, "the reopened drawing");
  test::ExpectSameArea(Snap("world.png"), reopened, 0, 14, 639, 370, "the new world window");
}

TEST_F(DrawMenuTest, AnUnknownCommandIsTheFatalStop) {
  std::string menus;
  {
    std::ifstream in(data_ / "menus.");
    menus.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto at = menus.find("\nLINE\n");
  ASSERT_NE(at, std::string::npos);
  menus.replace(at, 6, "\nSPLINE\n");
  test::WriteFile(data_ / "menus.", menus);
  const std::string tape =
      "wait 100\nkey space\nwait 900\nclick 380 283\nwait 500\nclick 270 313\nwait 600\n"
      "click 499 414\nwait 600\nclick 442 311\nwait 300\n";
  ASSERT_EQ(test::ReplayText(dir_, data_, tape, out_, err_), 0) << err_.str();
  EXPECT_NE(out_.str().find("*** Fatal Crash ***"), std::string::npos);
  EXPECT_TRUE(test::LastLine(out_.str()).starts_with("replay: fatal at")) << out_.str();
}

}  // namespace
}  // namespace lw
