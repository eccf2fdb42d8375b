#include "hosts/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/sdl/SdlInput.h"
#include "hosts/sdl/X11Window.h"
#include "machine/ProgramEnd.h"

namespace lw {

namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;

// About 125 presents a second at most: an input then waits for its present at most
// half a frame of a 60 Hz display, which leaves the other half to a busy machine's
// delays (the X server and the program waiting for a CPU). The host sleeps between
// presents, so more of them cost little while the pointer moves, and none while
// nothing changes.
constexpr std::uint64_t kFrameMs = 8;
constexpr const char* kHowToRun =
    "run it on a desktop, or under a virtual X server with 24-bit colour: "
    "xvfb-run -s \"-screen 0 1280x1024x24\" ./run.sh";

constexpr std::uint32_t kNoDeadline = std::numeric_limits<std::uint32_t>::max();
// Set (to anything but 0) to have the input latency reported on standard error at exit.
constexpr const char* kLatencyVariable = "LINEWORK_LATENCY";

// One pixel in a surface of 1 to 4 bytes a pixel, in the machine's byte order.
void StorePixel(std::uint8_t* at, int bytes, std::uint32_t value) {
  switch (bytes) {
    case 4: std::memcpy(at, &value, 4); break;
    case 2: {
      const auto half = static_cast<std::uint16_t>(value);
      std::memcpy(at, &half, 2);
      break;
    }
    case 3:
      if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        at[0] = static_cast<std::uint8_t>(value);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value >> 16);
      } else {
        at[0] = static_cast<std::uint8_t>(value >> 16);
        at[1] = static_cast<std::uint8_t>(value >> 8);
        at[2] = static_cast<std::uint8_t>(value);
      }
      break;
    default: *at = static_cast<std::uint8_t>(value); break;
  }
}

// The video drivers that show a window to a person, most likely first. SDL would
// otherwise fall back to an invisible off-screen driver and the program would run
// unseen. An SDL_VIDEODRIVER set in the environment still wins.
std::string PersonVisibleDrivers() {
  std::string drivers;
  if (std::getenv("DISPLAY")) drivers += "x11,";
  if (std::getenv("WAYLAND_DISPLAY")) drivers += "wayland,";
  return drivers + "KMSDRM";  // a console without a desktop
}

// Milliseconds from `now` to `until` (a time of ProgramPace's), rounded up.
std::uint32_t MsFrom(std::uint64_t now, double until) {
  if (until == ProgramPace::kNever) return kNoDeadline;
  const double left = std::ceil(until - static_cast<double>(now));
  return left <= 0 ? 0 : static_cast<std::uint32_t>(std::min<double>(left, kNoDeadline - 1));
}

[[noreturn]] void ThrowSdlError(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlHost::SdlHost(FitMode fit)
    : fit_(fit),
      composed_(static_cast<std::size_t>(kWidth) * kHeight), shown_(static_cast<std::size_t>(kWidth) * kHeight) {
  // A drawing program is no game: let the desktop's compositor keep working, and the
  // screen saver start while the user is away.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, PersonVisibleDrivers().c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw NoDisplayError(std::string("no display found (SDL: ") + SDL_GetError() + "); " + kHowToRun);
  }
  // The window's own pixels (see Present): X11 has them, so no GL stack of tens of
  // megabytes is loaded for a texture behind them. Drivers without them (Wayland, a
  // console) get SDL's texture in their place, as by default.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // SDL draws nothing on a display of 256 colours or fewer (the default of xvfb-run).
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || SDL_BITSPERPIXEL(desktop.format) < 15) {
    SDL_Quit();
    throw NoDisplayError(std::string("the display has too few colours to show the picture; ") + kHowToRun);
  }
  SurviveWindowDestruction();
  if (const char* wanted = std::getenv(kLatencyVariable); wanted != nullptr && *wanted != '\0' &&
      std::string_view(wanted) != "0") {
    latency_.emplace();
    threadClock_.emplace();
  }
}

