// The graphics core: write modes, clipping, styles, fills, ellipses, polygons and
// image blocks, checked through the framebuffer.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/FrameDiff.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsState.h"
#include "support/PictureCheck.h"

namespace lw {
namespace {

// Screen size the tests loop over; the image sizes below show it as 640 by 480, and Pixels takes
// one byte per pixel.
constexpr int kW = Framebuffer::kWidth;
constexpr int kH = Framebuffer::kHeight;

struct Canvas {
  Framebuffer fb;
  // g is declared after fb, so fb is built first and g draws into an existing framebuffer;
  // InitGraph then sets the defaults checked in SettingsResetAndEveryDrawingCallIsSeen.
  Graphics g{fb};
  Canvas() { g.InitGraph(); }

  std::vector<std::uint8_t> Pixels() const { return {fb.Data(), fb.Data() + static_cast<std::size_t>(kW) * kH}; }

  // A busy background so XOR and copy results differ from a blank screen.
  void Scribble(unsigned seed) {
    std::mt19937 rng(seed);
    // Masking with 15 keeps each pixel a colour 0..15, one bit per plane of the image layout; the
    // same seed gives the same background, so two canvases scribbled alike can be compared pixel
    // for pixel.
    for (int i = 0; i < kW * kH; ++i) fb.Data()[i] = static_cast<std::uint8_t>(rng() & 15);
  }

  // Pixels not of colour 0, in absolute screen coordinates, ordered by x then y.
  std::set<std::pair<int, int>> Lit() const {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (fb.At(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }
};

using Figure = std::function<void(Graphics&)>;

struct NamedFigure {
  std::string name;
  Figure draw;
};

// Figures that honour the write mode, in awkward directions and shapes.
std::vector<NamedFigure> WriteModeFigures() {
  // The star crosses itself and retrace runs back over its own edges, so some pixels lie on two
  // edges; the XOR test expects them inverted once per figure, or XOR over black would not match
  // copy.
  static const std::vector<Point> star{{100, 20}, {160, 190}, {10, 80}, {190, 80}, {40, 190}, {100, 20}};
  static const std::vector<Point> retrace{{30, 30}, {200, 30}, {30, 30}, {30, 150}, {200, 150}, {30, 30}};
  return {
      {"horizontal", [](Graphics& g) { g.Line(10, 40, 300, 40); }},
      {"vertical up", [](Graphics& g) { g.Line(50, 400, 50, 3); }},
      {"diagonal", [](Graphics& g) { g.Line(300, 300, 100, 100); }},
      {"shallow", [](Graphics& g) { g.Line(5, 200, 630, 260); }},
      {"steep", [](Graphics& g) { g.Line(400, 470, 380, 10); }},
      {"single point", [](Graphics& g) { g.Line(77, 77, 77, 77); }},
      {"off the edge", [](Graphics& g) { g.Line(-50, -20, 700, 500); }},
      {"line to", [](Graphics& g) {
         g.MoveTo(220, 330);
         g.LineTo(20, 460);
       }},
      {"rectangle", [](Graphics& g) { g.Rectangle(40, 50, 250, 220); }},
      {"rectangle swapped", [](Graphics& g) { g.Rectangle(250, 220, 40, 50); }},
      {"small rectangle", [](Graphics& g) { g.Rectangle(60, 60, 62, 61); }},
      {"flat rectangle", [](Graphics& g) { g.Rectangle(30, 90, 330, 90); }},
      {"thin rectangle", [](Graphics& g) { g.Rectangle(90, 30, 90, 330); }},
      {"point rectangle", [](Graphics& g) { g.Rectangle(90, 30, 90, 30); }},
      {"poly star", [](Graphics& g) { g.DrawPoly(star); }},
      {"poly retrace", [](Graphics& g) { g.DrawPoly(retrace); }},
  };
}

// For each figure, style and thickness, XOR over a busy screen must change something and a second
// draw must undo it. The style loop relies on kSolidLine to kDashedLine being consecutive numbers.
TEST(GraphicsXor, EveryFigureTwiceRestoresTheScreenAndOnceEqualsCopyOverBlack) {
  for (const NamedFigure& figure : WriteModeFigures()) {
    for (int style = kSolidLine; style <= kDashedLine; ++style) {
      for (const int thickness : {kNormalWidth, kThickWidth}) {
        const std::string what =
            figure.name + " style " + std::to_string(style) + " thickness " + std::to_string(thickness);
        SCOPED_TRACE(what);
        Canvas busy;
        busy.Scribble(7);
        // A clipped viewport inset by 5 makes the off-the-edge line end at the viewport rather
        // than the screen.
        busy.g.SetViewPort(5, 5, 600, 450, true);
        busy.g.SetColor(13);
        busy.g.SetLineStyle(style, 0, thickness);
        busy.g.SetWriteMode(kXorPut);
        const auto before = busy.Pixels();
        figure.draw(busy.g);
        // Without this, a figure that drew nothing would pass the restore check trivially.
        EXPECT_TRUE(busy.Pixels() != before) << "drew nothing";
        figure.draw(busy.g);
        EXPECT_TRUE(busy.Pixels() == before) << "not restored";

        // Each pixel is inverted once, so over black XOR paints what copy paints.
        Canvas xored, copied;
        // Both canvases start unscribbled and share colour and style; only the write mode differs.
        for (Canvas* c : {&xored, &copied}) {
          c->g.SetColor(13);
          c->g.SetLineStyle(style, 0, thickness);
        }
        xored.g.SetWriteMode(kXorPut);
        figure.draw(xored.g);
        figure.draw(copied.g);
        test::ExpectSamePicture(xored.fb, copied.fb, "XOR over black, " + what);
      }
    }
  }
}

TEST(GraphicsXor, RectangleOverBlackLightsAllFourCorners) {
  for (int style = kSolidLine; style <= kDashedLine; ++style) {
    Canvas c;
    c.g.SetLineStyle(style, 0, kNormalWidth);
    c.g.SetWriteMode(kXorPut);
    // Each corner ends two sides; under XOR it must come out as colour 15 (the default colour over
    // black), so it is neither inverted twice nor lost in a dash gap.
    c.g.Rectangle(100, 50, 237, 180);
    for (auto [x, y] : {std::pair{100, 50}, {237, 50}, {100, 180}, {237, 180}}) {
      EXPECT_EQ(c.fb.At(x, y), 15) << "style " << style << " corner " << x << "," << y;
    }
  }
}

// Bar, FillPoly, Ellipse, FillEllipse and PutImage ignore kXorPut: drawing twice in XOR mode gives
// the picture one draw in copy mode gives.
TEST(GraphicsXor, FilledFiguresAlwaysCopy) {
  static const std::vector<Point> triangle{{10, 10}, {200, 40}, {60, 220}};
  // Static so the capture-less lambdas below can use it; sized for a 50 by 50 block, which
  // GetImage fills before any figure runs.
  static std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 49, 49));
  const std::vector<NamedFigure> figures{
      {"bar", [](Graphics& g) { g.Bar(20, 20, 300, 200); }},
      {"fill poly", [](Graphics& g) { g.FillPoly(triangle); }},
      {"ellipse", [](Graphics& g) { g.Ellipse(200, 200, 0, 360, 80, 50); }},
      {"fill ellipse", [](Graphics& g) { g.FillEllipse(200, 200, 80, 50); }},
      {"put image", [](Graphics& g) { g.PutImage(300, 300, block); }},
  };
  Canvas source;
  source.Scribble(3);
  // Taken from a scribbled canvas, so the block holds varied colours rather than zeros.
  ASSERT_TRUE(source.g.GetImage(0, 0, 49, 49, block));
  for (const NamedFigure& figure : figures) {
    SCOPED_TRACE(figure.name);
    Canvas xored, copied;
    for (Canvas* c : {&xored, &copied}) {
      c->Scribble(11);
      c->g.SetColor(9);
      c->g.SetFillStyle(kHatchFill, 12);
    }
    xored.g.SetWriteMode(kXorPut);
    figure.draw(xored.g);
    figure.draw(xored.g);
    figure.draw(copied.g);
    test::ExpectSamePicture(xored.fb, copied.fb, "XOR twice, " + figure.name);
  }
}

// --- clipping -------------------------------------------------------------------

std::vector<NamedFigure> SprawlingFigures() {
  // Each figure runs far past the viewport used by the clipping tests; coordinates are
  // viewport-relative.
  static const std::vector<Point> zigzag{{-300, -300}, {900, 100}, {-100, 700}, {100, 100}, {1000, -50}};
  // Two edges end above the viewport; carried on, they would cross its top row.
  static const std::vector<Point> notched{{-50, -90}, {150, -30}, {250, -90}, {250, 150}, {-50, 150}};
  // 0xFF bytes set every plane bit, so the block is solid colour 15; the first four bytes become
  // the header, width - 1 and height - 1 as little-endian 16-bit values (399 gives 0x8F then
  // 0x01), making a 400 by 300 block.
  static std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 399, 299), 0xFF);
  block[0] = 399 & 0xFF;
  block[1] = 399 >> 8;
  block[2] = 299 & 0xFF;
  block[3] = 299 >> 8;
  return {
      {"lines", [](Graphics& g) {
         g.Line(-100, 60, 900, 60);
         g.Line(60, -100, 60, 900);
         g.Line(-500, -400, 800, 700);
       }},
      {"thick rectangle", [](Graphics& g) {
         // Set inside the figure so only this drawing is thick.
         g.SetLineStyle(kSolidLine, 0, kThickWidth);
         g.Rectangle(-1, -1, 201, 121);
       }},
      {"bar", [](Graphics& g) { g.Bar(-50, -50, 900, 900); }},
      {"ellipse", [](Graphics& g) {
         g.SetLineStyle(kSolidLine, 0, kThickWidth);
         g.Ellipse(100, 60, 0, 360, 120, 70);
       }},
      {"fill ellipse", [](Graphics& g) { g.FillEllipse(100, 60, 300, 200); }},
      {"fill poly", [](Graphics& g) { g.FillPoly(zigzag); }},
      {"fill poly notched above", [](Graphics& g) { g.FillPoly(notched); }},
      {"draw poly", [](Graphics& g) { g.DrawPoly(zigzag); }},
      {"put image", [](Graphics& g) { g.PutImage(-100, -100, block); }},
      {"pixels", [](Graphics& g) {
         // The viewport spans 0..200 by 0..120 in its own coordinates, so the loop runs two pixels
         // past it on every side.
         for (int y = -2; y <= 122; ++y) {
           for (int x = -2; x <= 202; ++x) g.PutPixel(x, y, 14);
         }
       }},
  };
}

