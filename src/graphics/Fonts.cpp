#include "graphics/Fonts.h"

#include <algorithm>

#include "graphics/private/FontTables.h"

namespace lw {

namespace {

using font_tables::StrokedFontTable;

const StrokedFontTable& TableOf(int font) {
  switch (font) {
    case 1: return font_tables::kTriplex;
    case 4: return font_tables::kGothic;
    default: return font_tables::kSansSerif;
  }
}

// Rounds a / b (b > 0) to the nearest integer, halves upwards, for either sign of a.
int RoundedDiv(long long a, long long b) {
  long long twice = 2 * a + b;
  long long q = twice / (2 * b);
  if (twice % (2 * b) < 0) --q;  // C++ division truncates towards zero; we want floor
  return static_cast<int>(q);
}

}  // namespace

std::span<const std::uint8_t, kBitmapGlyphSize> BitmapGlyphRows(std::uint8_t code) {
  return font_tables::kBitmapGlyphs[code];
}

bool IsStrokedFont(int font) { return font == 1 || font == 3 || font == 4; }

StrokeGlyph StrokedGlyph(int font, std::uint8_t code) {
  const StrokedFontTable& table = TableOf(font);
  const font_tables::GlyphEntry& g = table.glyphs[table.glyphOfCode[code]];
  return StrokeGlyph(g.left, g.right, table.points.subspan(g.firstPoint, g.pointCount),
                     table.strokeEnds.subspan(g.firstStroke, g.strokeCount));
}

int FontScale::ToPixels(int units) const { return RoundedDiv(static_cast<long long>(units) * num, den); }

// A stroked font's line is 8 * size pixels high, like font 0's, and holds every
// glyph from its highest point to its lowest (brackets and descenders included).
FontScale ScaleFor(int font, int size) {
  FontScale scale;
  scale.size = std::clamp(size, kMinCharSize, kMaxCharSize);
  const int lineHeight = kBitmapGlyphSize * scale.size;
  if (!IsStrokedFont(font)) {
    scale.num = scale.size;
    scale.height = lineHeight;
    scale.baseline = font_tables::kBitmapBaseline * scale.size;
    return scale;
  }
  const StrokedFontTable& table = TableOf(font);
  scale.font = font;
  // The top and bottom extremes land on the first and last pixel rows.
  scale.num = lineHeight - 1;
  scale.den = table.unitBottom - table.unitTop;
  scale.unitTop = table.unitTop;
  scale.height = scale.RowOf(table.unitBottom) + 1;
  scale.baseline = scale.RowOf(table.unitBaseline);
  return scale;
}

int CharAdvance(FontScale const& scale, std::uint8_t code) {
  if (!scale.Stroked()) return kBitmapGlyphSize * scale.size;
  const StrokeGlyph glyph = StrokedGlyph(scale.font, code);
  return std::max(1, scale.ToPixels(glyph.Right() - glyph.Left()));
}

int TextWidthPixels(FontScale const& scale, std::string_view text) {
  if (!scale.Stroked()) return kBitmapGlyphSize * scale.size * static_cast<int>(text.size());
  int width = 0;
  for (char c : text) width += CharAdvance(scale, static_cast<std::uint8_t>(c));
  return width;
}

}  // namespace lw
