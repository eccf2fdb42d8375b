#pragma once
// The six-byte real of the drawing file: an exponent byte (0 means zero), then a
// 40-bit little-endian field with 39 fraction bits below the sign bit. Values are
// held as doubles in memory and converted only at the file boundary.

#include <array>
#include <cstdint>
#include <optional>

namespace lw {

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};
  bool operator==(const Real6&) const = default;
};

double DecodeReal6(const Real6& real);
// Nothing for a value the format cannot hold (too large, infinite, not a number), so
// that no wrong number is ever written; magnitudes too small for it become zero.
std::optional<Real6> EncodeReal6(double value);

}  // namespace lw
