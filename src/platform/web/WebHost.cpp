#include "platform/web/WebHost.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <string_view>

#include "platform/web/Page.h"

namespace lw {

namespace {

// The browser paints about 60 times a second; a busy program gives way that often.
constexpr double kFrameMs = 16;
// A program that has seen input, drawn or paused within this long is working, not
// waiting: its queries do not sleep.
constexpr double kIdleAfterMs = 8;
// A program that asks this many times in a row and finds nothing new has finished
// drawing its answer to the last input (its wait loops ask a few questions a turn):
// the picture goes to the canvas at once, in time for the browser's next frame.
constexpr unsigned kQuietQueries = 8;
// Short delays add up before the program sleeps them off, so one that paces itself
// in steps of a few milliseconds wakes the tab once every two frames, not every step.
constexpr double kDelayAheadMs = 32;
// A blocking key read looks again this often even when no input arrives.
constexpr int kInputWaitMs = 100;

const char* const kCanvas = "#screen";

WebHost& HostOf(void* user) { return *static_cast<WebHost*>(user); }

BrowserKeyChange ChangeOf(const EmscriptenKeyboardEvent& e, bool down) {
  return {e.code, down, static_cast<bool>(e.shiftKey), static_cast<bool>(e.ctrlKey), static_cast<bool>(e.altKey)};
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  HostOf(user).LostFocus();
  return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  WebHost& host = HostOf(user);
  host.KeyChange(ChangeOf(*e, true));
  const BrowserKey key{e->key, static_cast<bool>(e->ctrlKey), static_cast<bool>(e->altKey),
                       static_cast<bool>(e->metaKey), static_cast<bool>(e->shiftKey)};
  if (!KeystrokeFor(key)) return EM_FALSE;  // the browser's own keys keep working
  host.Key(key);
  return EM_TRUE;  // Tab, Backspace, F1 … stay with the program
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  HostOf(user).KeyChange(ChangeOf(*e, false));
  return EM_FALSE;
}

// Hands the page's input to `host`, or takes it away again (nullptr). Keys reach the
// program while the canvas has the focus, so the page's own controls keep theirs;
// the pointer (mouse, pen or finger) comes from the page (see page::ListenToPointer).
void Listen(WebHost* host) {
  const bool on = host != nullptr;
  emscripten_set_keydown_callback(kCanvas, host, EM_TRUE, on ? OnKeyDown : nullptr);
  emscripten_set_keyup_callback(kCanvas, host, EM_TRUE, on ? OnKeyUp : nullptr);
  emscripten_set_blur_callback(kCanvas, host, EM_TRUE, on ? OnBlur : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, on ? OnBlur : nullptr);
  page::ListenToPointer(host);
}

}  // namespace

WebHost::WebHost() {
  Listen(this);
  lastActivity_ = lastYield_ = page::Now();
}

WebHost::~WebHost() { Listen(nullptr); }

void WebHost::Poll() {
  input_.Queried();
  if (!pointerShown_) pointerShown_ = ports_->Pointer().visible;
  const bool input = input_.Deliver(*ports_, page::Now(), true);
  const double now = page::Now();
  const std::uint64_t version = ports_->Picture().Version();
  if (input || version != activeVersion_) {
    // A program that is drawing is busy, not waiting: it must not be slowed down.
    activeVersion_ = version;
    lastActivity_ = now;
    quietQueries_ = 0;
  } else {
    ++quietQueries_;
  }
  if (now - lastActivity_ >= kIdleAfterMs) {
    ShowIfStale();
    GiveWay(-1);
  } else if ((quietQueries_ == kQuietQueries && canvas_.Stale(*ports_)) || now - lastYield_ >= kFrameMs) {
    ShowIfStale();
    GiveWay(0);
  }
}

void WebHost::WaitForInput() {
  input_.Queried();  // a key read asks too, so a change waiting its turn comes in time
  ShowIfStale();
  if (input_.Empty()) {
    GiveWay(kInputWaitMs);
  } else if (const double held = input_.HeldFor(page::Now()); held > 0) {
    GiveWay(std::max(1, static_cast<int>(held)));  // a change waits to be seen
  }
  input_.Deliver(*ports_, page::Now(), true);
}

void WebHost::Delay(unsigned ms) {
  const double now = page::Now();
  delayedUntil_ = std::max(delayedUntil_, now) + ms;
  if (delayedUntil_ - now > kDelayAheadMs) {
    // Input arrives during the pause, as it did on the interrupt-driven PC, and the
    // pointer it moved is shown at once; a button or Shift change waits for a query.
    for (double left = delayedUntil_ - now; left > 0; left = delayedUntil_ - page::Now()) {
      ShowIfStale();
      GiveWay(std::max(1, static_cast<int>(left)));
      input_.Deliver(*ports_, page::Now(), false);
    }
  }
  // A program that paces itself with delays is working, not waiting for the user.
  lastActivity_ = page::Now();
  quietQueries_ = 0;
}

std::uint64_t WebHost::Millis() { return static_cast<std::uint64_t>(page::Now()); }

void WebHost::ConsoleWrite(std::string_view text) { page::ConsoleWrite(text); }

void WebHost::Pointer(double clientX, double clientY, unsigned buttons) {
  const page::CanvasBox box = page::Canvas();
  const ScreenPixel at = CanvasToScreen(clientX - box.left, clientY - box.top, box.width, box.height);
  input_.PointerAt(at.x, at.y);
  buttons &= kDriverButtons;
  if (buttons != buttons_) {
    // Until the program shows its pointer it reads only the keyboard (the opening
    // screen waits for a key): a click or a tap there is a key.
    if (!pointerShown_ && (buttons & ~buttons_) != 0) input_.Key({key::kSpace, false});
    buttons_ = buttons;
    input_.Buttons(buttons);
  }
  page::Wake();
}

void WebHost::Key(const BrowserKey& key) {
  if (auto stroke = KeystrokeFor(key)) {
    input_.Key(*stroke);
    page::Wake();
  }
}

void WebHost::KeyChange(const BrowserKeyChange& change) {
  const std::uint8_t before = ShiftFlagsOf(modifiers_);
  modifiers_ = AfterKey(modifiers_, change);
  if (ShiftFlagsOf(modifiers_) == before) return;
  input_.ShiftFlags(ShiftFlagsOf(modifiers_));
  page::Wake();
}

void WebHost::LostFocus() {
  // Keys and buttons let go elsewhere (another window, a page control) never reach
  // the canvas.
  if (ShiftFlagsOf(modifiers_) != 0) {
    modifiers_ = {};
    input_.ShiftFlags(0);
  }
  if (buttons_ != 0) {
    buttons_ = 0;
    input_.Buttons(0);
  }
  page::Wake();
}

void WebHost::ShowIfStale() {
  if (canvas_.Stale(*ports_)) canvas_.Show(*ports_);
}

void WebHost::GiveWay(int forMs) {
  if (forMs == 0) {
    page::Yield();
  } else {
    page::Sleep(forMs, forMs < 0);
  }
  lastYield_ = page::Now();
}

}  // namespace lw

// The page's pointer events come in here (see page::ListenToPointer).
extern "C" EMSCRIPTEN_KEEPALIVE void lw_web_pointer(lw::WebHost* host, double clientX, double clientY, int buttons) {
  host->Pointer(clientX, clientY, static_cast<unsigned>(buttons));
}