TEST(GraphicsClip, NothingLeavesTheViewportAndItsCornersAreInside) {
  const int x1 = 100, y1 = 80, x2 = 300, y2 = 200;  // 201 x 121
  for (const NamedFigure& figure : SprawlingFigures()) {
    SCOPED_TRACE(figure.name);
    Canvas c;
    c.g.SetViewPort(x1, y1, x2, y2, true);
    c.g.SetColor(14);
    c.g.SetFillStyle(kSolidFill, 14);
    figure.draw(c.g);
    const auto lit = c.Lit();
    // Every figure reaches into the viewport, so an empty result would mean clipping threw the
    // whole figure away.
    EXPECT_FALSE(lit.empty());
    for (auto [x, y] : lit) {
      ASSERT_TRUE(x >= x1 && x <= x2 && y >= y1 && y <= y2) << x << "," << y;
    }
  }
  // Everything sprawls over the whole viewport here, so every corner is painted.
  for (const char* name : {"bar", "fill ellipse", "put image", "pixels"}) {
    // SprawlingFigures is rebuilt for each name and the figure picked by name; the static block
    // and the settings here are the same as above.
    Canvas c;
    c.g.SetViewPort(x1, y1, x2, y2, true);
    c.g.SetFillStyle(kSolidFill, 14);
    for (const NamedFigure& figure : SprawlingFigures()) {
      if (figure.name == name) figure.draw(c.g);
    }
    // These figures cover the whole viewport, so its four absolute corners are each painted.
    for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}) {
      EXPECT_NE(c.fb.At(x, y), 0) << name << " corner " << x << "," << y;
    }
  }
}

TEST(GraphicsClip, ClippingCutsAwayOnlyWhatLiesOutsideTheViewport) {
  const int x1 = 100, y1 = 80, x2 = 300, y2 = 200;
  for (const NamedFigure& figure : SprawlingFigures()) {
    SCOPED_TRACE(figure.name);
    Canvas whole, cut;
    whole.g.SetViewPort(x1, y1, x2, y2, false);
    // The same figure is drawn clipped and unclipped; blanking everything outside the viewport in
    // the unclipped picture must give exactly the clipped one, so clipping neither adds pixels nor
    // loses any inside.
    cut.g.SetViewPort(x1, y1, x2, y2, true);
    for (Canvas* c : {&whole, &cut}) {
      c->g.SetColor(14);
      // A patterned fill is tied to the screen, so both canvases get the same pattern phase.
      c->g.SetFillStyle(kSlashFill, 12);
      figure.draw(c->g);
    }
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (x < x1 || x > x2 || y < y1 || y > y2) whole.fb.Row(y)[x] = 0;
      }
    }
    test::ExpectSamePicture(cut.fb, whole.fb, "clipped " + figure.name);
  }
}

TEST(GraphicsClip, WithClippingOffOnlyTheScreenLimitsAndTheOriginStillMoves) {
  Canvas c;
  // Clipping off: coordinates still shift by the origin (100,80), but only the screen edges cut
  // the drawing.
  c.g.SetViewPort(100, 80, 300, 200, false);
  // Relative y 0 is absolute row 80; x runs from absolute 0 to 800, so the screen cuts it at 639.
  c.g.Line(-100, 0, 700, 0);
  EXPECT_EQ(c.fb.At(0, 80), 15);
  EXPECT_EQ(c.fb.At(639, 80), 15);
  EXPECT_EQ(c.fb.At(0, 79), 0);
  // GetPixel is viewport-relative too: (-100,0) is absolute (0,80), and (600,0) is absolute
  // (700,80), past the right edge.
  EXPECT_EQ(c.g.GetPixel(-100, 0), 15);
  EXPECT_EQ(c.g.GetPixel(600, 0), 0);  // off screen reads 0
}

