#pragma once
// The keyboard: a buffer of keystrokes and the BIOS shift-flag byte. Ordinary keys
// give their code-page-437 byte; extended keys give 0, then the PC scan code.

#include <cstdint>
#include <deque>

#include "machine/Host.h"

namespace lw {

namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                              kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

namespace key {
inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
}  // namespace key

namespace shiftflag {
inline constexpr std::uint8_t kRightShift = 1, kLeftShift = 2, kCtrl = 4, kAlt = 8;
}  // namespace shiftflag

// One keystroke as a host hands it to the keyboard: an ordinary key's byte, or an
// extended key's scan code.
struct KeyStroke {
  std::uint8_t code = 0;
  bool extended = false;
  bool operator==(const KeyStroke&) const = default;
};

class Keyboard {
 public:
  // The old BIOS buffer held 15 keystrokes, but a tape types a whole text (longer
  // than the text tool's 255 characters) and its Enter at one instant. Still bounded,
  // so a stuck key cannot grow memory without end.
  static constexpr std::size_t kCapacity = 65536;

  explicit Keyboard(Host& host);

  bool KeyPressed();
  // Waits for a key when the buffer is empty.
  std::uint8_t ReadKey();
  // The BIOS flag byte at 0040:0017, read afresh.
  std::uint8_t ShiftFlags();

  // The host side.
  void Push(std::uint8_t code, bool extended);
  void SetShiftFlags(std::uint8_t flags) { flags_ = flags; }
  std::size_t Pending() const { return buffer_.size(); }

 private:
  Host& host_;
  std::deque<std::uint8_t> buffer_;
  std::uint8_t flags_ = 0;
};

}  // namespace lw
