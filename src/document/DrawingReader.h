#pragma once
// The one reader of drawing files: the records read in order, as items (kind,
// attributes, points, text), each with the attributes in effect for it and the damage
// found in it, named by record index. The redraw draws what it yields, and the SVG and
// the listing show the same: a polygon count of 0 or over 999 or a text length over
// 255 skips only the head record (the records after it belong to no item); an item cut
// short by the end of the file is not drawn; records that belong to no item are skipped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/DrawAttributes.h"
#include "document/DrawRecord.h"
#include "document/DrawingFile.h"
#include "document/WorldWindow.h"

namespace lw {

enum class ItemKind { kColor, kPattern, kLineStyle, kEllipse, kBox, kLine, kPolygon, kText, kStray };

struct DrawingItem {
  ItemKind kind = ItemKind::kStray;
  std::size_t first = 0;  // index of the head record
  std::size_t count = 1;  // records the item spans (a polygon's closing record included)
  std::string code;       // of the head record (of the first stray record)

  // Attribute records: the value (colour, fill pattern or line style) and, for a
  // line style, the thickness. Polygons: the vertex count the head record gives.
  std::uint16_t value = 0, thickness = 0;
  // Shapes: ellipse centre and corner; box corners; line ends; polygon vertices
  // (without the closing one); text position.
  std::vector<WorldPoint> points;
  bool filled = false;
  bool closed = false;  // a polygon followed by its closing record
  // Texts.
  std::uint16_t font = 0, direction = 0, size = 0, length = 0;
  std::string text;  // code-page-437 bytes, as the redraw joins them

  // What the shape is drawn with (for an attribute record: the attributes after it).
  DrawAttributes attributes;
  // Whether the redraw draws it (shapes) or applies it (attribute records).
  bool drawn = true;
  // Damage: how the item differs from what the editor writes and what the redraw
  // does about it; empty when sound.
  std::vector<std::string> problems;

  bool IsShape() const;
  // Back to a fresh item, keeping the room its lists have grown.
  void Reset();
};

class DrawingReader {
 public:
  // Reads `file` from its position (record 0 for a whole drawing). `attributes` are
  // those in effect before the first record.
  DrawingReader(DrawingFile& file, const DrawAttributes& attributes);

  // Records 0 and 1, the stored window; absent where the file ends first.
  struct Window {
    std::optional<DrawRecord> first, second;
    std::vector<std::string> problems;
  };
  Window ReadWindow();

  // The next item, consecutive stray records as one. False at the end of the file
  // and once a read has failed; an item a failed read cut short comes back undrawn.
  bool Next(DrawingItem& item);
  // Whether a read failed: the items after it are unknown.
  bool Failed() const { return failed_; }

 private:
  // The next record, taken; nothing at the end or after a failure. It stays valid
  // until the next Take or Peek.
  const DrawRecord* Take();
  // The next record, read but not taken; nothing at the end or after a failure.
  const DrawRecord* Peek();
  // Reads the next record into the slot; false at the end or after a failure.
  bool ReadPending();
  void ReadStrays(DrawingItem& item);
  void ReadItem(const DrawRecord& head, ItemKind kind, DrawingItem& item);
  void ReadColor(const DrawRecord& head, DrawingItem& item);
  void ReadLineStyle(const DrawRecord& head, DrawingItem& item);
  void ReadPattern(const DrawRecord& head, DrawingItem& item);
  const DrawRecord* Continuation(DrawingItem& item, const char* what);
  void CutShort(DrawingItem& item, std::size_t expected);
  void ReadTwoPoints(const DrawRecord& head, DrawingItem& item, ItemKind kind);
  void ReadPolygon(const DrawRecord& head, DrawingItem& item);
  void ReadText(const DrawRecord& head, DrawingItem& item);
  void CheckText(DrawingItem& item);

  DrawingFile& file_;
  DrawAttributes attributes_;
  DrawRecord pending_;  // read ahead by Peek
  bool hasPending_ = false;
  std::size_t position_ = 0;  // records taken
  bool ended_ = false, failed_ = false;
};

// A whole drawing file's bytes, read into the window and the list of items.
struct DrawingContents {
  std::size_t records = 0;        // whole records
  std::size_t trailingBytes = 0;  // of a half record at the end
  // Records 0 and 1, the stored window; absent when the file holds fewer than two.
  std::optional<DrawRecord> window1, window2;
  std::vector<std::string> windowProblems;
  // Every record from 2 on, in items and runs of stray records, in file order.
  std::vector<DrawingItem> items;

  // Damaged parts: items with problems, runs of stray records, a half record, the
  // window records.
  std::size_t DamagedParts() const;
};

// `attributes` are those in effect before the first record (a new program's, unless
// a test says otherwise).
DrawingContents ReadDrawingContents(std::span<const std::uint8_t> bytes, const DrawAttributes& attributes = {});

const char* KindName(ItemKind kind);

}  // namespace lw
