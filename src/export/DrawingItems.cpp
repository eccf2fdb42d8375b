/*
 * Parses a drawing file's fixed-size records into items the way the redraw reads them, noting
 * every departure from a sound file. RecordCursor walks the records in order. Reader takes the two
 * window records, then reads each head record and the continuation records its kind needs,
 * attaching problems to the item rather than stopping. Attribute items update a running
 * DrawAttributes, and every item stores a copy of the attributes in force after it. Records that
 * start no item become stray parts, and a half record at the end is counted separately.
 */
#include "export/DrawingItems.h"

#include <algorithm>
#include <cstring>

#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/QuotedText.h"

namespace lw {

namespace {

constexpr std::size_t kRecordSize = DrawRecord::kSize;

std::string Number(std::size_t n) { return std::to_string(n); }

// The records of the file, read one after another as the redraw reads them.
class RecordCursor {
 public:
  explicit RecordCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Counts whole records only; a half record at the end is left out.
  std::size_t Count() const { return bytes_.size() / kRecordSize; }
  std::size_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= Count(); }
  // Needs !AtEnd(); copies the record at the current position without advancing.
  DrawRecord Peek() const {
    DrawRecord record;
    std::memcpy(record.bytes.data(), bytes_.data() + position_ * kRecordSize, kRecordSize);
    return record;
  }
  // The next record, or nothing at the end of the file.
  std::optional<DrawRecord> Next() {
    if (AtEnd()) return std::nullopt;
    DrawRecord record = Peek();
    ++position_;
    return record;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Continuation records are expected to carry the filled code or the blank code.
bool IsContinuationCode(const DrawRecord& record) {
  return record.HasCode(codes::kFilled) || record.HasCode(codes::kBlank);
}

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const DrawAttributes& attributes)
      : cursor_(bytes), attributes_(attributes) {}

  void Read(DrawingContents& contents) {
    // The total includes the two window records, which are read first and may be absent from a
    // short file.
    contents.records = cursor_.Count();
    contents.window1 = cursor_.Next();
    contents.window2 = cursor_.Next();
    // A wrong window code is only noted; the record is still used as the window.
    if (contents.window1 && !contents.window1->HasCode(codes::kWindow)) {
      contents.windowProblems.push_back("record 0 has code " + Quoted(contents.window1->Code()) + ", not \"WD\"");
    }
    if (contents.window2 && !contents.window2->HasCode(codes::kWindow2)) {
      contents.windowProblems.push_back("record 1 has code " + Quoted(contents.window2->Code()) + ", not \"W2\"");
    }
    while (!cursor_.AtEnd()) {
      const std::size_t at = cursor_.Position();
      // The loop condition tested AtEnd, so a record is there.
      const DrawRecord head = *cursor_.Next();
      if (!IsHeadCode(head)) {
        AddStray(contents, at, head);
        continue;
      }
      DrawingItem item;
      item.first = at;
      item.code = head.Code();
      ReadItem(head, item);
      // The item covers however many records its reader consumed, the head included.
      item.count = cursor_.Position() - at;
      contents.items.push_back(std::move(item));
    }
  }

 private:
  // Consecutive records that belong to no item make one damaged part.
  static void AddStray(DrawingContents& contents, std::size_t at, const DrawRecord& record) {
    // Extends the last stray run when this record directly follows it; e.g. strays at 7, 8 and 9
    // become one part at 7 with count 3.
    if (!contents.items.empty()) {
      DrawingItem& last = contents.items.back();
      if (last.kind == ItemKind::kStray && last.first + last.count == at) {
        ++last.count;
        return;
      }
    }
    DrawingItem stray;
    stray.kind = ItemKind::kStray;
    stray.first = at;
    stray.code = record.Code();
    stray.drawn = false;
    contents.items.push_back(std::move(stray));
  }

  void ReadItem(const DrawRecord& head, DrawingItem& item) {
    using namespace codes;
    // In the order the redraw tests the codes.
    if (head.HasCode(kText)) return ReadText(head, item);
    if (head.HasCode(kColor)) return ReadColor(head, item);
    if (head.HasCode(kLineStyle)) return ReadLineStyle(head, item);
    if (head.HasCode(kPattern)) return ReadPattern(head, item);
    if (head.HasCode(kEllipse)) return ReadTwoPoints(head, item, ItemKind::kEllipse);
    if (head.HasCode(kLine)) return ReadTwoPoints(head, item, ItemKind::kLine);
    if (head.HasCode(kBox)) return ReadTwoPoints(head, item, ItemKind::kBox);
    if (head.HasCode(kPolygon)) return ReadPolygon(head, item);
  }

