#pragma once
// A rectangle of screen pixels in the layout GetImage writes and PutImage reads (see
// Graphics.h). The program never looks inside one; it only moves blocks between
// files, memory and the screen. An icon file holds four 40 x 40 blocks, the frames
// of one icon, one 806-byte record each.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lw {

inline constexpr int kIconSide = 40;
inline constexpr int kIconFrames = 4;
inline constexpr std::size_t kIconFrameBytes = 806;

// Makes `block` a w x h image of colour 0, so a frame that a short file left unread
// draws as a black square instead of whatever bytes the memory held.
void MakeBlankImage(std::span<std::uint8_t> block, int width, int height);

// The bytes a block claims by its size words (0 for fewer than four bytes).
std::size_t ClaimedImageSize(std::span<const std::uint8_t> block);

}  // namespace lw
