#!/usr/bin/env bash
# The README's pictures, made from what the program shows: docs/screenshots/
# screenshots.tape runs through linework-replay in an empty folder, and each snap is
# enlarged by a whole factor with linework-export so it stays crisp on a web page; the
# drawing it leaves is exported as PDF and its page drawn by pdftoppm.
#
#   scripts/screenshots.sh [BUILD_DIR]           writes docs/screenshots/*.png
#   scripts/screenshots.sh --check [BUILD_DIR]   says whether those are what it makes now
#
# BUILD_DIR (default build/) must hold linework-replay, linework-export and data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi
build=$(cd "${1:-$root/build}" && pwd)
shots="$root/docs/screenshots"
scale=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/drawings" "$work/snaps" "$work/runtime" "$work/out"
# Snaps land in the runner's own folder; the hand-off file in a runtime folder of
# the run's own, not in the user's.
(cd "$work/snaps" && XDG_RUNTIME_DIR="$work/runtime" \
  "$build/linework-replay" "$shots/screenshots.tape" --dir "$work/drawings" >"$work/replay.log") ||
  { cat "$work/replay.log" >&2; exit 1; }
for snap in "$work"/snaps/*.png; do
  "$build/linework-export" --scale "$scale" "$snap" "$work/out/${snap##*/}"
done
# The drawing the tape made, exported as PDF: its A4 page as poppler draws it (Debian
# package poppler-utils), as wide as the enlarged snaps.
"$build/linework-export" "$work/drawings/noname.drw" "$work/drawing.pdf"
pdftoppm -png -singlefile -scale-to $((640 * scale)) "$work/drawing.pdf" "$work/out/pdf-page"

if ! $check; then
  rm -f "$shots"/*.png
  cp "$work"/out/*.png "$shots/"
  ls "$shots"/*.png
  exit 0
fi
status=0
for made in "$work"/out/*.png; do
  if ! cmp -s "$made" "$shots/${made##*/}"; then
    echo "docs/screenshots/${made##*/} differs from what the program shows now" >&2
    status=1
  fi
done
for kept in "$shots"/*.png; do
  [ -f "$work/out/${kept##*/}" ] || { echo "docs/screenshots/${kept##*/} is no longer made" >&2; status=1; }
done
[ "$status" -eq 0 ] || echo "Run scripts/screenshots.sh to make them again." >&2
exit "$status"
