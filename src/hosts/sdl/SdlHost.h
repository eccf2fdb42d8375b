#pragma once
// The host people use: an SDL window showing the screen, with the real mouse and
// keyboard feeding the PC's devices.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "hosts/pace/ProgramPace.h"
#include "graphics/FrameDiff.h"
#include "hosts/sdl/InputQueue.h"
#include "hosts/sdl/LatencyMeter.h"
#include "hosts/sdl/Letterbox.h"
#include "hosts/sdl/SmoothScale.h"
#include "hosts/sdl/WaitsForOthers.h"
#include "hosts/sdl/X11Window.h"
#include "machine/Host.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace lw {

// SDL could not start video: there is no display to show a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlHost final : public Host {
 public:
  // Throws NoDisplayError when there is no display. `fit`: how the picture fills the
  // window to begin with (Ctrl+Alt+P switches).
  explicit SdlHost(FitMode fit = FitMode::kSharp);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void Attach(HostPorts& ports) override { ports_ = &ports; }
  void Poll() override;
  void ButtonsSeen(unsigned buttons) override;
  void WaitForInput() override;
  void Delay(unsigned ms) override;
  std::uint64_t Millis() override;
  void WarpPointer(int x, int y) override;
  void ConsoleWrite(std::string_view text) override;

 private:
  // Takes what the window system has, waiting up to timeoutMs for something to
  // arrive when nothing has (0: no wait; kNoDeadline: no limit). The window system
  // is asked once a wake-up.
  void FetchEvents(std::uint32_t timeoutMs);
  // Hands the input the program may see now to its devices. True when there was any.
  bool DeliverInput();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void MoveTo(int windowX, int windowY, std::uint32_t timestamp);
  void ThrowIfClosed() const;

  // Shows the window while the PC is in graphics mode and presents when due.
  void Service();
  void FollowGraphicsMode();
  void CreateWindow();
  bool PictureChanged() const;
  bool PresentPending() const;
  std::uint32_t MsUntilPresent(std::uint64_t now) const;
  void Present();
  void ComposePicture();
  void PaintArea(SDL_Surface& surface, const Letterbox& box, const SDL_Rect& area);
  void ToggleFullScreen();
  void ToggleFitMode();

  HostPorts* ports_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool windowShown_ = false;
  FitMode fit_;
  Letterbox windowBox_;  // in window coordinates, where mouse events live

  // What the window shows now, to tell when and where it must change.
  std::uint64_t shownVersion_ = 0;
  MouseCursor shownCursor_;
  bool redrawNeeded_ = true;  // the window lost what it showed (exposed, resized)
  std::uint64_t lastPresent_ = 0;
  std::vector<std::uint8_t> composed_;  // the picture with the pointer, as colour numbers
  std::vector<std::uint8_t> shown_;     // what the window shows, as colour numbers
  Letterbox shownBox_;                  // where it shows it
  std::uint32_t surfaceFormat_ = 0;     // the window surface's pixel format ...
  std::array<std::uint32_t, 16> surfaceColours_{};  // ... and the 16 colours in it
  std::optional<SmoothScale> smooth_;               // the smooth step for shownBox_, if any
  std::vector<std::uint32_t> smoothRow_;

  InputQueue input_;
  std::uint64_t lastPump_ = 0;
  bool requestsMade_ = true;  // the host asked the window system for something since it last waited
  ProgramPace pace_;  // when the program's loops and pauses may sleep
  unsigned buttons_ = 0;
  std::uint8_t shiftFlags_ = 0;
  bool closed_ = false;
  bool windowLost_ = false;  // destroyed by another program

  // Set when LINEWORK_LATENCY asks for the input latency to be reported at exit.
  std::optional<LatencyMeter> latency_;
  // With it, the time the host's thread has waited for others (a CPU, the window
  // system), told apart from its own sleeps.
  XWait SleepForX(int timeoutMs);
  double ElsewhereMs() const;
  std::optional<ThreadClock> threadClock_;
  WaitsForOthers waits_;
};

}  // namespace lw
