#pragma once
// The browser playing a tape: the same virtual clock and the same schedule of tape
// commands as linework-replay, so the canvas shows at every snap what replay's PNG
// holds. Snaps go to the page; about once a frame of real time the tab gets its
// thread back, so the page stays alive and shows the run.

#include "hosts/tape/TapeHost.h"
#include "hosts/web/CanvasView.h"

namespace lw {

class WebTapeHost final : public TapeHost {
 public:
  explicit WebTapeHost(Tape tape);

  void ConsoleWrite(std::string_view text) override;

 private:
  // Reading the real clock costs a call into the page; every this many steps is enough.
  static constexpr unsigned kStepsPerClockCheck = 256;

  void Checkpoint() override;
  void Snap(const std::string& file) override;

  CanvasView canvas_;
  unsigned stepsSinceCheck_ = 0;
  double lastYield_ = 0;
};

}  // namespace lw
