#pragma once
// The 15-byte record of the drawing file, kept as its bytes and read or written field
// by field: a two-character code, then a point (two six-byte reals), six 16-bit words
// or a piece of text, as the code says.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ShortString.h"

namespace lw {

namespace codes {
inline constexpr std::string_view kWindow = "WD", kWindow2 = "W2";
inline constexpr std::string_view kColor = "SC", kPattern = "FP", kLineStyle = "LS";
inline constexpr std::string_view kEllipse = "CI", kBox = "RE", kLine = "LI", kPolygon = "PO", kText = "TX";
inline constexpr std::string_view kFilled = "FI", kBlank = "  ";
}  // namespace codes

struct DrawRecord {
  static constexpr std::size_t kSize = 15;
  static constexpr std::size_t kChunkCapacity = 12;

  std::array<std::uint8_t, kSize> bytes{};

  std::string Code() const;
  bool HasCode(std::string_view code) const;
  void SetCode(std::string_view code);

  // Point records.
  double X() const;
  double Y() const;
  // False, with the record unchanged, when a value cannot be held by the file's reals.
  [[nodiscard]] bool SetPoint(double x, double y);

  // Integer records: words 1 to 6.
  std::uint16_t Word(int n) const;
  // Stores the low 16 bits of `value`, low byte first.
  void SetWord(int n, int value);

  // Text piece records. A damaged length byte is read as at most 12.
  ShortString<kChunkCapacity> Chunk() const;
  // Twelve blanks, then the first 12 characters of `text` over them.
  void SetChunk(std::string_view text);

  bool operator==(const DrawRecord&) const = default;
};

// The longest text an item holds: the redraw joins its pieces into 255 characters.
inline constexpr std::size_t kMaxTextLength = 255;
// The most vertices of a polygon: the redraw holds them and the closing point in 1000.
inline constexpr std::uint16_t kMaxPolygonVertices = 999;

// The codes that start an item; every other record continues one or is skipped.
bool IsHeadCode(const DrawRecord& record);

std::optional<DrawRecord> PointRecord(std::string_view code, double x, double y);
// Each word is stored as its low 16 bits.
DrawRecord IntegerRecord(std::string_view code, int word1, int word2 = 0, int word3 = 0, int word6 = 0);

// The records of a text item: "TX", the position and the pieces; nothing when the
// position cannot be stored or the text is empty or longer than kMaxTextLength.
std::optional<std::vector<DrawRecord>> TextItem(int font, int direction, int size, double x, double y,
                                                std::string_view text);

}  // namespace lw
