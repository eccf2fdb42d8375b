#pragma once
// The outline drag shared by menus and small windows: a dotted outline follows the
// pointer while the left button is held and is kept on the screen.

#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "screen/Screen.h"

namespace lw {

// Corner and size of the window; the left button is down. Returns the new corner,
// clamped to the screen, with the pointer hidden twice.
Point TrackOutline(Screen& screen, Clock& clock, int x, int y, int width, int height);

}  // namespace lw
