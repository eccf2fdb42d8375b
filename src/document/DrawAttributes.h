#pragma once
// The current drawing attributes: what the shapes to come are drawn with. The redraw
// sets them from the attribute records it replays, the pickers change them.

#include <cstdint>

#include "graphics/Graphics.h"

namespace lw {

struct DrawAttributes {
  // A new drawing's values, until a drawing's records say otherwise.
  int Color = kYellow;
  int LineStyle = kSolidLine;
  std::uint16_t LinePattern = 0;
  int Thickness = kNormalWidth;
  int FillPattern = kSolidFill;

  // Hands the attributes to the graphics library.
  void ApplyAttributes(Graphics& graphics) const;
};

// The neutral settings the menus are drawn with.
void ResetDrawState(Graphics& graphics);

}  // namespace lw
