#pragma once
// How SDL's keyboard and mouse events become the old PC's keystrokes, shift flags
// and button bits. Pure functions, so they can be checked without a display.

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/Keyboard.h"

namespace lw {

// The keystroke of a key that sends no text (Enter, Backspace, Tab, Escape, the
// function, arrow and editing keys, the keypad's with Num Lock off); nullopt for
// keys whose keystroke arrives as text, and for keys the PC program never sees.
std::optional<KeyStroke> KeyWithoutText(SDL_Keycode key, std::uint16_t modifiers);

// Alt+Enter switches between the window and full screen; the program never sees it.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers);

// Ctrl+Alt+P switches between sharp scaling and whole pixels only; the program never
// sees it.
bool IsFitToggle(SDL_Keycode key, std::uint16_t modifiers);

// Typed text (UTF-8) as code-page-437 bytes, one keystroke each. Control characters
// are left out: their keys arrive through KeyWithoutText.
std::string TypedText(std::string_view utf8);

// The BIOS shift-flag byte for SDL's modifier state.
std::uint8_t ShiftFlagsFor(std::uint16_t modifiers);

// The driver's button bit for an SDL mouse button (0 for buttons it does not know).
unsigned ButtonBit(std::uint8_t sdlButton);

}  // namespace lw
