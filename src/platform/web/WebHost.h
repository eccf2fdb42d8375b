#pragma once
// The host of the browser build: the page's canvas shows the screen, the page's
// pointer (mouse, pen or finger) and keyboard feed the PC's devices. The program runs on the browser's one
// thread; its polling loops give the thread back through Asyncify: about once a
// frame while it is busy, and until input or the next frame while it waits.

#include <cstdint>
#include <string_view>

#include "platform/Host.h"
#include "platform/web/BrowserInput.h"
#include "platform/web/CanvasView.h"
#include "platform/web/PageInput.h"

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

  // Input as the page's event handlers deliver it: the pointer at a point of the
  // viewport with the buttons held (MouseEvent.buttons: 1 left, 2 right, 4 middle,
  // the driver's own bits), keys, and the canvas losing the focus.
  void Pointer(double clientX, double clientY, unsigned buttons);
  void Key(const BrowserKey& key);
  void KeyChange(const BrowserKeyChange& change);
  void LostFocus();

 private:
  static constexpr unsigned kDriverButtons = 7;

  void ShowIfStale();
  // Gives the thread to the browser: at once back when `forMs` is 0, else after
  // that long, an animation frame (`forMs` negative) or input, whichever is first.
  void GiveWay(int forMs);

  HostPorts* ports_ = nullptr;
  CanvasView canvas_;
  PageInput input_;
  unsigned buttons_ = 0;
  bool pointerShown_ = false;
  BrowserModifiers modifiers_;
  double lastYield_ = 0;
  double lastActivity_ = 0;
  std::uint64_t activeVersion_ = 0;
  unsigned quietQueries_ = 0;
  double delayedUntil_ = 0;
};

}  // namespace lw
