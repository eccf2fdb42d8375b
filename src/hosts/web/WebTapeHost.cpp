/*
 * Plays a tape in the browser, sending console text and snaps to the page. Checkpoint reads the
 * real clock only every kStepsPerClockCheck steps, and once a frame's worth of time has passed it
 * redraws a stale canvas and yields the tab.
 */
#include "hosts/web/WebTapeHost.h"

#include "hosts/web/Page.h"

namespace lw {

namespace {
constexpr double kFrameMs = 16;
}

WebTapeHost::WebTapeHost(Tape tape) : TapeHost(std::move(tape)), lastYield_(page::Now()) {}

void WebTapeHost::ConsoleWrite(std::string_view text) { page::ConsoleWrite(text); }

void WebTapeHost::Checkpoint() {
  if (++stepsSinceCheck_ < kStepsPerClockCheck) return;
  stepsSinceCheck_ = 0;
  // With fewer than 16 ms since the last yield, the step counter has still been reset, so the
  // clock is next read after another 256 steps.
  if (page::Now() - lastYield_ < kFrameMs) return;
  if (canvas_.Stale(Ports())) canvas_.Show(Ports());
  page::Yield();
  lastYield_ = page::Now();
}

void WebTapeHost::Snap(const std::string& file) {
  canvas_.ShowWithoutPointer(Ports());
  page::Snapped(file);
}

}  // namespace lw
