// The shape and text tools driven by tapes: the records each stores, and the screen
// they leave, which must be exactly what a fresh redraw of the file shows (no XOR
// rubber band, marker or preview left behind).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/DrawingFixture.h"
#include "support/ToolRun.h"
#include "support/FaultInjectingFileSystem.h"
#include "tools/DrawTools.h"
#include "tools/ToolGeometry.h"

namespace lw {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<DrawRecord>;
using test::ExpectRedrawnScreen;
using test::kViewX1;
using test::kViewY1;
using test::NewDrawingDirectory;
using test::ToolRun;
using test::ToolTape;

// A point of the drawing viewport as the tools store it.
DrawRecord ViewPoint(const WorldWindow& window, std::string_view code, int x, int y) {
  // Offsets inside the drawing viewport become screen pixels by adding kViewX1 and kViewY1, and
  // ScreenToWorld then gives the same world values a tool computes, so the expected bytes match
  // exactly. The dereference relies on the point being encodable.
  const WorldPoint p = window.ScreenToWorld({kViewX1 + x, kViewY1 + y});
  return *PointRecord(code, p.x, p.y);
}

// One parameterised case holds the tool to start, the tape replayed while it runs, and a function
// that builds the records the file should gain from the drawing's own window.
struct ToolCase {
  const char* name;
  std::function<void(DrawTools&)> tool;
  std::string tape;  // starts with the cursor at screen (121, 115), viewport (100, 100)
  // The records stored, as (code, viewport x, viewport y); "PO" and "TX" heads apart.
  std::function<Records(const WorldWindow&)> stored;
};

// The case's name in test reports, instead of its bytes.
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

// Turns (code, viewport x, viewport y) triples into point records, keeping their order.
Records Points(const WorldWindow& w, std::initializer_list<std::tuple<std::string_view, int, int>> points) {
  Records records;
  for (const auto& [code, x, y] : points) records.push_back(ViewPoint(w, code, x, y));
  return records;
}

// "TX" with the font, direction 0, the size and the length, the position, the pieces.
Records TextAt(const WorldWindow& w, int font, int size, int x, int y, std::string_view text) {
  // The position comes from a viewport point, so its world x and y are the ones the text tool
  // stores. Font and size are narrowed to the head's 16-bit fields.
  const DrawRecord at = ViewPoint(w, codes::kBlank, x, y);
  return *TextItem(static_cast<std::uint16_t>(font), 0, static_cast<std::uint16_t>(size), at.X(), at.Y(), text);
}

// The cases are built once, in a function-local static, so the parameter generator can take them
// by reference for the program's whole run.
const std::vector<ToolCase>& Cases() {
  static const std::vector<ToolCase> cases = {
      {"LineOfTwoClicksAtOneSpot", [](DrawTools& t) { t.LineTool(); },
       "click 121 115\nwait 100\nclick 121 115\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kLine, 100, 100}, {codes::kBlank, 100, 100}}); }},
      {"LineStartsWhereTheButtonWentDown", [](DrawTools& t) { t.LineTool(); },
       "press left\nwait 50\nmove 300 200\nwait 50\nrelease left\nwait 100\nmove 321 215\nwait 100\n"
       "click 321 215\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kLine, 100, 100}, {codes::kBlank, 300, 200}}); }},
      {"LineSnappedByTheRightButton", [](DrawTools& t) { t.LineTool(); },
       "click 121 115\nwait 100\npress right\nwait 50\nmove 221 145\nwait 50\nclick 221 145\nwait 50\n"
       "release right\nwait 50\nclick 201 215\nwait 100\npress right\nwait 50\n"
       "move 251 265\nwait 50\nclick 251 265\nwait 50\nrelease right\nwait 50\n",
       [](const WorldWindow& w) {
         // Holding the right button snaps the second point to an axis through the first. From
         // (100, 100), the pointer at (200, 130) moves further in x, so the point becomes (200,
         // 100). From (180, 200), the pointer at (230, 250) is a tie, which keeps y and gives
         // (180, 250).
         return Points(w, {{codes::kLine, 100, 100},
                           {codes::kBlank, 200, 100},
                           {codes::kLine, 180, 200},
                           {codes::kBlank, 180, 250}});
       }},
      {"LineAbandonedByShift", [](DrawTools& t) { t.LineTool(); },
       "click 121 115\nwait 100\nmove 300 300\nwait 100\nmove 200 400\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"LineCompletedWithShiftIsAbandoned", [](DrawTools& t) { t.LineTool(); },
       "click 121 115\nwait 100\nmove 300 300\nwait 100\nshift down\nclick 300 300\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"BoxCornersInThePickedOrder", [](DrawTools& t) { t.BoxTool(false); },
       "click 121 115\nwait 100\nmove 71 65\nwait 100\npress left\nwait 100\nrelease left\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kBox, 100, 100}, {codes::kBlank, 50, 50}}); }},
      {"BarMadeSquareByTheRightButton", [](DrawTools& t) { t.BoxTool(true); },
       "click 121 115\nwait 100\npress right\nwait 50\nmove 161 105\nwait 100\npress left\nwait 100\n"
       "release left\nrelease right\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kBox, 100, 100}, {codes::kFilled, 140, 60}}); }},
      {"BoxAbandonedByShift", [](DrawTools& t) { t.BoxTool(false); },
       "click 121 115\nwait 100\nmove 300 300\nwait 100\npress right\nwait 200\nrelease right\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"EllipseOfOneClickHasNoRadius", [](DrawTools& t) { t.EllipseTool(false); },
       "press left\nwait 100\nrelease left\nwait 100\npress left\nwait 100\nrelease left\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kEllipse, 100, 100}, {codes::kBlank, 100, 100}}); }},
      {"FilledEllipse", [](DrawTools& t) { t.EllipseTool(true); },
       "press left\nwait 100\nrelease left\nwait 100\nmove 181 155\nwait 100\npress left\nwait 100\n"
       "release left\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kEllipse, 100, 100}, {codes::kFilled, 160, 140}}); }},
      {"CircleByTheRightButton", [](DrawTools& t) { t.EllipseTool(false); },
       "press left\nwait 100\nrelease left\nwait 100\nmove 171 95\nwait 100\npress right\nwait 200\n"
       "press left\nwait 100\nrelease left\nrelease right\nwait 100\n",
       [](const WorldWindow& w) { return Points(w, {{codes::kEllipse, 100, 100}, {codes::kBlank, 150, 150}}); }},
      {"EllipseAbandonedByShift", [](DrawTools& t) { t.EllipseTool(true); },
       "press left\nwait 100\nrelease left\nwait 100\nmove 300 300\nwait 100\npress right\nwait 200\n"
       "release right\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"TriangleFromStartOneClickAndTheRightButton", [](DrawTools& t) { t.PolygonTool(false); },
       "click 121 115\nwait 100\nmove 221 115\nwait 100\nclick 221 115\nwait 100\nmove 171 215\nwait 100\n"
       "click 171 215 right\nwait 100\n",
       [](const WorldWindow& w) {
         // A polygon is stored as a "PO" head carrying the vertex count, then each vertex, then
         // the first vertex again to close it, so three vertices make four point records.
         Records r{IntegerRecord(codes::kPolygon, 3)};
         for (const auto& p : Points(w, {{codes::kBlank, 100, 100},
                                         {codes::kBlank, 200, 100},
                                         {codes::kBlank, 150, 200},
                                         {codes::kBlank, 100, 100}})) {
           r.push_back(p);
         }
         return r;
       }},
      {"FilledPolygonMarksEveryVertex", [](DrawTools& t) { t.PolygonTool(true); },
       "click 121 115\nwait 100\nmove 221 115\nwait 100\nclick 221 115\nwait 100\nmove 221 215\nwait 100\n"
       "click 221 215\nwait 100\nmove 121 215\nwait 100\nclick 121 215 right\nwait 100\n",
       [](const WorldWindow& w) {
         // In a filled polygon, every vertex record carries the filled code.
         Records r{IntegerRecord(codes::kPolygon, 4)};
         for (const auto& p : Points(w, {{codes::kFilled, 100, 100},
                                         {codes::kFilled, 200, 100},
                                         {codes::kFilled, 200, 200},
                                         {codes::kFilled, 100, 200},
                                         {codes::kFilled, 100, 100}})) {
           r.push_back(p);
         }
         return r;
       }},
      {"PolygonOfTwoVerticesIsNotStored", [](DrawTools& t) { t.PolygonTool(false); },
       "click 121 115\nwait 100\nmove 300 250\nwait 100\nclick 300 250 right\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"PolygonAbandonedByShift", [](DrawTools& t) { t.PolygonTool(false); },
       "click 121 115\nwait 100\nmove 221 115\nwait 100\nclick 221 115\nwait 100\nmove 221 215\nwait 100\n"
       "click 221 215\nwait 100\nmove 300 300\nwait 100\n",
       [](const WorldWindow&) { return Records{}; }},
      {"TextInTriplexTwoSizesUp", [](DrawTools& t) { t.TextTool(); },
       "click 244 230\nwait 500\nclick 121 115\nwait 100\ntype abc\nkey f2\nkey f2\nkey enter\nwait 100\n",
       [](const WorldWindow& w) {
         // The piece is built by hand to check TextItem against a layout made independently of it.
         // The size is 3 because F2 was pressed twice, and the case without F2 keys has size 1.
         DrawRecord piece;  // "abc" and nine blanks
         piece.SetCode(codes::kBlank);
         piece.SetChunk("abc");
         const Records r{IntegerRecord(codes::kText, kTriplexFont, 0, 3, 3), ViewPoint(w, codes::kBlank, 100, 100),
                         piece};
         EXPECT_EQ(r, TextAt(w, kTriplexFont, 3, 100, 100, "abc"));
         return r;
       }},
      {"TextKeysEditTheLine", [](DrawTools& t) { t.TextTool(); },
       "click 244 204\nwait 500\nclick 121 115\nwait 100\nkey f1\ntype xy\nkey backspace\nkey tab\nkey up\n"
       "key f2\nkey enter\nwait 100\n",
       [](const WorldWindow& w) {
         // Only "x" is left once backspace removes the "y".
         return TextAt(w, kDefaultFont, 2, 100, 100, "x");
       }},
      {"TextRunningPastTheViewportNearTheBottom", [](DrawTools& t) { t.TextTool(); },
       "click 244 256\nwait 500\nclick 501 440\nwait 100\ntype Wide text\nkey f2\nkey f2\nkey f2\nkey f2\n"
       "key f2\nkey f2\nkey f2\nkey f2\nkey f2\nkey f2\nkey enter\nwait 100\n",
       [](const WorldWindow& w) {
         // The text is stored at its click point, screen (501, 440) or viewport (480, 425), even
         // though it runs past the viewport.
         return TextAt(w, kSansSerifFont, 10, 480, 425, "Wide text");
       }},
      {"TextKeepsCodePage437Characters", [](DrawTools& t) { t.TextTool(); },
       "click 244 204\nwait 500\nclick 121 115\nwait 100\ntype Grüße ½\nkey enter\nwait 100\n",
       [](const WorldWindow& w) { return TextAt(w, kDefaultFont, 1, 100, 100, "Gr\x81\xE1" "e \xAB"); }},
      {"TextDropsThe256thCharacter", [](DrawTools& t) { t.TextTool(); },
       "click 244 204\nwait 500\nclick 121 115\nwait 100\ntype " + std::string(250, 'm') + "abcdefgh\nkey enter\n"
       "wait 100\n",
       [](const WorldWindow& w) { return TextAt(w, kDefaultFont, 1, 100, 100, std::string(250, 'm') + "abcde"); }},
      {"TextLeftEmptyIsNotStored", [](DrawTools& t) { t.TextTool(); },
       "click 244 282\nwait 500\nclick 301 415\nwait 100\ntype a\nkey backspace\nkey backspace\nkey enter\n"
       "wait 100\n",
       [](const WorldWindow&) { return Records{}; }},
  };
  return cases;
}

class DrawToolsTest : public ::testing::TestWithParam<ToolCase> {};

// Each tool case, then SHIFT ends the tool: the stored records, and a screen equal to
// a fresh redraw of the file inside the drawing viewport.
TEST_P(DrawToolsTest, StoresItsItemAndLeavesNoTrace) {
  // Each case works in its own directory named after it, holding test.drw, while ToolRun replays
  // the case's tape as the tool runs.
  const ToolCase& c = GetParam();
  const fs::path dir = NewDrawingDirectory(c.name);
  ToolRun run(dir, ToolTape(c.tape));
  run.Run(c.tool);

  // The file must be the new drawing's records followed only by the case's records, so a tool may
  // append but must change nothing that was already there.
  Records expected = test::NewDrawingRecords();
  for (const DrawRecord& r : c.stored(run.fixture().drawing.Window())) expected.push_back(r);
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(expected));
  // The screen must equal a fresh redraw of the file, so any XOR trace, marker or preview left
  // behind fails the test.
  ExpectRedrawnScreen(dir, run.fixture().machine.screen);
  // The tool ends with the full-screen viewport in copy mode.
  EXPECT_EQ(run.fixture().machine.graphics.GetViewSettings().x1, 0);
  EXPECT_EQ(run.fixture().machine.graphics.GetWriteMode(), kCopyPut);
}

INSTANTIATE_TEST_SUITE_P(Tools, DrawToolsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ToolCase>& tool) { return std::string(tool.param.name); });

// The right button puts the pointer on the circle's radius point, unless that lies
// left of or above the screen; the circle follows the constrained point either way.
TEST(CircleToolTest, PointerJumpsOntoTheRadiusPoint) {
  struct Case {
    const char* name;
    const char* tape;
    int pointerX, pointerY;  // screen pixels after the tool
    int radiusX, radiusY;    // the stored radius point, viewport pixels
  };
  const Case cases[] = {
      {"on_screen", "move 171 95\nwait 100\npress right\nwait 200\n", 171, 165, 150, 150},
      {"left_of_screen", "move 26 315\nwait 100\nclick 26 315\nwait 100\nmove 31 15\nwait 100\npress right\nwait 200\n",
       31, 15, -295, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = NewDrawingDirectory(std::string("circle_") + c.name);
    // Only the left_of_screen tape starts with "move 26". It places the centre with its own click
    // at screen (26, 315), which is viewport (5, 300). The other case centres on the starting
    // cursor at viewport (100, 100).
    const bool centred = std::string_view(c.tape).starts_with("move 26");
    const std::string start = centred ? "" : "press left\nwait 100\nrelease left\nwait 100\n";
    // Every tape ends with a left click while the right button is held, which completes the
    // circle, and then releases the right button.
    ToolRun run(dir, ToolTape(start + c.tape + "press left\nwait 100\nrelease left\nrelease right\nwait 100\n"));
    run.Run([](DrawTools& t) { t.EllipseTool(false); });
    // on_screen: the pointer at viewport (150, 80) is (50, −20) from the centre and is made
    // circular as (50, 50), so it jumps to viewport (150, 150), screen (171, 165). left_of_screen:
    // the offset (5, −300) becomes (−300, −300), viewport (−295, 0), which lies left of the
    // screen, so the pointer stays at (31, 15).
    EXPECT_EQ(run.fixture().machine.mouse.X(), c.pointerX);
    EXPECT_EQ(run.fixture().machine.mouse.Y(), c.pointerY);
    const WorldWindow& w = run.fixture().drawing.Window();
    Records expected = test::NewDrawingRecords();
    const int cx = centred ? 5 : 100, cy = centred ? 300 : 100;
    expected.push_back(ViewPoint(w, codes::kEllipse, cx, cy));
    expected.push_back(ViewPoint(w, codes::kBlank, c.radiusX, c.radiusY));
    EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(expected));
    ExpectRedrawnScreen(dir, run.fixture().machine.screen);
  }
}

// A polygon takes 999 vertices: a further left click adds nothing, and the right
// button completes it without adding its own point.
TEST(PolygonToolTest, StopsTakingVerticesAt999) {
  const fs::path dir = NewDrawingDirectory("polygon_999");
  // Every spot lies inside the viewport: x runs from 40 to 539 and y from 40 to 419.
  auto spot = [](int i) { return std::pair{40 + (i * 7) % 500, 40 + (i * 13) % 380}; };
  std::string tape;
  for (int i = 0; i <= 1000; ++i) {
    const auto [x, y] = spot(i);
    const std::string at = std::to_string(kViewX1 + x) + " " + std::to_string(kViewY1 + y);
    // There are 1001 clicks, and only the last one, i = 1000, is made with the right button.
    tape += "move " + at + "\nwait 10\nclick " + at + (i == 1000 ? " right" : "") + "\nwait 10\n";
  }
  ToolRun run(dir, ToolTape(tape));
  run.Run([](DrawTools& t) { t.PolygonTool(false); });

  const WorldWindow& w = run.fixture().drawing.Window();
  Records expected = test::NewDrawingRecords();
  // Only 999 vertices are stored: the left click at i = 999 adds nothing, and the right click adds
  // no point of its own.
  expected.push_back(IntegerRecord(codes::kPolygon, 999));
  for (int i = 0; i < 999; ++i) expected.push_back(ViewPoint(w, codes::kBlank, spot(i).first, spot(i).second));
  // expected[6] is the first vertex, after the new drawing's five records and the "PO" head, and
  // is repeated to close the polygon.
  expected.push_back(expected[6]);
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), test::RecordBytes(expected));
  ExpectRedrawnScreen(dir, run.fixture().machine.screen);
}

// A failed write is reported, and the shape is neither stored nor left on the screen.
TEST(ToolWriteTest, AFailedWriteLeavesFileAndScreenAsTheyWere) {
  const fs::path dir = NewDrawingDirectory("failed_write");
  const auto before = test::ReadBytes(dir / "test.drw");
  PosixFileSystem disk(dir.string());
  test::FaultInjectingFileSystem failing(disk, 0);
  ToolRun run(dir, ToolTape("click 121 115\nwait 100\nmove 300 200\nwait 100\nclick 300 200\nwait 300\n"
                            "click 320 280\nwait 300\n"),
              &failing);
  // The fault is switched on after the run is set up, so it falls on the tool's own writing rather
  // than the setup.
  failing.FailFromNow(1);
  run.Run([](DrawTools& t) { t.LineTool(); });
  EXPECT_TRUE(failing.Failed());
  // The file must keep its earlier bytes exactly, with not even part of the line added.
  EXPECT_EQ(test::ReadBytes(dir / "test.drw"), before);
  ExpectRedrawnScreen(dir, run.fixture().machine.screen);
}

TEST(ToolGeometryTest, RightButtonConstraints) {
  struct Case {
    Point (*apply)(Point, Point);
    int dx, dy, wantX, wantY;
  };
  const Case cases[] = {
      {SnapToAxis, 30, 10, 30, 0},     {SnapToAxis, 10, -30, 0, -30},  {SnapToAxis, 20, 20, 0, 20},
      {SnapToAxis, 0, 0, 0, 0},        {MakeSquare, 40, 10, 40, 40},   {MakeSquare, 40, -10, 40, -40},
      {MakeSquare, 30, 0, 30, -30},    {MakeSquare, 0, 30, -30, 30},   {MakeSquare, -10, -10, -10, -10},
      {MakeCircular, 50, -20, 50, 50}, {MakeCircular, -10, 40, 40, 40}, {MakeCircular, 30, 30, 30, 30},
      {MakeCircular, -30, 30, -30, -30},
  };
  for (const Case& c : cases) {
    // Each row gives the pointer's offset from the anchor (100, 200) and the constrained offset
    // expected. MakeSquare gives the shorter side the longer side's length, and a zero offset
    // takes the negative sign, so (30, 0) becomes (30, −30). MakeCircular gives both offsets the
    // larger magnitude and that offset's sign, so (50, −20) becomes (50, 50).
    const Point p = c.apply({100, 200}, {100 + c.dx, 200 + c.dy});
    EXPECT_EQ(p.x - 100, c.wantX) << c.dx << "," << c.dy;
    EXPECT_EQ(p.y - 200, c.wantY) << c.dx << "," << c.dy;
  }
}

TEST(ToolGeometryTest, EllipsePreviewRunsCounterClockwiseAndCloses) {
  const EllipseTables tables;
  EXPECT_DOUBLE_EQ(tables.CosTable[64], std::cos(6.4));
  const auto points = EllipsePreviewPoints(tables, 100, 100, 140, 120);
  EXPECT_EQ(points.front().x, 140);
  EXPECT_EQ(points.front().y, 100);
  // The first quarter turn goes up the screen.
  EXPECT_EQ(points[5].x, 100 + static_cast<int>(RoundHalfAway(40 * std::cos(1.5))));
  EXPECT_LT(points[5].y, 100);
  // 6.3 radians lies just past the start, below it on the screen.
  EXPECT_EQ(points.back().x, 140);
  EXPECT_EQ(points.back().y, 100 - static_cast<int>(RoundHalfAway(20 * std::sin(6.3))));
}

}  // namespace
}  // namespace lw
