#pragma once
// The graphics library of the old PC: a 640 x 480 screen of 16 colours with the
// BGI programming model (current viewport, colour, fill, line, write-mode and text
// settings; drawing calls in viewport-relative pixels).
//
// Coordinates are taken as int so that any 16-bit value a caller computes arrives
// unchanged; everything is clipped, nothing wraps, whatever the value.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/Geometry.h"
#include "graphics/Framebuffer.h"
#include "graphics/private/RowWriter.h"

namespace lw {

// The 16 colours by their standard numbers.
enum Colour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3,
  kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7,
  kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
};

enum WriteMode : int { kCopyPut = 0, kXorPut = 1 };

enum LineStyleKind : int { kSolidLine = 0, kDottedLine = 1, kCenterLine = 2, kDashedLine = 3 };
enum Thickness : int { kNormalWidth = 1, kThickWidth = 3 };

enum FillKind : int {
  kEmptyFill = 0, kSolidFill = 1, kLineFill = 2, kLtSlashFill = 3,
  kSlashFill = 4, kBkSlashFill = 5, kLtBkSlashFill = 6, kHatchFill = 7,
  kXHatchFill = 8, kInterleaveFill = 9, kWideDotFill = 10, kCloseDotFill = 11,
};
inline constexpr int kFillPatternCount = 12;

enum FontKind : int { kDefaultFont = 0, kTriplexFont = 1, kSansSerifFont = 3, kGothicFont = 4 };
enum TextDirection : int { kHorizDir = 0, kVertDir = 1 };
enum TextJustify : int { kLeftText = 0, kCenterText = 1, kRightText = 2, kBottomText = 0, kTopText = 2 };

struct ViewPortSettings {
  int x1 = 0, y1 = 0, x2 = Framebuffer::kWidth - 1, y2 = Framebuffer::kHeight - 1;
  bool clip = true;
};

struct LineSettings {
  int style = kSolidLine;
  unsigned pattern = 0;  // the user pattern; only meaningful for a user style, kept as given
  int thickness = kNormalWidth;
};

struct FillSettings {
  int pattern = kSolidFill;
  int color = 15;
};

struct TextSettings {
  int font = kDefaultFont;
  int direction = 0;
  int charSize = 1;
  int horiz = kLeftText;
  int vert = kTopText;
};

// The 16-bit on/off pattern of a line style, stepped pixel by pixel, most
// significant bit first.
std::uint16_t LineStylePattern(int style);
// Row r (0..7) of a fill pattern: bit 7 is the leftmost pixel of an 8-pixel cell.
std::uint8_t FillPatternRow(int pattern, int row);

class Graphics {
 public:
  explicit Graphics(Framebuffer& screen);

  // --- mode -----------------------------------------------------------------
  void InitGraph();       // every setting to its default, screen cleared
  void RestoreCrtMode();  // back to text mode; the picture is kept for a last look
  bool InGraphicsMode() const { return graphicsMode_; }
  void ClearDevice();  // whole screen colour 0; viewport kept; current position (0, 0)
  int GetMaxX() const { return Framebuffer::kWidth - 1; }
  int GetMaxY() const { return Framebuffer::kHeight - 1; }

  // --- settings and their getters ---------------------------------------------
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPortSettings GetViewSettings() const { return view_; }
  void SetColor(int color);
  int GetColor() const { return color_; }
  void SetFillStyle(int pattern, int color);
  FillSettings GetFillSettings() const { return fill_; }
  void SetLineStyle(int style, unsigned pattern, int thickness);
  LineSettings GetLineSettings() const { return line_; }
  void SetWriteMode(int mode);
  int GetWriteMode() const { return writeMode_; }
  void SetTextStyle(int font, int direction, int charSize);
  void SetTextJustify(int horiz, int vert);
  TextSettings GetTextSettings() const { return text_; }
  int GetX() const { return cpX_; }
  int GetY() const { return cpY_; }

