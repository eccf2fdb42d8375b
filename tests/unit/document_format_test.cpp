// The drawing file's numbers and records, and the world mapping, against worked
// examples.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DrawRecord.h"
#include "document/NumberText.h"
#include "document/Real6.h"
#include "document/WorldWindow.h"

namespace lw {
namespace {

// Wraps a six-byte array as a Real6, so the case tables can spell each encoding out byte by byte.
Real6 Bytes(std::array<std::uint8_t, 6> bytes) { return Real6{bytes}; }

// Each pair is checked in both directions: encoding the double must give exactly these bytes, and
// decoding the bytes must give back exactly the double, with no rounding either way.
TEST(Real6Test, WorkedExamplesBothWays) {
  const struct {
    double value;
    Real6 bytes;
  } cases[] = {
      {1.0, Bytes({0x81, 0, 0, 0, 0, 0})},     {-1.0, Bytes({0x81, 0, 0, 0, 0, 0x80})},
      {0.5, Bytes({0x80, 0, 0, 0, 0, 0})},     {639.0, Bytes({0x8A, 0, 0, 0, 0xC0, 0x1F})},
      {464.0, Bytes({0x89, 0, 0, 0, 0, 0x68})}, {0.0, Bytes({0, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeReal6(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodeReal6(c.bytes), c.value) << c.value;
  }
}

// An exponent byte of zero decodes to zero whatever the other five bytes hold, and negative zero
// encodes with no sign bit set.
TEST(Real6Test, ZeroExponentIsZeroWhateverFollows) {
  EXPECT_EQ(DecodeReal6(Bytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF})), 0.0);
  EXPECT_EQ(EncodeReal6(-0.0), Bytes({0, 0, 0, 0, 0, 0}));
}

TEST(Real6Test, KeepsThirtyNineFractionBitsAndRoundsTheRest) {
  for (double v : {320.037, -0.1, 123456.789, 1e-30, 3.0e37}) {
    // The round trip may lose only what falls below the fraction's 39 bits: the error must stay
    // within |v| × 2^-39, about 1.8e-12 for v = 1. The dereference relies on each listed value
    // being encodable.
    const double back = DecodeReal6(*EncodeReal6(v));
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0, -39)) << v;
  }
  // A mantissa that rounds up to 2 carries into the exponent.
  EXPECT_EQ(EncodeReal6(std::nextafter(2.0, 0.0)), Bytes({0x82, 0, 0, 0, 0, 0}));
}

// The decoder builds the double's bits itself: every exponent byte and the fraction's
// edges, both signs, must come out as the value the format defines.
TEST(Real6Test, DecodesEveryExponentAsTheFormatDefines) {
  // The fractions tried are zero, the lowest bit alone, a mixed pattern, and all 39 bits set.
  const std::uint64_t fractions[] = {0, 1, 0x5555555555, (std::uint64_t{1} << 39) - 1};
  // Exponent byte 0 is left out because it decodes to zero, as the test above shows.
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (std::uint64_t fraction : fractions) {
      for (bool negative : {false, true}) {
        // Byte 0 holds the exponent, and bytes 1 to 5 start zeroed.
        std::array<std::uint8_t, 6> bytes{static_cast<std::uint8_t>(exponent)};
        // The fraction goes in low byte first, so its 39 bits end in the low seven bits of byte 5,
        // which leaves that byte's top bit free for the sign set on the next line.
        for (std::size_t i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
        if (negative) bytes[5] |= 0x80;
        // The expected value follows the format directly: (1 + fraction / 2^39) × 2^(exponent −
        // 129). For example, exponent 130 with fraction 0 gives 2.0, and with all fraction bits
        // set gives just under 4.0.
        const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), exponent - 129);
        EXPECT_EQ(DecodeReal6(Bytes(bytes)), negative ? -magnitude : magnitude) << exponent << " " << fraction;
      }
    }
  }
}

TEST(Real6Test, RefusesWhatItCannotHoldAndFlushesTheTiny) {
  // Values too large for the top exponent, the infinities and NaN all give an empty result. 2^127
  // is refused, while 1.99 × 2^126 still fits, because exponent 255 reaches only 2^(255 − 129) =
  // 2^126.
  for (double v : {1.0e39, -1.0e39, std::ldexp(1.0, 127), double(INFINITY), double(NAN)}) EXPECT_FALSE(EncodeReal6(v)) << v;
  EXPECT_TRUE(EncodeReal6(std::ldexp(1.99, 126)));
  // 2^-140 lies below the smallest nonzero value, 2^(1 − 129), so it is flushed to zero rather
  // than refused.
  EXPECT_EQ(EncodeReal6(std::ldexp(1.0, -140)), Bytes({0, 0, 0, 0, 0, 0}));
}

