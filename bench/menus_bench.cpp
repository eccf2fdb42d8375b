// Opening a menu must feel instant: saving the screen under it, the first drawing
// with every icon, and putting the screen back; and one animation cycle of the
// largest menu redraws all its icons four times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchData.h"
#include "Iterations.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "menus/IconMenus.h"
#include "shell/Modules.h"

namespace lw {
namespace {

const std::string& DataCopy() {
  static const std::string dir = bench::DataCopy("menus_bench");
  return dir;
}

// Runs ChooseFromMenu(menu) once with the tape as input; only the call is timed.
void ChooseOnce(benchmark::State& state, std::uint8_t menu, const std::string& tape) {
  auto parsed = std::get<Tape>(ParseTape(tape));
  PosixFileSystem files(DataCopy());
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost host(parsed);
    auto machine = std::make_unique<Machine>(host, files);
    auto modules = std::make_unique<Modules>(*machine);
    IconMenus& menus = modules->menus;
    menus.InitMenus();
    machine->graphics.InitGraph();
    menus.EnableIconAnimation();
    modules->screen.ShowMouse();
    state.ResumeTiming();
    try {
      benchmark::DoNotOptimize(menus.ChooseFromMenu(menu));
    } catch (const ProgramEnd&) {
    }
  }
}

// DRAW's first icon is held at once: the window opens, chooses and closes.
void BM_OpenAndCloseDrawMenu(benchmark::State& state) { ChooseOnce(state, 3, "move 260 320\npress left\nwait 100\n"); }
BENCHMARK(BM_OpenAndCloseDrawMenu)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

// Four frames of all twelve DRAW icons, then the click at the end of the cycle.
void BM_DrawMenuAnimationCycle(benchmark::State& state) {
  ChooseOnce(state, 3, "move 260 320\nwait 1500\npress left\nwait 100\n");
}
BENCHMARK(BM_DrawMenuAnimationCycle)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
