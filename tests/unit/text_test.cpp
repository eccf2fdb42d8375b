/*
 * Exercises the Graphics text routines against a real Framebuffer. It covers measured boxes
 * against drawn pixels, per-character composition, size and font fallbacks, justification,
 * viewport clipping, code-page glyphs and the stroked glyph tables. Fixture tests draw on a
 * cleared screen and reduce the result to an Ink box, the bounding rectangle and count of non-zero
 * pixels, or compare whole framebuffers. Settings made through graphics, such as the viewport and
 * justification, persist across Draw calls within a test, because Draw changes only the pixels and
 * the text style.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/Fonts.h"
#include "graphics/Graphics.h"

namespace lw {
namespace {

constexpr int kFonts[] = {kDefaultFont, kTriplexFont, kSansSerifFont, kGothicFont};
constexpr int kSizes[] = {1, 2, 4, 10};
constexpr int kStrokedFonts[] = {kTriplexFont, kSansSerifFont, kGothicFont};

// The bounding box of every non-zero pixel on the screen.
struct Ink {
  // Starts inverted, so an empty screen leaves x1 above x2 and a count of zero; the tests check
  // count before trusting the box.
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  int count = 0;
};

Ink InkOf(const Framebuffer& screen) {
  Ink ink;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (screen.At(x, y) == 0) continue;
      ink = {std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x), std::max(ink.y2, y), ink.count + 1};
    }
  }
  return ink;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { graphics.InitGraph(); }

  // Zeros the pixels directly rather than through Graphics, so the viewport, justification and
  // style stay as they were.
  void Clear() { std::fill_n(screen->Data(), Framebuffer::kWidth * Framebuffer::kHeight, 0); }

  // Draws text on a cleared screen and returns the ink it left.
  Ink Draw(int font, int size, int x, int y, const std::string& text) {
    Clear();
    graphics.SetTextStyle(font, 0, size);
    graphics.OutTextXY(x, y, text);
    return InkOf(*screen);
  }

  // The framebuffer is declared before graphics so it exists when graphics is built from *screen;
  // reversing the two would dereference screen before it is made.
  std::unique_ptr<Framebuffer> screen = std::make_unique<Framebuffer>();
  Graphics graphics{*screen};
};

std::string Describe(int font, int size, const std::string& text) {
  return "font " + std::to_string(font) + " size " + std::to_string(size) + " \"" + text + "\"";
}

TEST_F(TextTest, DrawnPixelsStayInsideTheMeasuredBox) {
  const std::string texts[] = {"ApQcy", "g", "|", "(", "Hello, World!", "_~@W$"};
  for (int font : kFonts) {
    for (int size : kSizes) {
      for (const std::string& text : texts) {
        graphics.SetTextStyle(font, 0, size);
        // Measured before drawing, since Draw reapplies the same style. Every pixel must then lie
        // in [7, 7 + width) by [11, 11 + height), so the box must also hold descenders such as g
        // and y.
        const int width = graphics.TextWidth(text), height = graphics.TextHeight(text);
        const Ink ink = Draw(font, size, 7, 11, text);
        SCOPED_TRACE(Describe(font, size, text));
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.x1, 7);
        EXPECT_LT(ink.x2, 7 + width);
        EXPECT_GE(ink.y1, 11);
        EXPECT_LT(ink.y2, 11 + height);
      }
    }
  }
}

TEST_F(TextTest, StrokedBarFillsTheLineHeightExactly) {
  // '|' reaches the highest and lowest points of every stroked font, so it spans
  // the whole measured height: the box is no taller than the glyphs need.
  for (int font : kStrokedFonts) {
    for (int size : kSizes) {
      graphics.SetTextStyle(font, 0, size);
      const Ink ink = Draw(font, size, 0, 0, "|");
      EXPECT_EQ(ink.y1, 0) << Describe(font, size, "|");
      EXPECT_EQ(ink.y2, graphics.TextHeight("|") - 1) << Describe(font, size, "|");
    }
  }
}

TEST_F(TextTest, StrokedTextIsTheSumOfItsCharactersDrawnSideBySide) {
  // Drawing "ApQ" must give exactly the pixels of "A", "p" and "Q" each drawn at
  // the pen position TextWidth reports for what precedes it.
  const std::string text = "ApQ|y";
  for (int font : kStrokedFonts) {
    for (int size : kSizes) {
      graphics.SetTextStyle(font, 0, size);
      Draw(font, size, 3, 5, text);
      const Framebuffer whole = *screen;
      Clear();
      int pen = 3, sum = 0;
      for (char c : text) {
        graphics.OutTextXY(pen, 5, std::string(1, c));
        // Each character starts where the previous one's TextWidth ends. Equality with the whole
        // string therefore needs widths with no pairing adjustment and glyphs that do not depend
        // on their neighbours; sum also checks that TextWidth adds up.
        pen += graphics.TextWidth(std::string(1, c));
        sum += graphics.TextWidth(std::string(1, c));
      }
      SCOPED_TRACE(Describe(font, size, text));
      EXPECT_EQ(graphics.TextWidth(text), sum);
      EXPECT_TRUE(std::equal(whole.Data(), whole.Data() + Framebuffer::kWidth * Framebuffer::kHeight, screen->Data()));
    }
  }
}

TEST_F(TextTest, HeightsGrowWithEverySizeAndStayNearEightPixelsPerStep) {
  for (int font : kFonts) {
    int previous = 0;
    // Every size in the allowed range: heights must rise strictly and stay within size pixels of 8
    // * size, so size 4 may measure 28 to 36.
    for (int size = kMinCharSize; size <= kMaxCharSize; ++size) {
      graphics.SetTextStyle(font, 0, size);
      const int height = graphics.TextHeight("ApQcy");
      EXPECT_GT(height, previous) << Describe(font, size, "ApQcy");
      EXPECT_NEAR(height, 8 * size, size) << Describe(font, size, "ApQcy");
      previous = height;
    }
  }
}

TEST_F(TextTest, BitmapFontMetricsAndFullBlockFillTheCellExactly) {
  for (int size : kSizes) {
    graphics.SetTextStyle(kDefaultFont, 0, size);
    // The bitmap font uses 8 x 8 cells scaled by size, so three letters are 24 * size wide. Two
    // full blocks cover their cells completely: at size 2 they fill 32 x 16 = 512 pixels, from
    // (10, 20) to (41, 35).
    EXPECT_EQ(graphics.TextWidth("abc"), 24 * size);
    EXPECT_EQ(graphics.TextHeight("abc"), 8 * size);
    const Ink ink = Draw(kDefaultFont, size, 10, 20, "\xDB\xDB");
    EXPECT_EQ(ink.x1, 10);
    EXPECT_EQ(ink.y1, 20);
    EXPECT_EQ(ink.x2, 10 + 16 * size - 1);
    EXPECT_EQ(ink.y2, 20 + 8 * size - 1);
    EXPECT_EQ(ink.count, 16 * size * 8 * size) << "size " << size;
  }
}

TEST_F(TextTest, JustificationPlacesTheBox) {
  struct Case {
    int horiz, vert;
    int left, top;  // where a 16 x 8 block drawn at (320, 100) must start
  };
  // A 16 x 8 block at (320, 100) shifts left by half its width, 8, when centred, and by all of it,
  // 16, when right-aligned. Bottom alignment lifts it by its height to 92, and vertical value 1
  // lifts it by half, 4, to 96.
  const Case cases[] = {
      {kLeftText, kTopText, 320, 100},   {kCenterText, kTopText, 312, 100}, {kRightText, kTopText, 304, 100},
      {kLeftText, kBottomText, 320, 92}, {kCenterText, 1, 312, 96},
  };
  for (const Case& c : cases) {
    graphics.SetTextJustify(c.horiz, c.vert);
    const Ink ink = Draw(kDefaultFont, 1, 320, 100, "\xDB\xDB");
    EXPECT_EQ(ink.x1, c.left) << c.horiz << ',' << c.vert;
    EXPECT_EQ(ink.y1, c.top) << c.horiz << ',' << c.vert;
    EXPECT_EQ(ink.count, 16 * 8);
  }
  // Stroked text centred on x lies in the box centred there.
  graphics.SetTextJustify(kCenterText, kTopText);
  for (int font : kStrokedFonts) {
    graphics.SetTextStyle(font, 0, 4);
    const int width = graphics.TextWidth("Wide Menu");
    const Ink ink = Draw(font, 4, 320, 100, "Wide Menu");
    EXPECT_GE(ink.x1, 320 - width / 2);
    EXPECT_LT(ink.x2, 320 - width / 2 + width);
    // The ink must lie in the box centred on 320, and its middle, by integer halving, must fall
    // within 2 pixels of 320.
    EXPECT_LE(std::abs((ink.x1 + ink.x2) / 2 - 320), 2) << "font " << font;
  }
}

TEST_F(TextTest, ClipsAtTheViewportAndTheScreenEdge) {
  // The viewport origin moves the text; clipping cuts it pixel by pixel.
  graphics.SetViewPort(100, 100, 139, 139, true);
  // Coordinates are relative to the viewport origin, so (20, 24) lands at (120, 124). The size-4
  // block would run to (183, 155), but the clip stops it at 139, leaving 20 x 16 = 320 pixels.
  Ink ink = Draw(kDefaultFont, 4, 20, 24, "\xDB\xDB");
  EXPECT_EQ(ink.x1, 120);
  EXPECT_EQ(ink.y1, 124);
  EXPECT_EQ(ink.x2, 139);
  EXPECT_EQ(ink.y2, 139);
  EXPECT_EQ(ink.count, 20 * 16);

  for (int font : kStrokedFonts) {
    // Stroked text starting above and left of the same clipped viewport must still leave pixels,
    // and none of them outside it.
    ink = Draw(font, 10, -30, -20, "Wg|");
    EXPECT_GT(ink.count, 0) << "font " << font;
    EXPECT_GE(ink.x1, 100);
    EXPECT_GE(ink.y1, 100);
    EXPECT_LE(ink.x2, 139);
    EXPECT_LE(ink.y2, 139);
  }

  graphics.SetViewPort(100, 100, 139, 139, false);
  ink = Draw(kDefaultFont, 4, 20, 24, "\xDB\xDB");
  // With clipping off, the same draw keeps the full 64 x 32 block even past the viewport's corner.
  EXPECT_EQ(ink.count, 64 * 32);

  graphics.SetViewPort(0, 0, 639, 479, true);
  // At (630, 470) the 32 x 16 size-2 block meets the screen edge at 639 and 479, leaving 10 x 10
  // pixels.
  ink = Draw(kDefaultFont, 2, 630, 470, "\xDB\xDB");
  EXPECT_EQ(ink.count, 10 * 10);
  // Positions at and beyond the 16-bit and int limits, with 255 wide letters at size 10, must
  // leave no pixel on the screen.
  for (int far : {INT_MIN, -32768, 32767, INT_MAX}) {
    for (int font : kFonts) EXPECT_EQ(Draw(font, 10, far, far, std::string(255, 'W')).count, 0) << far;
  }
}

TEST_F(TextTest, StrokedTextCutByTheClipKeepsExactlyTheUncutPixelsInside) {
  // Strips through the first glyph, across every line height, and a small window.
  const ViewPortSettings cuts[] = {{0, 0, 52, 479}, {55, 0, 639, 479}, {0, 43, 639, 44}, {52, 41, 70, 44}};
  const std::string text = "Wg|@";
  for (int font : kStrokedFonts) {
    for (int size : kSizes) {
      graphics.SetViewPort(0, 0, 639, 479, true);
      // The uncut reference is drawn with a full-screen clip, since the viewport from the previous
      // cut persists.
      Draw(font, size, 50, 40, text);
      const Framebuffer whole = *screen;
      for (ViewPortSettings const& cut : cuts) {
        graphics.SetViewPort(cut.x1, cut.y1, cut.x2, cut.y2, true);
        // Offsetting the position by the cut's corner puts the text at the same absolute spot,
        // (50, 40), whatever the origin.
        Draw(font, size, 50 - cut.x1, 40 - cut.y1, text);
        int wrong = 0;
        for (int y = 0; y < Framebuffer::kHeight; ++y) {
          for (int x = 0; x < Framebuffer::kWidth; ++x) {
            const bool inside = x >= cut.x1 && x <= cut.x2 && y >= cut.y1 && y <= cut.y2;
            // A pixel counts as wrong if it differs from the uncut drawing inside the cut, or if
            // it is set at all outside the cut.
            wrong += screen->At(x, y) != (inside ? whole.At(x, y) : 0);
          }
        }
        EXPECT_EQ(wrong, 0) << Describe(font, size, text) << " cut at " << cut.x1 << "," << cut.y1;
      }
    }
  }
}

TEST_F(TextTest, CodePageBytesAboveAsciiHaveTheirOwnGlyphsInFontZero) {
  const Ink eAcute = Draw(kDefaultFont, 1, 0, 0, "\x82");
  const Framebuffer withAccent = *screen;
  const Ink e = Draw(kDefaultFont, 1, 0, 0, "e");
  EXPECT_LT(eAcute.y1, e.y1);  // the accent sits above the letter
  // Only the first 8 rows, the size-1 cell, are compared to show that the two glyphs differ.
  EXPECT_FALSE(std::equal(withAccent.Data(), withAccent.Data() + Framebuffer::kWidth * 8, screen->Data()));
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 0xFF) continue;  // blank on the PC too
    EXPECT_GT(Draw(kDefaultFont, 1, 0, 0, std::string(1, static_cast<char>(code))).count, 0) << "code " << code;
  }
}

// An accented letter is its base letter, untouched, plus accent pixels above the
// letter's top row (below its bottom row for the cedilla), in the same width.
TEST_F(TextTest, StrokedFontsDrawAccentedLettersAsTheBaseLetterWithTheAccentStroked) {
  struct Case {
    char code, base;
    bool below;
  };
  const Case cases[] = {{'\x82', 'e', false}, {'\x8A', 'e', false}, {'\x88', 'e', false}, {'\x89', 'e', false},
                        {'\x86', 'a', false}, {'\xA4', 'n', false}, {'\x98', 'y', false}, {'\x90', 'E', false},
                        {'\x8F', 'A', false}, {'\x99', 'O', false}, {'\xA5', 'N', false}, {'\x87', 'c', true},
                        {'\x80', 'C', true}};
  for (int font : kStrokedFonts) {
    for (int size = kMinCharSize; size <= kMaxCharSize; ++size) {
      for (const Case& c : cases) {
        const std::string what = Describe(font, size, std::string(1, c.code));
        const Ink base = Draw(font, size, 0, 0, std::string(1, c.base));
        const Framebuffer letter = *screen;
        const int width = graphics.TextWidth(std::string(1, c.base));
        Draw(font, size, 0, 0, std::string(1, c.code));
        EXPECT_EQ(graphics.TextWidth(std::string(1, c.code)), width) << what;
        int accent = 0;
        // Only the rows within the line height are scanned, with both glyphs drawn at (0, 0);
        // letter keeps the base drawing, while screen now holds the accented one.
        for (int y = 0; y < graphics.TextHeight("A"); ++y) {
          for (int x = 0; x < Framebuffer::kWidth; ++x) {
            if (letter.At(x, y) != 0) {
              ASSERT_NE(screen->At(x, y), 0) << what << ": the letter lost " << x << "," << y;
            } else if (screen->At(x, y) != 0) {
              ++accent;
              ASSERT_LT(x, width) << what;
              ASSERT_TRUE(c.below ? y >= base.y2 : y <= base.y1) << what << ": stray pixel " << x << "," << y;
            }
          }
        }
        EXPECT_GT(accent, 0) << what << ": no accent";
      }
    }
  }
}

TEST_F(TextTest, StrokedFontsShowOtherCodesAsALookAlikeOrAQuestionMark) {
  struct Case {
    char code, standIn;
  };
  const Case cases[] = {{'\x92', 'A'}, {'\xE1', 's'}, {'\xDB', '?'}, {'\x01', '?'}};
  for (int font : kStrokedFonts) {
    for (const Case& c : cases) {
      // Compared over the first 40 rows, more than the at most 27 rows (8 * 3 + 3) that the height
      // test allows for size-3 text.
      Draw(font, 3, 0, 0, std::string(1, c.code));
      const Framebuffer drawn = *screen;
      Draw(font, 3, 0, 0, std::string(1, c.standIn));
      EXPECT_TRUE(std::equal(drawn.Data(), drawn.Data() + Framebuffer::kWidth * 40, screen->Data()))
          << "font " << font << " code " << static_cast<int>(static_cast<unsigned char>(c.code));
    }
  }
}

TEST_F(TextTest, OutOfRangeSizesClampAndUnknownFontsFallBackToFontZero) {
  struct Case {
    int font, size;
    int sameFont, sameSize;
  };
  // Sizes 0 and -5 must measure like 1, and 11 and 99 like 10, while fonts 2 and -1 measure like
  // the default font. These are judged only by the width and height of Hello.
  const Case cases[] = {{kSansSerifFont, 0, kSansSerifFont, 1}, {kTriplexFont, -5, kTriplexFont, 1},
                        {kGothicFont, 11, kGothicFont, 10},     {kDefaultFont, 99, kDefaultFont, 10},
                        {2, 3, kDefaultFont, 3},                 {-1, 1, kDefaultFont, 1}};
  for (const Case& c : cases) {
    graphics.SetTextStyle(c.sameFont, 0, c.sameSize);
    const int width = graphics.TextWidth("Hello"), height = graphics.TextHeight("Hello");
    graphics.SetTextStyle(c.font, 0, c.size);
    EXPECT_EQ(graphics.TextWidth("Hello"), width) << c.font << ' ' << c.size;
    EXPECT_EQ(graphics.TextHeight("Hello"), height) << c.font << ' ' << c.size;
  }
}

TEST_F(TextTest, TextWritesInCopyModeLeavesThePenAndMarksTheScreenOnce) {
  // XOR mode and a moved pen are set first to show that text ignores both. Two identical draws
  // would cancel under XOR, yet ink remains, in colour 12 only, and the pen stays at (33, 44).
  // Version rising by exactly 2 means each OutTextXY marks the screen once, however many pixels it
  // sets.
  graphics.SetWriteMode(kXorPut);
  graphics.MoveTo(33, 44);
  graphics.SetColor(12);
  graphics.SetTextStyle(kSansSerifFont, 0, 2);
  const auto version = screen->Version();
  graphics.OutTextXY(10, 10, "Aa");
  graphics.OutTextXY(10, 10, "Aa");  // drawn twice, still there
  EXPECT_EQ(screen->Version(), version + 2);
  EXPECT_EQ(graphics.GetX(), 33);
  EXPECT_EQ(graphics.GetY(), 44);
  const Ink ink = InkOf(*screen);
  EXPECT_GT(ink.count, 0);
  for (int y = ink.y1; y <= ink.y2; ++y) {
    for (int x = ink.x1; x <= ink.x2; ++x) EXPECT_TRUE(screen->At(x, y) == 0 || screen->At(x, y) == 12);
  }
}

// Every code from '!' to '~' and from 0x80 to 0xA5 must have at least one stroke, with Left below
// Right and every point's x inside Left..Right. The codes in between are skipped, and the space
// has no strokes.
TEST(Fonts, EveryPrintableCharacterHasStrokesWithinItsBounds) {
  for (int font : kStrokedFonts) {
    EXPECT_EQ(StrokedGlyph(font, ' ').StrokeCount(), 0);
    for (int code = '!'; code <= 0xA5; ++code) {  // the accented letters end at 0xA5
      if (code > '~' && code < 0x80) continue;
      const StrokeGlyph glyph = StrokedGlyph(font, static_cast<std::uint8_t>(code));
      ASSERT_GT(glyph.StrokeCount(), 0) << "font " << font << " code " << code;
      EXPECT_LT(glyph.Left(), glyph.Right());
      for (int s = 0; s < glyph.StrokeCount(); ++s) {
        for (GlyphPoint p : glyph.Stroke(s)) {
          EXPECT_GE(p.x, glyph.Left()) << "font " << font << " code " << code;
          EXPECT_LE(p.x, glyph.Right()) << "font " << font << " code " << code;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lw
