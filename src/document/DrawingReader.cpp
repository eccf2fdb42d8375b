/*
 * Turns the records of a drawing file into items: a head record's two-byte code picks the kind,
 * and the item then takes the continuation records that kind needs. Records pass through a
 * one-record slot, pending_, which Peek fills without advancing and Take hands out while counting
 * position_, so an item can look at the next record and leave it for the next item. Colour,
 * line-style and pattern items update the reader's running attributes, and each shape copies the
 * attributes in force when it is read. Damage is noted in the item's problems rather than stopping
 * the read.
 */
#include "document/DrawingReader.h"

#include <algorithm>
#include <memory>

#include "base/QuotedText.h"
#include "files/MemoryFile.h"
#include "graphics/Fonts.h"
#include "graphics/Graphics.h"

namespace lw {

namespace {

std::string Number(std::size_t n) { return std::to_string(n); }

// A code's two bytes as one number, so that a record's code is told by one switch.
constexpr unsigned CodePair(std::string_view code) {
  // The first character goes in the high byte, so two codes compare equal only when both
  // characters match. Being constexpr, it can serve as a case label in HeadKind.
  return static_cast<unsigned>(static_cast<std::uint8_t>(code[0])) << 8 | static_cast<std::uint8_t>(code[1]);
}
// The same packing taken from a record's first two bytes, so it matches the string form above.
unsigned CodePair(const DrawRecord& record) { return unsigned{record.bytes[0]} << 8 | record.bytes[1]; }

// Tested on every record an item reads.
bool IsContinuationCode(const DrawRecord& record) {
  const unsigned code = CodePair(record);
  // Only kFilled and kBlank count. Both return kStray from HeadKind, so a leftover continuation
  // record read outside an item ends up in a stray run.
  return code == CodePair(codes::kFilled) || code == CodePair(codes::kBlank);
}

// The item a head record starts; kStray for every other record.
ItemKind HeadKind(const DrawRecord& record) {
  using namespace codes;
  switch (CodePair(record)) {
    case CodePair(kText): return ItemKind::kText;
    case CodePair(kColor): return ItemKind::kColor;
    case CodePair(kLineStyle): return ItemKind::kLineStyle;
    case CodePair(kPattern): return ItemKind::kPattern;
    case CodePair(kEllipse): return ItemKind::kEllipse;
    case CodePair(kLine): return ItemKind::kLine;
    case CodePair(kBox): return ItemKind::kBox;
    case CodePair(kPolygon): return ItemKind::kPolygon;
    default: return ItemKind::kStray;
  }
}

}  // namespace

// Text counts as a shape here. Attribute items and stray runs do not.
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

// drawn starts true, so only the read paths that find damage turn it off. count starts at 1 for
// the head record.
void DrawingItem::Reset() {
  kind = ItemKind::kStray;
  first = 0;
  count = 1;
  code.clear();
  value = thickness = 0;
  points.clear();
  filled = closed = false;
  font = direction = size = length = 0;
  text.clear();
  attributes = {};
  drawn = true;
  problems.clear();
}

DrawingReader::DrawingReader(DrawingFile& file, const DrawAttributes& attributes)
    : file_(file), attributes_(attributes) {}

// A record read ahead by Peek is handed out without another file read. position_ counts only taken
// records, so a peeked record gets no index until it is taken. The pointer is to pending_, which
// the next read overwrites.
const DrawRecord* DrawingReader::Take() {
  if (hasPending_) {
    hasPending_ = false;
  } else if (!ReadPending()) {
    return nullptr;
  }
  ++position_;
  return &pending_;
}

const DrawRecord* DrawingReader::Peek() {
  // Repeated Peeks read nothing more, because hasPending_ stays set until Take clears it.
  if (!hasPending_) hasPending_ = ReadPending();
  return hasPending_ ? &pending_ : nullptr;
}

bool DrawingReader::ReadPending() {
  // Both flags are sticky: once set, the file is never read again. Later Take and Peek calls
  // therefore return nothing.
  if (ended_ || failed_) return false;
  switch (file_.Read(pending_)) {
    case DrawingFile::ReadResult::kRecord: return true;
    case DrawingFile::ReadResult::kEnd: ended_ = true; break;
    // A failure is kept apart from the end so that CutShort can tell the two causes apart.
    case DrawingFile::ReadResult::kFailed: failed_ = true; break;
  }
  return false;
}

// Both records are consumed whatever their codes, so items always start after them. A wrong code
// is only noted. A file that is too short leaves the record absent and adds no problem.
DrawingReader::Window DrawingReader::ReadWindow() {
  Window window;
  if (const DrawRecord* first = Take()) window.first = *first;
  if (const DrawRecord* second = Take()) window.second = *second;
  if (window.first && !window.first->HasCode(codes::kWindow)) {
    window.problems.push_back("record 0 has code " + Quoted(window.first->Code()) + ", not \"WD\"");
  }
  if (window.second && !window.second->HasCode(codes::kWindow2)) {
    window.problems.push_back("record 1 has code " + Quoted(window.second->Code()) + ", not \"W2\"");
  }
  return window;
}

bool DrawingReader::Next(DrawingItem& item) {
  // The index of the head, taken before Take advances position_.
  const std::size_t at = position_;
  const DrawRecord* taken = Take();
  if (taken == nullptr) return false;
  const DrawRecord head = *taken;  // the reads that follow reuse the reader's slot
  item.Reset();
  item.first = at;
  // Two characters, pushed rather than assigned: no call per item.
  item.code.push_back(static_cast<char>(head.bytes[0]));
  item.code.push_back(static_cast<char>(head.bytes[1]));
  // A record that is not a head goes to ReadStrays, which also absorbs the non-head records after
  // it.
  ReadItem(head, HeadKind(head), item);
  // Every record the item took, for example 5 for a polygon with 3 vertices and a closing record
  // (head, 3 vertices, closing record).
  item.count = position_ - at;
  return true;
}

// Consecutive records that belong to no item make one damaged part.
void DrawingReader::ReadStrays(DrawingItem& item) {
  item.kind = ItemKind::kStray;
  item.drawn = false;
  // Stops at the next head record or at the end. Continuation-coded records are strays here too,
  // because HeadKind returns kStray for them.
  for (const DrawRecord* next = Peek(); next && HeadKind(*next) == ItemKind::kStray; next = Peek()) Take();
}

void DrawingReader::ReadItem(const DrawRecord& head, ItemKind kind, DrawingItem& item) {
  switch (kind) {
    case ItemKind::kText: return ReadText(head, item);
    case ItemKind::kColor: return ReadColor(head, item);
    case ItemKind::kLineStyle: return ReadLineStyle(head, item);
    case ItemKind::kPattern: return ReadPattern(head, item);
    case ItemKind::kEllipse:
    case ItemKind::kLine:
    case ItemKind::kBox: return ReadTwoPoints(head, item, kind);
    case ItemKind::kPolygon: return ReadPolygon(head, item);
    case ItemKind::kStray: return ReadStrays(item);
  }
}

void DrawingReader::ReadColor(const DrawRecord& head, DrawingItem& item) {
  item.kind = ItemKind::kColor;
  item.value = head.Word(1);
  // The value is stored even when it is out of range; the check below only notes it.
  attributes_.Color = static_cast<std::int16_t>(item.value);
  if (item.value > kWhite) {
    // For example, a value of 17 gives "drawn as colour 1".
    item.problems.push_back("colour " + Number(item.value) + " is not 0-15: drawn as colour " +
                            Number(item.value & 15));
  }
  // The attributes after this record takes effect, which is what DrawItem copies back.
  item.attributes = attributes_;
}

void DrawingReader::ReadLineStyle(const DrawRecord& head, DrawingItem& item) {
  item.kind = ItemKind::kLineStyle;
  item.value = head.Word(1);
  item.thickness = head.Word(3);
  attributes_.LineStyle = item.value;
  attributes_.Thickness = item.thickness;
  // Like the colour, the out-of-range style and thickness are kept in the attributes; the checks
  // only add notes.
  if (item.value > kDashedLine) {
    item.problems.push_back("line style " + Number(item.value) + " is not 0-3: drawn solid");
  }
  if (item.thickness != kNormalWidth && item.thickness != kThickWidth) {
    item.problems.push_back("thickness " + Number(item.thickness) + " is not 1 or 3: drawn 1 pixel wide");
  }
  item.attributes = attributes_;
}

void DrawingReader::ReadPattern(const DrawRecord& head, DrawingItem& item) {
  item.kind = ItemKind::kPattern;
  item.value = head.Word(1);
  attributes_.FillPattern = item.value;
  if (item.value >= kFillPatternCount) {
    item.problems.push_back("fill pattern " + Number(item.value) + " is not 0-11: filled solid");
  }
  item.attributes = attributes_;
}

// The next record of an item, noted when it carries a code no continuation record
// has (a sign that the item was cut and another written over its end).
const DrawRecord* DrawingReader::Continuation(DrawingItem& item, const char* what) {
  // Always takes the next record, whatever its code. A wrong code is noted, but the record is
  // still used, so a damaged item cannot desynchronise the items after it. position_ - 1 is the
  // index of the record just taken.
  const DrawRecord* record = Take();
  if (record && !IsContinuationCode(*record)) [[unlikely]] {
    item.problems.push_back(std::string(what) + " (record " + Number(position_ - 1) + ") has code " +
                            Quoted(record->Code()) + ", read as part of the item all the same");
  }
  return record;
}

// expected is the full record count of the item. position_ - item.first counts the records
// actually taken. For example, a polygon head with n = 5 cut after 2 vertices reports "3 of its
// 7".
void DrawingReader::CutShort(DrawingItem& item, std::size_t expected) {
  item.drawn = false;
  if (failed_) {
    item.problems.push_back("a read failed inside it; not drawn");
    return;
  }
  item.problems.push_back("cut short by the end of the file: " + Number(position_ - item.first) + " of its " +
                          Number(expected) + " records are there; not drawn");
}

void DrawingReader::ReadTwoPoints(const DrawRecord& head, DrawingItem& item, ItemKind kind) {
  item.kind = kind;
  item.attributes = attributes_;
  // The head record carries the first point itself.
  item.points.push_back({head.X(), head.Y()});
  const DrawRecord* second = Continuation(item, "its second point");
  if (!second) return CutShort(item, 2);
  item.points.push_back({second->X(), second->Y()});
  // A line's second record is never looked at for "FI".
  item.filled = kind != ItemKind::kLine && CodePair(*second) == CodePair(codes::kFilled);
}

void DrawingReader::ReadPolygon(const DrawRecord& head, DrawingItem& item) {
  item.kind = ItemKind::kPolygon;
  item.attributes = attributes_;
  // The count comes from the head. Out of range, only the head is consumed, and the next Next call
  // reads the vertex records that follow as a stray run.
  const std::uint16_t n = head.Word(1);
  item.value = n;
  if (n == 0 || n > kMaxPolygonVertices) {
    item.drawn = false;
    item.problems.push_back("vertex count " + Number(n) +
                            " is not 1-999: not drawn, and the records after it belong to no item");
    return;
  }
  item.points.reserve(n);
  for (std::uint16_t i = 0; i < n; ++i) {
    const DrawRecord* vertex = Continuation(item, i == 0 ? "its first vertex" : "a vertex");
    // Head, n vertices and the closing record.
    if (!vertex) return CutShort(item, n + 2u);
    // Only the first vertex's code decides whether the polygon is filled.
    if (i == 0) item.filled = CodePair(*vertex) == CodePair(codes::kFilled);
    item.points.push_back({vertex->X(), vertex->Y()});
  }
  // The closing record repeats the first vertex; as a record that is not a head
  // record, it draws nothing.
  if (const DrawRecord* next = Peek(); next && HeadKind(*next) == ItemKind::kStray) {
    Take();
    item.closed = true;
  }
}

void DrawingReader::ReadText(const DrawRecord& head, DrawingItem& item) {
  item.kind = ItemKind::kText;
  item.font = head.Word(1);
  item.direction = head.Word(2);
  item.size = head.Word(3);
  item.length = head.Word(6);
  // The redraw sets the colour from the attributes before it draws a text.
  item.attributes = attributes_;
  if (item.length > kMaxTextLength) {
    item.drawn = false;
    item.problems.push_back("length " + Number(item.length) +
                            " is over 255: not drawn, and the records after it belong to no item");
    return;
  }
  // Ceiling division. A length of 0 needs no pieces, so such a text is just a head and a position
  // record.
  const std::size_t pieces = (item.length + DrawRecord::kChunkCapacity - 1) / DrawRecord::kChunkCapacity;
  const DrawRecord* position = Continuation(item, "its position");
  if (!position) return CutShort(item, 2 + pieces);
  item.points.push_back({position->X(), position->Y()});
  // With a capacity of 12, a length of 25 gives want values of 12, 12 and 1 over three pieces.
  for (std::size_t i = 0; i < item.length; i += DrawRecord::kChunkCapacity) {
    // The index of the piece record, taken before Continuation advances position_.
    const std::size_t at = position_;
    const DrawRecord* piece = Continuation(item, "a piece of its text");
    if (!piece) return CutShort(item, 2 + pieces);
    const std::size_t want = std::min<std::size_t>(item.length - i, DrawRecord::kChunkCapacity);
    const std::uint8_t lengthByte = piece->bytes[2];
    const auto chunk = piece->Chunk();
    // At most want characters are appended. The length byte only decides which problem is noted
    // below.
    item.text.append(chunk.str(), 0, want);
    if (lengthByte > DrawRecord::kChunkCapacity) {
      item.problems.push_back("the piece at record " + Number(at) + " claims " + Number(lengthByte) +
                              " characters: read as 12");
    } else if (lengthByte < want) {
      item.problems.push_back("the piece at record " + Number(at) + " holds " + Number(lengthByte) +
                              " characters where " + Number(want) + " are due: the text is drawn shorter");
    }
  }
  // Reached only when the text was read in full. A text cut short or over-long gets no font, size
  // or direction checks.
  CheckText(item);
}

void DrawingReader::CheckText(DrawingItem& item) {
  // These checks only add notes. The font, size and direction keep the values read from the head.
  if (!IsStrokedFont(item.font) && item.font != kDefaultFont) {
    item.problems.push_back("font " + Number(item.font) + " is not 0, 1, 3 or 4: drawn in font 0");
  }
  if (item.size < kMinCharSize || item.size > kMaxCharSize) {
    // The clamped value shown in the message comes from kMinCharSize and kMaxCharSize.
    item.problems.push_back("size " + Number(item.size) + " is not 1-10: drawn at size " +
                            Number(std::clamp<int>(item.size, kMinCharSize, kMaxCharSize)));
  }
  if (item.direction != kHorizDir) {
    item.problems.push_back("direction " + Number(item.direction) + " is not 0: drawn horizontally");
  }
}

std::size_t DrawingContents::DamagedParts() const {
  // Each window problem counts as its own part, and a half record at the end counts once.
  std::size_t parts = windowProblems.size() + (trailingBytes > 0 ? 1 : 0);
  for (const DrawingItem& item : items) {
    // Each stray run counts once however many records it spans. A polygon with a bad count is one
    // part, and the records after it are a second.
    if (item.kind == ItemKind::kStray || !item.problems.empty()) ++parts;
  }
  return parts;
}

DrawingContents ReadDrawingContents(std::span<const std::uint8_t> bytes, const DrawAttributes& attributes) {
  // Reads the bytes through an in-memory file starting at record 0.
  DrawingFile file(std::make_unique<MemoryFile>(bytes));
  DrawingReader reader(file, attributes);
  DrawingContents contents;
  contents.records = bytes.size() / DrawRecord::kSize;
  // For example, a length of 3 * kSize + 4 gives 3 records and 4 trailing bytes.
  contents.trailingBytes = bytes.size() % DrawRecord::kSize;
  // The window is read first, so items start at record 2. A file of one record yields no items.
  DrawingReader::Window window = reader.ReadWindow();
  contents.window1 = window.first;
  contents.window2 = window.second;
  contents.windowProblems = std::move(window.problems);
  // One item is reused across Next calls, so its vectors keep their capacity, and a copy of it
  // goes into the list.
  for (DrawingItem item; reader.Next(item);) contents.items.push_back(item);
  return contents;
}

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
  // Reached only for a value outside the listed enumerators.
  return "?";
}

}  // namespace lw
