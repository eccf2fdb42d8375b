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

void Drawing::RedrawTitle() {
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  DrawFrameAndTitle();
}

// All of it lies outside the drawing viewport, so it can be drawn again over the drawing.
void Drawing::DrawFrameAndTitle() {
  const MapRect w = window_.Viewport();
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  graphics_.SetTextStyle(kDefaultFont, kHorizDir, 1);
  graphics_.SetTextJustify(kCenterText, kTopText);
  graphics_.SetColor(kYellow);
  graphics_.SetFillStyle(kSolidFill, kLightBlue);
  screen_.MouseBar(w.x1 - 2, w.y1 - 17, w.x2 + 2, w.y1 - 2);
  screen_.MouseOutText(w.x1 + (w.x2 - w.x1) / 2, w.y1 - 12, title_);
  graphics_.SetColor(kDarkGrey);
  screen_.MouseRectangle(w.x1 - 1, w.y1 - 1, w.x2 + 1, w.y2 + 1);
  screen_.MouseRectangle(w.x1 - 2, w.y1 - 2, w.x2 + 2, w.y2 + 2);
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
  const MapRect view = window_.Viewport();
  screen_.MouseViewport(view.x1, view.y1, view.x2, view.y2, true);
}

LongPoint Drawing::MapToViewport(const DrawRecord& point) const {
  return ToViewportLong(graphics_, window_.WorldToScreenLong(point.X(), point.Y()));
}

Drawing::Step Drawing::RedrawEllipse(const DrawRecord& head) {
  DrawRecord second;
  if (const Step step = ReadContinuation(second); step != Step::kDone) return step;
  const bool filled = second.HasCode(codes::kFilled);
  const LongPoint centre = window_.WorldToScreenLong(head.X(), head.Y());
  const LongPoint radius = window_.WorldToScreenLong(second.X(), second.Y());
  const std::int64_t rx = std::llabs(std::int64_t{radius.x} - centre.x);
  const std::int64_t ry = std::llabs(std::int64_t{radius.y} - centre.y);
  // Radii beyond 16 bits belong to a damaged file or a point far outside the view.
  if (rx > kMaxRadius || ry > kMaxRadius) return Step::kDone;
  SetDrawingViewport();
  const LongPoint c = ToViewportLong(graphics_, centre);
  attributes_.ApplyAttributes(graphics_);
  if (filled) {
    screen_.MouseFillEllipse(c.x, c.y, static_cast<int>(rx), static_cast<int>(ry));
  } else {
    screen_.MouseEllipse(c.x, c.y, 0, 360, static_cast<std::uint16_t>(rx), static_cast<std::uint16_t>(ry));
  }
  return Step::kDone;
}

Drawing::Step Drawing::ReadSecondPoint(const DrawRecord& head, DrawRecord& second, Segment& segment) {
  if (const Step step = ReadContinuation(second); step != Step::kDone) return step;
  SetDrawingViewport();
  segment = {MapToViewport(head), MapToViewport(second)};
  attributes_.ApplyAttributes(graphics_);
  return Step::kDone;
}

Drawing::Step Drawing::RedrawBox(const DrawRecord& head) {
  DrawRecord second;
  Segment s;
  if (const Step step = ReadSecondPoint(head, second, s); step != Step::kDone) return step;
  if (second.HasCode(codes::kFilled)) {
    screen_.MouseBar(s.from.x, s.from.y, s.to.x, s.to.y);
  } else {
    screen_.MouseRectangle(s.from.x, s.from.y, s.to.x, s.to.y);
  }
  return Step::kDone;
}

Drawing::Step Drawing::RedrawLine(const DrawRecord& head) {
  DrawRecord second;
  Segment s;
  if (const Step step = ReadSecondPoint(head, second, s); step != Step::kDone) return step;
  screen_.MouseLine(s.from.x, s.from.y, s.to.x, s.to.y);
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
    const LongPoint p = MapToViewport(vertex);
    points[i] = {p.x, p.y};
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
  const LongPoint at = MapToViewport(position);
  graphics_.SetTextJustify(kLeftText, kTopText);
  attributes_.ApplyAttributes(graphics_);
  screen_.MouseOutText(at.x, at.y, text);
  return Step::kDone;
}

}  // namespace lw