TEST(GraphicsClip, HugeCoordinatesNeitherWrapNorCrash) {
  // None of these lies on screen, so a lit pixel would mean a coordinate wrapped: the line beside
  // starts at x 65546, which kept to 16 bits would be 10, and the rectangle at 65536 would become
  // a full-screen frame.
  const std::vector<NamedFigure> offScreen{
      {"bar", [](Graphics& g) { g.Bar(-70000, -70000, -4000, 65535); }},
      {"line", [](Graphics& g) { g.Line(INT_MIN, 100, INT_MIN + 10, INT_MAX); }},
      {"line beside", [](Graphics& g) { g.Line(65536 + 10, 5, 65536 + 600, 400); }},
      {"ellipse", [](Graphics& g) { g.Ellipse(100000, 100000, 0, 360, 32767, 32767); }},
      {"fill ellipse", [](Graphics& g) { g.FillEllipse(-40000, 240, 32767, 32767); }},
      {"fill poly", [](Graphics& g) {
         const std::vector<Point> far{{INT_MIN, INT_MIN}, {INT_MIN + 5, INT_MIN}, {INT_MIN, INT_MIN + 9}};
         g.FillPoly(far);
       }},
      {"rectangle", [](Graphics& g) { g.Rectangle(65536, 65536, 65536 + 639, 65536 + 479); }},
      // Beyond 32 bits once the origin is added: must not come back as a small number.
      {"bar past a far origin", [](Graphics& g) {
         // Origin plus coordinate exceeds INT_MAX, so the sum must be taken without 32-bit
         // wraparound.
         g.SetViewPort(INT_MAX - 5, 0, INT_MAX, 479, false);
         g.Bar(INT_MAX - 100, 5, INT_MAX, 20);
       }},
      {"fill poly past a far origin", [](Graphics& g) {
         g.SetViewPort(INT_MAX - 5, 0, INT_MAX, 479, false);
         g.FillPoly(std::vector<Point>{{INT_MAX - 100, 5}, {INT_MAX, 5}, {INT_MAX, 40}});
       }},
      {"image past a far origin", [](Graphics& g) {
         std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 99, 9), 0xFF);
         block[0] = 99;
         block[1] = 0;
         block[2] = 9;
         block[3] = 0;
         g.SetViewPort(INT_MAX - 5, 0, INT_MAX, 479, false);
         g.PutImage(INT_MAX - 50, 5, block);
       }},
  };
  for (const NamedFigure& figure : offScreen) {
    Canvas c;
    // Thick lines also put their side pixels far off screen, and those must be clipped too.
    c.g.SetLineStyle(kSolidLine, 0, kThickWidth);
    figure.draw(c.g);
    EXPECT_TRUE(c.Lit().empty()) << figure.name;
  }

  // Giants crossing the screen: all visible, each pixel on its true curve.
  Canvas c;
  c.g.SetFillStyle(kSolidFill, 15);
  // A bar from -32768 to 32767 covers the screen, lighting all 640 × 480 pixels.
  c.g.Bar(-32768, -32768, 32767, 32767);
  EXPECT_EQ(c.Lit().size(), static_cast<std::size_t>(kW) * kH);

  Canvas wide;
  // dx equals dy, so the line has slope 1 through (0,0): on screen it is (i,i) for i 0..479 and
  // leaves by the bottom edge, giving exactly kH pixels.
  wide.g.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  for (int i = 0; i < kH; ++i) EXPECT_EQ(wide.fb.At(i, i), 15) << i;
  EXPECT_EQ(wide.Lit().size(), static_cast<std::size_t>(kH));
}

// Lines with far off-screen ends: each lit pixel must lie within half a pixel of the ideal line
// between the given end points, with one pixel per step of the major axis, so clipping may not
// shift or restart the stepping.
TEST(GraphicsLine, ClippedLongLineKeepsToItsTrueCourse) {
  struct Case {
    long long x1, y1, x2, y2;
  };
  // Kept as long long because differences such as 2000000000 overflow int; each single value still
  // fits an int for the call.
  for (const Case k : {Case{-32768, -30000, 32767, 30200}, Case{32767, 30200, -32768, -30000},
                       Case{-1000000000, 300, 1000000000, 100}, Case{700, -2000000, -70, 2000000}}) {
    Canvas c;
    c.g.Line(static_cast<int>(k.x1), static_cast<int>(k.y1), static_cast<int>(k.x2), static_cast<int>(k.y2));
    // Ties go to x; the first case has dx 65535 and dy 60200, so x is major.
    const bool xMajor = std::llabs(k.x2 - k.x1) >= std::llabs(k.y2 - k.y1);
    std::set<int> seen;
    for (auto [x, y] : c.Lit()) {
      const double major = xMajor ? x : y, minor = xMajor ? y : x;
      const double a1 = static_cast<double>(xMajor ? k.x1 : k.y1), b1 = static_cast<double>(xMajor ? k.y1 : k.x1);
      const double a2 = static_cast<double>(xMajor ? k.x2 : k.y2), b2 = static_cast<double>(xMajor ? k.y2 : k.x2);
      // The ideal minor coordinate is the straight-line interpolation at this major coordinate, in
      // doubles.
      const double ideal = b1 + (major - a1) * (b2 - b1) / (a2 - a1);
      EXPECT_LE(std::abs(minor - ideal), 0.5 + 1e-9) << x << "," << y;
      EXPECT_TRUE(seen.insert(static_cast<int>(major)).second) << "two pixels in one step at " << x << "," << y;
    }
    // More than 100 distinct steps shows the line really crosses the screen rather than passing
    // with a few pixels.
    EXPECT_GT(seen.size(), 100u);
  }
}

// The dash pattern starts at a line's first point and counts steps even where they fall off
// screen. Step s is lit when bit 15 - (s & 15) is set: from start -70001, screen x 0 is step
// 70001, and 70001 & 15 = 1 picks bit 14.
TEST(GraphicsLine, StylePhaseStartsAtTheFirstPointEvenOffScreen) {
  for (int style = kSolidLine; style <= kDashedLine; ++style) {
    const std::uint16_t pattern = LineStylePattern(style);
    for (const int start : {0, 3, -1, -5, -1003, -70001}) {
      for (const bool reversed : {false, true}) {
        Canvas c;
        c.g.SetLineStyle(style, 0, kNormalWidth);
        const int end = 600;
        if (reversed) {
          c.g.Line(end, 10, start, 10);
        } else {
          c.g.Line(start, 10, end, 10);
        }
        for (int x = std::max(start, 0); x <= end; ++x) {
          // Drawn reversed, the first point is x 600, so x is step 600 - x.
          const long long step = reversed ? end - x : static_cast<long long>(x) - start;
          const bool on = ((pattern >> (15 - (step & 15))) & 1) != 0;
          ASSERT_EQ(c.fb.At(x, 10), on ? 15 : 0) << "style " << style << " start " << start << " x " << x;
        }
      }
    }
  }
}

