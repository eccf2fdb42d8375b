// Any bytes as a tape: the parser answers with a tape or a line-numbered error,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hosts/tape/Tape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)lw::ParseTape(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
