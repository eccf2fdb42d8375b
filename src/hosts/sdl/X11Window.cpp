/*
 * Reaches Xlib through the window information SDL exposes, for what SDL does not do on X. It
 * checks the window manager's _NET_SUPPORTED list for full screen, flushes the X connection and
 * waits on it, and picks out a DestroyNotify for the window. Each call first checks that the
 * window is on X and otherwise gives the neutral answer. DestroyedFromOutside can only see an
 * event once SurviveWindowDestruction has turned on SDL_SYSWMEVENT.
 */
#include "hosts/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lw {

namespace {

bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in first.
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// Requests already on their way to a window that another program destroyed fail with
// BadWindow or BadDrawable; the host ends as a close does once the DestroyNotify
// arrives. Any other X error is fatal, as it is by default.
int SurviveLostWindow(Display* display, XErrorEvent* error) {
  // For a vanished window or drawable the error is dropped and the program goes on.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[256] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "linework: X error: %s (request %d.%d)\n", text, error->request_code, error->minor_code);
  std::exit(1);
}

}  // namespace

bool CanShowFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // Not on X: the answer is true, as for a window manager that can.
  if (!X11InfoOf(window, info)) return true;
  Display* display = info.info.x11.display;
  // With only_if_exists set to True, an atom no client has created comes back as None. That means
  // no window manager announced it, so the answer is false.
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  bool found = false;
  // Reads up to 4096 atoms from the root window's list. Xlib hands 32-bit items back as longs,
  // which is why they are read as Atom.
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
  }
  // The reply is freed whether or not it was in the expected format.
  if (data != nullptr) XFree(data);
  return found;
}

void SurviveWindowDestruction() {
  if (!OnX11()) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  XSetErrorHandler(SurviveLostWindow);
}

void FlushX(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (X11InfoOf(window, info)) XFlush(info.info.x11.display);
}

XWait WaitForX(SDL_Window* window, int timeoutMs) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return XWait::kNotX;
  Display* display = info.info.x11.display;
  // Events that Xlib has already read into its queue no longer show on the socket, and poll would
  // sleep with them waiting.
  if (XEventsQueued(display, QueuedAlready) > 0) return XWait::kReadable;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  // A poll error, such as an interrupting signal, counts as readable, so the caller wakes and
  // reads.
  return poll(&connection, 1, timeoutMs) == 0 ? XWait::kTimedOut : XWait::kReadable;
}

bool DestroyedFromOutside(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  SDL_SysWMinfo info;
  // The event must name this window's own X id; the destruction of any other window is ignored.
  return x.type == DestroyNotify && X11InfoOf(window, info) && x.xdestroywindow.window == info.info.x11.window;
}

}  // namespace lw
