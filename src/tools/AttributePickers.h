#pragma once
// The pickers for the fill pattern, the drawing colour and the line style. Each
// shows its window, lets the user choose, records the choice in the drawing and
// makes it current.

#include "document/Drawing.h"
#include "platform/Machine.h"
#include "screen/Screen.h"

namespace lw {

class AttributePickers {
 public:
  AttributePickers(Machine& machine, Screen& screen, Drawing& drawing)
      : machine_(machine), screen_(screen), drawing_(drawing) {}

  // Not offered yet: each returns at once, changing nothing.
  void PatternPicker() {}
  void ColorPicker() {}
  void LineStylePicker() {}

 private:
  [[maybe_unused]] Machine& machine_;
  [[maybe_unused]] Screen& screen_;
  [[maybe_unused]] Drawing& drawing_;
};

}  // namespace lw