SdlHost::~SdlHost() {
  if (latency_) std::fprintf(stderr, "linework: %s\n", LatencyReport(latency_->Summarize()).c_str());
  // A window destroyed by another program is left to the end of the process: SDL_Quit
  // would first put back Xlib's handler that ends the program on an X error, then
  // wait for the errors of SDL's last requests to the vanished window.
  if (windowLost_) return;
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlHost::Poll() {
  ThrowIfClosed();
  std::uint64_t now = SDL_GetTicks64();
  pace_.Looked(static_cast<double>(now), ports_->Picture().Version());
  if (pace_.OnlyAsking(static_cast<double>(now))) {
    // Nothing this query can see changes before input arrives, a present falls due
    // or, for a loop that reads the clock, its next millisecond.
    FetchEvents(std::min(MsFrom(now, pace_.QuietUntil(static_cast<double>(now))), MsUntilPresent(now)));
    now = SDL_GetTicks64();
  } else if (now != lastPump_) {
    FetchEvents(0);  // at most once a millisecond while the program works
  }
  pace_.Answered(static_cast<double>(now), DeliverInput());
  Service();
  ThrowIfClosed();
}

void SdlHost::ButtonsSeen(unsigned buttons) { input_.ButtonsSeen(buttons, SDL_GetTicks64()); }

void SdlHost::WaitForInput() {
  ThrowIfClosed();
  pace_.Looked(static_cast<double>(SDL_GetTicks64()), ports_->Picture().Version());
  Service();
  FetchEvents(MsUntilPresent(SDL_GetTicks64()));
  pace_.Answered(static_cast<double>(SDL_GetTicks64()), DeliverInput());
  Service();
  ThrowIfClosed();
}

void SdlHost::Delay(unsigned ms) {
  ThrowIfClosed();
  input_.Paused();
  std::uint64_t now = SDL_GetTicks64();
  const auto started = static_cast<double>(now);
  pace_.Looked(started, ports_->Picture().Version());
  pace_.Pause(started, ms);
  // Nothing shown changes before the program draws again: a short pause is owed and
  // slept later, with the ones after it.
  if (!pace_.PauseKept(started, PresentPending())) {
    // Input arrives during the pause, as it did on the interrupt-driven PC, and the
    // pointer it moves is shown; the pause is slept in one piece otherwise. Input also
    // ends what is owed, so the program answers it at once, after this pause's own
    // length.
    for (; !pace_.PauseOver(static_cast<double>(now)); now = SDL_GetTicks64()) {
      FetchEvents(std::min(MsFrom(now, pace_.OwedUntil(static_cast<double>(now))), MsUntilPresent(now)));
      if (DeliverInput()) pace_.InputDuringPause(static_cast<double>(SDL_GetTicks64()), started, ms);
      Service();
      ThrowIfClosed();
    }
  }
  // A program that paces itself with delays is working, not waiting for the user.
  pace_.PauseEnded(static_cast<double>(now));
}

std::uint64_t SdlHost::Millis() {
  return static_cast<std::uint64_t>(pace_.ReadClock(static_cast<double>(SDL_GetTicks64())));
}

void SdlHost::WarpPointer(int x, int y) {
  if (!windowShown_) return;
  // Never pull the pointer away from another program's window.
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)) == 0) return;
  const Point to = ScreenToWindow(windowBox_, x, y);
  SDL_WarpMouseInWindow(window_, to.x, to.y);
  requestsMade_ = true;
}

void SdlHost::ConsoleWrite(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlHost::FetchEvents(std::uint32_t timeoutMs) {
  SDL_Event event;
  const bool queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  if (timeoutMs == 0 || queued) {
    SDL_PumpEvents();
  } else {
    const int timeout = timeoutMs == kNoDeadline
                            ? -1
                            : static_cast<int>(std::min<std::uint32_t>(timeoutMs, std::numeric_limits<int>::max()));
    // SDL sends its requests as it makes them; only the host's own may wait in Xlib.
    if (std::exchange(requestsMade_, false)) FlushX(window_);
    switch (SleepForX(timeout)) {
      case XWait::kTimedOut:
        // Nothing arrived, so there is nothing to ask for.
        lastPump_ = SDL_GetTicks64();
        return;
      case XWait::kReadable:
        SDL_PumpEvents();
        break;
      case XWait::kNotX:
        if (SDL_WaitEventTimeout(&event, timeout) != 0) Handle(event);
        break;
    }
  }
  lastPump_ = SDL_GetTicks64();
  // What the wait brought in is queued already: take it without asking again.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

bool SdlHost::DeliverInput() {
  std::optional<double> elsewhere;  // read once for all the events handed over now
  return input_.Deliver(*ports_, SDL_GetTicks64(), [&](const InputEvent& event) {
    if (!latency_) return;
    if (!elsewhere) elsewhere = ElsewhereMs();
    latency_->Taken(event.timestamp, *elsewhere);
  });
}

void SdlHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      break;
    case SDL_SYSWMEVENT:
      // Destroyed by another program: a close all the same.
      if (DestroyedFromOutside(event, window_)) closed_ = windowLost_ = true;
      break;
    case SDL_MOUSEMOTION:
      MoveTo(event.motion.x, event.motion.y, event.motion.timestamp);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MoveTo(event.button.x, event.button.y, event.button.timestamp);
      const unsigned bit = ButtonBit(event.button.button);
      const unsigned buttons = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      if (buttons == buttons_) break;
      buttons_ = buttons;
      input_.Push(InputEvent::Buttons(buttons, event.button.timestamp));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A Shift key let go is news too.
      if (const std::uint8_t flags = ShiftFlagsFor(event.key.keysym.mod); flags != shiftFlags_) {
        shiftFlags_ = flags;
        input_.Push(InputEvent::Shift(flags, event.key.timestamp));
      }
      if (event.type == SDL_KEYDOWN) HandleKey(event);
      break;
    case SDL_TEXTINPUT:
      for (char c : TypedText(event.text.text)) {
        input_.Push(InputEvent::Key({static_cast<std::uint8_t>(c), false}, event.text.timestamp));
      }
      break;
    default:
      break;
  }
}

