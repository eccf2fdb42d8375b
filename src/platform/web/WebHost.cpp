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

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
  HostOf(user).PointerAt(e->clientX, e->clientY);
  return EM_FALSE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
  HostOf(user).PointerAt(e->clientX, e->clientY);
  HostOf(user).Button(e->button, true);
  return EM_TRUE;  // no text selection, no focus change
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
  HostOf(user).PointerAt(e->clientX, e->clientY);
  HostOf(user).Button(e->button, false);
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  HostOf(user).LostFocus();
  return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  WebHost& host = HostOf(user);
  host.KeyChange(ChangeOf(*e, true));
  const BrowserKey key{e->key, static_cast<bool>(e->ctrlKey), static_cast<bool>(e->altKey),
                       static_cast<bool>(e->metaKey)};
  if (!KeystrokeFor(key)) return EM_FALSE;  // the browser's own keys keep working
  host.Key(key);
  return EM_TRUE;  // Tab, Backspace, F1 … stay with the program
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  HostOf(user).KeyChange(ChangeOf(*e, false));
  return EM_FALSE;
}

// Hands the page's input to `host`, or takes it away again (nullptr). Buttons go up
// and the pointer moves anywhere on the page, so a drag that leaves the canvas still
// ends, on the picture's edge.
void Listen(WebHost* host) {
  const bool on = host != nullptr;
  emscripten_set_mousedown_callback(kCanvas, host, EM_TRUE, on ? OnMouseDown : nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, on ? OnMouseUp : nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, on ? OnMouseMove : nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, on ? OnKeyDown : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, on ? OnKeyUp : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, on ? OnBlur : nullptr);
}

}  // namespace

WebHost::WebHost() {
  Listen(this);
  lastActivity_ = lastYield_ = page::Now();
}

WebHost::~WebHost() { Listen(nullptr); }

void WebHost::Poll() {
  const bool input = TakeEvents(true);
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
  ShowIfStale();
  if (events_.empty()) GiveWay(kInputWaitMs);
  TakeEvents(true);
}

void WebHost::Delay(unsigned ms) {
  const double now = page::Now();
  delayedUntil_ = std::max(delayedUntil_, now) + ms;
  if (delayedUntil_ - now > kDelayAheadMs) {
    // Input arrives during the pause, as it did on the interrupt-driven PC, and the
    // pointer it moved is shown at once.
    for (double left = delayedUntil_ - now; left > 0; left = delayedUntil_ - page::Now()) {
      ShowIfStale();
      GiveWay(std::max(1, static_cast<int>(left)));
      TakeEvents(false);
    }
  }
  // A program that paces itself with delays is working, not waiting for the user.
  lastActivity_ = page::Now();
  quietQueries_ = 0;
}

std::uint64_t WebHost::Millis() { return static_cast<std::uint64_t>(page::Now()); }

void WebHost::ConsoleWrite(std::string_view text) { page::ConsoleWrite(text); }

void WebHost::PointerAt(double clientX, double clientY) {
  const page::CanvasBox box = page::Canvas();
  const ScreenPixel at = CanvasToScreen(clientX - box.left, clientY - box.top, box.width, box.height);
  if (!events_.empty() && events_.back().kind == Event::Kind::kMove) {
    events_.back().x = at.x;  // only where the pointer ended up matters
    events_.back().y = at.y;
  } else {
    Queue({.kind = Event::Kind::kMove, .x = at.x, .y = at.y});
  }
}

void WebHost::Button(int button, bool down) {
  const unsigned bit = BrowserButtonBit(button);
  const unsigned buttons = down ? (buttons_ | bit) : (buttons_ & ~bit);
  if (buttons == buttons_) return;
  buttons_ = buttons;
  Queue({.kind = Event::Kind::kButtons, .buttons = buttons});
}

void WebHost::Key(const BrowserKey& key) {
  if (auto stroke = KeystrokeFor(key)) Queue({.kind = Event::Kind::kKey, .key = *stroke});
}

void WebHost::KeyChange(const BrowserKeyChange& change) {
  const std::uint8_t before = ShiftFlagsOf(modifiers_);
  modifiers_ = AfterKey(modifiers_, change);
  if (ShiftFlagsOf(modifiers_) != before) Queue({.kind = Event::Kind::kShift, .shift = ShiftFlagsOf(modifiers_)});
}

void WebHost::LostFocus() {
  // Keys and buttons let go in another window never reach this page.
  modifiers_ = {};
  Queue({.kind = Event::Kind::kShift, .shift = 0});
  if (buttons_ != 0) {
    buttons_ = 0;
    Queue({.kind = Event::Kind::kButtons, .buttons = 0});
  }
}

void WebHost::Queue(const Event& event) {
  events_.push_back(event);
  page::Wake();
}

bool WebHost::TakeEvents(bool buttonsToo) {
  const bool any = !events_.empty();
  while (!events_.empty()) {
    const Event event = events_.front();
    if (event.kind == Event::Kind::kButtons && !buttonsToo) break;
    events_.pop_front();
    switch (event.kind) {
      case Event::Kind::kMove:
        ports_->MouseMovedTo(event.x, event.y);
        break;
      case Event::Kind::kButtons:
        ports_->MouseButtons(event.buttons);
        // The rest waits for the next query, so a program polling the buttons sees
        // every press, however short the click.
        return true;
      case Event::Kind::kKey:
        ports_->KeyTyped(event.key.code, event.key.extended);
        break;
      case Event::Kind::kShift:
        ports_->ShiftFlags(event.shift);
        break;
    }
  }
  return any;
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
