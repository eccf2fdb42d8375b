// The DRAW menu's attribute pickers: fill pattern, drawing colour and line style.
// Each shows a choice of samples with the pick moving from one to the next.

#include <array>

#include "IconKit.h"

namespace lw::assets {

namespace {

// A highlight two pixels wide around a chosen sample.
void Selection(Graphics& g, int x1, int y1, int x2, int y2) {
  UsePen(g, kRed);
  g.Rectangle(x1 - 2, y1 - 2, x2 + 2, y2 + 2);
  g.Rectangle(x1 - 3, y1 - 3, x2 + 3, y2 + 3);
}

// --- four pattern swatches, as filled shapes show them on the black drawing ---
void DrawPattern(Graphics& g, int frame) {
  struct Swatch {
    int pattern, colour;
  };
  static constexpr std::array<Swatch, 4> kSwatches{
      {{kXHatchFill, kYellow}, {kSlashFill, kLightCyan}, {kWideDotFill, kWhite}, {kHatchFill, kLightGreen}}};
  for (std::size_t i = 0; i < kSwatches.size(); ++i) {
    const int x = 5 + 17 * static_cast<int>(i % 2), y = 5 + 17 * static_cast<int>(i / 2);
    g.SetFillStyle(kSwatches[i].pattern, kSwatches[i].colour);
    g.Bar(x, y, x + 12, y + 12);
    UsePen(g, kBlack);
    g.Rectangle(x, y, x + 12, y + 12);
    if (static_cast<int>(i) == frame) Selection(g, x, y, x + 12, y + 12);
  }
}

// --- a painter's palette and a brush that dips into one colour after another -----
void DrawColor(Graphics& g, int frame) {
  static constexpr std::array<int, kIconFrames> kBrushColour{kRed, kLightGreen, kLightBlue, kYellow};
  Disc(g, 18, 23, 17, 13, kLightGrey, kBlack);
  Disc(g, 24, 30, 4, 3, kWhite, kBlack);  // thumb hole
  struct Blob {
    int x, y, colour;
  };
  static constexpr std::array<Blob, 5> kBlobs{
      {{8, 20, kRed}, {13, 14, kLightGreen}, {21, 13, kLightBlue}, {29, 17, kYellow}, {10, 28, kMagenta}}};
  for (const Blob& b : kBlobs) Disc(g, b.x, b.y, 3, 3, b.colour, kBlack);
  const int tip = kBrushColour[static_cast<std::size_t>(frame)];
  Stick(g, {25, 17}, {38, 1}, 1, kBrown, kBlack);
  Shape(g, {{17, 27}, {20, 17}, {24, 17}, {27, 20}}, tip, kBlack);
  Shape(g, {{20, 17}, {23, 14}, {27, 17}, {24, 20}}, kLightGrey, kBlack);
}

// --- the four line styles, one after another picked ---------------------------------
void DrawLineStyle(Graphics& g, int frame) {
  static constexpr std::array<int, 4> kStyles{kSolidLine, kDottedLine, kCenterLine, kDashedLine};
  for (int i = 0; i < 4; ++i) {
    const int y = 6 + 9 * i;
    const bool picked = i == frame;
    UsePen(g, picked ? kBlue : kBlack, kThickWidth, kStyles[static_cast<std::size_t>(i)]);
    g.Line(10, y, 36, y);
    if (picked) Shape(g, {{2, y - 3}, {6, y}, {2, y + 3}}, kRed, kRed);
  }
}

constexpr std::array<IconArt, 3> kIcons{{
    {"pattern.blk", DrawPattern},
    {"color.blk", DrawColor},
    {"linestyl.blk", DrawLineStyle},
}};

}  // namespace

std::span<const IconArt> AttributeIcons() { return kIcons; }

}  // namespace lw::assets