// A thick line is three pixels across its minor axis and no longer along its major one: the
// x-major line (20 across, 5 down) gains rows y - 1 and y + 1 at its ends but nothing at x 9 or
// 31; the y-major line gains columns instead.
TEST(GraphicsLine, ThicknessGoesAcrossTheMajorAxisAndPositionRules) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> mustBeLit;
    std::vector<std::pair<int, int>> mustBeDark;
  };
  const std::vector<Case> cases{
      {10, 20, 30, 25, {{10, 19}, {10, 20}, {10, 21}, {30, 24}, {30, 26}}, {{9, 20}, {31, 25}}},
      {50, 10, 55, 40, {{49, 10}, {50, 10}, {51, 10}, {54, 40}, {56, 40}}, {{50, 9}, {55, 41}}},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.g.SetLineStyle(kSolidLine, 0, kThickWidth);
    c.g.Line(k.x1, k.y1, k.x2, k.y2);
    for (auto [x, y] : k.mustBeLit) EXPECT_EQ(c.fb.At(x, y), 15) << x << "," << y;
    for (auto [x, y] : k.mustBeDark) EXPECT_EQ(c.fb.At(x, y), 0) << x << "," << y;
  }

  Canvas c;
  // A zero-length line is a single pixel.
  c.g.Line(5, 5, 5, 5);
  EXPECT_EQ(c.Lit(), (std::set<std::pair<int, int>>{{5, 5}}));
  c.g.MoveTo(100, 100);
  // Line leaves the current position alone; LineTo draws from it and moves it to the end point.
  c.g.Line(1, 2, 3, 4);
  EXPECT_EQ(std::pair(c.g.GetX(), c.g.GetY()), std::pair(100, 100));
  c.g.LineTo(120, 130);
  EXPECT_EQ(std::pair(c.g.GetX(), c.g.GetY()), std::pair(120, 130));
  EXPECT_EQ(c.fb.At(100, 100), 15);
  // Setting a viewport puts the current position at the new origin, read back as (0,0).
  c.g.SetViewPort(10, 10, 200, 200, true);
  EXPECT_EQ(std::pair(c.g.GetX(), c.g.GetY()), std::pair(0, 0));
}

// --- rectangles, bars and patterns --------------------------------------------------------

TEST(GraphicsShapes, BarAndRectangleTakeTheirCornersInAnyOrder) {
  // The same rectangle given from each of its four corners must draw identical pixels; with a
  // thick center-line style a different start corner or direction would show as shifted dashes.
  const int a = 37, b = 21, cc = 170, d = 133;
  const std::vector<std::array<int, 4>> orders{{a, b, cc, d}, {cc, d, a, b}, {a, d, cc, b}, {cc, b, a, d}};
  for (const bool bar : {false, true}) {
    std::vector<std::uint8_t> first;
    for (const auto& o : orders) {
      Canvas c;
      c.g.SetLineStyle(kCenterLine, 0, kThickWidth);
      c.g.SetFillStyle(kSlashFill, 5);
      if (bar) {
        c.g.Bar(o[0], o[1], o[2], o[3]);
      } else {
        c.g.Rectangle(o[0], o[1], o[2], o[3]);
      }
      // The first order's picture is the reference for the other three.
      if (first.empty()) {
        first = c.Pixels();
      } else {
        EXPECT_TRUE(c.Pixels() == first) << (bar ? "bar " : "rectangle ") << o[0] << "," << o[1];
      }
    }
  }
}

// A fill pattern is tied to absolute screen coordinates, not to the bar or the viewport origin,
// and paints clear bits too: two touching bars equal one bar, and each pixel follows bit 7 - x % 8
// of row y % 8, with 0 where the bit is clear.
TEST(GraphicsShapes, FillPatternsAreAnchoredToTheScreenAndOpaque) {
  for (int pattern = 0; pattern < kFillPatternCount; ++pattern) {
    Canvas joined, whole;
    for (Canvas* c : {&joined, &whole}) {
      c->Scribble(5);
      c->g.SetViewPort(3, 5, 639, 479, true);  // the origin must not shift the pattern
      c->g.SetFillStyle(pattern, 10);
    }
    joined.g.Bar(10, 10, 40, 50);
    joined.g.Bar(41, 10, 90, 50);
    // Corners swapped; the origin (3,5) places this bar at absolute (13,15)..(93,55), the ranges
    // the loop checks.
    whole.g.Bar(90, 50, 10, 10);
    test::ExpectSamePicture(joined.fb, whole.fb, "two bars as one, pattern " + std::to_string(pattern));
    for (int y = 15; y <= 55; ++y) {
      for (int x = 13; x <= 93; ++x) {
        // The scribbled background must be gone everywhere inside, since a clear bit paints colour
        // 0.
        const bool on = ((FillPatternRow(pattern, y % 8) >> (7 - x % 8)) & 1) != 0;
        ASSERT_EQ(whole.fb.At(x, y), on ? 10 : 0) << "pattern " << pattern << " at " << x << "," << y;
      }
    }
  }
}

TEST(GraphicsShapes, PatternsAreDistinctAndOddSettingsAreSafe) {
  // Equal patterns would pack to equal words and collide in the set.
  std::set<std::uint64_t> seen;  // each pattern's 8 rows as one word
  for (int pattern = 0; pattern < kFillPatternCount; ++pattern) {
    std::uint64_t rows = 0;
    for (int r = 0; r < 8; ++r) rows = rows << 8 | FillPatternRow(pattern, r);
    seen.insert(rows);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kFillPatternCount));
  EXPECT_EQ(FillPatternRow(kEmptyFill, 3), 0);
  EXPECT_EQ(FillPatternRow(kSolidFill, 3), 0xFF);

  Canvas c;
  // The colours read back are what keeping the low four bits gives: 31 & 15 = 15 and -2 & 15 = 14.
  c.g.SetColor(31);
  c.g.SetFillStyle(99, -2);
  c.g.SetLineStyle(17, 0xABCD, 8);
  EXPECT_EQ(c.g.GetColor(), 15);
  EXPECT_EQ(c.g.GetFillSettings().color, 14);
  c.g.Bar(0, 0, 9, 9);       // unknown pattern: solid
  c.g.Line(0, 20, 40, 20);   // unknown style: solid; unknown thickness: 1
  c.g.SetFillStyle(-7, 1);
  c.g.Bar(0, 30, 9, 39);
  EXPECT_EQ(c.fb.At(5, 5), 14);
  // Pattern -7 also draws solid, here in fill colour 1.
  EXPECT_EQ(c.fb.At(5, 35), 1);
  for (int x = 0; x <= 40; ++x) EXPECT_EQ(c.fb.At(x, 20), 15);
  // Row 19 stays dark, so the line is one pixel thick.
  EXPECT_EQ(c.fb.At(5, 19), 0);
}

// Every setting but the write mode away from its default, the viewport unclipped.
void SetAwayFromDefaults(Graphics& g) {
  // The unclipped, offset viewport means restoring it must bring back the clip flag and the origin
  // too.
  g.SetViewPort(10, 20, 300, 200, false);
  g.SetColor(3);
  g.SetFillStyle(kHatchFill, 4);
  g.SetLineStyle(kDashedLine, 0xABCD, kThickWidth);
  g.SetTextStyle(kGothicFont, kHorizDir, 4);
  g.SetTextJustify(kRightText, kBottomText);
}