void SdlHost::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      windowBox_ = FitPicture(w, h, fit_);
      redrawNeeded_ = true;
      break;
    }
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      redrawNeeded_ = true;
      break;
    default:
      break;
  }
}

void SdlHost::HandleKey(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  if (IsFullScreenToggle(key.sym, key.mod)) {
    if (!event.key.repeat) ToggleFullScreen();
    return;
  }
  if (IsFitToggle(key.sym, key.mod)) {
    if (!event.key.repeat) ToggleFitMode();
    return;
  }
  if (auto stroke = KeyWithoutText(key.sym, key.mod)) {
    input_.Push(InputEvent::Key(*stroke, event.key.timestamp));
  }
}

void SdlHost::MoveTo(int windowX, int windowY, std::uint32_t timestamp) {
  const Point at = WindowToScreen(windowBox_, windowX, windowY);
  input_.Push(InputEvent::Move(at.x, at.y, timestamp));
}

void SdlHost::ThrowIfClosed() const {
  // Closing the window is quitting: the drawing file already holds every change.
  if (closed_) throw ProgramEnd{Ending::kQuit};
}

void SdlHost::Service() {
  FollowGraphicsMode();
  if (!windowShown_ || !PresentPending()) {
    if (latency_) latency_->NothingToShow();
    return;
  }
  if (MsUntilPresent(SDL_GetTicks64()) == 0) Present();
}

