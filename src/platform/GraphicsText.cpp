// Text: OutTextXY, TextWidth and TextHeight over the glyphs of platform/Fonts.h.
//
// Text always writes in copy mode in the current colour and is clipped pixel by
// pixel at the screen edge and, with clipping on, at the viewport edge. Vertical
// text (direction 1) is drawn horizontally: the editor never asks for it.

#include <algorithm>
#include <cstdlib>

#include "platform/Fonts.h"
#include "platform/Graphics.h"

namespace lw {

namespace {

struct PixelBox {
  int x1, y1, x2, y2;  // absolute, inclusive; empty when x1 > x2 or y1 > y2

  bool Empty() const { return x1 > x2 || y1 > y2; }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool Meets(long long left, long long top, long long width, long long height) const {
    return left <= x2 && left + width > x1 && top <= y2 && top + height > y1;
  }
};

PixelBox TextClip(ViewPortSettings const& view) {
  PixelBox box{0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1};
  if (!view.clip) return box;
  return {std::max(box.x1, view.x1), std::max(box.y1, view.y1), std::min(box.x2, view.x2),
          std::min(box.y2, view.y2)};
}

// Plots glyph pixels into the framebuffer, dropping any outside the clip box.
class TextPainter {
 public:
  TextPainter(Framebuffer& screen, PixelBox clip, int color)
      : screen_(screen), clip_(clip), color_(static_cast<std::uint8_t>(color & 0x0F)) {}

  void Plot(int x, int y) {
    if (clip_.Contains(x, y)) screen_.Row(y)[x] = color_;
  }

  void Block(int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, clip_.x1);
    x2 = std::min(x2, clip_.x2);
    y1 = std::max(y1, clip_.y1);
    y2 = std::min(y2, clip_.y2);
    if (x1 > x2) return;
    for (int y = y1; y <= y2; ++y) std::fill(screen_.Row(y) + x1, screen_.Row(y) + x2 + 1, color_);
  }

  // A one-pixel line from end to end, both ends included.
  void Segment(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Plot(x0, y0);
      if (x0 == x1 && y0 == y1) return;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y0 += sy;
      }
    }
  }

 private:
  Framebuffer& screen_;
  PixelBox clip_;
  std::uint8_t color_;
};

// Font 0: each set bit becomes a size x size block; a run of set bits is one block.
void DrawBitmapChar(TextPainter& painter, int left, int top, int size, std::uint8_t code) {
  const auto rows = BitmapGlyphRows(code);
  for (int r = 0; r < kBitmapGlyphSize; ++r) {
    const unsigned bits = rows[static_cast<std::size_t>(r)];
    const int y = top + r * size;
    for (int c = 0; c < kBitmapGlyphSize;) {
      if ((bits & (0x80u >> c)) == 0) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kBitmapGlyphSize && (bits & (0x80u >> end)) != 0) ++end;
      painter.Block(left + c * size, y, left + end * size - 1, y + size - 1);
      c = end;
    }
  }
}

// A stroked glyph, kept inside its cell [left, left + advance) x [top, top + height):
// a stroke that reaches the glyph's right bound would otherwise touch the next cell.
void DrawStrokedChar(TextPainter& painter, FontScale const& scale, int left, int top, int advance,
                     std::uint8_t code) {
  const StrokeGlyph glyph = StrokedGlyph(scale.font, code);
  auto column = [&](GlyphPoint p) { return left + std::clamp(scale.ToPixels(p.x - glyph.Left()), 0, advance - 1); };
  auto row = [&](GlyphPoint p) { return top + std::clamp(scale.RowOf(p.y), 0, scale.height - 1); };
  for (int s = 0; s < glyph.StrokeCount(); ++s) {
    const auto stroke = glyph.Stroke(s);
    int x = column(stroke[0]), y = row(stroke[0]);
    painter.Plot(x, y);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      const int nx = column(stroke[i]), ny = row(stroke[i]);
      painter.Segment(x, y, nx, ny);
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

}  // namespace

int Graphics::TextWidth(std::string_view text) const {
  return TextWidthPixels(ScaleFor(text_.font, text_.charSize), text);
}

int Graphics::TextHeight(std::string_view) const { return ScaleFor(text_.font, text_.charSize).height; }

void Graphics::OutTextXY(int x, int y, std::string_view text) {
  const FontScale scale = ScaleFor(text_.font, text_.charSize);
  const int width = TextWidthPixels(scale, text);
  const long long left = JustifiedStart(static_cast<long long>(view_.x1) + x, width, text_.horiz);
  const long long top = JustifiedStart(static_cast<long long>(view_.y1) + y, scale.height, FromTop(text_.vert));
  const PixelBox clip = TextClip(view_);
  if (!clip.Empty() && clip.Meets(left, top, width, scale.height)) {
    // The box meets the clip box, so its corner is close enough to the screen for int.
    DrawText(static_cast<int>(left), static_cast<int>(top), text);
  }
  screen_.Touch();
}

// Draws text whose box has its top-left corner at absolute (left, top).
void Graphics::DrawText(int left, int top, std::string_view text) {
  const FontScale scale = ScaleFor(text_.font, text_.charSize);
  const PixelBox clip = TextClip(view_);
  TextPainter painter(screen_, clip, color_);
  int pen = left;
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    const int advance = CharAdvance(scale, code);
    if (pen > clip.x2) break;
    if (pen + advance > clip.x1) {
      if (scale.Stroked()) {
        DrawStrokedChar(painter, scale, pen, top, advance, code);
      } else {
        DrawBitmapChar(painter, pen, top, scale.size, code);
      }
    }
    pen += advance;
  }
}

}  // namespace lw
