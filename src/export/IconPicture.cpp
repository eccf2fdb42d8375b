/*
 * Converts RGBA pictures to icon files and back through a scratch screen. Colours are matched to
 * colour numbers and painted, then GetImage cuts each frame at x = frame times the side into its
 * slice of the file. The reverse checks each frame's header, paints it back with PutImage and
 * reads the top 160 x 40 pixels out.
 */
#include "export/IconPicture.h"

#include <limits>

#include "graphics/Framebuffer.h"
#include "graphics/Graphics.h"

namespace lw {

int NearestColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  // Squared RGB distance to each palette entry. The strict less-than keeps the lowest number on a
  // tie, and the largest distance, 3 x 255 x 255, fits an int.
  for (int c = 0; c < 16; ++c) {
    const Rgb& p = kPalette[static_cast<std::size_t>(c)];
    const int dr = r - p.r, dg = g - p.g, db = b - p.b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

std::variant<std::vector<std::uint8_t>, std::string> IconFileFromPicture(const RgbaImage& picture) {
  if (picture.width != kIconPictureWidth || picture.height != kIconPictureHeight) {
    return "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
           ", not 160 x 40";
  }
  // The frames are put on a screen and taken off it as the editor's GetImage stores them.
  Framebuffer screen;
  Graphics graphics(screen);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      // Blends over black with rounding: v = 200 at alpha 128 gives (25600 + 127) / 255 = 100,
      // full alpha keeps v and zero alpha gives 0.
      auto over = [alpha = p[3]](std::uint8_t v) { return static_cast<std::uint8_t>((v * alpha + 127) / 255); };
      screen.Row(y)[x] = static_cast<std::uint8_t>(NearestColour(over(p[0]), over(p[1]), over(p[2])));
    }
  }
  std::vector<std::uint8_t> file(kIconFileBytes);
  for (int frame = 0; frame < kIconFrames; ++frame) {
    const auto block = std::span(file).subspan(static_cast<std::size_t>(frame) * kIconFrameBytes, kIconFrameBytes);
    // The corners are inclusive, so the last column and row are the first plus the side minus one.
    if (!graphics.GetImage(frame * kIconSide, 0, frame * kIconSide + kIconSide - 1, kIconSide - 1, block)) {
      return std::string("the frames cannot be stored");
    }
  }
  return file;
}

std::variant<std::vector<std::uint8_t>, std::string> PictureFromIconFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kIconFileBytes) {
    return "it holds " + std::to_string(bytes.size()) + " bytes, not 3224";
  }
  Framebuffer screen;
  Graphics graphics(screen);
  for (int frame = 0; frame < kIconFrames; ++frame) {
    const auto block = bytes.subspan(static_cast<std::size_t>(frame) * kIconFrameBytes, kIconFrameBytes);
    // Each frame begins with its last x and y as little-endian 16-bit values. Only a full-side
    // frame is accepted, and the message numbers frames from 1.
    const int lastX = block[0] | block[1] << 8, lastY = block[2] | block[3] << 8;
    if (lastX != kIconSide - 1 || lastY != kIconSide - 1) {
      return "frame " + std::to_string(frame + 1) + " is " + std::to_string(lastX + 1) + " x " +
             std::to_string(lastY + 1) + " pixels";
    }
    graphics.PutImage(frame * kIconSide, 0, block);
  }
  std::vector<std::uint8_t> picture;
  picture.reserve(static_cast<std::size_t>(kIconPictureWidth) * kIconPictureHeight);
  for (int y = 0; y < kIconPictureHeight; ++y) {
    picture.insert(picture.end(), screen.Row(y), screen.Row(y) + kIconPictureWidth);
  }
  return picture;
}

}  // namespace lw