void SdlHost::FollowGraphicsMode() {
  const bool graphics = ports_->InGraphicsMode();
  if (graphics == windowShown_) return;
  if (!window_) {
    CreateWindow();
  } else if (graphics) {
    SDL_ShowWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
  windowShown_ = graphics;
  redrawNeeded_ = true;
  requestsMade_ = true;
}

void SdlHost::CreateWindow() {
  SDL_Rect usable{0, 0, kWidth, kHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = InitialWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow("Linework", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) ThrowSdlError("cannot open a window");
  // Smaller than the picture it shrinks, down to half its size.
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  // The driver's pointer is drawn into the picture instead.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  windowBox_ = FitPicture(w, h, fit_);
}

bool SdlHost::PictureChanged() const {
  return ports_->Picture().Version() != shownVersion_ || !SameOnScreen(ports_->Pointer(), shownCursor_);
}

bool SdlHost::PresentPending() const { return redrawNeeded_ || PictureChanged(); }

std::uint32_t SdlHost::MsUntilPresent(std::uint64_t now) const {
  if (!windowShown_ || !PresentPending()) return kNoDeadline;
  return MsFrom(now, std::max(static_cast<double>(lastPresent_ + kFrameMs), pace_.DrawnAt()));
}

// The window's own pixels (no renderer, no GPU: a 640 x 480 picture needs neither),
// written where the picture changed and handed to the window system as those
// rectangles only.
void SdlHost::Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;  // tried again at the next service
  // Paced from the start of a present, so a frame lasts kFrameMs however long the
  // present itself takes.
  lastPresent_ = SDL_GetTicks64();
  if (surface->format->format != surfaceFormat_) {
    surfaceFormat_ = surface->format->format;
    for (std::size_t c = 0; c < kPalette.size(); ++c) {
      surfaceColours_[c] = SDL_MapRGB(surface->format, kPalette[c].r, kPalette[c].g, kPalette[c].b);
    }
    redrawNeeded_ = true;
  }
  const Letterbox box = FitPicture(surface->w, surface->h, fit_);
  ComposePicture();
  const bool whole = redrawNeeded_ || box != shownBox_;
  if (whole && box.Smooth()) {
    const SDL_PixelFormat& f = *surface->format;
    smooth_.emplace(box, ChannelLayout{f.Rloss, f.Gloss, f.Bloss, f.Rshift, f.Gshift, f.Bshift, f.Amask});
  }
  const std::vector<Rect> areas =
      whole ? std::vector<Rect>{Rect::Sized(0, 0, kWidth, kHeight)} : ChangedAreas(shown_, composed_);
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars
  if (!areas.empty()) {
    if (SDL_LockSurface(surface) != 0) return;
    std::vector<SDL_Rect> rects;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    for (const Rect& area : areas) {
      const Rect shown = WindowAreaOf(box, area);
      const SDL_Rect scaled{shown.left, shown.top, shown.Width(), shown.Height()};
      SDL_Rect visible{};
      if (!SDL_IntersectRect(&scaled, &bounds, &visible)) continue;
      PaintArea(*surface, box, visible);
      rects.push_back(whole ? bounds : visible);
      if (whole) break;
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    requestsMade_ = true;
  }
  shown_.swap(composed_);
  shownBox_ = box;
  redrawNeeded_ = false;
  if (latency_) {
    // What arrived while the picture was made waits to be shown by the next one.
    SDL_PumpEvents();
    const int backlog = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL);
    latency_->Presented(SDL_GetTicks(), static_cast<std::size_t>(std::max(backlog, 0)), ElsewhereMs());
  }
}

double SdlHost::ElsewhereMs() const { return threadClock_ ? waits_.TotalMs(threadClock_->Now()) : 0; }

// Sleeping for input or the next frame is the host's choice; with the latency
// measured, the time asleep is told apart from waits for others.
XWait SdlHost::SleepForX(int timeoutMs) {
  if (!threadClock_) return WaitForX(window_, timeoutMs);
  const ThreadTimes before = threadClock_->Now();
  const XWait waited = WaitForX(window_, timeoutMs);
  waits_.Slept(before, threadClock_->Now(), timeoutMs);
  return waited;
}

void SdlHost::ComposePicture() {
  const Framebuffer& picture = ports_->Picture();
  const MouseCursor cursor = ports_->Pointer();
  std::copy_n(picture.Data(), composed_.size(), composed_.begin());
  ComposeCursor(cursor, composed_.data());
  shownVersion_ = picture.Version();
  shownCursor_ = cursor;
}

// The window pixels of `area` (inside the picture and the surface) from the composed
// picture; the surface is locked. With whole pixels, rows that repeat a picture row
// are copied.
void SdlHost::PaintArea(SDL_Surface& surface, const Letterbox& box, const SDL_Rect& area) {
  const int bytes = surface.format->BytesPerPixel;
  auto* const pixels = static_cast<std::uint8_t*>(surface.pixels);
  auto rowStart = [&](int wy) {
    return pixels + static_cast<std::ptrdiff_t>(wy) * surface.pitch + static_cast<std::ptrdiff_t>(area.x) * bytes;
  };
  if (box.Smooth()) {
    smoothRow_.resize(static_cast<std::size_t>(area.w));
    for (int wy = area.y; wy < area.y + area.h; ++wy) {
      smooth_->Row(composed_.data(), wy - box.y, area.x - box.x, area.x + area.w - box.x, smoothRow_.data());
      std::uint8_t* out = rowStart(wy);
      for (const std::uint32_t value : smoothRow_) {
        StorePixel(out, bytes, value);
        out += bytes;
      }
    }
    return;
  }
  const int s = box.whole;
  const std::size_t runBytes = static_cast<std::size_t>(area.w) * bytes;
  int lastSourceRow = -1;
  for (int wy = area.y; wy < area.y + area.h; ++wy) {
    std::uint8_t* out = rowStart(wy);
    const int sourceRow = (wy - box.y) / s;
    if (sourceRow == lastSourceRow) {
      std::memcpy(out, rowStart(wy - 1), runBytes);
      continue;
    }
    const std::uint8_t* source = &composed_[static_cast<std::size_t>(sourceRow) * kWidth];
    for (int wx = area.x; wx < area.x + area.w; ++wx, out += bytes) {
      StorePixel(out, bytes, surfaceColours_[source[(wx - box.x) / s] & 15u]);
    }
    lastSourceRow = sourceRow;
  }
}

void SdlHost::ToggleFitMode() {
  fit_ = fit_ == FitMode::kSharp ? FitMode::kWholePixels : FitMode::kSharp;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  windowBox_ = FitPicture(w, h, fit_);
  redrawNeeded_ = true;
}

void SdlHost::ToggleFullScreen() {
  if (!CanShowFullScreen(window_)) return;  // no window manager to do it: the window stays
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
  requestsMade_ = true;
}

}  // namespace lw
