// The redraw: the frame and title, shapes in file order with the attributes before
// them, and damaged files drawn as far as they are sound.

#include <gtest/gtest.h>

#include <vector>

#include "support/DrawingFixture.h"

namespace lw {
namespace {

using Records = std::vector<DrawRecord>;

// Builds a point record from a two-character code and world coordinates. It dereferences
// PointRecord's result without a check, so every call here must pass a code and coordinates that
// PointRecord accepts.
DrawRecord Point(std::string_view code, double x, double y) { return *PointRecord(code, x, y); }

// Each test gets a fresh directory with a DrawingFixture over it. A test writes records as
// test.drw, redraws the file, then reads the fixture's screen back one pixel at a time.
class RedrawTest : public ::testing::Test {
 protected:
  // dir_ is declared before fixture_, so it is set up before fixture_ is built from it.
  RedrawTest() : dir_(test::FreshDirectory("redraw")), fixture_(dir_) {}

  // Writes the records (and any extra bytes) as the drawing file and redraws it.
  bool Redraw(const Records& records, const std::vector<std::uint8_t>& tail = {}) {
    // The tail bytes go after the whole records, so a test can end the file partway through a
    // record.
    auto bytes = test::RecordBytes(records);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    test::WriteFile(dir_ / "test.drw", bytes);
    Drawing& drawing = fixture_.drawing;
    // The file is opened again on each call, so a loop that calls Redraw once per case sees the
    // file written for that case.
    drawing.Attach(DrawingFile::Open(fixture_.machine.files, "test.drw"));
    // The first two records give the stored window's corners, so every list passed in must begin
    // with two point records. Each caller here starts from NewDrawingRecords.
    EXPECT_TRUE(drawing.Window().UseStoredWindow({records[0].X(), records[0].Y(), records[1].X(), records[1].Y()}));
    return drawing.Redraw();
  }

  // The colour index at screen pixel (x, y).
  int At(int x, int y) const { return fixture_.machine.screen.At(x, y); }

