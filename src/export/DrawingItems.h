#pragma once
// A drawing file read as the redraw reads it, into the items it draws in order, each
// with the attributes in effect for it, and the damaged parts it skips or draws
// otherwise than written. The redraw's rules decide, so that a listing and an SVG of
// a drawing show what the editor shows: a polygon count of 0 or over 999 or a text
// length over 255 skips only the head record (the records after it belong to no
// item); an item cut short by the end of the file is not drawn; records that belong
// to no item are skipped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/DrawAttributes.h"
#include "document/DrawRecord.h"
#include "document/WorldWindow.h"

namespace lw {

enum class ItemKind { kColor, kPattern, kLineStyle, kEllipse, kBox, kLine, kPolygon, kText, kStray };

struct DrawingItem {
  ItemKind kind = ItemKind::kStray;
  std::size_t first = 0;  // index of the head record
  std::size_t count = 1;  // records the item spans (a polygon's closing record included)
  std::string code;       // of the head record (of the first stray record)

  // Attribute records: the value (colour, fill pattern or line style) and, for a
  // line style, the thickness.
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
};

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

// Reads the records of a drawing file's bytes. `attributes` are those in effect
// before the first record (a new program's, unless a test says otherwise).
DrawingContents ReadDrawingContents(std::span<const std::uint8_t> bytes, const DrawAttributes& attributes = {});

const char* KindName(ItemKind kind);

}  // namespace lw
