#pragma once
// The outline drag shared by menus and small windows: a dotted outline follows the
// pointer while the left button is held and is kept on the screen.

#include <functional>

#include "graphics/Graphics.h"
#include "machine/Clock.h"
#include "pointer/Screen.h"

namespace lw {

// Corner and size of the window; the left button is down. Returns the new corner,
// clamped to the screen, with the pointer hidden twice. `takeWindow` runs once with
// the pointer hidden, before the first outline: a caller that moves the window's own
// picture takes it there, while the screen still shows it untouched.
Point TrackOutline(Screen& screen, Clock& clock, int x, int y, int width, int height,
                   const std::function<void()>& takeWindow = {});

}  // namespace lw
