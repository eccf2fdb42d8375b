/*
 * Draws the program's opening screen: a double frame, a shadowed title, a framed landscape made of
 * the shapes the editor draws, and a key prompt. It then captures that screen into the bytes of
 * the opening file. DrawOpeningPicture resets the settings, clears the screen, draws the parts in
 * order and resets again, so later drawing starts from the defaults. OpeningFileBytes draws the
 * picture first, then copies each entry of kOpeningBands into its own fixed-size slot with
 * GetImage.
 */
#include "OpeningPicture.h"

#include <span>

#include "IconKit.h"

namespace lw::assets {

namespace {

// The x coordinate that every centred line of text is justified about.
constexpr int kCentreX = 320;

// Stroked fonts draw one pixel wide; drawing the text over itself shifted by a
// pixel right and down gives it weight.
void BoldText(Graphics& g, int x, int y, std::string_view text, int colour, int weight) {
  g.SetColor(colour);
  // Draws weight x weight copies; weight 3 covers a 3 by 3 block of offsets, and weight 1 draws
  // the text once.
  for (int dy = 0; dy < weight; ++dy) {
    for (int dx = 0; dx < weight; ++dx) g.OutTextXY(x + dx, y + dy, text);
  }
}

void Frame(Graphics& g) {
  UsePen(g, kLightBlue);
  g.Rectangle(84, 24, 555, 468);
  UsePen(g, kBlue);
  g.Rectangle(87, 27, 552, 465);
}

void Title(Graphics& g) {
  g.SetTextJustify(kCenterText, kTopText);
  g.SetTextStyle(kTriplexFont, 0, 8);
  // The red copy sits 3 pixels right and down and is drawn first, so the yellow text drawn over it
  // leaves a red shadow showing.
  BoldText(g, kCentreX + 3, 45, "Linework", kRed, 3);
  BoldText(g, kCentreX, 42, "Linework", kYellow, 3);
  g.SetTextStyle(kSansSerifFont, 0, 2);
  BoldText(g, kCentreX, 124, "A vector drawing editor for the mouse", kLightCyan, 1);
}

// A small drawing in a framed window, made of the shapes the editor draws: a sun,
// mountains, a lake, a house and two birds.
constexpr int kShowLeft = 170, kShowTop = 168, kShowRight = 470, kShowBottom = 372;

void Sun(Graphics& g) {
  const int x = 418, y = 206;
  UsePen(g, kYellow);
  for (int i = 0; i < 8; ++i) {
    static constexpr std::array<Point, 8> kRay{{{1, 0}, {2, 2}, {0, 1}, {-2, 2}, {-1, 0}, {-2, -2}, {0, -1}, {2, -2}}};
    const Point d = kRay[static_cast<std::size_t>(i)];
    // Axis directions have length 1 and are scaled 19 to 26. Diagonal ones are (2, 2)-sized and
    // scaled 9 to 13, so a diagonal ray runs from (18, 18) to (26, 26) off the centre.
    const int near = d.x != 0 && d.y != 0 ? 9 : 19, far = d.x != 0 && d.y != 0 ? 13 : 26;
    g.Line(x + d.x * near, y + d.y * near, x + d.x * far, y + d.y * far);
  }
  Disc(g, x, y, 14, 14, kYellow, kYellow);
}

void Landscape(Graphics& g) {
  Sun(g);
  Shape(g, {{171, 330}, {240, 232}, {282, 280}, {320, 226}, {400, 330}}, kCyan, kLightCyan);
  // Each snow cap starts at a mountain peak, (240, 232) and (320, 226), and overlays the cyan
  // mountain drawn just before.
  Shape(g, {{240, 232}, {254, 252}, {246, 248}, {236, 256}, {228, 249}}, kWhite, kWhite);
  Shape(g, {{320, 226}, {335, 247}, {326, 243}, {318, 250}, {309, 242}}, kWhite, kWhite);
  g.SetFillStyle(kLtSlashFill, kGreen);
  UsePen(g, kLightGreen);
  g.Bar(171, 330, 469, 371);
  // The thick horizon line is drawn after the grass so it lies over the grass's top edge.
  Segment(g, {171, 330}, {469, 330}, kLightGreen, kThickWidth);
  Disc(g, 262, 348, 46, 10, kBlue, kLightBlue);
  // A house on the right, drawn as boxes and a roof polygon.
  Panel(g, 392, 306, 436, 336, kLightGrey, kWhite);
  Shape(g, {{386, 306}, {414, 284}, {442, 306}}, kRed, kLightRed);
  Panel(g, 399, 318, 409, 336, kBrown, kWhite);
  Panel(g, 418, 314, 429, 324, kLightCyan, kWhite);
  // Two birds, each a pair of short lines.
  for (const Point b : {Point{214, 196}, Point{244, 186}}) {
    Segment(g, {b.x - 6, b.y - 3}, b, kWhite);
    Segment(g, b, {b.x + 6, b.y - 3}, kWhite);
  }
}

void Showcase(Graphics& g) {
  UsePen(g, kDarkGrey);
  // Both rectangles lie outside the kShow bounds, giving a two-pixel border that the landscape,
  // kept within x 171 to 469, never overlaps.
  g.Rectangle(kShowLeft - 1, kShowTop - 1, kShowRight + 1, kShowBottom + 1);
  g.Rectangle(kShowLeft - 2, kShowTop - 2, kShowRight + 2, kShowBottom + 2);
  Landscape(g);
}

void PressAnyKey(Graphics& g) {
  g.SetTextJustify(kCenterText, kTopText);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetColor(kWhite);
  g.OutTextXY(kCentreX, 418, "Press any key");
}

void ResetSettings(Graphics& g) {
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  g.SetColor(kWhite);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kWhite);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetTextJustify(kLeftText, kTopText);
}

}  // namespace

void DrawOpeningPicture(Graphics& g) {
  ResetSettings(g);
  g.ClearDevice();
  Frame(g);
  Title(g);
  Showcase(g);
  PressAnyKey(g);
  ResetSettings(g);
}

std::vector<std::uint8_t> OpeningFileBytes(Graphics& g) {
  DrawOpeningPicture(g);
  std::vector<std::uint8_t> bytes(kOpeningSlots * kOpeningSlotSize, 0);
  // Slot i receives band i at offset i * kOpeningSlotSize. Any slot that no band fills stays zero.
  for (std::size_t i = 0; i < kOpeningBands.size(); ++i) {
    const OpeningBand& b = kOpeningBands[i];
    g.GetImage(b.x1, b.y1, b.x2, b.y2, std::span<std::uint8_t>(bytes.data() + i * kOpeningSlotSize, kOpeningSlotSize));
  }
  return bytes;
}

}  // namespace lw::assets
