#include "AppIcon.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "IconFiles.h"
#include "platform/Framebuffer.h"

namespace lw::assets {

bool WriteAppIcon(Graphics& g, IconArt const& art, int size, std::string const& path) {
  const int scale = size / kIconSide;
  if (scale < 1) return false;
  DrawIconFrame(g, art, 0);
  const Framebuffer& screen = g.Screen();
  const int margin = (size - scale * kIconSide) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);  // transparent
  for (int y = 0; y < scale * kIconSide; ++y) {
    for (int x = 0; x < scale * kIconSide; ++x) {
      const Rgb& c = kPalette[screen.At(x / scale, y / scale) & 0x0F];
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y + margin) * size + x + margin) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 0xFF;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace lw::assets
