// One rubber-band step of each drawing tool over the largest drawing: the figure
// drawn last is erased and the figure at the new cursor position drawn, as each tool
// does when the mouse moves (the box and ellipse tools' 50 ms pause left out). The
// text tool's step is one refresh of its preview after a keystroke.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "OpenDrawing.h"
#include "tools/DrawTools.h"

namespace lw {
namespace {

// The drawing redrawn, its viewport current, and the rubber band's settings.
struct ToolSide : bench::OpenDrawing {
  ToolSide() : tools(machine, screen, menus, services, drawing, Fatal) {
    ready = Open() && drawing.Redraw();
    const WorldWindow& w = drawing.Window();
    screen.MouseViewport(w.ViewX1, w.ViewY1, w.ViewX2, w.ViewY2, true);
    machine.graphics.SetColor(kWhite);
    machine.graphics.SetLineStyle(kDottedLine, 0, kNormalWidth);
    machine.graphics.SetWriteMode(kXorPut);
  }
  DrawTools tools;
  bool ready = false;
};

// Cursor positions a hand would pass through, far from the start point (100, 80).
Point Cursor(std::int64_t step) {
  return {static_cast<int>(420 + step % 61 * 2), static_cast<int>(330 + step % 37 * 2)};
}

template <typename Figure>
void RubberBand(benchmark::State& state, Figure figure) {
  auto side = std::make_unique<ToolSide>();
  if (!side->ready) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  Point last = Cursor(0);
  figure(*side, last);
  std::int64_t step = 1;
  for (auto _ : state) {
    const Point next = Cursor(step++);
    figure(*side, last);
    figure(*side, next);
    last = next;
  }
  benchmark::DoNotOptimize(side->machine.screen.Data());
}

constexpr Point kStart{100, 80};

void BM_LineStep(benchmark::State& state) {
  RubberBand(state, [](ToolSide& s, Point p) { s.screen.MouseLine(kStart.x, kStart.y, p.x, p.y); });
}
BENCHMARK(BM_LineStep);

void BM_BoxStep(benchmark::State& state) {
  RubberBand(state, [](ToolSide& s, Point p) { s.screen.MouseRectangle(kStart.x, kStart.y, p.x, p.y); });
}
BENCHMARK(BM_BoxStep);

// The polygon's band runs from the last vertex fixed, usually near the cursor.
void BM_PolygonStep(benchmark::State& state) {
  static constexpr Point kVertex{380, 260};
  RubberBand(state, [](ToolSide& s, Point p) { s.screen.MouseLine(kVertex.x, kVertex.y, p.x, p.y); });
}
BENCHMARK(BM_PolygonStep);

void BM_EllipseStep(benchmark::State& state) {
  const EllipseTables tables;
  RubberBand(state, [&tables](ToolSide& s, Point p) {
    s.machine.graphics.SetLineStyle(kSolidLine, 0, kNormalWidth);
    s.tools.EllipsePreview(tables, 250, 200, p.x - 100, p.y - 100);
  });
}
BENCHMARK(BM_EllipseStep);

// One keystroke: a 30-character triplex text at size 4 grows or shrinks by one character.
void BM_TextStep(benchmark::State& state) {
  auto side = std::make_unique<ToolSide>();
  if (!side->ready) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  Graphics& g = side->machine.graphics;
  g.SetWriteMode(kCopyPut);
  g.SetTextStyle(kTriplexFont, kHorizDir, 4);
  g.SetTextJustify(kLeftText, kTopText);
  g.SetColor(kYellow);
  DrawTools::TextPreview preview;
  preview.at = {40, 150};
  preview.right = side->drawing.Window().ViewX2 - side->drawing.Window().ViewX1;
  preview.background.resize(DrawTools::kTextBackgroundBytes);
  g.GetImage(preview.at.x, preview.at.y, preview.right, preview.at.y + 160, preview.background);
  preview.text = "The quick brown fox jumps over";
  for (auto _ : state) {
    if (preview.text.size() == 30) {
      preview.text.pop_back();
    } else {
      preview.text.push_back('r');
    }
    side->tools.RefreshTextPreview(preview);
  }
  benchmark::DoNotOptimize(side->machine.screen.Data());
}
BENCHMARK(BM_TextStep);

}  // namespace
}  // namespace lw
