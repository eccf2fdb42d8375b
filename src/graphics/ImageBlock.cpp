/*
 * Reads and writes the four-byte header of an image block. MakeBlankImage zeroes the block and
 * stores width - 1 and height - 1 as little-endian words, and ClaimedImageSize reads those words
 * back and asks Graphics::ImageSize for the full byte count.
 */
#include "graphics/ImageBlock.h"

#include <algorithm>

#include "graphics/Graphics.h"

namespace lw {

void MakeBlankImage(std::span<std::uint8_t> block, int width, int height) {
  std::fill(block.begin(), block.end(), std::uint8_t{0});
  // A block too short for the header is left all zero.
  if (block.size() < 4) return;
  block[0] = static_cast<std::uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  block[2] = static_cast<std::uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<std::uint8_t>((height - 1) >> 8);
}

std::size_t ClaimedImageSize(std::span<const std::uint8_t> block) {
  if (block.size() < 4) return 0;
  const int lastX = block[0] | block[1] << 8;
  const int lastY = block[2] | block[3] << 8;
  return Graphics::ImageSize(0, 0, lastX, lastY);
}

}  // namespace lw
