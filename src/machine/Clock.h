#pragma once
// The PC's clock and its console (the text screen), both served by the host.

#include <cstdint>
#include <string_view>

#include "machine/Host.h"

namespace lw {

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}
  void Delay(unsigned ms) { host_.Delay(ms); }
  std::uint64_t Millis() { return host_.Millis(); }

 private:
  Host& host_;
};

class Console {
 public:
  explicit Console(Host& host) : host_(host) {}
  void Write(std::string_view text) { host_.ConsoleWrite(text); }
  void WriteLine(std::string_view text) {
    host_.ConsoleWrite(text);
    host_.ConsoleWrite("\n");
  }

 private:
  Host& host_;
};

}  // namespace lw
