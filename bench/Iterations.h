#pragma once
// LINEWORK_BENCH_ITERATIONS=N runs every benchmark for exactly N iterations instead of
// as many as fill the minimum time: scripts/bench-instructions.sh counts instructions
// at two such counts and takes the difference, so the set-up outside the loop cancels.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lw::bench {

inline void IterationsFromEnvironment(benchmark::internal::Benchmark* benchmark) {
  const char* text = std::getenv("LINEWORK_BENCH_ITERATIONS");
  if (text == nullptr || *text == '\0') return;
  benchmark::IterationCount count = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, count);
  if (error != std::errc{} || stop != end || count <= 0) {
    std::fprintf(stderr, "LINEWORK_BENCH_ITERATIONS must be a positive whole number, not \"%s\"\n", text);
    std::exit(2);
  }
  benchmark->Iterations(count);
}

}  // namespace lw::bench
