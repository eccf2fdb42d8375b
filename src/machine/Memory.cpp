/*
 * Hands out zero-filled blocks that live as long as the Memory. An address is the block's position
 * counted from 1, so the first block gets 1 and 0 stays nil.
 */
#include "machine/Memory.h"

namespace lw {

Address Memory::Allocate(std::size_t bytes) {
  blocks_.push_back(std::make_unique<std::uint8_t[]>(bytes));  // value-initialised: zeros
  sizes_.push_back(bytes);
  return static_cast<Address>(blocks_.size());
}

std::span<std::uint8_t> Memory::Block(Address address) {
  // Address n maps to index n - 1.
  if (address == kNil || address > blocks_.size()) return {};
  return {blocks_[address - 1].get(), sizes_[address - 1]};
}

std::span<const std::uint8_t> Memory::Block(Address address) const {
  return const_cast<Memory*>(this)->Block(address);
}

}  // namespace lw
