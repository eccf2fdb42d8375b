/*
 * Turns browser keyboard, modifier and pointer data into the PC's keystrokes, BIOS shift flags and
 * screen pixels. KeystrokeFor tries kNamedKeys by name before treating the key as typed text in
 * code page 437. AfterKey tracks which Shift side is held, and ShiftFlagsOf packs the result into
 * a flag byte.
 */
#include "hosts/web/BrowserInput.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/CodePage437.h"
#include "graphics/Framebuffer.h"

namespace lw {

namespace {

// The stroke's second field is true for the keys given by scan code and false for those given by
// character code.
struct NamedKey {
  std::string_view name;
  KeyStroke stroke;
};

// With Num Lock off the keypad's keys carry these names too.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", {key::kEnter, false}},   {"Backspace", {key::kBackspace, false}},
    {"Tab", {key::kTab, false}},       {"Escape", {key::kEscape, false}},
    {"F1", {scan::kF1, true}},         {"F2", {scan::kF2, true}},
    {"F3", {scan::kF3, true}},         {"F4", {scan::kF4, true}},
    {"F5", {scan::kF5, true}},         {"F6", {scan::kF6, true}},
    {"F7", {scan::kF7, true}},         {"F8", {scan::kF8, true}},
    {"F9", {scan::kF9, true}},         {"F10", {scan::kF10, true}},
    {"ArrowUp", {scan::kUp, true}},    {"ArrowDown", {scan::kDown, true}},
    {"ArrowLeft", {scan::kLeft, true}}, {"ArrowRight", {scan::kRight, true}},
    {"Home", {scan::kHome, true}},     {"End", {scan::kEnd, true}},
    {"PageUp", {scan::kPgUp, true}},   {"PageDown", {scan::kPgDn, true}},
    {"Insert", {scan::kIns, true}},    {"Delete", {scan::kDel, true}},
};

// A key that types text has a value of exactly one character; named keys
// ("Shift", "Dead", "F11", …) have longer names.
bool IsOneCharacter(std::string_view utf8) {
  if (utf8.empty()) return false;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // The lead byte gives the UTF-8 length. "é" starts with 0xC3, so its length is 2, which matches
  // its 2 bytes. "F1" starts with 'F', so its length is 1, but it has 2 bytes and is therefore a
  // name.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return utf8.size() == length;
}

}  // namespace

std::optional<KeyStroke> KeystrokeFor(const BrowserKey& key) {
  const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                  [&](const NamedKey& k) { return k.name == key.key; });
  // Ctrl and Alt together are AltGr on many keyboards: a character, not a shortcut.
  const bool shortcut = key.meta || (key.ctrl && !key.alt);
  const bool backTab = key.key == "Tab" && key.shift;
  if (named != std::end(kNamedKeys)) return shortcut || backTab ? std::nullopt : std::optional(named->stroke);
  if (shortcut || !IsOneCharacter(key.key)) return std::nullopt;
  const std::string typed = Utf8ToCp437(key.key);
  // A character outside code page 437, or one that turns into more than one byte, gives no
  // keystroke.
  if (typed.size() != 1) return std::nullopt;
  const auto code = static_cast<std::uint8_t>(typed[0]);
  if (code < 0x20 || code == 0x7F) return std::nullopt;  // control keys come by name
  return KeyStroke{code, false};
}

std::uint8_t ShiftFlagsOf(const BrowserModifiers& modifiers) {
  std::uint8_t flags = 0;
  if (modifiers.rightShift) flags |= shiftflag::kRightShift;
  if (modifiers.leftShift) flags |= shiftflag::kLeftShift;
  if (modifiers.ctrl) flags |= shiftflag::kCtrl;
  if (modifiers.alt) flags |= shiftflag::kAlt;
  return flags;
}

BrowserModifiers AfterKey(BrowserModifiers held, const BrowserKeyChange& change) {
  if (change.code == "ShiftLeft") held.leftShift = change.down;
  if (change.code == "ShiftRight") held.rightShift = change.down;
  // When the event says Shift is up, both sides are let go, even if one side's release never
  // arrived. Otherwise only the side named by `code` changes, so letting go of ShiftLeft while
  // ShiftRight is held keeps rightShift set.
  if (!change.shift) held.leftShift = held.rightShift = false;
  held.ctrl = change.ctrl;
  held.alt = change.alt;
  return held;
}

ScreenPixel CanvasToScreen(double x, double y, double width, double height) {
  auto axis = [](double at, double size, int pixels) {
    if (!(size > 0)) return 0;
    // With 640 pixels across and a canvas 1280 CSS pixels wide, x = 641 gives floor(320.5) = 320,
    // and x = -3 gives -2, which is clamped to 0. A size that is 0 or NaN fails the test above and
    // gives 0.
    const double pixel = std::floor(at * pixels / size);
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(pixels - 1)));
  };
  return {axis(x, width, Framebuffer::kWidth), axis(y, height, Framebuffer::kHeight)};
}

}  // namespace lw
