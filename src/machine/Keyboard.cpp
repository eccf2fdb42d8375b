/*
 * Holds the keystroke buffer and shift flags that the host fills through Push and SetShiftFlags.
 * Each read first calls the host's Poll, so input that has just arrived is seen.
 */
#include "machine/Keyboard.h"

namespace lw {

Keyboard::Keyboard(Host& host) : host_(host) {}

bool Keyboard::KeyPressed() {
  host_.Poll();
  return !buffer_.empty();
}

std::uint8_t Keyboard::ReadKey() {
  host_.Poll();
  while (buffer_.empty()) host_.WaitForInput();
  std::uint8_t code = buffer_.front();
  buffer_.pop_front();
  return code;
}

std::uint8_t Keyboard::ShiftFlags() {
  host_.Poll();
  return flags_;
}

void Keyboard::Push(std::uint8_t code, bool extended) {
  std::size_t needed = extended ? 2 : 1;
  // An extended key needs two bytes, so it is dropped whole rather than split. For example, with
  // 65535 bytes queued, an extended key is dropped but an ordinary one fits.
  if (buffer_.size() + needed > kCapacity) return;  // a full buffer drops the key, as the BIOS did
  if (extended) buffer_.push_back(0);
  buffer_.push_back(code);
}

}  // namespace lw
