#pragma once
// What SDL leaves to the X window system: whether the window manager can show a window
// full screen, and a window destroyed by another program. On other video drivers
// these do nothing, or answer as a window manager that can would.

struct SDL_Window;
union SDL_Event;

namespace lw {

// Whether a window manager runs that makes windows full screen on request. Without
// one, SDL believes the window went full screen while it did not, and draws the
// picture out of place.
bool CanShowFullScreen(SDL_Window* window);

// From now on SDL hands the X window system's own events on (as SDL_SYSWMEVENT), and
// an X request that fails because its window is gone no longer ends the program.
void SurviveWindowDestruction();

// Sends what is still buffered for the X connection of `window` (Xlib reads the
// connection while it does).
void FlushX(SDL_Window* window);

// Sleeps until the X connection of `window` has something to read or timeoutMs pass
// (negative: no limit), so that a wake-up with nothing to read asks the X server
// nothing. A signal wakes it as input does. kNotX when the window is not on X.
enum class XWait { kReadable, kTimedOut, kNotX };
XWait WaitForX(SDL_Window* window, int timeoutMs);

// Whether `event` tells that `window` was destroyed by another program
// (`xdotool windowclose`), which SDL itself does not report.
bool DestroyedFromOutside(const SDL_Event& event, SDL_Window* window);

}  // namespace lw
