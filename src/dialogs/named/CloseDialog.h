#pragma once
// Dialog 3 of Dialogs, CLOSE the drawing: its number and what its lines hold.

#include <cstdint>

namespace lw::close_dialog {

inline constexpr std::int16_t kNumber = 3;
inline constexpr int kKeep = 3;     // keep the changes; the button Enter presses
inline constexpr int kDiscard = 4;  // throw them away
inline constexpr int kCancel = 5;
inline constexpr int kDefaultLine = kKeep;

}  // namespace lw::close_dialog