TEST(DrawRecordTest, PointIntegerAndPieceLayouts) {
  // A point record is the two code characters, the x and y reals of six bytes each, and a final
  // zero byte: fifteen bytes in all.
  const DrawRecord point = *PointRecord(codes::kWindow2, 639, 464);
  EXPECT_EQ(std::vector<std::uint8_t>(point.bytes.begin(), point.bytes.end()),
            (std::vector<std::uint8_t>{'W', '2', 0x8A, 0, 0, 0, 0xC0, 0x1F, 0x89, 0, 0, 0, 0, 0x68, 0}));
  EXPECT_EQ(point.X(), 639);
  EXPECT_EQ(point.Y(), 464);

  // Integer values are stored low byte first, as the bytes 2, 1 for 0x0102 show.
  const DrawRecord words = IntegerRecord(codes::kText, 3, 0, 0x0102, 300);
  EXPECT_EQ(std::vector<std::uint8_t>(words.bytes.begin(), words.bytes.end()),
            (std::vector<std::uint8_t>{'T', 'X', 3, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0x2C, 1, 0}));
  EXPECT_TRUE(IsHeadCode(words));
  EXPECT_FALSE(IsHeadCode(point));
  // A coordinate of 1e300 cannot be held in six bytes, so no record is made.
  EXPECT_FALSE(PointRecord(codes::kLine, 1e300, 0));

  DrawRecord damaged;
  damaged.bytes[2] = 200;  // a length beyond the twelve characters a piece has
  // With the length byte claiming 200, Chunk still gives only the twelve characters a piece can
  // hold.
  EXPECT_EQ(damaged.Chunk().size(), 12u);
}

// A text item is a "TX" head carrying the text's length, then a blank-coded position record, then
// one blank-coded piece for each twelve characters.
TEST(DrawRecordTest, TextItemsSplitIntoTwelveCharacterPieces) {
  const struct {
    std::size_t length;
    std::vector<std::size_t> pieces;
  } cases[] = {{1, {1}}, {5, {5}}, {12, {12}}, {13, {12, 1}}, {24, {12, 12}}, {25, {12, 12, 1}}, {255, {}}};
  for (const auto& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const auto records = TextItem(1, 0, 3, 10.5, -2, text);
    ASSERT_TRUE(records) << c.length;
    // The piece count is the length divided by twelve, rounded up: 13 gives (13 + 11) / 12 = 2,
    // and 255 gives 22.
    const std::size_t pieces = (c.length + 11) / 12;
    ASSERT_EQ(records->size(), 2 + pieces) << c.length;
    // The head's fourth value is the length of the whole text, not the number of pieces.
    EXPECT_EQ((*records)[0], IntegerRecord(codes::kText, 1, 0, 3, static_cast<std::uint16_t>(c.length)));
    EXPECT_TRUE((*records)[1].HasCode(codes::kBlank));
    EXPECT_EQ((*records)[1].X(), 10.5);
    std::string joined;
    for (std::size_t k = 0; k < pieces; ++k) {
      const DrawRecord& piece = (*records)[2 + k];
      EXPECT_TRUE(piece.HasCode(codes::kBlank));
      // The 255 case lists no piece sizes, so for it only the joined text is checked.
      if (!c.pieces.empty()) {
        EXPECT_EQ(piece.Chunk().size(), c.pieces[k]) << c.length;
      }
      joined += piece.Chunk().str();
    }
    EXPECT_EQ(joined, text);
  }
  // The unused places of the last piece hold blanks.
  const DrawRecord last = TextItem(0, 0, 1, 0, 0, "abcde")->back();
  // The twelve characters of a piece start at index 3 of the fifteen bytes, so "abcde" is followed
  // by seven blanks.
  EXPECT_EQ(std::string(last.bytes.begin() + 3, last.bytes.end()), "abcde       ");
  // Both an empty text and one of 256 characters are refused, so an item's length runs from 1 to
  // 255.
  EXPECT_FALSE(TextItem(0, 0, 1, 0, 0, ""));
  EXPECT_FALSE(TextItem(0, 0, 1, 0, 0, std::string(256, 'x')));
}

TEST(NumberTextTest, ReadsADecimalRealAfterLeadingBlanks) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"639", 639},  {"  -12.5", -12.5}, {"1e3", 1000}, {".5", 0.5}, {"", 0},      {"abc", 0},
               {"12abc", 0}, {"1,5", 0},        {"inf", 0},    {"nan", 0},  {"12 ", 0},   {"   ", 0},
               // One sign, either way round; a sign alone or doubled is not a number.
               {"+10", 10},  {" +2.5e1", 25},    {"+.5", 0.5},  {"-0.5E-1", -0.05}, {"+", 0}, {"++1", 0},
               {"+-1", 0},   {"-+1", 0},         {"+ 1", 0},    {"1e+", 0}};
  // Anything that is not wholly one decimal number after leading blanks reads as 0, including
  // trailing blanks, a comma, inf, nan, and a sign that stands alone or is doubled, so such a
  // failure looks the same as the text "0".
  for (const auto& c : cases) EXPECT_EQ(ReadDecimalReal(c.text), c.value) << '"' << c.text << '"';
}

class WorldWindowTest : public ::testing::Test {
 protected:
  // The screen is 639 by 479, and each viewport below is fitted inside it.
  WorldWindow window{639, 479};
};

