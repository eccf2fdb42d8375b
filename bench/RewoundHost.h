#pragma once
// A headless host whose tape plays again from its start on the same machine: a
// benchmark builds the machine and the modules once, before its loop, and every
// iteration replays the same input, instead of building them all again with the
// timer paused.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "hosts/headless/HeadlessHost.h"

namespace lw::bench {

class RewoundHost final : public Host {
 public:
  explicit RewoundHost(Tape tape) : tape_(std::move(tape)) { host_.emplace(tape_); }

  // The tape from its start, with the buttons up as on a fresh machine.
  void Rewind() {
    host_.emplace(tape_);
    host_->Attach(*ports_);
    ports_->MouseButtons(0);
  }

  void Attach(HostPorts& ports) override {
    ports_ = &ports;
    host_->Attach(ports);
  }
  void Poll() override { host_->Poll(); }
  void ButtonsSeen(unsigned buttons) override { host_->ButtonsSeen(buttons); }
  void WaitForInput() override { host_->WaitForInput(); }
  void Delay(unsigned ms) override { host_->Delay(ms); }
  std::uint64_t Millis() override { return host_->Millis(); }
  void WarpPointer(int x, int y) override { host_->WarpPointer(x, y); }
  void ConsoleWrite(std::string_view text) override { host_->ConsoleWrite(text); }

 private:
  Tape tape_;
  std::optional<HeadlessHost> host_;
  HostPorts* ports_ = nullptr;
};

}  // namespace lw::bench
