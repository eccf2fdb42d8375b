#pragma once
// Moving a small window that a caller has drawn over the screen (the attribute
// pickers) by its title strip. The caller keeps the screen under its window in a
// background buffer; the drag keeps that buffer and its corner up to date.

#include <cstdint>
#include <span>

#include "machine/Clock.h"
#include "pointer/Screen.h"

namespace lw {

// Called with a button down in the title strip; follows the left button only, so a
// right click leaves the window where it is. On return the window's picture is at
// the new `corner`, clamped to the screen; the screen under the old place (`savedAt`)
// is back; `background` holds the screen under the new place and `savedAt` == `corner`;
// the mouse is limited to the window; copy mode and a solid line are set.
void DragWindow(Screen& screen, Clock& clock, Point& corner, int width, int height,
                std::span<std::uint8_t> background, Point& savedAt);

}  // namespace lw
