#pragma once
// A host with no input and a clock that only Delay moves: for tests of devices and
// modules that need a Machine but no tape.

#include <string>

#include "machine/Host.h"

namespace lw::test {

class NullHost final : public Host {
 public:
  void Attach(HostPorts& ports) override { ports_ = &ports; }
  void Poll() override { ++polls; }
  void WaitForInput() override {}
  void Delay(unsigned ms) override { millis += ms; }
  std::uint64_t Millis() override { return millis; }
  void WarpPointer(int x, int y) override {
    warpedX = x;
    warpedY = y;
  }
  void ConsoleWrite(std::string_view text) override { console.append(text); }

  HostPorts& ports() { return *ports_; }

  HostPorts* ports_ = nullptr;
  unsigned long polls = 0;
  std::uint64_t millis = 0;
  int warpedX = -1, warpedY = -1;
  std::string console;
};

}  // namespace lw::test
