#pragma once
// What every message of the command-line programs must be: one line of printable
// characters, at most 100 of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace lw::test {

inline void ExpectOneShortLine(std::string_view line) {
  EXPECT_EQ(line.find('\n'), std::string_view::npos) << "more than one line";
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const bool c1 = byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0;
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F || c1) << "a control character at byte " << i;
  }
  const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  EXPECT_LE(characters, 100) << "characters in the line";
}

}  // namespace lw::test
