#pragma once
// Read access to the glyphs of the four fonts and the metrics of every size, shared
// by text drawing and anything else that turns text into shapes (an SVG export).
//
// Font 0 is an 8 x 8 bitmap font; fonts 1, 3 and 4 are stroked fonts whose glyphs
// are polylines in font units (y grows downwards, x = 0 is the glyph's centre line).
// Character codes are code-page-437 bytes; every font has a glyph for all 256 codes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lw {

inline constexpr int kBitmapGlyphSize = 8;
inline constexpr int kMinCharSize = 1;
inline constexpr int kMaxCharSize = 10;

// Row r (0 = top) of a font-0 glyph; bit 7 is the leftmost pixel.
std::span<const std::uint8_t, kBitmapGlyphSize> BitmapGlyphRows(std::uint8_t code);

// Calls run(row, first, end) for every run of set pixels of a font-0 glyph, columns
// first to end - 1, so a glyph is drawn as a few blocks instead of single pixels.
template <typename Run>
void ForEachBitmapRun(std::uint8_t code, Run&& run) {
  const auto rows = BitmapGlyphRows(code);
  for (int r = 0; r < kBitmapGlyphSize; ++r) {
    const unsigned bits = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < kBitmapGlyphSize;) {
      if ((bits & (0x80u >> c)) == 0) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kBitmapGlyphSize && (bits & (0x80u >> end)) != 0) ++end;
      run(r, c, end);
      c = end;
    }
  }
}

struct GlyphPoint {
  std::int8_t x, y;
};

// One glyph of a stroked font: its left and right bounds (the advance spans
// right - left) and its strokes, each an open polyline drawn with the pen down.
class StrokeGlyph {
 public:
  StrokeGlyph(int left, int right, std::span<const GlyphPoint> points, std::span<const std::uint16_t> strokeEnds)
      : left_(left), right_(right), points_(points), strokeEnds_(strokeEnds) {}

  int Left() const { return left_; }
  int Right() const { return right_; }
  int StrokeCount() const { return static_cast<int>(strokeEnds_.size()); }
  std::span<const GlyphPoint> Stroke(int i) const {
    std::size_t begin = i == 0 ? 0 : strokeEnds_[static_cast<std::size_t>(i) - 1];
    return points_.subspan(begin, strokeEnds_[static_cast<std::size_t>(i)] - begin);
  }

 private:
  int left_, right_;
  std::span<const GlyphPoint> points_;           // every point of the glyph
  std::span<const std::uint16_t> strokeEnds_;  // one past the last point of each stroke
};

bool IsStrokedFont(int font);
// The glyph of a stroked font (1, 3 or 4); any other font number gives font 3's.
StrokeGlyph StrokedGlyph(int font, std::uint8_t code);

// How a font is laid out at one character size. Font units map to pixels by the
// exact ratio num / den, rounded to the nearest pixel.
struct FontScale {
  int font = 0;  // 0, 1, 3 or 4 (an unknown number has already become 0)
  int size = 1;  // 1..10
  int num = 1, den = 1;
  int unitTop = 0;   // the font-unit y that lands on the top pixel row of a line
  int height = 8;    // pixel rows of a line: TextHeight
  int baseline = 7;  // pixel rows from the top of a line down to the baseline

  bool Stroked() const { return font != 0; }
  // Pixels for a distance in font units, rounded half up.
  int ToPixels(int units) const;
  // The pixel row, counted from the top of the line, of a font-unit y.
  int RowOf(int unitY) const { return ToPixels(unitY - unitTop); }
};

// The scale of a font at a size; unknown fonts fall back to font 0, sizes are
// clamped into 1..10.
FontScale ScaleFor(int font, int size);
// Whole pixels the pen moves on after a character (never less than 1).
int CharAdvance(FontScale const& scale, std::uint8_t code);
int TextWidthPixels(FontScale const& scale, std::string_view text);

}  // namespace lw
