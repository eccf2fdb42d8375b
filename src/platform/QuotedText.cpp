/*
 * Escapes text byte by byte into a quoted string, and can cut long text before quoting it.
 */
#include "platform/QuotedText.h"

namespace lw {

std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u >= 32 && u < 127) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      // Each nibble becomes one hex digit: byte 10 gives \x0A.
      out.push_back(kHex[u & 15]);
    }
  }
  return out + "\"";
}

std::string QuotedExcerpt(std::string_view text, std::size_t limit) {
  // The limit counts input bytes, so escapes can make the quoted result longer than the limit.
  if (text.size() <= limit) return Quoted(text);
  return Quoted(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace lw
