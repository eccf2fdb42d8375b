// The pattern, line style and colour pickers driven by tapes: the record each choice
// appends, the attribute it sets, the swatch a click hits, and the screen, which is
// the same after the picker closes as before it opened, dragged or not.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/DataFixtures.h"
#include "support/DrawingFixture.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/PictureCheck.h"
#include "support/ToolRun.h"
#include "tools/DrawTools.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;

// A red interleaved bar over the whole viewport and a white diagonal line, so that
// any picker pixel left behind, or any background put back in the wrong place, shows.
Records BusyDrawing() {
  Records r = test::NewDrawingRecords();
  r.push_back(IntegerRecord(codes::kColor, kRed));
  r.push_back(IntegerRecord(codes::kPattern, kInterleaveFill));
  r.push_back(*PointRecord(codes::kBox, 0, 0));
  r.push_back(*PointRecord(codes::kFilled, 639, 464));
  r.push_back(IntegerRecord(codes::kColor, kWhite));
  r.push_back(*PointRecord(codes::kLine, 0, 0));
  r.push_back(*PointRecord(codes::kBlank, 639, 464));
  return r;
}

fs::path BusyDrawingDirectory(const std::string& name) {
  const fs::path dir = test::NewDrawingDirectory("picker_" + name);
  test::WriteFile(dir / "test.drw", test::RecordBytes(BusyDrawing()));
  return dir;
}

using Picker = void (AttributePickers::*)();

struct PickerCase {
  const char* name;
  Picker picker;
  int runs;          // pickers opened one after the other
  std::string tape;  // the window opens at (100, 100)
  Records stored;
  std::function<void(const DrawAttributes&)> check;
};

void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

DrawAttributes BusyAttributes() {
  DrawAttributes a;
  a.Color = kWhite;
  a.FillPattern = kInterleaveFill;
  return a;
}

void ExpectUnchanged(const DrawAttributes& a) {
  const DrawAttributes busy = BusyAttributes();
  EXPECT_EQ(a.Color, busy.Color);
  EXPECT_EQ(a.FillPattern, busy.FillPattern);
  EXPECT_EQ(a.LineStyle, busy.LineStyle);
  EXPECT_EQ(a.Thickness, busy.Thickness);
}

// Screen positions with the window at (100, 100): pattern swatch column i spans
// x 110 + 30i to 140 + 30i, rows y 130-160 and 170-200; line style column i spans
// x 110 + 40i to 140 + 40i, same rows; colour column i is centred on x 120 + 25i,
// rows y 125-155 and 165-195.
const std::vector<PickerCase>& Cases() {
  static const std::vector<PickerCase> cases = {
      {"PatternColumnSharedByTwoSwatchesPicksTheLeft", &AttributePickers::PatternPicker, 1,
       "click 140 145\nwait 100\n", {IntegerRecord(codes::kPattern, kEmptyFill)},
       [](const DrawAttributes& a) { EXPECT_EQ(a.FillPattern, kEmptyFill); }},
      {"PatternLowerRightSwatchByTheRightButton", &AttributePickers::PatternPicker, 1,
       "click 275 200 right\nwait 100\n", {IntegerRecord(codes::kPattern, kCloseDotFill)},
       [](const DrawAttributes& a) { EXPECT_EQ(a.FillPattern, kCloseDotFill); }},
      {"TheSamePatternTwiceAppendsTwoRecords", &AttributePickers::PatternPicker, 2,
       "click 245 145\nwait 100\nclick 245 145\nwait 100\n",
       {IntegerRecord(codes::kPattern, kSlashFill), IntegerRecord(codes::kPattern, kSlashFill)},
       [](const DrawAttributes& a) { EXPECT_EQ(a.FillPattern, kSlashFill); }},
      {"ClicksBesideTheSwatchesPickNothing", &AttributePickers::PatternPicker, 1,
       "click 105 145\nwait 100\nclick 200 165\nwait 100\nclick 200 220\nwait 100\n", {}, ExpectUnchanged},
      {"ThickDashedLine", &AttributePickers::LineStylePicker, 1, "click 245 185\nwait 100\n",
       {IntegerRecord(codes::kLineStyle, kDashedLine, 0, kThickWidth)},
       [](const DrawAttributes& a) {
         EXPECT_EQ(a.LineStyle, kDashedLine);
         EXPECT_EQ(a.Thickness, kThickWidth);
         EXPECT_EQ(a.LinePattern, 0);
       }},
      {"DottedLineInNormalWidth", &AttributePickers::LineStylePicker, 1, "click 150 130\nwait 100\n",
       {IntegerRecord(codes::kLineStyle, kDottedLine, 0, kNormalWidth)},
       [](const DrawAttributes& a) {
         EXPECT_EQ(a.LineStyle, kDottedLine);
         EXPECT_EQ(a.Thickness, kNormalWidth);
       }},
      {"LineStyleGapBetweenColumnsPicksNothing", &AttributePickers::LineStylePicker, 1,
       "click 145 145\nwait 100\n", {}, ExpectUnchanged},
      {"ColorGapBetweenTheRowsThenTheTopEdge", &AttributePickers::ColorPicker, 1,
       "click 220 156\nwait 100\nclick 220 164\nwait 100\nclick 220 125\nwait 100\n",
       {IntegerRecord(codes::kColor, kRed)}, [](const DrawAttributes& a) { EXPECT_EQ(a.Color, kRed); }},
      {"ColorBottomEdgeOfTheLowerRow", &AttributePickers::ColorPicker, 1, "click 305 195\nwait 100\n",
       {IntegerRecord(codes::kColor, kWhite)}, [](const DrawAttributes& a) { EXPECT_EQ(a.Color, kWhite); }},
      {"ColorBetweenTwoColumnsPicksNothing", &AttributePickers::ColorPicker, 1, "click 132 140\nwait 100\n",
       {}, ExpectUnchanged},
      {"RightClickOnTheTitleStripLeavesTheWindowInPlace", &AttributePickers::PatternPicker, 1,
       "click 200 105 right\nwait 100\nclick 125 145\nwait 100\n", {IntegerRecord(codes::kPattern, kEmptyFill)},
       [](const DrawAttributes& a) { EXPECT_EQ(a.FillPattern, kEmptyFill); }},
      {"ShiftClosesWithoutAChange", &AttributePickers::ColorPicker, 1, "wait 100\n", {}, ExpectUnchanged},
  };
  return cases;
}

