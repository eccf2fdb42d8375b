// Text: OutTextXY, TextWidth and TextHeight over the glyphs of platform/Fonts.h.
//
// Text always writes in copy mode in the current colour and is clipped pixel by
// pixel at the screen edge and, with clipping on, at the viewport edge. Vertical
// text (direction 1) is drawn horizontally: the editor never asks for it.

#include <algorithm>

#include "platform/Fonts.h"
#include "platform/Graphics.h"

namespace lw {

namespace {

// Font 0: each set bit becomes a size x size block; a run of set bits is one block.
template <typename Block>
void DrawBitmapChar(Block const& block, int left, int top, int size, std::uint8_t code) {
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
      block(left + c * size, y, left + end * size - 1, y + size - 1);
      c = end;
    }
  }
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
  const ClipRect clip = Clip();
  const bool meets = left <= clip.x2 && left + width > clip.x1 && top <= clip.y2 && top + scale.height > clip.y1;
  if (clip.x1 <= clip.x2 && clip.y1 <= clip.y2 && meets) {
    // The box meets the clip box, so its corner is close enough to the screen for int.
    DrawText(static_cast<int>(left), static_cast<int>(top), text);
  }
  screen_.Touch();
}

// Draws text whose box has its top-left corner at absolute (left, top).
void Graphics::DrawText(int left, int top, std::string_view text) {
  const FontScale scale = ScaleFor(text_.font, text_.charSize);
  // Glyph strokes are thin solid lines, always in copy mode.
  const Pen pen{Clip(), static_cast<std::uint8_t>(color_ & 0x0F), false, LineStylePattern(kSolidLine), false};
  const ClipRect& clip = pen.clip;
  auto segment = [&](int x1, int y1, int x2, int y2) { PenLine(pen, x1, y1, x2, y2); };
  auto block = [&](int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, clip.x1);
    x2 = std::min(x2, clip.x2);
    for (int y = std::max(y1, clip.y1); x1 <= x2 && y <= std::min(y2, clip.y2); ++y) {
      std::fill(screen_.Row(y) + x1, screen_.Row(y) + x2 + 1, pen.color);
    }
  };
  int penX = left;
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    const int advance = CharAdvance(scale, code);
    if (penX > clip.x2) break;
    if (penX + advance > clip.x1) {
      if (scale.Stroked()) {
        DrawStrokedChar(segment, scale, penX, top, advance, code);
      } else {
        DrawBitmapChar(block, penX, top, scale.size, code);
      }
    }
    penX += advance;
  }
}

}  // namespace lw
