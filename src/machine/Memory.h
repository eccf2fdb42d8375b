#pragma once
// The PC's heap: blocks handed out at start-up and kept for the whole run, each known
// by a 32-bit address. The address is what the program stores where the old machine
// stored a far pointer (the hand-off file "point"), so a later module of the same run
// can find the block again. Address 0 is nil.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lw {

using Address = std::uint32_t;
inline constexpr Address kNil = 0;
// The largest block the old machine's heap could hand out in one piece (64 KB less
// its 8-byte header); the buffers kept under windows are this large.
inline constexpr std::size_t kLargestBlockBytes = 65528;

class Memory {
 public:
  // A zero-filled block of `bytes`.
  Address Allocate(std::size_t bytes);
  // The block at an address; empty for nil or an address that was never handed out.
  std::span<std::uint8_t> Block(Address address);
  std::span<const std::uint8_t> Block(Address address) const;

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::vector<std::size_t> sizes_;
};

}  // namespace lw
