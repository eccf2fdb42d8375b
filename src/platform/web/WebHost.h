#pragma once
// The host of the browser build: the page's canvas shows the screen, the page's
// mouse and keyboard feed the PC's devices. The program runs on the browser's one
// thread; its polling loops give the thread back through Asyncify: about once a
// frame while it is busy, and until input or the next frame while it waits.

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/Host.h"
#include "platform/web/BrowserInput.h"
#include "platform/web/CanvasView.h"

namespace lw {

class WebHost final : public Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  void Attach(HostPorts& ports) override { ports_ = &ports; }
  void Poll() override;
  void WaitForInput() override;
  void Delay(unsigned ms) override;
  std::uint64_t Millis() override;
  void WarpPointer(int, int) override {}  // a page cannot move the person's pointer
  void ConsoleWrite(std::string_view text) override;

  // Input as the page's event handlers deliver it.
  void PointerAt(double clientX, double clientY);
  void Button(int button, bool down);
  void Key(const BrowserKey& key);
  void KeyChange(const BrowserKeyChange& change);
  void LostFocus();

 private:
  struct Event {
    enum class Kind { kMove, kButtons, kKey, kShift } kind;
    int x = 0, y = 0;
    unsigned buttons = 0;
    KeyStroke key;
    std::uint8_t shift = 0;
  };

  void Queue(const Event& event);
  // Hands the waiting events to the devices up to the first button change (with
  // `buttonsToo`, including it; a program's query sees it, so a click inside one
  // pause is never lost). True when there was any.
  bool TakeEvents(bool buttonsToo);
  void ShowIfStale();
  // Gives the thread to the browser: at once back when `forMs` is 0, else after
  // that long, an animation frame (`forMs` negative) or input, whichever is first.
  void GiveWay(int forMs);

  HostPorts* ports_ = nullptr;
  CanvasView canvas_;
  std::deque<Event> events_;
  unsigned buttons_ = 0;
  BrowserModifiers modifiers_;
  double lastYield_ = 0;
  double lastActivity_ = 0;
  std::uint64_t activeVersion_ = 0;
  unsigned quietQueries_ = 0;
  double delayedUntil_ = 0;
};

}  // namespace lw
