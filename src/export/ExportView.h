#pragma once
// The world window a picture of a drawing shows, mapped onto the screen as the editor
// maps it, and the picture of the drawing viewport made by the editor's own redraw,
// drawn with the graphics library alone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/DrawAttributes.h"
#include "document/WorldWindow.h"

namespace lw {

struct WindowCorners {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The window mapped as OPEN maps a stored window; nothing when the editor would
// refuse it (a side that rounds to zero, values beyond 16 bits).
std::optional<WorldWindow> MapWindow(const WindowCorners& corners);

// Colour numbers of the drawing viewport, row by row from the top.
struct ViewportPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;
};

// Redraws the drawing (the bytes of its file) on a fresh screen with the window
// mapped as given, and cuts out the drawing viewport. `attributes` are those
// in effect before the first record, as for a drawing opened first thing.
ViewportPicture RedrawViewport(std::span<const std::uint8_t> drawing, const WorldWindow& window,
                               const DrawAttributes& attributes = {});

}  // namespace lw
