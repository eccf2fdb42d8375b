#pragma once
// Dialog 4 of Dialogs, NEW drawing: its number and what its lines hold.

#include <cstdint>

namespace lw::new_dialog {

inline constexpr std::int16_t kNumber = 4;
inline constexpr int kName = 2;    // the name of the new file
inline constexpr int kCreate = 3;  // the Create button, pressed by Enter
inline constexpr int kDefaultLine = kCreate;
// The world window: x at the left edge, y at the top, x at the right, y at the bottom.
inline constexpr int kX1 = 5, kY1 = 6, kX2 = 7, kY2 = 8;

}  // namespace lw::new_dialog
