// Placeholder: the graphics library is being written.
#include "platform/Graphics.h"

namespace lw {

// Every style gives the all-ones pattern, so DrawText's solid pen sets each pixel along a stroke.
std::uint16_t LineStylePattern(int) { return 0xFFFF; }
std::uint8_t FillPatternRow(int, int) { return 0xFF; }

// Keeps the framebuffer by reference. DrawText writes its rows, and OutTextXY marks it touched.
Graphics::Graphics(Framebuffer& screen) : screen_(screen) {}
void Graphics::InitGraph() { graphicsMode_ = true; }
void Graphics::RestoreCrtMode() { graphicsMode_ = false; }
void Graphics::ClearDevice() {}
// OutTextXY adds x1 and y1 to its coordinates. With clip set, text is also cut at these edges.
void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) { view_ = {x1, y1, x2, y2, clip}; }
// Kept whole, but DrawText uses only its low four bits.
void Graphics::SetColor(int color) { color_ = color; }
void Graphics::SetFillStyle(int pattern, int color) { fill_ = {pattern, color}; }
void Graphics::SetLineStyle(int style, unsigned pattern, int thickness) { line_ = {style, pattern, thickness}; }
void Graphics::SetWriteMode(int mode) { writeMode_ = mode; }
// TextWidth, TextHeight and OutTextXY choose the font scale from font and charSize. Text is drawn
// horizontally whatever direction holds.
void Graphics::SetTextStyle(int font, int direction, int charSize) {
  text_.font = font;
  text_.direction = direction;
  text_.charSize = charSize;
}
// horiz counts from the start side, while vert is mapped through FromTop, so bottom-justified text
// ends at y.
void Graphics::SetTextJustify(int horiz, int vert) {
  text_.horiz = horiz;
  text_.vert = vert;
}
void Graphics::PutPixel(int, int, int) {}
int Graphics::GetPixel(int, int) const { return 0; }
void Graphics::MoveTo(int x, int y) {
  cpX_ = x;
  cpY_ = y;
}
void Graphics::Line(int, int, int, int) {}
// Leaves the current position at the line's end, as MoveTo would.
void Graphics::LineTo(int x, int y) { MoveTo(x, y); }
void Graphics::Rectangle(int, int, int, int) {}
void Graphics::Bar(int, int, int, int) {}
void Graphics::Ellipse(int, int, int, int, int, int) {}
void Graphics::FillEllipse(int, int, int, int) {}
void Graphics::DrawPoly(std::span<const Point>) {}
void Graphics::FillPoly(std::span<const Point>) {}
std::size_t Graphics::ImageSize(int, int, int, int) { return 6; }
bool Graphics::GetImage(int, int, int, int, std::span<std::uint8_t>) const { return false; }
void Graphics::PutImage(int, int, std::span<const std::uint8_t>, int) {}

}  // namespace lw
