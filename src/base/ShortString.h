#pragma once
// The length-prefixed string of the old runtime: at most Capacity characters; a longer
// text is cut to its first Capacity characters when stored.

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

template <std::size_t Capacity>
class ShortString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  ShortString() = default;
  ShortString(std::string_view text) : text_(text.substr(0, Capacity)) {}  // NOLINT: implicit like the original
  ShortString(const char* text) : ShortString(std::string_view(text)) {}   // NOLINT
  ShortString(const std::string& text) : ShortString(std::string_view(text)) {}  // NOLINT

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  friend bool operator==(const ShortString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace lw
