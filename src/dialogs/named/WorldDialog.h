#pragma once
// Dialog 9 of Dialogs, WORLD window: its number and what its lines hold.

#include <cstdint>

namespace lw::world_dialog {

inline constexpr std::int16_t kNumber = 9;
// The stored window: x at the left edge, y at the top, x at the right, y at the bottom.
inline constexpr int kX1 = 2, kY1 = 3, kX2 = 4, kY2 = 5;
inline constexpr int kOk = 6;  // the OK button, which Enter in a text box presses
inline constexpr int kDefaultLine = kOk;

}  // namespace lw::world_dialog
