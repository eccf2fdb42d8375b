#pragma once
// What changed between two frames of the 640 x 480 picture, so a present sends the
// window system or the page only those parts: a moving rubber band touches a few rows,
// not the million pixels of a scaled window, and icons changing in the four corners
// are four small areas, not the whole screen between them.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Geometry.h"

namespace lw {

// Rows are compared in bands of this many.
inline constexpr int kFrameDiffBandRows = 8;
// Unchanged columns at least this many split a band's change in two; fewer are sent
// with it, as cheaper than another area.
inline constexpr int kFrameDiffGapColumns = 32;

// The areas of each band of rows that hold a change, left to right, bands top to
// bottom: from a changed column to the last one before kFrameDiffGapColumns unchanged
// ones, each as tall as its band; empty when the frames are equal. Both frames are
// 640 x 480 colour numbers, row by row.
std::vector<Rect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

}  // namespace lw
