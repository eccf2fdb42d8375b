/*
 * Gathers the four icon groups into one list and a lookup by file name, and turns an icon into the
 * bytes of its icon file. DrawIconFrame resets the graphics settings, clips to the kIconSide
 * square, paints the canvas and calls the icon's draw function. IconFileBytes calls it once per
 * frame and copies the square out after each one.
 */
#include "IconFiles.h"

#include <span>

namespace lw::assets {

std::vector<IconArt> AllIcons() {
  std::vector<IconArt> all;
  for (std::span<const IconArt> group : {FileIcons(), ShapeIcons(), AttributeIcons(), ViewIcons()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

// Searches the groups in the same order as AllIcons, so if two icons share a file name, the first
// in that order is returned.
const IconArt* FindIcon(std::string_view fileName) {
  for (std::span<const IconArt> group : {FileIcons(), ShapeIcons(), AttributeIcons(), ViewIcons()}) {
    for (IconArt const& art : group) {
      if (art.fileName == fileName) return &art;
    }
  }
  return nullptr;
}

namespace {

void ResetSettings(Graphics& g) {
  g.SetViewPort(0, 0, g.GetMaxX(), g.GetMaxY(), true);
  g.SetColor(kWhite);
  g.SetLineStyle(kSolidLine, 0, kNormalWidth);
  g.SetFillStyle(kSolidFill, kWhite);
  g.SetWriteMode(kCopyPut);
  g.SetTextStyle(kDefaultFont, 0, 1);
  g.SetTextJustify(kLeftText, kTopText);
}

}  // namespace

void DrawIconFrame(Graphics& g, IconArt const& art, int frame, int canvas) {
  ResetSettings(g);
  // Clipped to the icon, so a picture can run off its edge without spilling over.
  g.SetViewPort(0, 0, kIconSide - 1, kIconSide - 1, true);
  g.SetFillStyle(kSolidFill, canvas);
  g.Bar(0, 0, kIconSide - 1, kIconSide - 1);
  art.draw(g, frame);
  ResetSettings(g);
}

std::vector<std::uint8_t> IconFileBytes(Graphics& g, IconArt const& art) {
  std::vector<std::uint8_t> bytes(kIconFileSize, 0);
  // Frame f goes to offset f * kIconFrameBytes, so frame 0 comes first and frame 3 last, with no
  // header or gap between blocks.
  for (int frame = 0; frame < kIconFrames; ++frame) {
    DrawIconFrame(g, art, frame);
    const std::span<std::uint8_t> block(bytes.data() + frame * kIconFrameBytes, kIconFrameBytes);
    g.GetImage(0, 0, kIconSide - 1, kIconSide - 1, block);
  }
  return bytes;
}

}  // namespace lw::assets
