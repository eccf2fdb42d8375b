#include "hosts/web/WebHost.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "hosts/web/Page.h"

namespace lw {

namespace {

// The browser paints about 60 times a second; a busy program gives way that often.
constexpr double kFrameMs = 16;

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
  lastYield_ = page::Now();
}

WebHost::~WebHost() { Listen(nullptr); }

void WebHost::Poll() {
  input_.Queried();
  if (!pointerShown_) pointerShown_ = ports_->Pointer().visible;
  double now = page::Now();
  pace_.Looked(now, ports_->Picture().Version());
  if (pace_.OnlyAsking(now)) {
    // Nothing this query can see changes before input arrives or a drawing falls due.
    ShowIfDue(now);
    const double until = std::min({pace_.QuietUntil(now), PresentDue(), InputDue(now, true)});
    if (until > now) {
      SleepUntil(until);
      now = page::Now();
    }
  }
  pace_.Answered(now, input_.Deliver(*ports_, now, true));
  if ((pace_.AnswerDrawn() && PresentDue() <= now) || now - lastYield_ >= kFrameMs) {
    ShowIfDue(now);
    Yield();
  }
}

void WebHost::ButtonsSeen(unsigned buttons) { input_.ButtonsSeen(buttons, page::Now()); }

void WebHost::WaitForInput() {
  input_.Queried();  // a key read asks too, so a change waiting its turn comes in time
  double now = page::Now();
  pace_.Looked(now, ports_->Picture().Version());
  ShowIfDue(now);
  const double until = std::min(PresentDue(), InputDue(now, false));
  if (until > now) {
    SleepUntil(until);
    now = page::Now();
  }
  pace_.Answered(now, input_.Deliver(*ports_, now, true));
}

void WebHost::Delay(unsigned ms) {
  input_.Paused();
  double now = page::Now();
  const double started = now;
  pace_.Looked(now, ports_->Picture().Version());
  pace_.Pause(now, ms);
  if (!pace_.PauseKept(now, canvas_.Stale(*ports_))) {
    // Input arrives during the pause, as it did on the interrupt-driven PC, and the
    // pointer it moved is shown at once; a button or Shift change waits for a query.
    for (; !pace_.PauseOver(now); now = page::Now()) {
      if (!input_.Empty()) {
        input_.Deliver(*ports_, now, false);
        pace_.InputDuringPause(now, started, ms);
      }
      ShowIfDue(now);
      if (pace_.PauseOver(now)) break;
      SleepUntil(pace_.PauseUntil(now, canvas_.Stale(*ports_)));
    }
    ShowIfDue(now);
  }
  // A program that paces itself with delays is working, not waiting for the user.
  pace_.PauseEnded(now);
}

std::uint64_t WebHost::Millis() { return static_cast<std::uint64_t>(pace_.ReadClock(page::Now())); }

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

double WebHost::PresentDue() const { return canvas_.Stale(*ports_) ? pace_.DrawnAt() : ProgramPace::kNever; }

void WebHost::ShowIfDue(double now) {
  if (PresentDue() <= now) canvas_.Show(*ports_);
}

double WebHost::InputDue(double now, bool looking) const {
  return input_.Empty() ? ProgramPace::kNever : now + input_.HeldFor(now, looking);
}

void WebHost::SleepUntil(double until) {
  const double left = until - page::Now();
  page::Sleep(until == ProgramPace::kNever ? -1 : std::max(1, static_cast<int>(std::ceil(left))));
  lastYield_ = page::Now();
}

void WebHost::Yield() {
  page::Yield();
  lastYield_ = page::Now();
}

}  // namespace lw

// The page's pointer events come in here (see page::ListenToPointer).
extern "C" EMSCRIPTEN_KEEPALIVE void lw_web_pointer(lw::WebHost* host, double clientX, double clientY, int buttons) {
  host->Pointer(clientX, clientY, static_cast<unsigned>(buttons));
}
