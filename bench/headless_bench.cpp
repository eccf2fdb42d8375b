// The headless host sits under every busy-wait loop of the program, so a query must
// stay cheap; tapes and snaps are parsed and written once per run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Iterations.h"
#include "files/png/PngFile.h"
#include "hosts/headless/HeadlessHost.h"
#include "machine/Machine.h"

namespace lw {
namespace {

std::string LongTape(int steps) {
  std::string text;
  for (int i = 0; i < steps; ++i) {
    text += "move " + std::to_string(i % 640) + " " + std::to_string(i % 480) + "\nwait 1\n";
    if (i % 10 == 0) text += "type ab\n";
  }
  return text;
}

void BM_MouseQuery(benchmark::State& state) {
  // Moves every millisecond, then a long quiet stretch: no run of the loop hits the end.
  auto tape = std::get<Tape>(ParseTape(LongTape(1000) + "wait 100000000\n"));
  HeadlessHost host(std::move(tape));
  PosixFileSystem files(std::filesystem::temp_directory_path().string());
  auto machine = std::make_unique<Machine>(host, files);
  for (auto _ : state) {
    benchmark::DoNotOptimize(machine->mouse.Interrupt({.ax = mousefunction::kStatus}));
    if (machine->keyboard.Pending() > 200) {
      while (machine->keyboard.KeyPressed()) machine->keyboard.ReadKey();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseQuery)->Apply(bench::IterationsFromEnvironment);

void BM_ParseTape(benchmark::State& state) {
  std::string text = LongTape(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ParseTape(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTape)->Arg(10'000)->Apply(bench::IterationsFromEnvironment);

void BM_SnapScreen(benchmark::State& state) {
  Framebuffer screen;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) screen.Row(y)[x] = static_cast<std::uint8_t>((x / 40 + y / 30) % 16);
  }
  std::string path = (std::filesystem::temp_directory_path() / "linework_bench_snap.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(WriteIndexedPng(path, screen));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SnapScreen)->Unit(benchmark::kMillisecond)->Apply(bench::IterationsFromEnvironment);

}  // namespace
}  // namespace lw
