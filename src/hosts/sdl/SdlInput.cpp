/*
 * Turns SDL keyboard and mouse data into the PC's terms: keycodes that bring no text become
 * KeyStrokes through two lookup tables, typed UTF-8 becomes code page 437 text, modifier masks
 * become shift flags, and SDL button numbers become button bits. It also recognises the host's own
 * key chords. SdlHost's event handling calls these functions, which keep no state between calls.
 */
#include "hosts/sdl/SdlInput.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <iterator>

#include "base/CodePage437.h"
#include "machine/Keyboard.h"

namespace lw {

namespace {

// The stroke's flag is true for the entries whose value comes from scan:: and false for those from
// key::.
struct KeyEntry {
  SDL_Keycode key;
  KeyStroke stroke;
};

// Searched before the keypad table and whatever the Num Lock state; both Enter keys give the same
// stroke.
constexpr KeyEntry kKeys[] = {
    {SDLK_RETURN, {key::kEnter, false}},     {SDLK_KP_ENTER, {key::kEnter, false}},
    {SDLK_BACKSPACE, {key::kBackspace, false}}, {SDLK_TAB, {key::kTab, false}},
    {SDLK_ESCAPE, {key::kEscape, false}},    {SDLK_F1, {scan::kF1, true}},
    {SDLK_F2, {scan::kF2, true}},            {SDLK_F3, {scan::kF3, true}},
    {SDLK_F4, {scan::kF4, true}},            {SDLK_F5, {scan::kF5, true}},
    {SDLK_F6, {scan::kF6, true}},            {SDLK_F7, {scan::kF7, true}},
    {SDLK_F8, {scan::kF8, true}},            {SDLK_F9, {scan::kF9, true}},
    {SDLK_F10, {scan::kF10, true}},          {SDLK_UP, {scan::kUp, true}},
    {SDLK_DOWN, {scan::kDown, true}},        {SDLK_LEFT, {scan::kLeft, true}},
    {SDLK_RIGHT, {scan::kRight, true}},      {SDLK_HOME, {scan::kHome, true}},
    {SDLK_END, {scan::kEnd, true}},          {SDLK_PAGEUP, {scan::kPgUp, true}},
    {SDLK_PAGEDOWN, {scan::kPgDn, true}},    {SDLK_INSERT, {scan::kIns, true}},
    {SDLK_DELETE, {scan::kDel, true}},
};

// With Num Lock off the keypad is a second set of cursor keys; with it on, its
// digits arrive as text.
constexpr KeyEntry kKeypadKeys[] = {
    {SDLK_KP_8, {scan::kUp, true}},     {SDLK_KP_2, {scan::kDown, true}},
    {SDLK_KP_4, {scan::kLeft, true}},   {SDLK_KP_6, {scan::kRight, true}},
    {SDLK_KP_7, {scan::kHome, true}},   {SDLK_KP_1, {scan::kEnd, true}},
    {SDLK_KP_9, {scan::kPgUp, true}},   {SDLK_KP_3, {scan::kPgDn, true}},
    {SDLK_KP_0, {scan::kIns, true}},    {SDLK_KP_PERIOD, {scan::kDel, true}},
};

// A linear search where the first match wins; a key absent from the table gives nullopt.
template <std::size_t N>
std::optional<KeyStroke> Find(const KeyEntry (&table)[N], SDL_Keycode key) {
  auto found = std::find_if(std::begin(table), std::end(table), [key](const KeyEntry& e) { return e.key == key; });
  if (found == std::end(table)) return std::nullopt;
  return found->stroke;
}

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

// For example, SDLK_KP_8 with Num Lock off gives scan::kUp; with it on it gives nullopt, so the
// digit comes from the text event instead. Letters are in neither table and arrive only as text.
std::optional<KeyStroke> KeyWithoutText(SDL_Keycode key, std::uint16_t modifiers) {
  if (auto stroke = Find(kKeys, key)) return stroke;
  if ((modifiers & KMOD_NUM) == 0) return Find(kKeypadKeys, key);
  return std::nullopt;
}

// Either Alt key with either Enter key; any other modifiers held as well do not matter.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
  return IsEnter(key) && (modifiers & KMOD_ALT) != 0;
}

// Shift is not checked, so Ctrl+Alt+Shift+P also switches.
bool IsFitToggle(SDL_Keycode key, std::uint16_t modifiers) {
  return key == SDLK_p && (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) != 0;
}

// The bytes of a multi-byte character are all 0x80 or above, so the filter keeps them whole.
std::string TypedText(std::string_view utf8) {
  std::string printable;
  // In UTF-8 the control characters are single bytes that occur nowhere else.
  std::copy_if(utf8.begin(), utf8.end(), std::back_inserter(printable), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
  });
  return Utf8ToCp437(printable);
}

// Left and right Ctrl, and left and right Alt, each merge into one flag; only Shift keeps its
// side.
std::uint8_t ShiftFlagsFor(std::uint16_t modifiers) {
  std::uint8_t flags = 0;
  if (modifiers & KMOD_RSHIFT) flags |= shiftflag::kRightShift;
  if (modifiers & KMOD_LSHIFT) flags |= shiftflag::kLeftShift;
  if (modifiers & KMOD_CTRL) flags |= shiftflag::kCtrl;
  if (modifiers & KMOD_ALT) flags |= shiftflag::kAlt;
  return flags;
}

// Any other button gives 0, so Handle finds the button state unchanged and pushes nothing.
unsigned ButtonBit(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1u;
    case SDL_BUTTON_RIGHT:
      return 2u;
    case SDL_BUTTON_MIDDLE:
      return 4u;
    default:
      return 0u;
  }
}

}  // namespace lw
