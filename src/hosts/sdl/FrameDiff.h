#pragma once
// What changed between two frames of the 640 x 480 picture, so a present sends the
// window system only those parts: a moving rubber band touches a few rows, not the
// million pixels of a scaled window.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Geometry.h"

namespace lw {

// Rows are compared in bands of this many.
inline constexpr int kFrameDiffBandRows = 8;

// One rectangle per band of rows that holds a change, from its first to its last
// changed column, top to bottom; empty when the frames are equal. Both frames are
// 640 x 480 colour numbers, row by row.
std::vector<Rect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

}  // namespace lw
