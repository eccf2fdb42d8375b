#pragma once
// A tape: the input of a headless run as timed commands. The text form has one
// command a line (wait, move, press, release, click, shift, key, type, snap); the
// parser turns it into a flat list of timed actions, so `click` arrives here already
// split into its single steps. A tape is at most kMaxTapeBytes long and a `type` line
// types at most kMaxTypedKeys characters: far more than any real tape needs, and
// little enough that a wrong tape is refused before it can take much memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lw {

inline constexpr std::size_t kMaxTapeBytes = std::size_t{4} << 20;
// As many keys as the keyboard holds, so that no line alone overflows it.
inline constexpr std::size_t kMaxTypedKeys = 65536;

// Tape and virtual time are counted in ticks of 10 microseconds.
using Ticks = std::uint64_t;
inline constexpr Ticks kTicksPerMs = 100;

struct TapeMove {
  int x = 0, y = 0;
  bool operator==(const TapeMove&) const = default;
};
// One mouse button goes down or up; `bit` is 0 left, 1 right, 2 middle.
struct TapeButton {
  unsigned bit = 0;
  bool down = false;
  bool operator==(const TapeButton&) const = default;
};
// One keystroke as the keyboard takes it: a code-page-437 byte or an extended scan code.
struct TapeKey {
  std::uint8_t code = 0;
  bool extended = false;
  bool operator==(const TapeKey&) const = default;
};
// A `type` line: one ordinary keystroke per byte of `keys` (code page 437, no zero
// byte), all at the same moment. Kept whole, so a typed character costs one byte.
struct TapeText {
  std::string keys;
  bool operator==(const TapeText&) const = default;
};
// The left Shift key is held or let go.
struct TapeShift {
  bool down = false;
  bool operator==(const TapeShift&) const = default;
};
// Write the screen to a PNG file.
struct TapeSnap {
  std::string file;
  bool operator==(const TapeSnap&) const = default;
};

using TapeAction = std::variant<TapeMove, TapeButton, TapeKey, TapeText, TapeShift, TapeSnap>;

struct TapeCommand {
  Ticks time = 0;
  int line = 0;  // where it stands on the tape, for messages
  TapeAction action;
};

struct Tape {
  std::vector<TapeCommand> commands;  // in tape order, times never decreasing
  Ticks end = 0;                      // the tape clock after the last command
};

struct TapeError {
  int line = 0;
  std::string problem;
};

// The whole tape, or the first line that is wrong and why.
std::variant<Tape, TapeError> ParseTape(std::string_view text);

}  // namespace lw
