#pragma once
// Dialog 10 of Dialogs, START while no drawing is open: its number and what its
// lines hold.

#include <cstdint>

namespace lw::start_dialog {

inline constexpr std::int16_t kNumber = 10;
inline constexpr int kOpen = 6;  // any other ending means New
inline constexpr int kDefaultLine = 3;  // the line RunDialog is given to start from

}  // namespace lw::start_dialog
