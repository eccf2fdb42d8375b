#pragma once
// Every icon the program reads, and the icon files made from them: four 40 x 40
// image blocks, frame 1 first, nothing else.

#include <cstdint>
#include <string_view>
#include <vector>

#include "IconKit.h"

namespace lw::assets {

inline constexpr std::size_t kIconFileSize = kIconFrames * kIconFrameBytes;

std::vector<IconArt> AllIcons();
// Null when no icon has that file name.
const IconArt* FindIcon(std::string_view fileName);

// Draws one frame on a canvas (white, unless another colour is given) at the screen's
// top-left corner and leaves the full-screen viewport and default settings behind.
void DrawIconFrame(Graphics& g, IconArt const& art, int frame, int canvas = kWhite);
std::vector<std::uint8_t> IconFileBytes(Graphics& g, IconArt const& art);

}  // namespace lw::assets
