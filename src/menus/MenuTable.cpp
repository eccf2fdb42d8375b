/*
 * Converts the icon frame table to and from the hand-off record, four little-endian bytes per
 * slot, in slot order.
 */
#include "menus/MenuTable.h"

namespace lw {

std::vector<std::uint8_t> IconFrameTable::Encode() const {
  std::vector<std::uint8_t> record;
  record.reserve(kBytes);
  for (Address a : slots_) {
    // Lowest byte first: shift 0 takes bits 0 to 7, and shift 24 takes bits 24 to 31.
    for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<std::uint8_t>(a >> shift));
  }
  return record;
}

IconFrameTable IconFrameTable::Decode(std::span<const std::uint8_t> record) {
  IconFrameTable table;
  // A short record fills only the slots it covers whole. The rest stay zero, so 10 bytes fill
  // slots 0 and 1 and drop the last two bytes.
  for (std::size_t slot = 0; slot < kSlots && slot * 4 + 4 <= record.size(); ++slot) {
    const std::uint8_t* b = &record[slot * 4];
    table.slots_[slot] = Address{b[0]} | Address{b[1]} << 8 | Address{b[2]} << 16 | Address{b[3]} << 24;
  }
  return table;
}

}  // namespace lw