  // --- drawing --------------------------------------------------------------
  void PutPixel(int x, int y, int color);  // copy mode, clipped
  int GetPixel(int x, int y) const;        // viewport-relative; 0 off screen
  void MoveTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Bar(int x1, int y1, int x2, int y2);
  void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
  void FillEllipse(int x, int y, int xRadius, int yRadius);
  void DrawPoly(std::span<const Point> points);
  void FillPoly(std::span<const Point> points);

  // --- text -----------------------------------------------------------------
  // Text is a string of code-page-437 bytes.
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // --- image blocks ---------------------------------------------------------
  // Layout: bytes 0-1 width - 1, bytes 2-3 height - 1 (uint16 little-endian);
  // then per row from the top, for planes 0..3, ceil(w / 8) bytes (leftmost pixel in
  // the most significant bit); then 2 zero bytes.
  static std::size_t ImageSize(int x1, int y1, int x2, int y2);
  // Stores the whole rectangle (viewport-relative corners, either order),
  // off-screen pixels as 0. False, and nothing written, when it does not fit.
  bool GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> block) const;
  // Copy mode only. Never writes outside the screen or, with clipping on, the
  // viewport. A block shorter than its size words claim is drawn only as far as
  // its bytes go.
  void PutImage(int x, int y, std::span<const std::uint8_t> block, int mode = kCopyPut);

  Framebuffer& Screen() { return screen_; }
  const Framebuffer& Screen() const { return screen_; }

 private:
  // How a line-drawing call puts its pixels: through which writer, in which colour,
  // with which on/off pattern and width.
  struct Pen {
    RowWriter writer;
    std::uint8_t color;
    std::uint16_t pattern;
    bool thick;
  };
  Rect Clip() const;
  // The screen clipped to the viewport; XOR only for the calls that honour the mode.
  RowWriter Writer(bool honourWriteMode);
  Pen CurrentPen(bool honourWriteMode);
  long long AbsX(int x) const { return static_cast<long long>(x) + view_.x1; }
  long long AbsY(int y) const { return static_cast<long long>(y) + view_.y1; }

  static void PenLine(Pen const& pen, long long x1, long long y1, long long x2, long long y2);
  // Ends an XOR figure: its pixels may be inverted again by the next one.
  void EndFigure() { xorMarks_.Forget(); }
  // One row of the current fill pattern and colour, opaque, copy mode.
  void FillSpan(RowWriter const& writer, long long ax1, long long ax2, long long ay) const;
  class EllipseRows;  // Graphics.cpp
  void EllipseOutline(RowWriter const& writer, long long cx, long long cy, int startAngle, int endAngle,
                      EllipseRows const& rows);
  void FillEllipseInterior(RowWriter const& writer, long long cx, long long cy, long long rx, long long ry,
                           EllipseRows const& rows);
  void PolygonInterior(RowWriter const& writer, std::span<const Point> points);
  // One font at one size, ready to draw (GraphicsText.cpp).
  class TextRaster;
  struct TextRasterDelete {  // where TextRaster is complete
    void operator()(TextRaster* raster) const;
  };
  TextRaster& RasterFor(int font, int charSize);

  Framebuffer& screen_;
  bool graphicsMode_ = false;
  ViewPortSettings view_{};
  int color_ = 15;
  FillSettings fill_{};
  LineSettings line_{};
  int writeMode_ = kCopyPut;
  TextSettings text_{};
  int cpX_ = 0, cpY_ = 0;

  XorMarks xorMarks_;  // the pixels the current XOR figure has inverted
  // Fonts 0, 1, 3 and 4 at sizes 1..10, each made when text first uses it.
  static constexpr int kTextRasterCount = 4 * 10;
  std::array<std::unique_ptr<TextRaster, TextRasterDelete>, kTextRasterCount> textRasters_;
};

}  // namespace lw