TEST(GraphicsShapes, SettingsResetAndEveryDrawingCallIsSeen) {
  Canvas c;
  SetAwayFromDefaults(c.g);
  c.g.SetWriteMode(kXorPut);
  c.g.MoveTo(5, 6);
  c.g.Bar(0, 0, 5, 5);
  // ClearDevice blanks the screen even in XOR mode and returns the current position to 0 while
  // keeping the settings; InitGraph then resets the settings as well.
  c.g.ClearDevice();
  EXPECT_TRUE(c.Lit().empty());
  EXPECT_EQ(c.g.GetViewSettings().x1, 10);  // ClearDevice keeps the viewport
  EXPECT_EQ(c.g.GetX(), 0);

  c.g.InitGraph();
  const ViewPortSettings v = c.g.GetViewSettings();
  EXPECT_EQ(std::tuple(v.x1, v.y1, v.x2, v.y2, v.clip), std::tuple(0, 0, 639, 479, true));
  EXPECT_EQ(c.g.GetColor(), 15);
  EXPECT_EQ(std::pair(c.g.GetFillSettings().pattern, c.g.GetFillSettings().color), std::pair(1, 15));
  const LineSettings l = c.g.GetLineSettings();
  EXPECT_EQ(std::tuple(l.style, l.pattern, l.thickness), std::tuple(0, 0u, 1));
  EXPECT_EQ(c.g.GetWriteMode(), kCopyPut);
  const TextSettings t = c.g.GetTextSettings();
  EXPECT_EQ(std::tuple(t.font, t.direction, t.charSize, t.horiz, t.vert), std::tuple(0, 0, 1, 0, 2));
  EXPECT_TRUE(c.g.InGraphicsMode());
  // The drawing calls below still reach the framebuffer after leaving graphics mode.
  c.g.RestoreCrtMode();
  EXPECT_FALSE(c.g.InGraphicsMode());

  // The host presents only when the version moves.
  static const std::vector<Point> tri{{1, 1}, {20, 5}, {5, 20}};
  // Static for the capture-less lambdas; GetImage fills this 8 by 8 block before the calls run.
  static std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 7, 7));
  const std::vector<NamedFigure> calls{
      {"PutPixel", [](Graphics& g) { g.PutPixel(1, 1, 2); }},
      {"Line", [](Graphics& g) { g.Line(1, 1, 9, 9); }},
      {"LineTo", [](Graphics& g) { g.LineTo(9, 9); }},
      {"Rectangle", [](Graphics& g) { g.Rectangle(1, 1, 9, 9); }},
      {"Bar", [](Graphics& g) { g.Bar(1, 1, 9, 9); }},
      {"Ellipse", [](Graphics& g) { g.Ellipse(20, 20, 0, 360, 5, 5); }},
      {"FillEllipse", [](Graphics& g) { g.FillEllipse(20, 20, 5, 5); }},
      {"DrawPoly", [](Graphics& g) { g.DrawPoly(tri); }},
      {"FillPoly", [](Graphics& g) { g.FillPoly(tri); }},
      {"PutImage", [](Graphics& g) { g.PutImage(3, 3, block); }},
      {"ClearDevice", [](Graphics& g) { g.ClearDevice(); }},
  };
  ASSERT_TRUE(c.g.GetImage(0, 0, 7, 7, block));
  for (const NamedFigure& call : calls) {
    // Compared with the count just before each call, so every listed call must raise the version
    // on its own.
    const std::uint64_t before = c.fb.Version();
    call.draw(c.g);
    EXPECT_GT(c.fb.Version(), before) << call.name;
  }
}

// A step's settings go back to what they were, whatever the step changed, even a
// user line pattern and a viewport with clipping off.
TEST(GraphicsShapes, ScopedStatePutsEverySettingBack) {
  Canvas c;
  SetAwayFromDefaults(c.g);
  // Gathers the viewport, colour, fill, line, write mode and text settings so one comparison
  // covers them all.
  auto settings = [&] {
    const ViewPortSettings v = c.g.GetViewSettings();
    const FillSettings f = c.g.GetFillSettings();
    const LineSettings l = c.g.GetLineSettings();
    const TextSettings t = c.g.GetTextSettings();
    return std::tuple(v.x1, v.y1, v.x2, v.y2, v.clip, c.g.GetColor(), f.pattern, f.color, l.style, l.pattern,
                      l.thickness, c.g.GetWriteMode(), t.font, t.direction, t.charSize, t.horiz, t.vert);
  };
  const auto before = settings();
  {
    // Settings are saved when state is built and put back when it is destroyed at the closing
    // brace.
    GraphicsState state(c.g);
    state.FullScreen().Color(kWhite).Fill(kSolidFill, 1).Line({kCenterLine, 0x1234, kNormalWidth}).Xor();
    // Line is changed a second time here; what comes back must be what held before the scope, not
    // the first change.
    state.Text(kDefaultFont, 1, kCenterText, kTopText).Line(kDottedLine);
    c.g.MoveTo(50, 60);
    EXPECT_NE(settings(), before);
  }
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(std::pair(c.g.GetX(), c.g.GetY()), std::pair(0, 0));  // as setting the viewport does
}

// --- ellipses --------------------------------------------------------------------------

using PixelSet = std::set<std::pair<int, int>>;

// Pixels reachable from `from` through 4-neighbours not in `wall`, inside `box`.
PixelSet Flood(const PixelSet& wall, std::pair<int, int> from, int x1, int y1, int x2, int y2) {
  // Depth-first fill with the vector as a stack; box limits are inclusive, and the start counts as
  // reached even if it is in wall, so callers start from a pixel outside it.
  PixelSet seen{from};
  std::vector<std::pair<int, int>> todo{from};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const std::pair next{x + dx, y + dy};
      if (next.first < x1 || next.first > x2 || next.second < y1 || next.second > y2) continue;
      // insert fails for pixels already reached, so none is queued twice.
      if (wall.contains(next) || !seen.insert(next).second) continue;
      todo.push_back(next);
    }
  }
  return seen;
}

// Spreads from one pixel through its eight neighbours; the set is connected only if that reaches
// all of it, and an empty set counts as connected.
bool EightConnected(const PixelSet& pixels) {
  if (pixels.empty()) return true;
  PixelSet seen{*pixels.begin()};
  std::vector<std::pair<int, int>> todo{*pixels.begin()};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::pair next{x + dx, y + dy};
        if (pixels.contains(next) && seen.insert(next).second) todo.push_back(next);
      }
    }
  }
  return seen.size() == pixels.size();
}

// How far a pixel is from the true ellipse, to first order.
double DistanceFromEllipse(double dx, double dy, double rx, double ry) {
  // f is zero on the curve; dividing |f| by its gradient length estimates the distance. For rx =
  // ry = 10 at (11,0): f = 0.21, gradient 0.22, estimate 0.95 against a true distance of 1.
  const double f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1.0;
  const double gx = 2 * dx / (rx * rx), gy = 2 * dy / (ry * ry);
  return std::abs(f) / std::sqrt(gx * gx + gy * gy);
}

