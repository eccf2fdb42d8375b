#include "document/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lw {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// [+|-]digits[.digits][(e|E)[+|-]digits], with at least one digit before the exponent:
// the only texts taken as numbers. strtod alone would also take blanks, hex and "inf".
bool IsDecimalReal(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

double ReadDecimalReal(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  text.remove_prefix(first);
  if (!IsDecimalReal(text)) return 0;
  // The program never changes the C locale, so the decimal point is '.'.
  errno = 0;
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  return errno == ERANGE || !std::isfinite(value) ? 0 : value;
}

}  // namespace lw
