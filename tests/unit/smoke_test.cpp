#include <gtest/gtest.h>

#include "base/CodePage437.h"

namespace lw {
namespace {

TEST(CodePage437, RoundTripsEveryByteThroughUtf8) {
  for (int code = 1; code < 256; ++code) {
    std::string one(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << code;
  }
  EXPECT_EQ(Utf8ToCp437("caf\xC3\xA9 \xE2\x82\xAC"), "caf\x82 ");  // the euro sign has no place
}

}  // namespace
}  // namespace lw
