#pragma once
// Dialogs 5 and 6 of Dialogs, EXIT without and with an open drawing: their numbers
// and what their lines hold.

#include <cstdint>

namespace lw::exit_dialog {

inline constexpr std::int16_t kNumber = 5;  // no drawing is open
inline constexpr int kEnd = 2;              // the button that ends the program

inline constexpr std::int16_t kWithDrawingNumber = 6;  // a drawing is open
inline constexpr int kDrawingName = 3;                 // shows the drawing's name
inline constexpr int kSaveAndEnd = 4, kDropAndEnd = 5, kStay = 6;

inline constexpr int kDefaultLine = 3;  // the line RunDialog is given to start from

}  // namespace lw::exit_dialog
