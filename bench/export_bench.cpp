// What a file manager waits for when it shows a preview of a drawing: the thumbnailer
// command on the largest drawing a file may hold, from reading the file to writing the
// PNG, at the sizes file managers ask for.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchData.h"
#include "Iterations.h"
#include "OpenDrawing.h"
#include "export/ExportCommand.h"

namespace lw::bench {
namespace {

void BM_ThumbnailOfFullDrawing(benchmark::State& state) {
  const std::filesystem::path dir = DrawingDataCopy();
  const std::vector<std::string> args = {"--thumbnail", std::to_string(state.range(0)), (dir / kDrawingName).string(),
                                         (dir / "preview.png").string()};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (ExportMain(args, out, err) != kExportDone) {
      state.SkipWithError(err.str().c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * Drawing::kMaxRecords);
}
BENCHMARK(BM_ThumbnailOfFullDrawing)
    ->Arg(128)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw::bench