class PickerTest : public ::testing::TestWithParam<PickerCase> {};

// Each case ends with SHIFT: the records appended, the attributes, and a screen
// exactly as it was before the picker opened.
TEST_P(PickerTest, RecordsTheChoiceAndPutsTheScreenBack) {
  const PickerCase& c = GetParam();
  const fs::path dir = BusyDrawingDirectory(c.name);
  test::ToolRun run(dir, test::ToolTape(c.tape));
  const Framebuffer before = run.fixture().machine.screen;
  run.Run([&](DrawTools& tools) {
    for (int i = 0; i < c.runs; ++i) {
      // As the DRAW menu does before each command.
      ResetDrawState(run.fixture().machine.graphics);
      (tools.Pickers().*c.picker)();
    }
  });

  Records expected = BusyDrawing();
  expected.insert(expected.end(), c.stored.begin(), c.stored.end());
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(expected));
  c.check(run.fixture().drawing.Attributes());
  test::ExpectSameArea(run.fixture().machine.screen, before, 0, 0, 639, 479, "screen after the picker");
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PickerCase>& p) { return std::string(p.param.name); });

// A drag by the title strip: the window lands where the pointer took it, kept on the
// screen, with the screen under its old place back; the swatches are hit at the new
// place, and closing puts back the screen under the new place.
TEST(PickerDragTest, MovesTheWindowAndRestoresBothPlaces) {
  struct Drag {
    const char* name;
    int toX, toY;          // where the pointer is taken, from (150, 105)
    int cornerX, cornerY;  // where the 200 x 130 window ends
  };
  const Drag drags[] = {
      {"pushed_up_left", -100, -100, 0, 0},
      {"pushed_down_right", 700, 600, 439, 348},
      {"bottom_edge_on_the_last_row", 150, 354, 100, 349},
      {"released_in_place", 150, 105, 100, 100},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.name);
    const fs::path dir = BusyDrawingDirectory(std::string("drag_") + d.name);
    const std::string tape = "snap opened.png\nmove 150 105\nwait 10\npress left\nwait 50\nmove 300 300\nwait 50\n"
                             "move " + std::to_string(d.toX) + " " + std::to_string(d.toY) +
                             "\nwait 50\nrelease left\nwait 50\nsnap dragged.png\n" +
                             "click " + std::to_string(d.cornerX + 85) + " " + std::to_string(d.cornerY + 45) +
                             "\nwait 100\n";
    test::ToolRun run(dir, test::ToolTape(test::SnapsIn(dir, tape)));
    const Framebuffer before = run.fixture().machine.screen;
    run.Run([](DrawTools& tools) { tools.Pickers().PatternPicker(); });

    const Framebuffer opened = test::ReadSnap(dir / "opened.png");
    const Framebuffer dragged = test::ReadSnap(dir / "dragged.png");
    int windowDiffers = 0, outsideDiffers = 0;
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
      for (int x = 0; x < Framebuffer::kWidth; ++x) {
        const int wx = x - d.cornerX, wy = y - d.cornerY;
        if (wx >= 0 && wx <= 200 && wy >= 0 && wy <= 130) {
          windowDiffers += dragged.At(x, y) != opened.At(100 + wx, 100 + wy);
        } else {
          outsideDiffers += dragged.At(x, y) != before.At(x, y);
        }
      }
    }
    EXPECT_EQ(windowDiffers, 0) << "pixels of the moved window unlike the window as it opened";
    EXPECT_EQ(outsideDiffers, 0) << "pixels outside the moved window unlike the drawing";

    // Column 2 of the upper row, at the window's new place.
    Records expected = BusyDrawing();
    expected.push_back(IntegerRecord(codes::kPattern, kLineFill));
    EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(expected));
    test::ExpectSameArea(run.fixture().machine.screen, before, 0, 0, 639, 479, "screen after the picker");
  }
}

// A failed write shows the message and leaves the file and the attribute as they were.
TEST(PickerWriteTest, AFailedWriteChangesNothing) {
  const fs::path dir = BusyDrawingDirectory("failed_write");
  const auto fileBefore = test::ReadBytes(dir / "test.drw");
  PosixFileSystem disk(dir.string());
  test::FaultInjectingFileSystem failing(disk, 0);
  test::ToolRun run(dir, test::ToolTape("click 220 125\nwait 300\nclick 320 280\nwait 300\n"), &failing);
  const Framebuffer before = run.fixture().machine.screen;
  failing.FailFromNow(1);
  run.Run([](DrawTools& tools) { tools.Pickers().ColorPicker(); });
  EXPECT_TRUE(failing.Failed());
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), fileBefore);
  ExpectUnchanged(run.fixture().drawing.Attributes());
  test::ExpectSameArea(run.fixture().machine.screen, before, 0, 0, 639, 479, "screen after the picker");
}

}  // namespace
}  // namespace lw
