#pragma once
// The host of the browser build: the page's canvas shows the screen, the page's
// pointer (mouse, pen or finger) and keyboard feed the PC's devices. The program runs on the browser's one
// thread; its polling loops give the thread back through Asyncify: about once a
// frame while it is busy, and while it waits until input or a drawing falls due
// (see ProgramPace).

#include <cstdint>
#include <string_view>

#include "hosts/pace/ProgramPace.h"
#include "hosts/web/BrowserInput.h"
#include "hosts/web/CanvasView.h"
#include "hosts/web/PageInput.h"
#include "machine/Host.h"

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
  void ButtonsSeen(unsigned buttons) override;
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

  // When the picture or pointer the canvas lacks is to be shown (ProgramPace::kNever:
  // it lacks none), and showing it once that time has come.
  double PresentDue() const;
  void ShowIfDue(double now);
  // When the first input waiting may go to the program (kNever: none waits).
  // When waiting input may go; `looking` when the program's queries look at the
  // buttons, so a button change waiting for them may go at the next one.
  double InputDue(double now, bool looking) const;
  // Gives the thread to the browser until `until` or input, whichever is first.
  void SleepUntil(double until);
  // Gives the thread to the browser and takes it back at once after its tasks.
  void Yield();

  HostPorts* ports_ = nullptr;
  CanvasView canvas_;
  PageInput input_;
  unsigned buttons_ = 0;
  bool pointerShown_ = false;
  BrowserModifiers modifiers_;
  ProgramPace pace_;
  double lastYield_ = 0;
};

}  // namespace lw