  std::filesystem::path dir_;
  test::DrawingFixture fixture_;
};

TEST_F(RedrawTest, ANewDrawingIsAFramedEmptyViewportWithItsTitle) {
  ASSERT_TRUE(Redraw(test::NewDrawingRecords()));
  // The title strip (19, -2)-(618, 13), cut off at the top of the screen, and the frame.
  EXPECT_EQ(At(19, 0), kLightBlue);
  EXPECT_EQ(At(618, 12), kLightBlue);
  // The frame is dark grey at (19, 13) and (20, 14) and at (618, 449) and (617, 448), so it is two
  // pixels thick. The black pixels at (619, 449) and (21, 15) show where it ends outside and
  // inside.
  EXPECT_EQ(At(20, 14), kDarkGrey);
  EXPECT_EQ(At(19, 13), kDarkGrey);
  EXPECT_EQ(At(618, 449), kDarkGrey);
  EXPECT_EQ(At(617, 448), kDarkGrey);
  EXPECT_EQ(At(619, 449), kBlack);
  EXPECT_EQ(At(21, 15), kBlack);
  // The title's yellow text is centred on x = 318 from y = 3.
  int left = 640, right = -1, top = 480;
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (At(x, y) != kYellow) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  EXPECT_EQ(top, 3);
  // The allowance of 4 pixels covers rounding a 63-pixel-wide run to a whole-pixel start.
  EXPECT_NEAR((left + right) / 2.0, 318, 4);
  // Eight characters in 8-pixel cells take 64 columns, and the expected lit width is one less than
  // that.
  EXPECT_EQ(right - left + 1, 8 * 8 - 1) << "\"test.drw\" in the 8 x 8 font";

  // After a new drawing is redrawn, the attributes are the defaults: yellow, solid fill, solid
  // line, normal width.
  const DrawAttributes& a = fixture_.drawing.Attributes();
  EXPECT_EQ(a.Color, kYellow);
  EXPECT_EQ(a.FillPattern, kSolidFill);
  EXPECT_EQ(a.LineStyle, kSolidLine);
  EXPECT_EQ(a.Thickness, kNormalWidth);
  // Position counts records, as the other tests compare it with the record list's size. A new
  // drawing is five records, and all of them are read.
  EXPECT_EQ(fixture_.drawing.File().Position(), 5u);
  // The redraw leaves the view at the full screen width, not limited to the framed viewport.
  const auto view = fixture_.machine.graphics.GetViewSettings();
  EXPECT_EQ(view.x1, 0);
  EXPECT_EQ(view.x2, 639);
}

TEST_F(RedrawTest, ShapesTakeTheAttributesBeforeThemAndAreClippedToTheViewport) {
  Records r = test::NewDrawingRecords();
  // A yellow line on world y = 100, then red from here on.
  r.insert(r.end(), {Point(codes::kLine, -100, 100), Point(codes::kBlank, 800, 100)});
  r.push_back(IntegerRecord(codes::kColor, kLightRed));
  // The second point's code picks the kind of box: kFilled gives a bar and kBlank an outline.
  r.insert(r.end(), {Point(codes::kBox, 100, 200), Point(codes::kFilled, 200, 300)});    // a bar
  r.insert(r.end(), {Point(codes::kBox, 300, 200), Point(codes::kBlank, 400, 300)});     // an outline
  r.insert(r.end(), {Point(codes::kEllipse, 500, 250), Point(codes::kFilled, 540, 290)});
  // The count record says 3, and four points follow, the last one going back to the first. The
  // final position check shows that all of them are read.
  r.push_back(IntegerRecord(codes::kPolygon, 3));
  for (auto [x, y] : {std::pair{100.0, 400.0}, {200.0, 400.0}, {150.0, 450.0}, {100.0, 400.0}}) {
    r.push_back(Point(codes::kFilled, x, y));
  }
  // The thick width is set after every shape, so only the text that follows and the final
  // attributes carry it.
  r.push_back(IntegerRecord(codes::kLineStyle, kSolidLine, 0, kThickWidth));
  const auto text = TextItem(kDefaultFont, kHorizDir, 1, 300, 400, "a text of 30 characters, whole");
  // TextItem yields the text's records. Thirty characters are stored in three pieces, since a
  // piece holds at most 12.
  r.insert(r.end(), text->begin(), text->end());
  ASSERT_TRUE(Redraw(r));

  lw::Point s;
  const WorldWindow& w = fixture_.drawing.Window();
  s = w.WorldToScreen(0, 100);
  EXPECT_EQ(At(300, s.y), kYellow);
  // Column 21 is the first one inside the frame, going by the frame checks above.
  EXPECT_EQ(At(21, s.y), kYellow) << "cut at the viewport's left edge";
  EXPECT_EQ(At(20, s.y), kDarkGrey) << "not past it";
  s = w.WorldToScreen(150, 250);
  EXPECT_EQ(At(s.x, s.y), kLightRed) << "inside the bar";
  s = w.WorldToScreen(350, 250);
  EXPECT_EQ(At(s.x, s.y), kBlack) << "inside the outline";
  s = w.WorldToScreen(300, 250);
  // World x = 300 is the outline box's left edge, so it is drawn in red, while its inside stays
  // black.
  EXPECT_EQ(At(s.x, s.y), kLightRed) << "on the outline";
  s = w.WorldToScreen(500, 250);
  EXPECT_EQ(At(s.x, s.y), kLightRed) << "inside the filled ellipse";
  s = w.WorldToScreen(150, 420);
  EXPECT_EQ(At(s.x, s.y), kLightRed) << "inside the filled polygon";
  EXPECT_EQ(fixture_.drawing.Attributes().Thickness, kThickWidth);
  // Every record was read, the text's pieces included.
  EXPECT_EQ(fixture_.drawing.File().Position(), r.size());

  // The whole text was read from its three pieces: its last letter is drawn.
  s = w.WorldToScreen(300, 400);
  // The 30th character's 8 x 8 cell covers columns s.x + 232 to s.x + 239, in the 8 rows starting
  // at the text's screen point.
  bool lastLetter = false;
  for (int y = s.y; y < s.y + 8; ++y) {
    for (int x = s.x + 29 * 8; x < s.x + 30 * 8; ++x) lastLetter |= At(x, y) == kLightRed;
  }
  EXPECT_TRUE(lastLetter);
}

// A damaged item, then a white line across the middle of the viewport: the redraw
// neither crashes nor hangs, skips what is unsound and draws the line.
TEST_F(RedrawTest, DamagedItemsAreSkippedAndTheRestIsDrawn) {
  DrawRecord huge = Point(codes::kBlank, 0, 0);
  huge.bytes[2] = 0xFF;  // x near 2^127
  // A blank-coded record whose other bytes keep their default values.
  DrawRecord badPiece;
  badPiece.SetCode(codes::kBlank);
  badPiece.bytes[2] = 99;  // a piece claiming 99 characters
  const struct {
    const char* what;
    Records item;
  } cases[] = {
      {"a polygon of 0 vertices", {IntegerRecord(codes::kPolygon, 0), Point(codes::kBlank, 0, 0)}},
      {"a polygon of 1000 vertices", {IntegerRecord(codes::kPolygon, 1000), Point(codes::kBlank, 0, 0)}},
      {"a polygon of 65535 vertices", {IntegerRecord(codes::kPolygon, 65535)}},
      {"a text of 256 characters", {IntegerRecord(codes::kText, 0, 0, 1, 256), Point(codes::kBlank, 9, 9)}},
      {"a piece longer than 12", {IntegerRecord(codes::kText, 0, 0, 1, 5), Point(codes::kBlank, 9, 9), badPiece}},
      {"an ellipse of radius 40000 pixels", {Point(codes::kEllipse, 300, 100), Point(codes::kFilled, 43300, 100)}},
      {"an ellipse at 2^127", {Point(codes::kEllipse, 300, 100), huge}},
      {"a line to 2^127", {Point(codes::kLine, 300, 100), huge}},
      {"a box to 2^127", {Point(codes::kBox, 300, 100), huge}},
      {"a polygon through 2^127",
       {IntegerRecord(codes::kPolygon, 3), Point(codes::kFilled, 0, 0), huge, Point(codes::kFilled, 9, 9)}},
      {"colour, pattern and style out of range",
       {IntegerRecord(codes::kColor, 999), IntegerRecord(codes::kPattern, 77),
        IntegerRecord(codes::kLineStyle, 9, 0, 0), Point(codes::kBox, 10, 10), Point(codes::kFilled, 20, 20),
        Point(codes::kLine, 10, 10), Point(codes::kBlank, 90, 90)}},
      {"a text in an unknown font and size", {IntegerRecord(codes::kText, 9, 7, 200, 3), Point(codes::kBlank, 9, 9),
                                              *PointRecord("  ", 0, 0)}},
      {"unknown codes", {IntegerRecord("ZZ", 1), IntegerRecord("wd", 1), IntegerRecord("\0\0", 1)}},
  };
  // Each case puts the damaged item between a new drawing and a white line at world y = 232 from x
  // 0 to 639.
  for (const auto& c : cases) {
    Records r = test::NewDrawingRecords();
    r.insert(r.end(), c.item.begin(), c.item.end());
    // The colour and line style are reset before the line, so the out-of-range attribute case
    // cannot change how the line is drawn.
    r.push_back(IntegerRecord(codes::kColor, kWhite));
    r.push_back(IntegerRecord(codes::kLineStyle, kSolidLine, 0, kNormalWidth));
    r.insert(r.end(), {Point(codes::kLine, 0, 232), Point(codes::kBlank, 639, 232)});
    ASSERT_TRUE(Redraw(r)) << c.what;
    EXPECT_EQ(At(318, 231), kWhite) << c.what;
    // The reader goes on to the end in every case, even for the 65535-vertex polygon that has no
    // vertices after it.
    EXPECT_EQ(fixture_.drawing.File().Position(), r.size()) << c.what;
  }
}

TEST_F(RedrawTest, ItemsCutShortByTheEndOfTheFileDrawNothing) {
  const struct {
    const char* what;
    Records item;
    std::vector<std::uint8_t> tail;
  } cases[] = {
      {"a line without its second end", {Point(codes::kLine, 0, 232)}, {}},
      {"a box without its corner", {Point(codes::kBox, 0, 232)}, {}},
      {"an ellipse without its corner", {Point(codes::kEllipse, 320, 232)}, {}},
      {"a polygon of 5 with 2 vertices",
       {IntegerRecord(codes::kPolygon, 5), Point(codes::kFilled, 0, 232), Point(codes::kFilled, 639, 232)}, {}},
      {"a text of 30 with one piece",
       {IntegerRecord(codes::kText, 0, 0, 1, 30), Point(codes::kBlank, 320, 232), Point(codes::kBlank, 0, 0)}, {}},
      {"a line whose second end is cut in the middle", {Point(codes::kLine, 0, 232)}, {' ', ' ', 0x8A, 0}},
  };
  // Each case ends the file inside an item, with nothing drawn after it.
  for (const auto& c : cases) {
    Records r = test::NewDrawingRecords();
    r.insert(r.end(), c.item.begin(), c.item.end());
    ASSERT_TRUE(Redraw(r, c.tail)) << c.what;
    // Every pixel of row 231 inside the frame must stay black, which shows that no part of the cut
    // item was drawn.
    for (int x = 21; x <= 616; ++x) ASSERT_EQ(At(x, 231), kBlack) << c.what << " at x " << x;
    // The tail bytes of the last case do not form a whole record, so they are not counted in the
    // position.
    EXPECT_EQ(fixture_.drawing.File().Position(), r.size()) << c.what;
  }
}

}  // namespace
}  // namespace lw