// Each outline must be symmetric about both axes through the centre, stay inside its radii, pass
// through the four extreme points, be one 8-connected curve and shut the centre off from outside;
// only radii of 3 or more get the distance bound.
TEST(GraphicsEllipse, OutlineIsClosedConnectedSymmetricAndOnTheCurve) {
  const int cx = 320, cy = 240;
  for (auto [rx, ry] : {std::pair{1, 1}, {2, 2}, {3, 2}, {5, 5}, {10, 3}, {3, 10}, {1, 30}, {60, 1}, {47, 47},
                        {100, 37}, {37, 100}, {300, 230}, {239, 239}}) {
    SCOPED_TRACE(std::to_string(rx) + "x" + std::to_string(ry));
    Canvas c;
    c.g.Ellipse(cx, cy, 0, 360, rx, ry);
    const PixelSet outline = c.Lit();
    for (auto [x, y] : outline) {
      // (2cx - x, y) and (x, 2cy - y) mirror (x, y) across the vertical and horizontal axes
      // through the centre.
      ASSERT_TRUE(outline.contains({2 * cx - x, y}) && outline.contains({x, 2 * cy - y})) << x << "," << y;
      ASSERT_LE(std::abs(x - cx), rx);
      ASSERT_LE(std::abs(y - cy), ry);
      if (rx >= 3 && ry >= 3) {
        ASSERT_LE(DistanceFromEllipse(x - cx, y - cy, rx, ry), 0.8) << x << "," << y;
      }
    }
    for (auto p : {std::pair{cx + rx, cy}, {cx - rx, cy}, {cx, cy + ry}, {cx, cy - ry}}) EXPECT_TRUE(outline.contains(p));
    EXPECT_TRUE(EightConnected(outline));
    // Closed: the outside cannot leak in through a 4-connected path.
    const PixelSet outside = Flood(outline, {cx - rx - 1, cy}, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1);
    EXPECT_FALSE(outside.contains({cx, cy}));
  }
}

// A thick outline must hold the thin one, stay within 2 pixels of the curve, and split the
// background into just an outside and an inside.
TEST(GraphicsEllipse, ThickBandHasNoHolesAndCoversTheThinOutline) {
  const int cx = 300, cy = 200;
  for (auto [rx, ry] : {std::pair{4, 4}, {9, 5}, {30, 30}, {120, 17}, {17, 120}, {200, 150}}) {
    SCOPED_TRACE(std::to_string(rx) + "x" + std::to_string(ry));
    Canvas thin, thick;
    thin.g.Ellipse(cx, cy, 0, 360, rx, ry);
    thick.g.SetLineStyle(kDottedLine, 0, kThickWidth);  // arcs ignore the style
    thick.g.Ellipse(cx, cy, 0, 360, rx, ry);
    const PixelSet band = thick.Lit();
    for (const auto& p : thin.Lit()) ASSERT_TRUE(band.contains(p)) << p.first << "," << p.second;
    for (auto [x, y] : band) ASSERT_LE(DistanceFromEllipse(x - cx, y - cy, rx, ry), 2.0) << x << "," << y;
    // Background splits into exactly the outside and the inside: no holes in the band.
    const int x1 = cx - rx - 2, y1 = cy - ry - 2, x2 = cx + rx + 2, y2 = cy + ry + 2;
    const PixelSet outside = Flood(band, {x1, y1}, x1, y1, x2, y2);
    // For small radii the band covers the centre, leaving no inside region.
    const PixelSet inside = band.contains({cx, cy}) ? PixelSet{} : Flood(band, {cx, cy}, x1, y1, x2, y2);
    EXPECT_FALSE(outside.contains({cx, cy}));
    // A hole in the band would be reached by neither flood, so the sum would fall short of the box
    // area.
    EXPECT_EQ(outside.size() + inside.size() + band.size(),
              static_cast<std::size_t>(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1));
  }
}

// Angles run counterclockwise from 3 o'clock with y up, hence dyUp = cy - y; an arc must light
// exactly the full circle's pixels in its range, pixels on the bounding axes included.
TEST(GraphicsEllipse, ArcsFollowTheAnglesCounterClockwiseFromThreeOClock) {
  const int cx = 200, cy = 200, r = 50;
  Canvas full;
  full.g.Ellipse(cx, cy, 0, 360, r, r);
  struct Case {
    int start, end;
    std::function<bool(int dx, int dyUp)> keeps;
  };
  // 45 to 405 spans 360 degrees, so it must equal the whole circle.
  const std::vector<Case> cases{
      {0, 90, [](int dx, int dyUp) { return dx >= 0 && dyUp >= 0; }},
      {90, 180, [](int dx, int dyUp) { return dx <= 0 && dyUp >= 0; }},
      {270, 90, [](int dx, int) { return dx >= 0; }},  // wraps through 0
      {180, 360, [](int, int dyUp) { return dyUp <= 0; }},
      {45, 405, [](int, int) { return true; }},
  };
  for (const Case& k : cases) {
    Canvas arc;
    arc.g.Ellipse(cx, cy, k.start, k.end, r, r);
    PixelSet expected;
    for (auto [x, y] : full.Lit()) {
      if (k.keeps(x - cx, cy - y)) expected.insert({x, y});
    }
    EXPECT_EQ(arc.Lit(), expected) << k.start << ".." << k.end;
  }
}

TEST(GraphicsEllipse, DegenerateRadiiAndGiantsFarOffScreen) {
  Canvas point, flat, upright;
  // A zero radius collapses the ellipse: rx 7, ry 0 gives the 15 pixels 43..57 on row 10, and ry
  // -6 gives a column of 2 × 6 + 1 = 13.
  point.g.Ellipse(10, 10, 0, 360, 0, 0);
  flat.g.Ellipse(50, 10, 0, 360, 7, 0);
  upright.g.Ellipse(50, 50, 0, 360, 0, -6);  // a negative radius counts as its size
  EXPECT_EQ(point.Lit(), (PixelSet{{10, 10}}));
  EXPECT_EQ(flat.Lit().size(), 15u);
  EXPECT_TRUE(flat.Lit().contains({43, 10}) && flat.Lit().contains({57, 10}));
  EXPECT_EQ(upright.Lit().size(), 13u);

  // A circle of radius 32767 whose left edge crosses the screen at x = 300.
  const long long cx = 300 + 32767, cy = 240;
  // Centre x 300 + 32767 puts the left edge at x 300 on row 240; across the screen the circle
  // bends only about 240² / (2 × 32767) ≈ 0.9 pixel from the middle row to the top or bottom, so
  // the band crosses all 480 rows.
  Canvas giant;
  giant.g.SetLineStyle(kSolidLine, 0, kThickWidth);
  giant.g.Ellipse(static_cast<int>(cx), static_cast<int>(cy), 0, 360, 32767, 32767);
  const PixelSet band = giant.Lit();
  EXPECT_TRUE(EightConnected(band));
  EXPECT_TRUE(band.contains({300, 240}));
  for (auto [x, y] : band) {
    // x - cx is taken in long long, since cx is long long, before becoming double.
    ASSERT_LE(DistanceFromEllipse(static_cast<double>(x - cx), y - cy, 32767, 32767), 2.0) << x << "," << y;
  }
  std::set<int> rows;
  for (const auto& p : band) rows.insert(p.second);
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(kH));
}

