#pragma once
// The dialogs as the dialog definition file gives them, and the lines through which a
// caller hands texts to a dialog and reads back what the user typed or pressed.

#include <array>
#include <cstdint>

#include "base/ShortString.h"

namespace lw {

inline constexpr int kMaxDialogs = 11;
inline constexpr int kMaxControls = 12;

enum class ControlKind : std::uint8_t { kTextBox = 0, kButton = 1, kToggle = 2, kPlain = 3 };

struct DialogControl {
  ControlKind kind = ControlKind::kTextBox;
  ShortString<20> text;       // PLAIN: shown; TOGGLE, TEXTBOX: label; BUTTON: caption
  ShortString<30> valueText;  // kept from the file, never shown
  bool toggleState = false;   // kept from the file; the caller's line decides what shows
  std::int16_t colour = 0, characterSize = 0, font = 0;  // PLAIN
  std::uint8_t maximumLength = 0, visibleLength = 0;     // TEXTBOX
  bool numbersOnly = false;                              // TEXTBOX
  std::int16_t x = 0, y = 0;                             // from the dialog's corner
  std::int16_t width = 0, height = 0;                    // BUTTON
  ShortString<50> helpText;
};

// The window spans x..x + width, y..y + height, both ends included.
struct DialogBox {
  std::array<DialogControl, kMaxControls> controls;
  std::int16_t x = 0, y = 0;
  std::int16_t width = 0, height = 0;
  std::int16_t controlCount = 0;
  std::int16_t iconMenu = 0, iconItem = 0;  // both counted from 1 in menu file order

  // Control 1..12.
  DialogControl& Control(int i) { return controls[static_cast<std::size_t>(i - 1)]; }
  const DialogControl& Control(int i) const { return controls[static_cast<std::size_t>(i - 1)]; }
};

// Dialogs numbered 1..11 in file order live at index 0..10.
using DialogTable = std::array<DialogBox, kMaxDialogs>;

// Lines 1..20; line i belongs to control i of the dialog that runs.
class DialogStrings {
 public:
  static constexpr int kLines = 20;
  using Line = ShortString<30>;

  Line& operator[](int line) { return lines_[static_cast<std::size_t>(line - 1)]; }
  const Line& operator[](int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

 private:
  std::array<Line, kLines> lines_;
};

inline constexpr const char* kUnsetLine = "***";
inline constexpr const char* kPressed = "PRESSED";

enum class DialogState { kDrawOnly, kActive, kMouseClick, kNextControl, kDefaultAccept, kButtonPressed };

}  // namespace lw
