#include <vector>

#include "tools/DrawTools.h"
#include "tools/DrawingMessages.h"

namespace lw {

void DrawTools::PolygonTool(bool filled) {
  std::vector<Point> vertices;
  vertices.reserve(kMaxPolygonVertices + 1);
  do {
    UseDrawingViewport();
    while (screen_.LeftPressed() || screen_.RightPressed()) {
    }
    panel_.ShowPrompt("Pick starting point of polygon, or press SHIFT to abort");
    while (!screen_.LeftPressed() && !screen_.RightPressed() && !screen_.ShiftDown()) {
    }
    Point anchor = steps_.StartBand();
    Point end = anchor;
    // Drawn from the anchor, which moves on only once the band shown is kept.
    PointerSteps::StandingBand band([&](Point to) { screen_.MouseLine(anchor.x, anchor.y, to.x, to.y); });
    vertices.assign(1, anchor);

    panel_.ShowPrompt("Release button.");
    steps_.WaitWhileLeftUnlessShift();
    panel_.ShowPrompt("Click left button to select each point, and right button when complete.");
    while (!screen_.RightPressed() && !screen_.ShiftDown()) {
      do {
        end = steps_.StandingBandStep(band, [&](Point at) {
          return !screen_.ShiftDown() && !screen_.RightPressed() && !screen_.LeftPressed() && steps_.CursorAt(at);
        });
      } while (!screen_.LeftPressed() && !screen_.RightPressed() && !screen_.ShiftDown());
      if (vertices.size() < kMaxPolygonVertices) {
        // The band becomes the polygon's edge.
        band.Keep();
        anchor = end;
        vertices.push_back(anchor);
      } else {
        // The polygon is full: the click adds nothing, and the rubber band goes.
        band.Erase();
      }
      steps_.WaitWhileLeftUnlessShift();
    }
    for (std::size_t i = 1; i < vertices.size(); ++i) {
      screen_.MouseLine(vertices[i - 1].x, vertices[i - 1].y, vertices[i].x, vertices[i].y);
    }
    if (vertices.size() >= 3 && !screen_.ShiftDown()) {
      vertices.push_back(vertices.front());
      UseDrawingPen();
      if (StorePolygon(filled, vertices)) {
        screen_.HideMouse();
        if (filled) {
          graphics_.FillPoly(vertices);
        } else {
          graphics_.DrawPoly(vertices);
        }
        screen_.ShowMouse();
      }
    }
  } while (!screen_.ShiftDown());
  // The tool ends with copy mode and a solid thin line, whatever the last polygon
  // left current.
  graphics_.SetWriteMode(kCopyPut);
  graphics_.SetLineStyle(kSolidLine, 0, kNormalWidth);
  FinishTool();
}

bool DrawTools::StorePolygon(bool filled, std::span<const Point> closed) {
  std::vector<DrawRecord> records;
  records.reserve(closed.size() + 1);
  records.push_back(IntegerRecord(codes::kPolygon, static_cast<int>(closed.size() - 1)));
  for (const Point& p : closed) {
    const auto record = WorldPointRecord(filled ? codes::kFilled : codes::kBlank, p);
    if (!record) return ReportUnstorable();
    records.push_back(*record);
  }
  return AppendToDrawing(drawing_, dialogs_, records);
}

}  // namespace lw