// FillEllipse must draw the same outline as Ellipse at the same thickness in colour 15, fill
// exactly what that outline encloses with colour 2, and touch nothing else.
TEST(GraphicsEllipse, FillEllipseFillsExactlyInsideItsOutline) {
  for (auto [rx, ry] : {std::pair{1, 1}, {6, 2}, {40, 25}, {25, 90}, {400, 100}}) {
    for (const int thickness : {kNormalWidth, kThickWidth}) {
      SCOPED_TRACE(std::to_string(rx) + "x" + std::to_string(ry) + " thickness " + std::to_string(thickness));
      const int cx = 320, cy = 240;
      Canvas filled, ring;
      for (Canvas* c : {&filled, &ring}) {
        c->g.SetColor(15);
        c->g.SetLineStyle(kSolidLine, 0, thickness);
      }
      filled.g.SetFillStyle(kSolidFill, 2);
      filled.g.FillEllipse(cx, cy, rx, ry);
      ring.g.Ellipse(cx, cy, 0, 360, rx, ry);
      const PixelSet outline = ring.Lit();
      // The enclosed region is flooded from the centre, bounded by the outline or by the screen,
      // which the 400 by 100 ellipse runs past.
      const PixelSet inside = outline.contains({cx, cy}) ? PixelSet{} : Flood(outline, {cx, cy}, 0, 0, kW - 1, kH - 1);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const int want = outline.contains({x, y}) ? 15 : inside.contains({x, y}) ? 2 : 0;
          ASSERT_EQ(filled.fb.At(x, y), want) << x << "," << y;
        }
      }
    }
  }
}

// --- polygons --------------------------------------------------------------------------

TEST(GraphicsPolygon, FillPolyUsesTheEvenOddRuleAndClosesItsOutline) {
  // Even-odd rule: the centre pentagon lies under two overlapping arms, so it stays unfilled while
  // each arm is filled with colour 4.
  const std::vector<Point> pentagram{{320, 40}, {438, 402}, {130, 178}, {510, 178}, {202, 402}};
  Canvas c;
  c.g.SetColor(15);
  c.g.SetFillStyle(kSolidFill, 4);
  c.g.FillPoly(pentagram);
  EXPECT_EQ(c.fb.At(320, 250), 0);  // the centre pentagon crosses twice: outside
  EXPECT_EQ(c.fb.At(320, 120), 4);  // the top arm
  EXPECT_EQ(c.fb.At(190, 200), 4);  // the left arm
  EXPECT_EQ(c.fb.At(10, 10), 0);
  // The closing edge from the last point back to the first is drawn.
  Canvas open;
  // Three points with no repeated first point: the edge from (10,100) back to (10,10) must still
  // be drawn, in colour 15.
  open.g.FillPoly(std::vector<Point>{{10, 10}, {100, 10}, {10, 100}});
  for (int i = 10; i <= 100; ++i) EXPECT_EQ(open.fb.At(10, i), 15) << i;

  Canvas none;
  // A single point makes no edge, so neither call draws anything.
  none.g.FillPoly(std::vector<Point>{{50, 50}});
  none.g.DrawPoly(std::vector<Point>{{50, 50}});
  EXPECT_TRUE(none.Lit().empty());
}

// FillPoly of a rectangle must equal Bar plus a closed DrawPoly with the same settings, over a
// scribbled screen so any difference shows, for each style and both a solid and a hatch pattern.
TEST(GraphicsPolygon, FilledRectangleMatchesBarPlusRectangleWhateverTheStyle) {
  for (int style = kSolidLine; style <= kDashedLine; ++style) {
    for (const int pattern : {kSolidFill, kXHatchFill}) {
      Canvas poly, boxes;
      for (Canvas* c : {&poly, &boxes}) {
        c->Scribble(2);
        c->g.SetColor(14);
        c->g.SetLineStyle(style, 0, kNormalWidth);
        c->g.SetFillStyle(pattern, 3);
      }
      poly.g.FillPoly(std::vector<Point>{{30, 20}, {200, 20}, {200, 90}, {30, 90}});
      boxes.g.Bar(30, 20, 200, 90);
      boxes.g.DrawPoly(std::vector<Point>{{30, 20}, {200, 20}, {200, 90}, {30, 90}, {30, 20}});
      test::ExpectSamePicture(poly.fb, boxes.fb,
                              "polygon as bar, style " + std::to_string(style) + " pattern " + std::to_string(pattern));
    }
  }
}

// --- image blocks ------------------------------------------------------------------------

TEST(GraphicsImage, SizeAndLayout) {
  // Six bytes plus, for each row, four planes of one bit per pixel rounded up to bytes: 40 by 40
  // gives 4 × 5 × 40 + 6 = 806, one pixel 4 × 1 + 6 = 10; corner order does not matter.
  EXPECT_EQ(Graphics::ImageSize(0, 0, 39, 39), 806u);
  EXPECT_EQ(Graphics::ImageSize(39, 39, 0, 0), 806u);
  EXPECT_EQ(Graphics::ImageSize(5, 5, 5, 5), 10u);
  EXPECT_EQ(Graphics::ImageSize(0, 0, 639, 479), 6u + 4u * 80u * 480u);

  // Nine pixels of colours 0..8 in one row: planes hold bits 0..3 of each colour,
  // leftmost pixel in the top bit.
  Canvas c;
  // Pixel x gets colour x; nine pixels need 2 bytes per plane row.
  for (int x = 0; x < 9; ++x) c.g.PutPixel(x, 0, x);
  // Prefilled with 0xEE so any byte GetImage skipped would show; the two trailing bytes must come
  // back as 0.
  std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 8, 0), 0xEE);
  // Corners given right to left are still stored left to right.
  ASSERT_TRUE(c.g.GetImage(8, 0, 0, 0, block));
  const std::vector<std::uint8_t> expected{8, 0, 0, 0,                    // width - 1, height - 1
                                           0b01010101, 0b00000000,        // plane 0: colours 1,3,5,7
                                           0b00110011, 0b00000000,        // plane 1: 2,3,6,7
                                           0b00001111, 0b00000000,        // plane 2: 4..7
                                           0b00000000, 0b10000000,        // plane 3: 8
                                           0, 0};
  EXPECT_EQ(block, expected);
}

