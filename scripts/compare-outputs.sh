#!/usr/bin/env bash
# Checks that two builds show and export exactly the same pictures and bytes: every
# end-to-end tape is replayed with its snaps, and every drawing the tapes leave behind
# is exported to PNG and SVG (its own window and a narrow one) and listed.
#
#   scripts/compare-outputs.sh BUILD_BEFORE BUILD_AFTER [WORKDIR]
#
# Exit status 0 when every output is byte-identical, 1 when any differs.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: scripts/compare-outputs.sh BUILD_BEFORE BUILD_AFTER [WORKDIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
before="$(cd "$1" && pwd)"
after="$(cd "$2" && pwd)"
work="${3:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

# Runs every tape and every export with the build in $1, into directory $2.
collect() {
  local build="$1" out="$2"
  rm -rf "$out"
  mkdir -p "$out"
  for tape in "$root"/tests/e2e/tapes/*.tape; do
    local name
    name="$(basename "$tape" .tape)"
    mkdir -p "$out/$name/data"
    cp -r "$build/data/." "$out/$name/data/"
    (cd "$out/$name" && "$build/linework-replay" "$tape" --dir data --png final.png \
      >console.txt 2>&1 || echo "exit $?" >>console.txt)
  done
  # The tapes' drawings hold every item kind (whole_session places one of each).
  local n=0
  while IFS= read -r drawing; do
    n=$((n + 1))
    local base="$out/exports/$n"
    mkdir -p "$base"
    drawing="$out/${drawing#./}"
    echo "$drawing" >"$base/source.txt"
    "$build/linework-export" "$drawing" "$base/own.png" >"$base/png.txt" 2>&1 || echo "exit $?" >>"$base/png.txt"
    "$build/linework-export" "$drawing" "$base/own.svg" >"$base/svg.txt" 2>&1 || echo "exit $?" >>"$base/svg.txt"
    "$build/linework-export" "$drawing" "$base/zoom.png" --window 100 100 300 250 >>"$base/png.txt" 2>&1 ||
      echo "exit $?" >>"$base/png.txt"
    "$build/linework-export" "$drawing" "$base/zoom.svg" --window 100 100 300 250 >>"$base/svg.txt" 2>&1 ||
      echo "exit $?" >>"$base/svg.txt"
    "$build/linework-export" --info "$drawing" >"$base/info.txt" 2>&1 || echo "exit $?" >>"$base/info.txt"
  done < <(cd "$out" && find . -path ./exports -prune -o -type f -iname '*.drw' -print | sort)
  # Damaged copies of the whole session's drawing: cut at every record and in the
  # middle of one, each head record made a stray, each first word made huge (a bad
  # polygon count, text length, colour or style). Both builds read the same copies.
  mkdir -p "$out/damaged"
  python3 - "$out/whole_session/data/session.drw" "$out/damaged" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
out = sys.argv[2]
n = len(data) // 15
for i in range(n):
    open(f"{out}/cut-{i:03}.drw", 'wb').write(data[:i * 15 + 7])
    rec = bytearray(data)
    rec[i * 15:i * 15 + 2] = b'ZZ'
    open(f"{out}/stray-{i:03}.drw", 'wb').write(rec)
    rec = bytearray(data)
    rec[i * 15 + 2:i * 15 + 4] = b'\xff\xff'
    open(f"{out}/huge-{i:03}.drw", 'wb').write(rec)
PY
  for drawing in "$out"/damaged/*.drw; do
    local base="${drawing%.drw}"
    "$build/linework-export" "$drawing" "$base.png" >"$base.txt" 2>&1 || echo "exit $?" >>"$base.txt"
    "$build/linework-export" "$drawing" "$base.svg" >>"$base.txt" 2>&1 || echo "exit $?" >>"$base.txt"
    "$build/linework-export" --info "$drawing" >>"$base.txt" 2>&1 || echo "exit $?" >>"$base.txt"
  done
  # The drawing paths differ between the two trees only by their root.
  find "$out" -name '*.txt' -exec sed -i "s|$out|OUT|g" {} +
}

collect "$before" "$work/before"
collect "$after" "$work/after"
count="$(find "$work/before" -type f \( -name '*.png' -o -name '*.svg' \) | wc -l)"
if diff -r "$work/before" "$work/after" >"$work/diff.txt"; then
  echo "identical: $count pictures and every console, listing and drawing file ($work)"
else
  echo "outputs differ; see $work/diff.txt" >&2
  head -20 "$work/diff.txt" >&2
  exit 1
fi
