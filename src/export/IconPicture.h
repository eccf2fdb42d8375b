#pragma once
// Icon files as pictures: the four 40 x 40 frames side by side, 160 x 40, and back.
// Colours of a picture are matched to the nearest of the 16.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "files/png/PngFile.h"
#include "graphics/ImageBlock.h"

namespace lw {

inline constexpr int kIconPictureWidth = kIconSide * kIconFrames;
inline constexpr int kIconPictureHeight = kIconSide;
inline constexpr std::size_t kIconFileBytes = kIconFrameBytes * kIconFrames;

// The colour number nearest to an RGB colour (the lowest number on a tie).
int NearestColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The icon file of a 160 x 40 picture (pixels see-through in part are taken over
// black), or why there is none.
std::variant<std::vector<std::uint8_t>, std::string> IconFileFromPicture(const RgbaImage& picture);

// The colour numbers of an icon file's frames side by side, 160 x 40 row by row, or
// why the bytes are not an icon file.
std::variant<std::vector<std::uint8_t>, std::string> PictureFromIconFile(std::span<const std::uint8_t> bytes);

}  // namespace lw
