// Opening a menu must feel instant: saving the screen under it, the first drawing
// with every icon, and putting the screen back; and one animation cycle of the
// largest menu redraws all its icons four times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchData.h"
#include "Iterations.h"
#include "RewoundHost.h"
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

// Runs ChooseFromMenu(menu) with the tape as input; the machine and the menus are
// built once, and each iteration replays the tape and times only the call.
void ChooseOnce(benchmark::State& state, std::uint8_t menu, const std::string& tape) {
  PosixFileSystem files(DataCopy());
  bench::RewoundHost host(std::get<Tape>(ParseTape(tape)));
  auto machine = std::make_unique<Machine>(host, files);
  auto modules = std::make_unique<Modules>(*machine);
  IconMenus& menus = modules->menus;
  menus.InitMenus();
  machine->graphics.InitGraph();
  menus.EnableIconAnimation();
  modules->screen.ShowMouse();
  for (auto _ : state) {
    host.Rewind();
    try {
      benchmark::DoNotOptimize(menus.ChooseFromMenu(menu));
    } catch (const ProgramEnd&) {
      state.SkipWithError("the tape ended before the menu closed");
      break;
    }
  }
}

// DRAW's first icon is clicked while the first frame shows (a button already down
// when the menu opens does not choose): the window opens, chooses and closes.
void BM_OpenAndCloseDrawMenu(benchmark::State& state) {
  ChooseOnce(state, 3, "move 260 320\nwait 50\npress left\nwait 100\n");
}
BENCHMARK(BM_OpenAndCloseDrawMenu)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

// Four frames of all twelve DRAW icons, then the click at the end of the cycle.
void BM_DrawMenuAnimationCycle(benchmark::State& state) {
  ChooseOnce(state, 3, "move 260 320\nwait 1500\npress left\nwait 100\n");
}
BENCHMARK(BM_DrawMenuAnimationCycle)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