  void ReadColor(const DrawRecord& head, DrawingItem& item) {
    item.kind = ItemKind::kColor;
    item.value = head.Word(1);
    // The running attributes take the raw value even when it is out of range; the note gives how
    // it is drawn, e.g. 21 as 21 & 15 = 5.
    attributes_.Color = static_cast<std::int16_t>(item.value);
    if (item.value > kWhite) {
      item.problems.push_back("colour " + Number(item.value) + " is not 0-15: drawn as colour " +
                              Number(item.value & 15));
    }
    // A copy, so later attribute items do not change this one.
    item.attributes = attributes_;
  }

  void ReadLineStyle(const DrawRecord& head, DrawingItem& item) {
    item.kind = ItemKind::kLineStyle;
    item.value = head.Word(1);
    item.thickness = head.Word(3);
    attributes_.LineStyle = item.value;
    attributes_.Thickness = item.thickness;
    if (item.value > kDashedLine) {
      item.problems.push_back("line style " + Number(item.value) + " is not 0-3: drawn solid");
    }
    if (item.thickness != kNormalWidth && item.thickness != kThickWidth) {
      item.problems.push_back("thickness " + Number(item.thickness) + " is not 1 or 3: drawn 1 pixel wide");
    }
    item.attributes = attributes_;
  }

  void ReadPattern(const DrawRecord& head, DrawingItem& item) {
    item.kind = ItemKind::kPattern;
    item.value = head.Word(1);
    attributes_.FillPattern = item.value;
    if (item.value >= kFillPatternCount) {
      item.problems.push_back("fill pattern " + Number(item.value) + " is not 0-11: filled solid");
    }
    item.attributes = attributes_;
  }

  // The next record of an item, noted when the file ends first or when it carries a
  // code no continuation record has (a sign that the item was cut and another
  // written over its end).
  std::optional<DrawRecord> Continuation(DrawingItem& item, const char* what) {
    const std::size_t at = cursor_.Position();
    auto record = cursor_.Next();
    // The record is consumed and used whatever its code; a wrong code only adds a note.
    if (record && !IsContinuationCode(*record)) {
      item.problems.push_back(std::string(what) + " (record " + Number(at) + ") has code " + Quoted(record->Code()) +
                              ", read as part of the item all the same");
    }
    return record;
  }

  void CutShort(DrawingItem& item, std::size_t expected) {
    item.drawn = false;
    // Counts the records present from the head onward; e.g. a five-vertex polygon expects 7, and
    // one cut off after three vertices reports 4 of 7.
    item.problems.push_back("cut short by the end of the file: " + Number(cursor_.Position() - item.first) +
                            " of its " + Number(expected) + " records are there; not drawn");
  }

  void ReadTwoPoints(const DrawRecord& head, DrawingItem& item, ItemKind kind) {
    item.kind = kind;
    item.attributes = attributes_;
    item.points.push_back({head.X(), head.Y()});
    const auto second = Continuation(item, "its second point");
    // A shape missing its second point keeps only its first point and is not drawn.
    if (!second) return CutShort(item, 2);
    item.points.push_back({second->X(), second->Y()});
    // A line's second record is never looked at for "FI".
    item.filled = kind != ItemKind::kLine && second->HasCode(codes::kFilled);
  }

  void ReadPolygon(const DrawRecord& head, DrawingItem& item) {
    item.kind = ItemKind::kPolygon;
    item.attributes = attributes_;
    const std::uint16_t n = head.Word(1);
    item.value = n;
    // Only the head is consumed, so the vertex records that follow are read as strays.
    if (n == 0 || n > kMaxPolygonVertices) {
      item.drawn = false;
      item.problems.push_back("vertex count " + Number(n) + " is not 1-999: not drawn, and the records after it belong to no item");
      return;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
      const auto vertex = Continuation(item, i == 0 ? "its first vertex" : "a vertex");
      // The expected count is the head, n vertices and the closing record.
      if (!vertex) return CutShort(item, n + 2u);
      // Filling is read from the first vertex record only.
      if (i == 0) item.filled = vertex->HasCode(codes::kFilled);
      item.points.push_back({vertex->X(), vertex->Y()});
    }
    // The closing record repeats the first vertex; the redraw skips it as a record
    // that is not a head record.
    if (!cursor_.AtEnd() && !IsHeadCode(cursor_.Peek())) {
      cursor_.Next();
      item.closed = true;
    }
  }

