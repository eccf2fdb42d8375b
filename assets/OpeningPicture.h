#pragma once
// The opening picture: the program's name, what it is and "Press any key", on a
// black screen, cut into the three bands of "opening.scn".

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/Graphics.h"

namespace lw::assets {

inline constexpr std::size_t kOpeningSlotSize = 60000;
inline constexpr int kOpeningSlots = 3;

// One band of the screen, stored in one slot; the program puts it back with its
// top-left corner at (x1, y1).
struct OpeningBand {
  int x1, y1, x2, y2;
};
inline constexpr std::array<OpeningBand, kOpeningSlots> kOpeningBands{{
    {25, 20, 639, 161},
    {25, 162, 639, 299},
    {25, 300, 639, 479},
}};

// The icons the program animates over the picture, and where.
struct OpeningIcon {
  std::string_view fileName;
  int x, y;
};
inline constexpr std::array<OpeningIcon, 6> kOpeningIcons{{
    {"edit.blk", 30, 40},
    {"discard.blk", 30, 160},
    {"file.blk", 30, 280},
    {"polyfill.blk", 560, 40},
    {"view.blk", 560, 160},
    {"main.blk", 560, 280},
}};

// Draws the whole picture on a cleared screen and leaves the default settings.
void DrawOpeningPicture(Graphics& g);
// The 180000 bytes of "opening.scn".
std::vector<std::uint8_t> OpeningFileBytes(Graphics& g);

}  // namespace lw::assets
