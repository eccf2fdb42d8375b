#pragma once
// The raw font tables that fontgen writes at build time (generated/FontTables.cpp).
// Only Fonts.cpp reads them; everything else goes through graphics/Fonts.h.

#include <array>
#include <cstdint>
#include <span>

#include "graphics/Fonts.h"

namespace lw::font_tables {

struct GlyphEntry {
  std::int8_t left, right;
  std::uint16_t firstPoint, pointCount;
  std::uint16_t firstStroke, strokeCount;
};

struct StrokedFontTable {
  std::span<const GlyphPoint> points;
  std::span<const std::uint16_t> strokeEnds;  // relative to the glyph's first point
  std::span<const GlyphEntry> glyphs;
  std::array<std::uint8_t, 256> glyphOfCode;  // code-page-437 code -> index into glyphs
  int unitTop, unitBottom;  // the extent of every glyph, in font units
  int unitBaseline;
};

using BitmapGlyph = std::array<std::uint8_t, kBitmapGlyphSize>;

extern const std::array<BitmapGlyph, 256> kBitmapGlyphs;
extern const int kBitmapBaseline;  // rows from the top of the cell to the baseline
extern const StrokedFontTable kTriplex;
extern const StrokedFontTable kSansSerif;
extern const StrokedFontTable kGothic;

}  // namespace lw::font_tables
