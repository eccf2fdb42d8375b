// Rebuilding the picture from the drawing file, item by item as the reader yields them.

#include <array>
#include <string>

#include "document/Drawing.h"
#include "document/DrawingReader.h"

namespace lw {

bool Drawing::Redraw() {
  Guarded([&] { graphics_.ClearDevice(); });
  DrawFrameAndTitle();

  // With no file, or a failed seek, only the cleared screen and the frame are drawn, and false is
  // returned.
  bool sound = file_ && file_->Seek(0);
  if (sound) {
    DrawingReader reader(*file_, attributes_);
    reader.ReadWindow();  // the window is in use already
    DrawingItem item;
    while (reader.Next(item)) {
      // Applied before every item, so graphics state left by the previous item's drawing does not
      // carry over.
      attributes_.ApplyAttributes(graphics_);
      DrawItem(item);
    }
    // An end-of-file stop counts as sound. Only a failed read makes the redraw return false.
    sound = !reader.Failed();
  }
  // Leaves the whole screen as the viewport for whatever draws next.
  UseViewport(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY());
  return sound;
}

void Drawing::RedrawTitle() {
  // The viewport is set to the whole screen because the frame and title lie outside the drawing
  // viewport.
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  DrawFrameAndTitle();
}

// All of it lies outside the drawing viewport, so it can be drawn again over the drawing.
void Drawing::DrawFrameAndTitle() {
  const Rect w = window_.Viewport();
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetTextJustify(kCenterText, kTopText);
  graphics_.SetColor(kYellow);
  graphics_.SetFillStyle(kSolidFill, kLightBlue);
  // A title bar from 17 to 2 pixels above the viewport, reaching 2 pixels past each side, with the
  // title centred on it 12 pixels above the viewport's top.
  Guarded([&] { graphics_.Bar(w.left - 2, w.top - 17, w.right + 2, w.top - 2); });
  Guarded([&] { graphics_.OutTextXY(w.left + (w.right - w.left) / 2, w.top - 12, title_); });
  graphics_.SetColor(kDarkGrey);
  // Two rectangles, 1 and 2 pixels outside the viewport, leave the drawing area itself untouched.
  Guarded([&] { graphics_.Rectangle(w.left - 1, w.top - 1, w.right + 1, w.bottom + 1); });
  Guarded([&] { graphics_.Rectangle(w.left - 2, w.top - 2, w.right + 2, w.bottom + 2); });
}

void Drawing::DrawItem(const DrawingItem& item) {
  switch (item.kind) {
    case ItemKind::kColor:
      graphics_.SetColor(item.value);
      // Attribute items replace the drawing's attributes with those the reader recorded after the
      // record, so later shapes use them.
      attributes_ = item.attributes;
      return;
    case ItemKind::kLineStyle:
      graphics_.SetLineStyle(item.value, 0, item.thickness);
      attributes_ = item.attributes;
      return;
    case ItemKind::kPattern:
      attributes_ = item.attributes;
      return;
    case ItemKind::kEllipse: return DrawEllipse(item);
    case ItemKind::kBox:
    case ItemKind::kLine: return DrawBoxOrLine(item);
    case ItemKind::kPolygon: return DrawPolygon(item);
    case ItemKind::kText: return DrawText(item);
    // Stray runs draw nothing.
    case ItemKind::kStray: return;
  }
}

void Drawing::SetDrawingViewport() {
  const Rect view = window_.Viewport();
  UseViewport(view.left, view.top, view.right, view.bottom);
}

Point Drawing::MapToViewport(WorldPoint point) const {
  return ToViewport(graphics_, window_.WorldToScreenLong(point.x, point.y));
}

void Drawing::DrawEllipse(const DrawingItem& item) {
  if (!item.drawn) return;
  const Point centre = window_.WorldToScreenLong(item.points[0].x, item.points[0].y);
  // The radii come from the centre and the stored corner, both in screen coordinates. When
  // EllipseRadii gives nothing, nothing is drawn and the viewport is left as it was.
  const auto radii = EllipseRadii(centre, window_.WorldToScreenLong(item.points[1].x, item.points[1].y));
  if (!radii) return;
  SetDrawingViewport();
  const Point c = ToViewport(graphics_, centre);
  attributes_.ApplyAttributes(graphics_);
  const auto rx = static_cast<int>(radii->x), ry = static_cast<int>(radii->y);
  if (item.filled) {
    Guarded([&] { graphics_.FillEllipse(c.x, c.y, rx, ry); });
  } else {
    Guarded([&] { graphics_.Ellipse(c.x, c.y, 0, 360, rx, ry); });
  }
}

void Drawing::DrawBoxOrLine(const DrawingItem& item) {
  if (!item.drawn) return;
  SetDrawingViewport();
  // Filled boxes use Bar. A line ignores filled, which the reader never sets for lines.
  const Point from = MapToViewport(item.points[0]), to = MapToViewport(item.points[1]);
  attributes_.ApplyAttributes(graphics_);
  Guarded([&] {
    if (item.kind == ItemKind::kLine) {
      graphics_.Line(from.x, from.y, to.x, to.y);
    } else if (item.filled) {
      graphics_.Bar(from.x, from.y, to.x, to.y);
    } else {
      graphics_.Rectangle(from.x, from.y, to.x, to.y);
    }
  });
}

void Drawing::DrawPolygon(const DrawingItem& item) {
  // A damaged count: its point records are not head records and are skipped.
  if (item.value == 0 || item.value > kMaxPolygonVertices) return;
  // The viewport is taken before the vertices are read, cut short or not.
  SetDrawingViewport();
  if (!item.drawn) return;
  // Room for the largest allowed count plus the repeated first point. A drawn polygon holds
  // exactly item.value points, at most kMaxPolygonVertices.
  std::array<Point, kMaxPolygonVertices + 1> points;
  const std::size_t n = item.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point p = MapToViewport(item.points[i]);
    points[i] = {p.x, p.y};
  }
  // The outline is closed by repeating the first point whether or not the file held a closing
  // record.
  points[n] = points[0];
  const std::span<const Point> outline(points.data(), n + 1);
  Guarded([&] {
    attributes_.ApplyAttributes(graphics_);
    if (item.filled) {
      graphics_.FillPoly(outline);
    } else {
      graphics_.DrawPoly(outline);
    }
  });
}

void Drawing::DrawText(const DrawingItem& item) {
  if (!item.drawn) return;
  // The colour is set from the attributes before the text style. The font, direction and size go
  // to SetTextStyle as read from the head record.
  graphics_.SetColor(attributes_.Color);
  graphics_.SetTextStyle(item.font, item.direction, item.size);
  SetDrawingViewport();
  const Point at = MapToViewport(item.points[0]);
  graphics_.SetTextJustify(kLeftText, kTopText);
  attributes_.ApplyAttributes(graphics_);
  Guarded([&] { graphics_.OutTextXY(at.x, at.y, item.text); });
}

}  // namespace lw
