#pragma once
// A rectangle of screen pixels in the layout GetImage writes and PutImage reads (see
// Graphics.h). The program never looks inside one; it only moves blocks between
// files, memory and the screen.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lw {

// An icon frame: a 40 x 40 block.
inline constexpr int kIconSide = 40;
inline constexpr std::size_t kIconFrameBytes = 806;

// Makes `block` a w x h image of colour 0, so a frame that a short file left unread
// draws as a black square instead of whatever bytes the memory held.
inline void MakeBlankImage(std::span<std::uint8_t> block, int width, int height) {
  for (auto& b : block) b = 0;
  if (block.size() < 4) return;
  block[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((height - 1) >> 8);
}

}  // namespace lw
