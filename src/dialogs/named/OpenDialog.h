#pragma once
// Dialog 1 of Dialogs, OPEN a drawing: its number and what its lines hold.

#include <cstdint>

namespace lw::open_dialog {

inline constexpr std::int16_t kNumber = 1;
inline constexpr int kName = 2;  // the file name typed
inline constexpr int kOpen = 3;  // the Open button, pressed by Enter
inline constexpr int kDefaultLine = kOpen;

}  // namespace lw::open_dialog
