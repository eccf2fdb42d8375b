/*
 * Reads and writes the fields of a 15-byte drawing record at fixed byte offsets. The code is in
 * bytes 0 and 1, followed by one of three layouts: two reals at 2 and 8, six little-endian words
 * from byte 2, or a length byte at 2 with up to twelve characters after it. The builders at the
 * end compose whole records from these setters. TextItem splits a text into a head record, a
 * position record and twelve-character pieces.
 */
#include "document/DrawRecord.h"

#include <algorithm>

#include "document/Real6.h"

namespace lw {

namespace {

constexpr std::size_t kXOffset = 2, kYOffset = 8;
constexpr std::size_t kLengthOffset = 2, kCharsOffset = 3;

double RealAt(const DrawRecord& record, std::size_t offset) {
  Real6 real;
  std::copy_n(record.bytes.begin() + static_cast<std::ptrdiff_t>(offset), real.bytes.size(), real.bytes.begin());
  return DecodeReal6(real);
}

void PutReal(DrawRecord& record, std::size_t offset, const Real6& real) {
  std::copy(real.bytes.begin(), real.bytes.end(), record.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Word 1 starts at byte 2 and word 6 at byte 12; n outside 1..6 is clamped, so 0 reads word 1.
std::size_t WordOffset(int n) { return 2 + 2 * static_cast<std::size_t>(std::clamp(n, 1, 6) - 1); }

}  // namespace

std::string DrawRecord::Code() const { return {static_cast<char>(bytes[0]), static_cast<char>(bytes[1])}; }

bool DrawRecord::HasCode(std::string_view code) const {
  return code.size() == 2 && bytes[0] == static_cast<std::uint8_t>(code[0]) &&
         bytes[1] == static_cast<std::uint8_t>(code[1]);
}

void DrawRecord::SetCode(std::string_view code) {
  // A code shorter than two characters is padded with blanks; characters past the second are
  // dropped.
  bytes[0] = code.size() > 0 ? static_cast<std::uint8_t>(code[0]) : ' ';
  bytes[1] = code.size() > 1 ? static_cast<std::uint8_t>(code[1]) : ' ';
}

double DrawRecord::X() const { return RealAt(*this, kXOffset); }
double DrawRecord::Y() const { return RealAt(*this, kYOffset); }

bool DrawRecord::SetPoint(double x, double y) {
  const auto rx = EncodeReal6(x), ry = EncodeReal6(y);
  // Both values are encoded before either is written, so a failure leaves the record unchanged.
  if (!rx || !ry) return false;
  PutReal(*this, kXOffset, *rx);
  PutReal(*this, kYOffset, *ry);
  return true;
}

std::uint16_t DrawRecord::Word(int n) const {
  const std::size_t at = WordOffset(n);
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void DrawRecord::SetWord(int n, int value) {
  const std::size_t at = WordOffset(n);
  // Low byte first: -1 stores 0xFF, 0xFF, and 70000 keeps its low 16 bits, 0x1170.
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

ShortString<DrawRecord::kChunkCapacity> DrawRecord::Chunk() const {
  const std::size_t length = std::min<std::size_t>(bytes[kLengthOffset], kChunkCapacity);
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + kCharsOffset), length);
}

void DrawRecord::SetChunk(std::string_view text) {
  const std::size_t length = std::min(text.size(), kChunkCapacity);
  bytes[kLengthOffset] = static_cast<std::uint8_t>(length);
  // Blanks first, so a short piece does not keep characters of an earlier one; 3 + 12 reaches the
  // record's last byte.
  std::fill_n(bytes.begin() + kCharsOffset, kChunkCapacity, static_cast<std::uint8_t>(' '));
  std::copy_n(text.begin(), length, bytes.begin() + kCharsOffset);
}

bool IsHeadCode(const DrawRecord& record) {
  using namespace codes;
  for (std::string_view code : {kText, kColor, kLineStyle, kPattern, kLine, kEllipse, kPolygon, kBox}) {
    if (record.HasCode(code)) return true;
  }
  return false;
}

std::optional<DrawRecord> PointRecord(std::string_view code, double x, double y) {
  DrawRecord record;
  record.SetCode(code);
  if (!record.SetPoint(x, y)) return std::nullopt;
  return record;
}

DrawRecord IntegerRecord(std::string_view code, int word1, int word2, int word3, int word6) {
  DrawRecord record;
  record.SetCode(code);
  record.SetWord(1, word1);
  record.SetWord(2, word2);
  record.SetWord(3, word3);
  record.SetWord(6, word6);
  return record;
}

std::optional<std::vector<DrawRecord>> TextItem(int font, int direction, int size, double x, double y,
                                                std::string_view text) {
  const auto position = PointRecord(codes::kBlank, x, y);
  if (!position || text.empty() || text.size() > kMaxTextLength) return std::nullopt;
  std::vector<DrawRecord> records;
  records.push_back(IntegerRecord(codes::kText, font, direction, size, static_cast<int>(text.size())));
  records.push_back(*position);
  // A 30-character text gives pieces of 12, 12 and 6 characters, so five records counting the head
  // and position.
  for (std::size_t i = 0; i < text.size(); i += DrawRecord::kChunkCapacity) {
    DrawRecord piece;
    piece.SetCode(codes::kBlank);
    piece.SetChunk(text.substr(i, DrawRecord::kChunkCapacity));
    records.push_back(piece);
  }
  return records;
}

}  // namespace lw