// A block taken with GetImage and put back with PutImage reproduces the pixels, clipped or not,
// for swapped corners, a single pixel and a viewport-sized block running past the screen; put on a
// blank canvas elsewhere and read again, it gives the same bytes when it fits on screen.
TEST(GraphicsImage, RoundTripsAnywhereAlsoPartlyOffScreenAndInViewports) {
  struct Case {
    int x1, y1, x2, y2;  // viewport-relative corners
    int putX, putY;
  };
  for (const bool clipped : {false, true}) {
    for (const Case k : {Case{0, 0, 39, 39, 300, 200}, Case{13, 7, 1, 50, 3, 9}, Case{100, 100, 370, 101, 0, 0},
                         Case{5, 5, 5, 5, 600, 400}, Case{0, 0, 639, 479, 0, 0}}) {
      Canvas c;
      // The seed varies with the case so the backgrounds differ.
      c.Scribble(static_cast<unsigned>(k.x1 + k.y2));
      // The origin (20,10) pushes the viewport-sized case 20 and 10 pixels past the screen's right
      // and bottom edges.
      c.g.SetViewPort(20, 10, 639, 479, clipped);
      std::vector<std::uint8_t> block(Graphics::ImageSize(k.x1, k.y1, k.x2, k.y2));
      ASSERT_TRUE(c.g.GetImage(k.x1, k.y1, k.x2, k.y2, block));
      Canvas d;
      d.g.SetViewPort(20, 10, 639, 479, clipped);
      // PutImage takes the top-left corner, the smaller of each pair.
      d.g.PutImage(std::min(k.x1, k.x2), std::min(k.y1, k.y2), block);
      // Only pixels whose absolute position (x + 20, y + 10) is on screen are compared.
      for (int y = std::min(k.y1, k.y2); y <= std::max(k.y1, k.y2) && y + 10 < kH; ++y) {
        for (int x = std::min(k.x1, k.x2); x <= std::max(k.x1, k.x2) && x + 20 < kW; ++x) {
          ASSERT_EQ(d.g.GetPixel(x, y), c.g.GetPixel(x, y)) << x << "," << y;
        }
      }
      // Moved elsewhere it still shows the same picture.
      Canvas e;
      e.g.PutImage(k.putX, k.putY, block);
      std::vector<std::uint8_t> again(block.size());
      ASSERT_TRUE(e.g.GetImage(k.putX, k.putY, k.putX + std::abs(k.x2 - k.x1), k.putY + std::abs(k.y2 - k.y1), again));
      // Off-screen pixels are read back as 0, so the bytes are compared only when the block fits.
      if (k.putX + std::abs(k.x2 - k.x1) < kW && k.putY + std::abs(k.y2 - k.y1) < kH) {
        EXPECT_EQ(again, block);
      }
    }
  }

  // Off-screen pixels are stored as 0 and the viewport does not limit GetImage.
  Canvas c;
  c.g.SetFillStyle(kSolidFill, 9);
  c.g.Bar(0, 0, 639, 479);
  c.g.SetViewPort(100, 100, 110, 110, true);
  // A 40 by 40 block partly above and left of the screen, all of it outside the 11 by 11 viewport.
  std::vector<std::uint8_t> block(Graphics::ImageSize(-130, -110, -91, -71));
  ASSERT_TRUE(c.g.GetImage(-130, -110, -91, -71, block));  // absolute (-30,-10)..(9,29)
  Canvas d;
  d.g.PutImage(200, 200, block);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Block column 30 and row 10 are absolute 0; what lay before them was off screen and comes
      // back 0, the rest has the bar's colour 9.
      const bool onScreen = x >= 30 && y >= 10;
      ASSERT_EQ(d.fb.At(200 + x, 200 + y), onScreen ? 9 : 0) << x << "," << y;
    }
  }
}

TEST(GraphicsImage, RefusesSmallBuffersAndDrawsOnlyWhatABlockHolds) {
  Canvas c;
  c.Scribble(4);
  // 805 bytes is one short of the 806 a 40 by 40 block needs; the refusal leaves the buffer as it
  // was.
  std::vector<std::uint8_t> small(805, 0xAB);
  EXPECT_FALSE(c.g.GetImage(0, 0, 39, 39, small));
  EXPECT_EQ(small, std::vector<std::uint8_t>(805, 0xAB));
  // 65537 is too wide for the 16-bit width - 1 field; the buffer exceeds that block's 6 + 4 × 8193
  // = 32778 bytes, so only the width causes the refusal.
  std::vector<std::uint8_t> huge(70000);
  EXPECT_FALSE(c.g.GetImage(0, 0, 65536, 0, huge));  // wider than the size words can say

  // A solid 16 x 10 white block cut after 3 rows (each row 4 planes x 2 bytes).
  std::vector<std::uint8_t> block{15, 0, 9, 0};
  // The header says 16 by 10; after it come 3 full rows of 8 bytes and 5 bytes of a fourth, and
  // only the three complete rows must be drawn.
  block.resize(4 + 3 * 8 + 5, 0xFF);
  Canvas d;
  d.g.PutImage(100, 100, block);
  std::set<int> rows;
  for (auto [x, y] : d.Lit()) {
    rows.insert(y);
    EXPECT_TRUE(x >= 100 && x < 116);
  }
  EXPECT_EQ(rows, (std::set<int>{100, 101, 102}));

  Canvas e;
  // Three bytes cannot hold the header; four hold only the header of a 1 by 1 block with no pixel
  // data; neither draws anything.
  e.g.PutImage(0, 0, std::vector<std::uint8_t>{0, 0, 0});
  e.g.PutImage(0, 0, std::vector<std::uint8_t>{0, 0, 0, 0});
  EXPECT_TRUE(e.Lit().empty());
}

// Bands of eight rows; in a band, a change and the next one share an area unless
// kFrameDiffGapColumns unchanged columns or more lie between them.
TEST(FrameDiff, ChangedAreasAreBandsOfEightRowsSplitAtWideGaps) {
  // (5,9) lies in band 8..15, giving a 1 by 8 area at (5,8); within a band an area spans its
  // leftmost to rightmost change, so (100,3) and (120,7) give width 21. Areas come out by band,
  // then by x.
  constexpr int kWidth = Framebuffer::kWidth, kHeight = Framebuffer::kHeight;
  constexpr int kGap = kFrameDiffGapColumns;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // pixels that differ
    std::vector<Rect> areas;
  };
  // Changes at 100 and 100 + kGap have kGap - 1 unchanged columns between them and stay one area
  // kGap + 1 wide; at 101 + kGap there are kGap, so they split.
  const Case cases[] = {
      {"equal frames", {}, {}},
      {"one pixel", {{5, 9}}, {Rect::Sized(5, 8, 1, 8)}},
      {"the corners", {{0, 0}, {639, 479}}, {Rect::Sized(0, 0, 1, 8), Rect::Sized(639, 472, 1, 8)}},
      {"pixels in two bands", {{100, 3}, {200, 10}, {120, 7}}, {Rect::Sized(100, 0, 21, 8), Rect::Sized(200, 8, 1, 8)}},
      {"a gap one column short", {{100, 3}, {100 + kGap, 5}}, {Rect::Sized(100, 0, kGap + 1, 8)}},
      {"a gap just wide enough", {{100, 3}, {101 + kGap, 5}}, {Rect::Sized(100, 0, 1, 8), Rect::Sized(101 + kGap, 0, 1, 8)}},
      {"four corner icons", {{10, 10}, {40, 12}, {600, 12}, {629, 14}, {10, 450}, {629, 469}},
       {Rect::Sized(10, 8, 31, 8), Rect::Sized(600, 8, 30, 8), Rect::Sized(10, 448, 1, 8), Rect::Sized(629, 464, 1, 8)}},
  };
  for (const Case& c : cases) {
    // Every pixel starts at 1 and changed ones become 7, at index y × width + x.
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kWidth) * kHeight, 1), after = before;
    for (auto [x, y] : c.changed) after[static_cast<std::size_t>(y) * kWidth + x] = 7;
    EXPECT_EQ(ChangedAreas(before, after), c.areas) << c.what;
  }
  std::vector<std::uint8_t> black(static_cast<std::size_t>(kWidth) * kHeight, 0), white(black.size(), 15);
  const auto all = ChangedAreas(black, white);
  // Black against white changes every pixel, so each band is one full-width area: 480 / 8 = 60
  // areas.
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kHeight / kFrameDiffBandRows));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], Rect::Sized(0, static_cast<int>(i) * kFrameDiffBandRows, kWidth, kFrameDiffBandRows));
  }
}

}  // namespace
}  // namespace lw
