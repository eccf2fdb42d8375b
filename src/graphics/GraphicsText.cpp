// Text: OutTextXY, TextWidth and TextHeight over the glyphs of graphics/Fonts.h.
//
// Text always writes in copy mode in the current colour and is clipped pixel by
// pixel at the screen edge and, with clipping on, at the viewport edge. Vertical
// text (direction 1) is drawn horizontally: the editor never asks for it.
//
// In copy mode and one colour the pixels a stroked glyph sets do not depend on
// where it lands; only the clip decides which of them show. So each stroked glyph
// of a font and size is drawn once, stroke by stroke, into a scratch cell, and the
// pixels it set are kept for every later use to copy.

#include <algorithm>
#include <span>
#include <vector>

#include "graphics/Fonts.h"
#include "graphics/Graphics.h"

namespace lw {

namespace {

// Font 0: each set bit becomes a size x size block; a run of set bits is one block.
template <typename Block>
void DrawBitmapChar(Block const& block, int left, int top, int size, std::uint8_t code) {
  ForEachBitmapRun(code, [&](int row, int first, int end) {
    const int y = top + row * size;
    block(left + first * size, y, left + end * size - 1, y + size - 1);
  });
}

// A stroked glyph, kept inside its cell [left, left + advance) x [top, top + height):
// a stroke that reaches the glyph's right bound would otherwise touch the next cell.
template <typename Segment>
void DrawStrokedChar(Segment const& segment, FontScale const& scale, int left, int top, int advance,
                     std::uint8_t code) {
  const StrokeGlyph glyph = StrokedGlyph(scale.font, code);
  auto column = [&](GlyphPoint p) { return left + std::clamp(scale.ToPixels(p.x - glyph.Left()), 0, advance - 1); };
  auto row = [&](GlyphPoint p) { return top + std::clamp(scale.RowOf(p.y), 0, scale.height - 1); };
  for (int s = 0; s < glyph.StrokeCount(); ++s) {
    const auto stroke = glyph.Stroke(s);
    int x = column(stroke[0]), y = row(stroke[0]);
    segment(x, y, x, y);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const int nx = column(stroke[i]), ny = row(stroke[i]);
      segment(x, y, nx, ny);
      x = nx;
      y = ny;
    }
  }
}

// Where the text's box starts, given the reference point and a justification
// counted from the start side (0 starts at the point, 1 is centred on it, 2 ends
// at it, the box being half open: [start, start + extent)).
long long JustifiedStart(long long at, int extent, int fromStart) {
  if (fromStart == 1) return at - extent / 2;
  if (fromStart == 2) return at - extent;
  return at;
}

// Vertical justification counts the other way: 2 puts the top at y, 0 the bottom.
int FromTop(int vert) { return vert == kBottomText ? 2 : vert == kCenterText ? 1 : 0; }

// Fonts 0, 1, 3 and 4 in that order, for picking a font's rasters.
int FontSlot(int font) {
  switch (font) {
    case kTriplexFont: return 1;
    case kSansSerifFont: return 2;
    case kGothicFont: return 3;
    default: return 0;
  }
}

// A scratch cell a glyph is drawn into: rows as far apart as the screen's, so the
// line drawing walks it as it walks the screen.
class ScratchCell {
 public:
  explicit ScratchCell(int height) : pixels_(static_cast<std::size_t>(Framebuffer::kWidth) * height, 0) {}
  std::uint8_t* Data() { return pixels_.data(); }
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * Framebuffer::kWidth; }

 private:
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

// A font at one size: the advance of every code and, for a stroked font, the glyphs
// drawn so far as the pixels they set, relative to the top-left corner of their cell.
// Bitmap glyphs are drawn straight from their rows: a few fills of whole blocks are
// as quick as copying pixels, and size^2 copies of every set bit would be large.
class Graphics::TextRaster {
 public:
  explicit TextRaster(FontScale const& scale) : scale_(scale) {
    for (int code = 0; code < 256; ++code) {
      advances_[static_cast<std::size_t>(code)] = CharAdvance(scale, static_cast<std::uint8_t>(code));
    }
  }

  int Height() const { return scale_.height; }
  int Advance(std::uint8_t code) const { return advances_[code]; }
  int Width(std::string_view text) const {
    int width = 0;
    for (char c : text) width += Advance(static_cast<std::uint8_t>(c));
    return width;
  }

  // Strokes each glyph the text will show that has not been drawn before into a
  // scratch cell and keeps the pixels it set.
  void MakeReady(Rect const& clip, int left, std::string_view text) {
    if (!scale_.Stroked()) return;
    ForEachVisibleGlyph(clip, left, text, [this](int, std::uint8_t code) {
      if (!glyphs_[code].stored) Rasterize(code);
    });
  }

  // Text in this font with its box's corner at absolute (left, top), clipped, once
  // MakeReady has seen it.
  void DrawText(RowWriter const& writer, std::uint8_t color, int left, int top, std::string_view text) const {
    if (scale_.Stroked()) return DrawStrokedText(writer, color, left, top, text);
    ForEachVisibleGlyph(writer.Clip(), left, text, [&](int x, std::uint8_t code) {
      DrawBitmapChar([&](int x1, int y1, int x2, int y2) { writer.CopyBlock(x1, y1, x2, y2, color); }, x, top,
                     scale_.size, code);
    });
  }

