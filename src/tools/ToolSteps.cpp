#include <cstdint>

#include "document/WorldWindow.h"
#include "tools/DrawTools.h"

namespace lw {

void DrawTools::UseDrawingViewport() {
  const WorldWindow& w = drawing_.Window();
  screen_.MouseViewport(w.ViewX1, w.ViewY1, w.ViewX2, w.ViewY2, true);
}

Point DrawTools::CursorInView() {
  // The mouse is confined to the viewport, so the offsets are small and never negative.
  const int x = screen_.MouseViewX();
  const int y = screen_.MouseViewY();
  return {x, y};
}

bool DrawTools::CursorAt(Point p) { return screen_.MouseViewX() == p.x && screen_.MouseViewY() == p.y; }

void DrawTools::DrawStartMarker(Point p) {
  screen_.MouseLine(p.x - 5, p.y, p.x + 5, p.y);
  screen_.MouseLine(p.x, p.y - 5, p.x, p.y + 5);
}

void DrawTools::WaitWhileLeftUnlessShift() {
  while (screen_.LeftPressed() && !screen_.ShiftDown()) {
  }
}

void DrawTools::FinishTool() {
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  panel_.ShowPrompt("");
}

void DrawTools::ToWorld(Point p, double& wx, double& wy) {
  auto x = static_cast<std::int16_t>(p.x);
  auto y = static_cast<std::int16_t>(p.y);
  FromViewport(graphics_, x, y);
  drawing_.Window().ScreenToWorld(x, y, wx, wy);
}

std::optional<DrawRecord> DrawTools::WorldPointRecord(std::string_view code, Point p) {
  double wx = 0, wy = 0;
  ToWorld(p, wx, wy);
  return PointRecord(code, wx, wy);
}

bool DrawTools::StoreTwoPoints(std::string_view head, std::string_view second, Point p1, Point p2) {
  const auto first = WorldPointRecord(head, p1);
  const auto last = WorldPointRecord(second, p2);
  if (!first || !last) return ReportUnstorable();
  const std::array<DrawRecord, 2> records{*first, *last};
  return drawing_.AppendItem(records);
}

bool DrawTools::ReportUnstorable() {
  drawing_.ReportWriteFailure();
  return false;
}

}  // namespace lw
