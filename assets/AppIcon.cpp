#include "AppIcon.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "files/png/PngFile.h"
#include "graphics/Framebuffer.h"
#include "IconFiles.h"

namespace lw::assets {

namespace {

// Never drawn by the drawing file's picture: its pixels are left transparent.
constexpr int kClearColour = kLightMagenta;

// A sheet of paper holding what the editor draws: a circle, a line and a bar.
void DrawDrawingFile(Graphics& g, int) {
  Sheet(g, 7, 2, 32, 37, 0);
  Ring(g, 16, 15, 6, 6, kLightRed);
  Segment(g, {11, 31}, {27, 13}, kBlue);
  Panel(g, 18, 24, 28, 33, kLightGreen, kBlack);
}

constexpr IconArt kDrawingFile{"drawing file", DrawDrawingFile};

// Frame 1 of the art, enlarged; pixels of `clear` (when given) stay transparent.
bool WriteEnlarged(Graphics& g, IconArt const& art, int size, std::string const& path, std::optional<int> clear) {
  const int scale = size / kIconSide;
  if (scale < 1) return false;
  DrawIconFrame(g, art, 0, clear.value_or(kWhite));
  const Framebuffer& screen = g.Screen();
  const int margin = (size - scale * kIconSide) / 2;
  RgbaImage icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};  // transparent
  for (int y = 0; y < scale * kIconSide; ++y) {
    for (int x = 0; x < scale * kIconSide; ++x) {
      const int colour = screen.At(x / scale, y / scale) & 0x0F;
      if (colour == clear) continue;
      const Rgb& c = kPalette[static_cast<std::size_t>(colour)];
      std::uint8_t* p = &icon.pixels[(static_cast<std::size_t>(y + margin) * size + x + margin) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 0xFF;
    }
  }
  return WriteRgbaPng(path, icon);
}

}  // namespace

bool WriteAppIcon(Graphics& g, IconArt const& art, int size, std::string const& path) {
  return WriteEnlarged(g, art, size, path, std::nullopt);
}

bool WriteDrawingFileIcon(Graphics& g, int size, std::string const& path) {
  return WriteEnlarged(g, kDrawingFile, size, path, kClearColour);
}

}  // namespace lw::assets
