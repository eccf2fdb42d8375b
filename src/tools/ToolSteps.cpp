#include <cstdint>

#include "document/WorldWindow.h"
#include "tools/DrawTools.h"
#include "tools/DrawingMessages.h"

namespace lw {

void DrawTools::UseDrawingViewport() {
  const MapRect view = drawing_.Window().Viewport();
  screen_.MouseViewport(view.x1, view.y1, view.x2, view.y2, true);
}

void DrawTools::UseDrawingPen() {
  graphics_.SetWriteMode(kCopyPut);
  drawing_.Attributes().ApplyAttributes(graphics_);
}

void DrawTools::FinishTool() {
  graphics_.SetViewPort(0, 0, graphics_.GetMaxX(), graphics_.GetMaxY(), true);
  panel_.ShowPrompt("");
}

WorldPoint DrawTools::ToWorld(Point p) {
  const ScreenPoint s = FromViewport(graphics_, {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)});
  return drawing_.Window().ScreenToWorld(s.x, s.y);
}

std::optional<DrawRecord> DrawTools::WorldPointRecord(std::string_view code, Point p) {
  const WorldPoint w = ToWorld(p);
  return PointRecord(code, w.x, w.y);
}

bool DrawTools::StoreTwoPoints(std::string_view head, std::string_view second, Point p1, Point p2) {
  const auto first = WorldPointRecord(head, p1);
  const auto last = WorldPointRecord(second, p2);
  if (!first || !last) return ReportUnstorable();
  const std::array<DrawRecord, 2> records{*first, *last};
  return AppendToDrawing(drawing_, dialogs_, records);
}

bool DrawTools::ReportUnstorable() {
  ReportWriteFailure(dialogs_);
  return false;
}

}  // namespace lw
