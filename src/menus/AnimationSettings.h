#pragma once
// How fast the icons of the menu and dialog windows move: between two frames a window
// waits `ticks` animation ticks, watching the mouse and keyboard. The menu module owns
// the one setting of a run and sets it once its files are loaded; the dialog module
// reads the same object.

namespace lw {

struct AnimationSettings {
  static constexpr int kStartTicks = 80;
  int ticks = 0;
};

}  // namespace lw
