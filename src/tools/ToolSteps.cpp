/*
 * The steps every shape tool shares: switching to the drawing viewport and pen, leaving the tool,
 * and turning viewport points into world-coordinate records. These records are appended to the
 * drawing as one item, or reported as a write failure.
 */
#include "document/WorldWindow.h"
#include "tools/DrawTools.h"
#include "tools/DrawingMessages.h"

namespace lw {

void DrawTools::UseDrawingViewport() {
  const Rect view = drawing_.Window().Viewport();
  // Clipping is on, so nothing drawn strays outside the drawing viewport.
  screen_.MouseViewport(view.left, view.top, view.right, view.bottom, true);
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
  // Viewport pixels become screen pixels first, because the window maps from screen coordinates.
  return drawing_.Window().ScreenToWorld(FromViewport(graphics_, p));
}

std::optional<DrawRecord> DrawTools::WorldPointRecord(std::string_view code, Point p) {
  const WorldPoint w = ToWorld(p);
  return PointRecord(code, w.x, w.y);
}

bool DrawTools::StoreTwoPoints(std::string_view head, std::string_view second, Point p1, Point p2) {
  const auto first = WorldPointRecord(head, p1);
  const auto last = WorldPointRecord(second, p2);
  // Both records are built before the check, so one unstorable point blocks the whole item and
  // nothing is appended.
  if (!first || !last) return ReportUnstorable();
  const std::array<DrawRecord, 2> records{*first, *last};
  return AppendToDrawing(drawing_, dialogs_, records);
}

bool DrawTools::ReportUnstorable() {
  ReportWriteFailure(dialogs_);
  return false;
}

}  // namespace lw
