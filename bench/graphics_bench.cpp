// The graphics core draws every redraw, rubber band and menu; these measure its
// heaviest calls. Random figures are seeded so runs compare.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Iterations.h"
#include "graphics/Graphics.h"

namespace lw {
namespace {

// Owns the framebuffer on the heap and a Graphics bound to it; screen is declared before graphics
// so it exists when graphics takes *screen, and the constructor runs InitGraph before any
// benchmark draws.
struct Bench {
  std::unique_ptr<Framebuffer> screen = std::make_unique<Framebuffer>();
  Graphics graphics{*screen};
  Bench() { graphics.InitGraph(); }
};

void BM_FullScreenBar(benchmark::State& state) {
  Bench b;
  // The fill pattern comes from the benchmark argument, solid or cross-hatch, with colour 14.
  b.graphics.SetFillStyle(static_cast<int>(state.range(0)), 14);
  for (auto _ : state) {
    b.graphics.Bar(0, 0, 639, 479);
    benchmark::ClobberMemory();
  }
  // One full 640x480 bar per iteration, so items count pixels: 307,200 each.
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FullScreenBar)->Arg(kSolidFill)->Arg(kXHatchFill)->Apply(bench::IterationsFromEnvironment);

void BM_RandomLines(benchmark::State& state) {
  Bench b;
  b.graphics.SetLineStyle(static_cast<int>(state.range(0)), 0, static_cast<int>(state.range(1)));
  b.graphics.SetWriteMode(static_cast<int>(state.range(2)));
  std::mt19937 rng(1);
  // Endpoints spread 100 pixels past every screen edge, so many lines need clipping; seed 1 keeps
  // the 10,000 lines identical between runs.
  std::uniform_int_distribution<int> x(-100, 739), y(-100, 579);
  std::vector<std::array<int, 4>> lines(10000);
  for (auto& l : lines) l = {x(rng), y(rng), x(rng), y(rng)};
  for (auto _ : state) {
    for (const auto& l : lines) b.graphics.Line(l[0], l[1], l[2], l[3]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_RandomLines)
    ->Args({kSolidLine, kNormalWidth, kCopyPut})
    ->Args({kDottedLine, kThickWidth, kCopyPut})
    ->Args({kSolidLine, kNormalWidth, kXorPut})
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::IterationsFromEnvironment);

void BM_RandomFilledPolygons(benchmark::State& state) {
  Bench b;
  b.graphics.SetFillStyle(kSlashFill, 3);
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> centreX(0, 639), centreY(0, 479), offset(-120, 120), extra(-2, 2);
  std::vector<std::vector<Point>> polygons(1000);
  for (auto& poly : polygons) {
    // Each polygon gets 8 to 12 vertices within 120 pixels of a centre anywhere on screen, so
    // polygons near the edges reach partly off it.
    const int cx = centreX(rng), cy = centreY(rng), count = 10 + extra(rng);
    for (int i = 0; i < count; ++i) poly.push_back({cx + offset(rng), cy + offset(rng)});
  }
  for (auto _ : state) {
    for (const auto& poly : polygons) b.graphics.FillPoly(poly);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(polygons.size()));
}
BENCHMARK(BM_RandomFilledPolygons)->Unit(benchmark::kMillisecond)->Apply(bench::IterationsFromEnvironment);

void BM_RandomFilledEllipses(benchmark::State& state) {
  Bench b;
  b.graphics.SetFillStyle(kHatchFill, 5);
  // The argument sets the outline width, so the same ellipses are timed with normal and thick
  // borders.
  b.graphics.SetLineStyle(kSolidLine, 0, static_cast<int>(state.range(0)));
  std::mt19937 rng(3);
  // Both radii are drawn independently from 1 to 200, so most ellipses are not circles.
  std::uniform_int_distribution<int> x(0, 639), y(0, 479), r(1, 200);
  std::vector<std::array<int, 4>> ellipses(1000);
  for (auto& e : ellipses) e = {x(rng), y(rng), r(rng), r(rng)};
  for (auto _ : state) {
    for (const auto& e : ellipses) b.graphics.FillEllipse(e[0], e[1], e[2], e[3]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(ellipses.size()));
}
BENCHMARK(BM_RandomFilledEllipses)
    ->Arg(kNormalWidth)
    ->Arg(kThickWidth)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::IterationsFromEnvironment);

void BM_FullScreenGetPutImage(benchmark::State& state) {
  Bench b;
  std::mt19937 rng(4);
  // Random values 0 to 15 in every pixel, so the copied block is not one flat colour.
  for (int i = 0; i < 640 * 480; ++i) b.screen->Data()[i] = static_cast<std::uint8_t>(rng() & 15);
  std::vector<std::uint8_t> block(Graphics::ImageSize(0, 0, 639, 479));
  for (auto _ : state) {
    b.graphics.GetImage(0, 0, 639, 479, block);
    b.graphics.PutImage(0, 0, block);
    benchmark::ClobberMemory();
  }
  // The block is moved twice per iteration, read by GetImage and written back by PutImage.
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(block.size()) * 2);
}
BENCHMARK(BM_FullScreenGetPutImage)->Apply(bench::IterationsFromEnvironment);

// Figures reaching tens of thousands of pixels off screen cost only what shows.
void BM_OffScreenGiants(benchmark::State& state) {
  Bench b;
  b.graphics.SetLineStyle(kDashedLine, 0, kThickWidth);
  for (auto _ : state) {
    // Coordinates sit at the limits of a 16-bit signed integer, with the ellipse centred 32767
    // pixels right of the screen and the bar reaching far past it on every side.
    b.graphics.Line(-32768, -30000, 32767, 30200);
    b.graphics.Ellipse(300 + 32767, 240, 0, 360, 32767, 32767);
    b.graphics.FillEllipse(-20000, -20000, 32767, 32767);
    b.graphics.Bar(-32768, -32768, 32767, 32767);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OffScreenGiants)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
