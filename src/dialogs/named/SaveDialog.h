#pragma once
// Dialog 2 of Dialogs, SAVE the drawing: its number and what its lines hold.

#include <cstdint>

namespace lw::save_dialog {

inline constexpr std::int16_t kNumber = 2;
inline constexpr int kName = 2;  // the drawing's name, or a new one
inline constexpr int kSave = 3;  // the Save button, pressed by Enter
inline constexpr int kDefaultLine = kSave;

}  // namespace lw::save_dialog
