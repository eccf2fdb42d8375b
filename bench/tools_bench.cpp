// One rubber-band step of each drawing tool over the largest drawing: the figure
// drawn last is erased and the figure at the new cursor position drawn, as each tool
// does when the mouse moves (the box and ellipse tools' 50 ms pause left out). The
// text tool's step is one refresh of its preview after a keystroke. And the attribute
// pickers over the same drawing: a window opened and closed, and the end of a drag.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "Iterations.h"
#include "OpenDrawing.h"
#include "dialogs/DragWindow.h"
#include "tools/DrawTools.h"

namespace lw {
namespace {

// The drawing redrawn, its viewport current, and the rubber band's settings.
struct ToolSide : bench::OpenDrawing {
  explicit ToolSide(const std::string& input = "wait 100000000\n")
      : OpenDrawing(input) {
    ready = Open() && drawing.Redraw();
    const Rect w = drawing.Window().Viewport();
    screen.MouseViewport(w.left, w.top, w.right, w.bottom, true);
    machine.graphics.SetColor(kWhite);
    machine.graphics.SetLineStyle(kDottedLine, 0, kNormalWidth);
    machine.graphics.SetWriteMode(kXorPut);
  }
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
BENCHMARK(BM_LineStep)->Apply(bench::IterationsFromEnvironment);

void BM_BoxStep(benchmark::State& state) {
  RubberBand(state, [](ToolSide& s, Point p) { s.screen.MouseRectangle(kStart.x, kStart.y, p.x, p.y); });
}
BENCHMARK(BM_BoxStep)->Apply(bench::IterationsFromEnvironment);

// The polygon's band runs from the last vertex fixed, usually near the cursor.
void BM_PolygonStep(benchmark::State& state) {
  static constexpr Point kVertex{380, 260};
  RubberBand(state, [](ToolSide& s, Point p) { s.screen.MouseLine(kVertex.x, kVertex.y, p.x, p.y); });
}
BENCHMARK(BM_PolygonStep)->Apply(bench::IterationsFromEnvironment);

void BM_EllipseStep(benchmark::State& state) {
  const EllipseTables tables;
  RubberBand(state, [&tables](ToolSide& s, Point p) {
    s.machine.graphics.SetLineStyle(kSolidLine, 0, kNormalWidth);
    s.drawTools.EllipsePreview(tables, 250, 200, p.x - 100, p.y - 100);
  });
}
BENCHMARK(BM_EllipseStep)->Apply(bench::IterationsFromEnvironment);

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
  preview.right = side->drawing.Window().Viewport().right - side->drawing.Window().Viewport().left;
  preview.background.resize(DrawTools::kTextBackgroundBytes);
  g.GetImage(preview.at.x, preview.at.y, preview.right, preview.at.y + 160, preview.background);
  preview.text = "The quick brown fox jumps over";
  for (auto _ : state) {
    if (preview.text.size() == 30) {
      preview.text.pop_back();
    } else {
      preview.text.push_back('r');
    }
    side->drawTools.RefreshTextPreview(preview);
  }
  benchmark::DoNotOptimize(side->machine.screen.Data());
}
BENCHMARK(BM_TextStep)->Apply(bench::IterationsFromEnvironment);

// A picker drawn over the drawing and closed again: SHIFT is held throughout, so each
// call saves the screen under the window, draws it, and puts the screen back.
void BM_PickerOpenAndClose(benchmark::State& state) {
  auto side = std::make_unique<ToolSide>("shift down\nwait 100000000\n");
  if (!side->ready) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  side->machine.graphics.SetViewPort(0, 0, 639, 479, true);
  AttributePickers& pickers = side->drawTools.Pickers();
  const auto picker = state.range(0) == 0 ? &AttributePickers::PatternPicker : &AttributePickers::ColorPicker;
  for (auto _ : state) {
    ResetDrawState(side->machine.graphics);
    (pickers.*picker)();
  }
  benchmark::DoNotOptimize(side->machine.screen.Data());
}
BENCHMARK(BM_PickerOpenAndClose)
    ->ArgName("colour")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::IterationsFromEnvironment);

// The end of a drag of the 200 x 130 pattern window, which moves back and forth by
// 150 pixels: the screen under the old place back, the new place saved, the window
// put there. The button is up, so the outline makes a single pass.
void BM_DragWindowEnd(benchmark::State& state) {
  auto side = std::make_unique<ToolSide>();
  if (!side->ready) {
    state.SkipWithError("cannot open the drawing");
    return;
  }
  Graphics& g = side->machine.graphics;
  g.SetViewPort(0, 0, 639, 479, true);
  std::vector<std::uint8_t> background(AttributePickers::kLargeBackgroundBytes);
  Point corner{100, 100}, savedAt{100, 100};
  g.GetImage(corner.x, corner.y, corner.x + 200, corner.y + 130, background);
  bool right = true;
  for (auto _ : state) {
    // The window's corner as the outline left it; DragWindow keeps savedAt.
    corner.x = right ? 250 : 100;
    right = !right;
    DragWindow(side->screen, side->machine.clock, corner, 200, 130, background, savedAt);
  }
  benchmark::DoNotOptimize(side->machine.screen.Data());
}
BENCHMARK(BM_DragWindowEnd)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
