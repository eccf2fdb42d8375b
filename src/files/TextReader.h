#pragma once
// Reading a definition file the way the old runtime read text: whole lines into
// strings of a fixed capacity, and integers that may stand after blanks, tabs and line
// ends, the rest of their line skipped. Keeps the line number for error reports.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/ShortString.h"
#include "files/RecordFile.h"

namespace lw {

enum class TextStatus { kOk, kEnd, kBadNumber, kOutOfRange, kFailed };

class TextReader {
 public:
  explicit TextReader(std::unique_ptr<TextFile> file) : file_(std::move(file)) {}

  // The next line, cut to `capacity` characters.
  TextStatus ReadText(std::string& text, std::size_t capacity);
  // The next line into a field, cut to the field's capacity.
  template <std::size_t Capacity>
  TextStatus ReadText(ShortString<Capacity>& field) {
    std::string text;
    auto status = ReadText(text, Capacity);
    if (status == TextStatus::kOk) field = text;
    return status;
  }
  TextStatus SkipLine();
  // One or two 16-bit integers, then the rest of the line is skipped.
  TextStatus ReadNumber(std::int16_t& a);
  TextStatus ReadNumbers(std::int16_t& a, std::int16_t& b);
  // The same into ints, set only when both are read.
  TextStatus ReadNumbers(int& a, int& b);
  // No character is left.
  bool AtEnd();

  // The number of the line read last (1 for the first line).
  int Line() const { return line_; }
  // The run of characters that the last failed number read took for a number.
  const std::string& LastToken() const { return token_; }
  // What a failed read reports, quoting at most a few dozen characters of the token;
  // `atEnd` says where the file ended too soon.
  std::string Problem(TextStatus status, std::string_view atEnd) const;

 private:
  TextStatus NextLine();
  TextStatus NextInt16(std::int16_t& value);
  std::string NumberExcerpt() const;

  std::unique_ptr<TextFile> file_;
  std::string current_;
  std::size_t column_ = 0;
  bool inLine_ = false;  // between the numbers of one read: the next may follow on this line
  int line_ = 0;
  std::string token_;
};

}  // namespace lw
