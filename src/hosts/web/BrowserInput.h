#pragma once
// How the page's keyboard and mouse events become the old PC's keystrokes, shift
// flags and pointer position. Pure functions, so they can be checked without a browser.

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/Keyboard.h"

namespace lw {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: "Enter", "F1", "a", "é", …
  bool ctrl = false, alt = false, meta = false, shift = false;
};

// The keystroke of one key press: Enter, Tab, Backspace, Escape and the function,
// arrow and editing keys by name; a key that types one character gives it in code
// page 437. None for characters code page 437 cannot hold, for keys the PC program
// never sees and for the browser's own shortcuts (Ctrl or Meta held, AltGr aside),
// Shift+Tab among them: it takes the focus back to the page's controls (the PC gave
// it a code of its own, which the program never reads).
std::optional<KeyStroke> KeystrokeFor(const BrowserKey& key);

// The BIOS shift-flag byte from the page's modifier keys.
struct BrowserModifiers {
  bool leftShift = false, rightShift = false, ctrl = false, alt = false;
};
std::uint8_t ShiftFlagsOf(const BrowserModifiers& modifiers);

// The modifiers held after a key went down or up. `code` is KeyboardEvent.code
// ("ShiftLeft", …); the event's own flags say what is held after it, which also
// mends a Shift let go while the page had no focus.
struct BrowserKeyChange {
  std::string_view code;
  bool down = false;
  bool shift = false, ctrl = false, alt = false;
};
BrowserModifiers AfterKey(BrowserModifiers held, const BrowserKeyChange& change);

// The screen pixel under a point given relative to the canvas's top-left corner in
// CSS pixels, for a canvas shown `width` x `height` CSS pixels large; points off the
// canvas land on its edge.
struct ScreenPixel {
  int x = 0, y = 0;
  bool operator==(const ScreenPixel&) const = default;
};
ScreenPixel CanvasToScreen(double x, double y, double width, double height);

}  // namespace lw