  void ReadText(const DrawRecord& head, DrawingItem& item) {
    item.kind = ItemKind::kText;
    item.font = head.Word(1);
    item.direction = head.Word(2);
    item.size = head.Word(3);
    item.length = head.Word(6);
    // As with a bad polygon count, only the head is consumed.
    if (item.length > kMaxTextLength) {
      item.drawn = false;
      item.problems.push_back("length " + Number(item.length) +
                              " is over 255: not drawn, and the records after it belong to no item");
      item.attributes = attributes_;
      return;
    }
    // The piece count is rounded up: a length of 30 in pieces of 12 needs 3.
    const std::size_t pieces = (item.length + DrawRecord::kChunkCapacity - 1) / DrawRecord::kChunkCapacity;
    const auto position = Continuation(item, "its position");
    if (!position) return CutShort(item, 2 + pieces);
    item.points.push_back({position->X(), position->Y()});
    for (std::size_t i = 0; i < item.length; i += DrawRecord::kChunkCapacity) {
      const std::size_t at = cursor_.Position();
      const auto piece = Continuation(item, "a piece of its text");
      if (!piece) return CutShort(item, 2 + pieces);
      // Earlier pieces are full, and the last carries the remainder, which is 6 in that example.
      const std::size_t want = std::min<std::size_t>(item.length - i, DrawRecord::kChunkCapacity);
      const std::uint8_t lengthByte = piece->bytes[2];
      const auto chunk = piece->Chunk();
      // At most want characters of the chunk are appended, whatever its length byte says.
      item.text.append(chunk.str(), 0, want);
      // Byte 2 is the piece's own length, checked against the capacity and against the characters
      // due.
      if (lengthByte > DrawRecord::kChunkCapacity) {
        item.problems.push_back("the piece at record " + Number(at) + " claims " + Number(lengthByte) +
                                " characters: read as 12");
      } else if (lengthByte < want) {
        item.problems.push_back("the piece at record " + Number(at) + " holds " + Number(lengthByte) +
                                " characters where " + Number(want) + " are due: the text is drawn shorter");
      }
    }
    if (!IsStrokedFont(item.font) && item.font != kDefaultFont) {
      item.problems.push_back("font " + Number(item.font) + " is not 0, 1, 3 or 4: drawn in font 0");
    }
    // An out-of-range size is reported together with the size it is clamped to for drawing.
    if (item.size < kMinCharSize || item.size > kMaxCharSize) {
      item.problems.push_back("size " + Number(item.size) + " is not 1-10: drawn at size " +
                              Number(std::clamp<int>(item.size, kMinCharSize, kMaxCharSize)));
    }
    if (item.direction != kHorizDir) {
      item.problems.push_back("direction " + Number(item.direction) + " is not 0: drawn horizontally");
    }
    // The redraw sets the colour from the attributes before it draws a text.
    item.attributes = attributes_;
  }

  RecordCursor cursor_;
  DrawAttributes attributes_;
};

}  // namespace

// True for the drawable kinds; attribute items and strays are not shapes.
bool DrawingItem::IsShape() const {
  switch (kind) {
    case ItemKind::kEllipse:
    case ItemKind::kBox:
    case ItemKind::kLine:
    case ItemKind::kPolygon:
    case ItemKind::kText:
      return true;
    default:
      return false;
  }
}

std::size_t DrawingContents::DamagedParts() const {
  // One part per window problem and one for a trailing half record. Each stray run, and each item
  // with problems, counts once however many problems it has.
  std::size_t parts = windowProblems.size() + (trailingBytes > 0 ? 1 : 0);
  for (const DrawingItem& item : items) {
    if (item.kind == ItemKind::kStray || !item.problems.empty()) ++parts;
  }
  return parts;
}

DrawingContents ReadDrawingContents(std::span<const std::uint8_t> bytes, const DrawAttributes& attributes) {
  DrawingContents contents;
  // The reader keeps its own copy of the starting attributes; the caller's are not changed.
  Reader(bytes, attributes).Read(contents);
  // The bytes after the last whole record.
  contents.trailingBytes = bytes.size() % kRecordSize;
  return contents;
}

// Names a kind in the listing's problem lines.
const char* KindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kColor: return "colour";
    case ItemKind::kPattern: return "fill pattern";
    case ItemKind::kLineStyle: return "line style";
    case ItemKind::kEllipse: return "ellipse";
    case ItemKind::kBox: return "box";
    case ItemKind::kLine: return "line";
    case ItemKind::kPolygon: return "polygon";
    case ItemKind::kText: return "text";
    case ItemKind::kStray: return "stray records";
  }
  return "?";
}

}  // namespace lw