// The viewport takes the map window's proportions. A 1000 by 200 window gets a viewport 635 wide
// and 127 high (5 to 1), centred at rows 160 to 287. A square window gets a square viewport, 102
// to 534 by 15 to 447.
TEST_F(WorldWindowTest, ViewportFitsTheWindowsProportions) {
  const struct {
    std::int16_t x1, y1, x2, y2;
    Rect viewport;
  } cases[] = {
      {0, 0, 639, 464, {21, 15, 616, 447}},
      {0, 0, 1000, 200, {2, 160, 637, 287}},
      {-50, -50, 50, 50, {102, 15, 534, 447}},
      {639, 0, 0, 464, {21, 15, 616, 447}},  // mirrored: the same viewport
      {0, 0, 319, 232, {21, 15, 615, 447}},
      // Aspect exactly H / W takes the full width.
      {0, 0, 635, 432, {2, 7, 637, 439}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(window.SetMapWindow(c.x1, c.y1, c.x2, c.y2));
    EXPECT_EQ(window.Viewport(), c.viewport) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST_F(WorldWindowTest, MapsWorldAndScreenBothWays) {
  ASSERT_TRUE(window.SetMapWindow(0, 0, 639, 464));
  const struct {
    double x, y;
    std::int16_t sx, sy;
  } cases[] = {{0, 0, 21, 15}, {639, 464, 616, 447}, {320, 232, 319, 231}, {100.5, 50.25, 115, 62}};
  for (const auto& c : cases) {
    const Point s = window.WorldToScreen(c.x, c.y);
    EXPECT_EQ(s.x, c.sx) << c.x;
    EXPECT_EQ(s.y, c.sy) << c.y;
  }
  WorldPoint w = window.ScreenToWorld({21, 15});
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.y, 0);
  // Mapping back is not exact: pixel 319 is 298 from the left edge, and 298 × 639 / 595 ≈ 320.037,
  // not the 320 that produced it.
  w = window.ScreenToWorld({319, 231});
  EXPECT_NEAR(w.x, 320.037, 0.001);
  EXPECT_NEAR(w.y, 232.0, 1e-9);

  // A mirrored window maps left to right the other way.
  ASSERT_TRUE(window.SetMapWindow(639, 0, 0, 464));
  // In the mirrored window, world x 0 lands on the viewport's right edge, 616.
  EXPECT_EQ(window.WorldToScreen(0, 0).x, 616);
}

TEST_F(WorldWindowTest, FarPointsAreHeldAtTheEdgeOfTheRangeNeverWrapped) {
  ASSERT_TRUE(window.SetMapWindow(0, 0, 10, 10));
  // Results outside 16 bits are clamped to 32767 and −32768 rather than wrapped around.
  const Point s = window.WorldToScreen(1e6, -1e30);
  EXPECT_EQ(s.x, 32767);
  EXPECT_EQ(s.y, -32768);
  const Point l = window.WorldToScreenLong(1000, -1e30);
  // The long form is not clamped. The square window 0..10 gets the viewport from x 102, with 432 /
  // 10 = 43.2 pixels per unit, so x 1000 gives 102 + 43200 exactly.
  EXPECT_EQ(l.x, 102 + 43200);  // beyond 16 bits, exact
  EXPECT_LT(l.y, -1000000);
}

TEST_F(WorldWindowTest, RefusesWindowsItCannotMapAndKeepsTheOldOne) {
  ASSERT_TRUE(window.SetMapWindow(0, 0, 639, 464));
  const struct {
    double x1, y1, x2, y2;
  } refused[] = {
      {10, 0, 10.4, 100},   // equal x after rounding
      {0, 5, 100, 5},       // equal y
      {0, 0, 40000, 10},    // beyond 16 bits
      {-20000, 0, 20000, 10},  // width beyond 16 bits
      {0, -32768, 10, 0},   // height of 32768 has no 16-bit magnitude
      {0, 0, 30000, 1},     // a viewport without height
      {0, 0, NAN, 1},
      {0, 0, 1e300, 1},
  };
  for (const auto& r : refused) {
    // RoundedWindow rounds each corner to an integer, then refuses the window if the two corners
    // coincide on an axis, if any coordinate, width or height needs more than 16 bits, if the
    // viewport would have no height, or if a value is not finite.
    EXPECT_FALSE(window.RoundedWindow(r.x1, r.y1, r.x2, r.y2)) << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2;
  }
  EXPECT_FALSE(window.SetMapWindow(3, 3, 3, 9));
  // A refused SetMapWindow leaves the previous window in place.
  EXPECT_EQ(window.MapWindow(), (Rect{0, 0, 639, 464}));
  // Halves round away from zero: −0.5 becomes −1, 2.5 becomes 3, 638.5 becomes 639 and 463.5
  // becomes 464.
  EXPECT_EQ(window.RoundedWindow(-0.5, 2.5, 638.5, 463.5), (Rect{-1, 3, 639, 464}));
}

}  // namespace
}  // namespace lw
