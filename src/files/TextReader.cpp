/*
 * TextReader reads a TextFile one line at a time, and NextLine is the only step that counts lines
 * and resets the column. NextInt16 takes the next blank-separated token, moving to later lines
 * when the current one has nothing left, and parses it. ReadNumber and ReadNumbers then clear
 * inLine_, so the rest of the line is dropped before the next read. token_ keeps the last token
 * for the messages Problem builds.
 */
#include "files/TextReader.h"

#include <charconv>

#include "base/QuotedText.h"

namespace lw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

TextStatus TextReader::NextLine() {
  inLine_ = false;
  column_ = 0;
  // At the end or on failure, line_ is not advanced, so Line() still names the last line read.
  if (!file_->ReadLine(current_)) return file_->Failed() ? TextStatus::kFailed : TextStatus::kEnd;
  ++line_;
  return TextStatus::kOk;
}

TextStatus TextReader::ReadText(std::string& text, std::size_t capacity) {
  text.clear();
  if (auto status = NextLine(); status != TextStatus::kOk) return status;
  // Cut to `capacity`: with capacity 3, "abcdef" gives "abc". SkipLine passes 0.
  text.append(current_, 0, capacity);
  return TextStatus::kOk;
}

TextStatus TextReader::SkipLine() {
  std::string ignored;
  return ReadText(ignored, 0);
}

TextStatus TextReader::NextInt16(std::int16_t& value) {
  token_.clear();
  for (;;) {
    if (!inLine_) {
      if (auto status = NextLine(); status != TextStatus::kOk) return status;
      inLine_ = true;
    }
    while (column_ < current_.size() && IsBlank(current_[column_])) ++column_;
    if (column_ < current_.size()) break;
    inLine_ = false;  // a line end before the number: skip it
  }
  while (column_ < current_.size() && !IsBlank(current_[column_])) token_.push_back(current_[column_++]);

  const char* first = token_.data();
  const char* last = first + token_.size();
  // from_chars takes no '+', so "+5" is read as "5". A lone "+" and "+-5" keep their sign and fail
  // as not numbers.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  long parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed);
  // `end != last` catches trailing characters, as in "12a".
  if (first == last || end != last || error == std::errc::invalid_argument) return TextStatus::kBadNumber;
  // Parsed into a long, so "40000" is read and then refused as out of range; only runs too long
  // even for a long get result_out_of_range.
  if (error == std::errc::result_out_of_range || parsed < INT16_MIN || parsed > INT16_MAX) {
    return TextStatus::kOutOfRange;
  }
  value = static_cast<std::int16_t>(parsed);
  return TextStatus::kOk;
}

TextStatus TextReader::ReadNumber(std::int16_t& a) {
  auto status = NextInt16(a);
  // Drops the rest of the line: from "5 7", ReadNumber gives 5, and the next read starts on the
  // following line.
  inLine_ = false;
  return status;
}

TextStatus TextReader::ReadNumbers(std::int16_t& a, std::int16_t& b) {
  auto status = NextInt16(a);
  // The second number may stand on a later line.
  if (status == TextStatus::kOk) status = NextInt16(b);
  inLine_ = false;
  return status;
}

TextStatus TextReader::ReadNumbers(int& a, int& b) {
  std::int16_t first = 0, second = 0;
  const TextStatus status = ReadNumbers(first, second);
  if (status == TextStatus::kOk) {
    a = first;
    b = second;
  }
  return status;
}

bool TextReader::AtEnd() { return file_->AtEnd(); }

// Only digits and a sign get this far, but a run of them can be as long as a line.
std::string TextReader::NumberExcerpt() const {
  constexpr std::size_t kLimit = 32;
  if (token_.size() <= kLimit) return token_;
  // A 40-digit token gives its first 32 characters, then "... (40 characters)".
  return token_.substr(0, kLimit) + "... (" + std::to_string(token_.size()) + " characters)";
}

std::string TextReader::Problem(TextStatus status, std::string_view atEnd) const {
  switch (status) {
    case TextStatus::kOk:
      return "";
    case TextStatus::kEnd:
      return std::string(atEnd);
    case TextStatus::kBadNumber:
      return QuotedExcerpt(token_) + " is not a whole number";
    case TextStatus::kOutOfRange:
      return NumberExcerpt() + " is outside -32768..32767";
    case TextStatus::kFailed:
      return "the file cannot be read";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

}  // namespace lw
