// OutTextXY runs on every keystroke of the text tool and every menu draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Iterations.h"
#include "graphics/Graphics.h"

namespace lw {
namespace {

// Font and size are set once before the timed loop, so each iteration times only one OutTextXY
// call drawing the whole string at (4, 100).
void BM_OutTextXY(benchmark::State& state, int font, int size, std::string text) {
  auto screen = std::make_unique<Framebuffer>();
  Graphics graphics(*screen);
  graphics.SetTextStyle(font, 0, size);
  for (auto _ : state) {
    graphics.OutTextXY(4, 100, text);
    // Passing the screen's data to DoNotOptimize keeps the drawing from being dropped as unused
    // work.
    benchmark::DoNotOptimize(screen->Data());
  }
  // Items are characters drawn: the 33-character menu line over 1000 iterations reports 33,000
  // items.
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void BM_TextWidth(benchmark::State& state, int font) {
  Framebuffer screen;
  Graphics graphics(screen);
  graphics.SetTextStyle(font, 0, 4);
  // The text is 255 characters long, the same length as kLongText.
  const std::string text(255, 'W');
  // The width is passed to DoNotOptimize so the call cannot be removed as unused.
  for (auto _ : state) benchmark::DoNotOptimize(graphics.TextWidth(text));
}

const std::string kMenuLine = "Line style   Fill   Text   Colour";
const std::string kLongText(255, 'g');

// The same menu line at growing sizes and in different fonts lets the cases be compared directly.
BENCHMARK_CAPTURE(BM_OutTextXY, font0_size1_menu, kDefaultFont, 1, kMenuLine)->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_OutTextXY, font0_size4_menu, kDefaultFont, 4, kMenuLine)->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_OutTextXY, triplex_size4_menu, kTriplexFont, 4, kMenuLine)
    ->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_OutTextXY, gothic_size10_menu, kGothicFont, 10, kMenuLine)
    ->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_OutTextXY, sans_size2_255_chars, kSansSerifFont, 2, kLongText)
    ->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_TextWidth, font0, kDefaultFont)->Apply(bench::IterationsFromEnvironment);
BENCHMARK_CAPTURE(BM_TextWidth, gothic, kGothicFont)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
