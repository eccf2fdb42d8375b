#pragma once
// Dialog 11 of Dialogs, MESSAGE: its number and what its lines hold.

#include <cstdint>

namespace lw::message_dialog {

inline constexpr std::int16_t kNumber = 11;
inline constexpr int kTitle = 1;
inline constexpr int kFirstLine = 2;  // four lines, 2 to 5, centred on character 11
inline constexpr int kDefaultLine = 3;  // the line RunDialog is given to start from

}  // namespace lw::message_dialog
