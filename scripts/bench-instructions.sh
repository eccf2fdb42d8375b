#!/bin/bash
# Instructions per iteration of each benchmark's timed loop, counted by callgrind: no
# hardware counters needed, and the count does not depend on what else the machine runs.
# Each benchmark runs at 1 iteration and at 1 + k (bench/Iterations.h fixes the count),
# k large enough for the k iterations to cost about ten million instructions; the
# difference divided by k leaves out the program's start, the fixture's set-up and the
# first iteration. Set-up inside the loop (between PauseTiming and ResumeTiming) is
# counted with the iteration.
#
# usage: scripts/bench-instructions.sh [-f REGEX] BENCH [BASE_BENCH]
#   BENCH, BASE_BENCH  linework_bench programs of Release builds (build/bench/linework_bench)
#                      with bench/Iterations.h
#   -f REGEX           only the benchmarks whose names match (grep -E)
# Prints each benchmark's instructions per iteration; given a base, the base's, this
# one's and the change in per cent, both at the same iteration counts. The callgrind
# profiles stay in $LW_BENCH_PROFILES (default /tmp/lw-bench-instructions) for
# callgrind_annotate.
set -eu
shopt -s inherit_errexit

filter=.
if [ "${1:-}" = -f ]; then
  filter=$2
  shift 2
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  sed -n 's/^# \{0,1\}//; 10,13p' "$0" >&2
  exit 2
fi
bench=$(realpath "$1")
base=${2:+$(realpath "$2")}
profiles=${LW_BENCH_PROFILES:-/tmp/lw-bench-instructions}
mkdir -p "$profiles"
target=10000000

# count PROGRAM TAG NAME ITERATIONS: instructions of the whole run.
count() {
  local file="$profiles/$2.$(printf %s "$3" | tr -c 'A-Za-z0-9_.-' _).$4.cg"
  # A fixed count makes the library add "/iterations:N" to the name.
  local pattern="^$(printf %s "$3" | sed 's/[][\.*^$+?(){}|]/\\&/g')(/iterations:[0-9]+)?\$"
  if ! LINEWORK_BENCH_ITERATIONS=$4 nice -n 19 valgrind --tool=callgrind --callgrind-out-file="$file" \
    "$1" --benchmark_filter="$pattern" >"$file.out" 2>"$file.log"; then
    echo "$3 failed under callgrind: see $file.log" >&2
    exit 1
  fi
  # A program without bench/Iterations.h would choose its own count.
  if ! grep -qF "$3/iterations:$4 " "$file.out" || grep -q "ERROR OCCURRED" "$file.out"; then
    echo "$3 did not run through $4 iterations: see $file.out" >&2
    exit 1
  fi
  sed -n 's/^totals: //p' "$file"
}

# per_iteration PROGRAM TAG NAME K [AT1 [AT2]]: instructions per iteration after the
# first, from runs at 1 and 1 + K iterations (AT1, AT2: counts already taken).
per_iteration() {
  local at1=${5:-} more=${6:-}
  [ -n "$at1" ] || at1=$(count "$1" "$2" "$3" 1)
  [ -n "$more" ] && [ "$4" = 1 ] || more=$(count "$1" "$2" "$3" $((1 + $4)))
  awk -v a="$at1" -v b="$more" -v k="$4" 'BEGIN { x = (b - a) / k; printf (x < 100000) ? "%.1f" : "%.0f", x }'
}

names() { "$1" --benchmark_list_tests=true | grep -E -- "$filter" || true; }

base_names=""
if [ -n "$base" ]; then
  base_names=$(names "$base")
  printf '%-45s %14s %14s %8s\n' benchmark base this change
fi
for name in $(names "$bench"); do
  at1=$(count "$bench" this "$name" 1)
  at2=$(count "$bench" this "$name" 2)
  k=$(awk -v t=$target -v c=$((at2 - at1)) 'BEGIN { k = (c < 1) ? 100000 : int((t + c - 1) / c); print (k > 100000) ? 100000 : k }')
  this=$(per_iteration "$bench" this "$name" "$k" "$at1" "$at2")
  if [ -z "$base" ]; then
    printf '%-45s %14s\n' "$name" "$this"
  elif ! grep -qxF -- "$name" <<<"$base_names"; then
    printf '%-45s %14s %14s %8s\n' "$name" - "$this" new
  else
    was=$(per_iteration "$base" base "$name" "$k")
    change=$(awk -v a="$was" -v b="$this" 'BEGIN { printf "%+.3f%%", (a == 0) ? 0 : 100 * (b - a) / a }')
    printf '%-45s %14s %14s %8s\n' "$name" "$was" "$this" "$change"
  fi
done
