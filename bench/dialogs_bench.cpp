// Opening a dialog must feel instant: saving the screen under it, drawing the window
// with every control, and putting the screen back when Enter ends it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchData.h"
#include "Iterations.h"
#include "RewoundHost.h"
#include "dialogs/DialogBoxes.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "shell/Modules.h"

namespace lw {
namespace {

const std::string& DataCopy() {
  static const std::string dir = bench::DataCopy("dialogs_bench");
  return dir;
}

// The NEW dialog, the one with the most controls: Enter is waiting in its name field
// when it opens, so it draws, ends and closes. The machine and the dialogs are built
// once; each iteration replays the tape and times RunDialog with unset lines.
void BM_OpenAndCloseNewDialog(benchmark::State& state) {
  PosixFileSystem files(DataCopy());
  bench::RewoundHost host(std::get<Tape>(ParseTape("wait 1\nkey enter\nwait 100\n")));
  auto machine = std::make_unique<Machine>(host, files);
  auto modules = std::make_unique<Modules>(*machine);
  DialogBoxes& dialogs = modules->dialogs;
  modules->menus.InitMenus();
  dialogs.InitDialogs();
  machine->graphics.InitGraph();
  modules->screen.ShowMouse();
  DialogStrings unset;
  for (int line = 1; line <= DialogStrings::kLines; ++line) unset[line] = kUnsetLine;
  for (auto _ : state) {
    host.Rewind();
    DialogStrings lines = unset;
    try {
      dialogs.RunDialog(4, lines, 3);
    } catch (const ProgramEnd&) {
      state.SkipWithError("the tape ended before the dialog closed");
      break;
    }
    benchmark::DoNotOptimize(lines[3]);
  }
}
BENCHMARK(BM_OpenAndCloseNewDialog)->Unit(benchmark::kMicrosecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
