#include "document/Real6.h"

#include <cmath>
#include <cstring>

namespace lw {

namespace {

constexpr int kBias = 129;
constexpr int kDoubleBias = 1023;
constexpr double kFractionScale = 549755813888.0;  // 2^39
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << 39;
constexpr std::uint8_t kSignBit = 0x80;

}  // namespace

double DecodeReal6(const Real6& real) {
  const auto& b = real.bytes;
  if (b[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[static_cast<std::size_t>(i)];
  fraction &= kFractionLimit - 1;
  // Every stored exponent (-128 to 126) is a normal double's, and 39 fraction bits fit
  // in its 52: the bits are put together directly, as exactly as ldexp would, at a
  // fraction of its cost (every point of every redraw comes through here).
  const std::uint64_t exponent = static_cast<std::uint64_t>(b[0] - kBias + kDoubleBias);
  const std::uint64_t sign = (b[5] & kSignBit) != 0 ? std::uint64_t{1} << 63 : 0;
  const std::uint64_t bits = sign | exponent << 52 | fraction << (52 - 39);
  double value;  // the browser build's library has no std::bit_cast
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::optional<Real6> EncodeReal6(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real6 real;
  if (value == 0.0) return real;
  int exponent = 0;
  const double mantissa = 2.0 * std::frexp(std::fabs(value), &exponent);  // 1 <= mantissa < 2
  exponent -= 1;
  auto fraction = static_cast<std::uint64_t>(std::round((mantissa - 1.0) * kFractionScale));
  if (fraction == kFractionLimit) {
    fraction = 0;
    exponent += 1;
  }
  const int stored = exponent + kBias;
  if (stored < 1) return real;
  if (stored > 255) return std::nullopt;
  real.bytes[0] = static_cast<std::uint8_t>(stored);
  for (std::size_t i = 1; i <= 5; ++i) {
    real.bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (value < 0) real.bytes[5] |= kSignBit;
  return real;
}

}  // namespace lw
