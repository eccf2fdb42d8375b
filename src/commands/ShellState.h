#pragma once
// The two facts the main loop and the FILE commands share about the drawing.

#include "base/ShortString.h"

namespace lw {

struct ShellState {
  bool drawingOpen = false;
  // The whole name the user gave (a file name may have 20 characters), so that every
  // later file step, the title and the dialogs name the very file that was created.
  ShortString<20> drawingFileName;
};

}  // namespace lw