 private:
  // Calls draw(x, code) for each glyph from left whose cell meets the clip's columns.
  template <typename Draw>
  void ForEachVisibleGlyph(Rect const& clip, int left, std::string_view text, Draw const& draw) const {
    int x = left;
    for (char c : text) {
      const auto code = static_cast<std::uint8_t>(c);
      const int advance = Advance(code);
      if (x > clip.right) break;
      if (x + advance > clip.left) draw(x, code);
      x += advance;
    }
  }

  // What the loop over glyphs needs is worked out first and captured by value, so
  // it can stay in registers: a glyph's byte stores might change anything a
  // reference points at, which would have to be loaded again for the next glyph.
  void DrawStrokedText(RowWriter const& writer, std::uint8_t color, int left, int top, std::string_view text) const {
    const Rect clip = writer.Clip();
    auto clipped = [&writer, color, top, this](int x, std::uint8_t code) {
      for (const std::uint16_t at : Pixels(code)) writer.CopyPixel(x + at % kRowPitch, top + at / kRowPitch, color);
    };
    if (top < clip.top || top + Height() - 1 > clip.bottom) {
      ForEachVisibleGlyph(clip, left, text, clipped);  // cut by the top or bottom edge
      return;
    }
    std::uint8_t* const cells = writer.Row(top);
    const int x1 = clip.left, x2 = clip.right;
    ForEachVisibleGlyph(clip, left, text, [cells, x1, x2, color, &clipped, this](int x, std::uint8_t code) {
      if (x < x1 || x + Advance(code) - 1 > x2) return clipped(x, code);  // cut by the left or right edge
      // Most glyphs: one store a pixel, no checks. Four stores a turn: a loop this
      // short runs at half speed wherever the linker happens to put it across a
      // 64-byte boundary, unrolled it is bound by its stores wherever it lands.
      std::uint8_t* const corner = cells + x;
#pragma GCC unroll 4
      for (const std::uint16_t at : Pixels(code)) corner[at] = color;
    });
  }

  std::span<const std::uint16_t> Pixels(std::uint8_t code) const {
    return std::span(pixels_).subspan(glyphs_[code].first, glyphs_[code].count);
  }

  void Rasterize(std::uint8_t code) {
    const int advance = Advance(code);
    ScratchCell cell(Height());
    // Glyph strokes are thin solid lines.
    const Pen pen{RowWriter(cell.Data(), {0, 0, advance - 1, Height() - 1}), 1, LineStylePattern(kSolidLine), false};
    auto segment = [&](int x1, int y1, int x2, int y2) { PenLine(pen, x1, y1, x2, y2); };
    DrawStrokedChar(segment, scale_, 0, 0, advance, code);
    Glyph& glyph = glyphs_[code];
    glyph.first = pixels_.size();
    for (int row = 0; row < Height(); ++row) {
      const std::uint8_t* pixels = cell.Row(row);
      for (int x = 0; x < advance; ++x) {
        if (pixels[x] != 0) pixels_.push_back(static_cast<std::uint16_t>(row * kRowPitch + x));
      }
    }
    glyph.count = pixels_.size() - glyph.first;
    glyph.stored = true;
  }

  // A pixel of a cell as row * kRowPitch + column, kept in 16 bits.
  static constexpr int kRowPitch = Framebuffer::kWidth;
  static_assert(kBitmapGlyphSize * kMaxCharSize * kRowPitch <= 65536);
  struct Glyph {
    std::size_t first = 0, count = 0;  // its pixels in pixels_
    bool stored = false;
  };

  FontScale scale_;
  std::array<int, 256> advances_{};
  std::array<Glyph, 256> glyphs_{};
  std::vector<std::uint16_t> pixels_;
};

void Graphics::TextRasterDelete::operator()(TextRaster* raster) const { delete raster; }

Graphics::TextRaster& Graphics::RasterFor(int font, int charSize) {
  const FontScale scale = ScaleFor(font, charSize);  // unknown fonts and sizes settled
  static_assert(kTextRasterCount == 4 * (kMaxCharSize - kMinCharSize + 1));
  const int slot = FontSlot(scale.font) * kMaxCharSize + scale.size - kMinCharSize;
  auto& raster = textRasters_[static_cast<std::size_t>(slot)];
  if (!raster) raster.reset(new TextRaster(scale));
  return *raster;
}

int Graphics::TextWidth(std::string_view text) const {
  return TextWidthPixels(ScaleFor(text_.font, text_.charSize), text);
}

int Graphics::TextHeight(std::string_view) const { return ScaleFor(text_.font, text_.charSize).height; }

void Graphics::OutTextXY(int x, int y, std::string_view text) {
  TextRaster& raster = RasterFor(text_.font, text_.charSize);
  const int width = raster.Width(text), height = raster.Height();
  const long long left = JustifiedStart(static_cast<long long>(view_.x1) + x, width, text_.horiz);
  const long long top = JustifiedStart(static_cast<long long>(view_.y1) + y, height, FromTop(text_.vert));
  const RowWriter writer = Writer(false);
  Rect const& clip = writer.Clip();
  const bool meets = left <= clip.right && left + width > clip.left && top <= clip.bottom && top + height > clip.top;
  if (!clip.Empty() && meets) {
    // The box meets the clip box, so its corner is close enough to the screen for int.
    // Glyphs are made ready in a pass of their own so that the drawing loop calls nothing.
    raster.MakeReady(clip, static_cast<int>(left), text);
    raster.DrawText(writer, static_cast<std::uint8_t>(color_ & 0x0F), static_cast<int>(left), static_cast<int>(top),
                    text);
  }
  screen_.Touch();
}

}  // namespace lw
