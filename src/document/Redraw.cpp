// Rebuilding the picture from the drawing file, record by record.

#include <array>
#include <cstdlib>
#include <string>

#include "document/Drawing.h"

namespace lw {

namespace {

constexpr std::int32_t kMaxRadius = 32767;

}  // namespace

bool Drawing::Redraw() {
  screen_.HideMouse();
  graphics_.ClearDevice();
  screen_.ShowMouse();
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetTextJustify(kCenterText, kTopText);
  DrawFrameAndTitle();

  bool sound = file_ && file_->Seek(0);
  DrawRecord record;
  // The window records: the window is in use already.
  for (int i = 0; sound && i < 2; ++i) sound = file_->Read(record) != DrawingFile::ReadResult::kFailed;
  while (sound) {
    const auto result = file_->Read(record);
    if (result == DrawingFile::ReadResult::kEnd) break;
    if (result == DrawingFile::ReadResult::kFailed) sound = false;
    if (!sound) break;
    attributes_.ApplyAttributes(graphics_);
    sound = RedrawRecord(record) != Step::kFailed;
  }
  screen_.MouseViewport(0, 0, static_cast<std::int16_t>(graphics_.GetMaxX()),
                        static_cast<std::int16_t>(graphics_.GetMaxY()), true);
  if (!sound) dialogs_.ShowMessage("Error:", "Cannot read the", "drawing file.", "", "");
  return sound;
}

void Drawing::DrawFrameAndTitle() {
  const WorldWindow& w = window_;
  graphics_.SetColor(kYellow);
  graphics_.SetFillStyle(kSolidFill, kLightBlue);
  screen_.MouseBar(w.ViewX1 - 2, w.ViewY1 - 17, w.ViewX2 + 2, w.ViewY1 - 2);
  screen_.MouseOutText(w.ViewX1 + (w.ViewX2 - w.ViewX1) / 2, w.ViewY1 - 12, title_);
  graphics_.SetColor(kDarkGrey);
  screen_.MouseRectangle(w.ViewX1 - 1, w.ViewY1 - 1, w.ViewX2 + 1, w.ViewY2 + 1);
  screen_.MouseRectangle(w.ViewX1 - 2, w.ViewY1 - 2, w.ViewX2 + 2, w.ViewY2 + 2);
}

Drawing::Step Drawing::RedrawRecord(const DrawRecord& head) {
  using namespace codes;
  if (head.HasCode(kText)) return RedrawText(head);
  if (head.HasCode(kColor)) ApplyColorRecord(head);
  if (head.HasCode(kLineStyle)) ApplyLineStyleRecord(head);
  if (head.HasCode(kPattern)) ApplyPatternRecord(head);
  if (head.HasCode(kEllipse)) return RedrawEllipse(head);
  if (head.HasCode(kLine)) return RedrawLine(head);
  if (head.HasCode(kBox)) return RedrawBox(head);
  if (head.HasCode(kPolygon)) return RedrawPolygon(head);
  return Step::kDone;
}

void Drawing::ApplyColorRecord(const DrawRecord& head) {
  graphics_.SetColor(head.Word(1));
  attributes_.Color = static_cast<std::int16_t>(head.Word(1));
}

void Drawing::ApplyLineStyleRecord(const DrawRecord& head) {
  graphics_.SetLineStyle(head.Word(1), 0, head.Word(3));
  attributes_.LineStyle = head.Word(1);
  attributes_.Thickness = head.Word(3);
}

void Drawing::ApplyPatternRecord(const DrawRecord& head) { attributes_.FillPattern = head.Word(1); }

Drawing::Step Drawing::ReadContinuation(DrawRecord& record) {
  switch (file_->Read(record)) {
    case DrawingFile::ReadResult::kRecord: return Step::kDone;
    case DrawingFile::ReadResult::kEnd: return Step::kEnd;
    case DrawingFile::ReadResult::kFailed: break;
  }
  return Step::kFailed;
}

void Drawing::SetDrawingViewport() {
  screen_.MouseViewport(window_.ViewX1, window_.ViewY1, window_.ViewX2, window_.ViewY2, true);
}

void Drawing::MapToViewport(const DrawRecord& point, std::int32_t& x, std::int32_t& y) {
  window_.WorldToScreenLong(point.X(), point.Y(), x, y);
  ToViewportLong(graphics_, x, y);
}

Drawing::Step Drawing::RedrawEllipse(const DrawRecord& head) {
  DrawRecord second;
  if (const Step step = ReadContinuation(second); step != Step::kDone) return step;
  const bool filled = second.HasCode(codes::kFilled);
  std::int32_t cx, cy, px, py;
  window_.WorldToScreenLong(head.X(), head.Y(), cx, cy);
  window_.WorldToScreenLong(second.X(), second.Y(), px, py);
  const std::int64_t rx = std::llabs(std::int64_t{px} - cx), ry = std::llabs(std::int64_t{py} - cy);
  // Radii beyond 16 bits belong to a damaged file or a point far outside the view.
  if (rx > kMaxRadius || ry > kMaxRadius) return Step::kDone;
  SetDrawingViewport();
  ToViewportLong(graphics_, cx, cy);
  attributes_.ApplyAttributes(graphics_);
  if (filled) {
    screen_.MouseFillEllipse(cx, cy, static_cast<int>(rx), static_cast<int>(ry));
  } else {
    screen_.MouseEllipse(cx, cy, 0, 360, static_cast<std::uint16_t>(rx), static_cast<std::uint16_t>(ry));
  }
  return Step::kDone;
}

Drawing::Step Drawing::ReadSecondPoint(const DrawRecord& head, DrawRecord& second, Segment& segment) {
  if (const Step step = ReadContinuation(second); step != Step::kDone) return step;
  SetDrawingViewport();
  MapToViewport(head, segment.x1, segment.y1);
  MapToViewport(second, segment.x2, segment.y2);
  attributes_.ApplyAttributes(graphics_);
  return Step::kDone;
}

Drawing::Step Drawing::RedrawBox(const DrawRecord& head) {
  DrawRecord second;
  Segment s;
  if (const Step step = ReadSecondPoint(head, second, s); step != Step::kDone) return step;
  if (second.HasCode(codes::kFilled)) {
    screen_.MouseBar(s.x1, s.y1, s.x2, s.y2);
  } else {
    screen_.MouseRectangle(s.x1, s.y1, s.x2, s.y2);
  }
  return Step::kDone;
}

Drawing::Step Drawing::RedrawLine(const DrawRecord& head) {
  DrawRecord second;
  Segment s;
  if (const Step step = ReadSecondPoint(head, second, s); step != Step::kDone) return step;
  screen_.MouseLine(s.x1, s.y1, s.x2, s.y2);
  return Step::kDone;
}

Drawing::Step Drawing::RedrawPolygon(const DrawRecord& head) {
  const std::uint16_t n = head.Word(1);
  // A damaged count: its point records are not head records and are skipped.
  if (n == 0 || n > kMaxPolygonVertices) return Step::kDone;
  SetDrawingViewport();
  std::array<Point, kMaxPolygonVertices + 1> points;
  bool filled = false;
  DrawRecord vertex;
  for (std::uint16_t i = 0; i < n; ++i) {
    if (const Step step = ReadContinuation(vertex); step != Step::kDone) return step;
    if (i == 0) filled = vertex.HasCode(codes::kFilled);
    std::int32_t x, y;
    MapToViewport(vertex, x, y);
    points[i] = {x, y};
  }
  points[n] = points[0];
  const std::span<const Point> outline(points.data(), n + 1u);
  screen_.HideMouse();
  attributes_.ApplyAttributes(graphics_);
  if (filled) {
    graphics_.FillPoly(outline);
  } else {
    graphics_.DrawPoly(outline);
  }
  screen_.ShowMouse();
  return Step::kDone;
}

Drawing::Step Drawing::RedrawText(const DrawRecord& head) {
  const std::uint16_t font = head.Word(1), direction = head.Word(2), size = head.Word(3), length = head.Word(6);
  // A damaged length: the pieces are not head records and are skipped.
  if (length > kMaxTextLength) return Step::kDone;
  DrawRecord position;
  if (const Step step = ReadContinuation(position); step != Step::kDone) return step;
  std::string text;
  DrawRecord piece;
  for (std::size_t i = 0; i < length; i += DrawRecord::kChunkCapacity) {
    if (const Step step = ReadContinuation(piece); step != Step::kDone) return step;
    const auto chunk = piece.Chunk();
    text.append(chunk.str(), 0, std::min(length - i, DrawRecord::kChunkCapacity));
  }
  graphics_.SetColor(attributes_.Color);
  graphics_.SetTextStyle(font, direction, size);
  SetDrawingViewport();
  std::int32_t x, y;
  MapToViewport(position, x, y);
  graphics_.SetTextJustify(kLeftText, kTopText);
  attributes_.ApplyAttributes(graphics_);
  screen_.MouseOutText(x, y, text);
  return Step::kDone;
}

}  // namespace lw
