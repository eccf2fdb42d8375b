#pragma once
// Dialog 8 of Dialogs, TEXT font: its number and what its lines hold.

#include <cstdint>

namespace lw::font_dialog {

inline constexpr std::int16_t kNumber = 8;
// The buttons of fonts 0, 1, 3 and 4, in that order; none pressed means no text.
inline constexpr int kFirstFont = 2;
inline constexpr int kDefaultLine = 3;  // the line RunDialog is given to start from

}  // namespace lw::font_dialog
