#!/usr/bin/env bash
# Installs what is missing, builds the programs, and starts the editor on the
# drawings in drawings/.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

# Before anything is built: without a display there is nothing to show it on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
linework: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it on a desktop, or under a virtual X server:
  apt-get install xvfb && xvfb-run -a -s "-screen 0 1280x1024x24" ./run.sh
MSG
  exit 1
fi

linework_install_missing
build="$LINEWORK_ROOT/build"
[ -f "$build/linework" ] || echo "Building Linework (the first build takes a minute or two)..."
# Only the programs: tests and benchmarks are test.sh's. A build configured so
# already is not configured again (the build itself notices changed CMake files).
options=(-DCMAKE_BUILD_TYPE=Release -DLINEWORK_TESTS=OFF -DLINEWORK_BENCH=OFF)
configured() {
  local cache="$build/CMakeCache.txt"
  [ -f "$cache" ] && grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$cache" &&
    grep -qx 'LINEWORK_TESTS:BOOL=OFF' "$cache" && grep -qx 'LINEWORK_BENCH:BOOL=OFF' "$cache"
}
configured || cmake -S "$LINEWORK_ROOT" -B "$build" --log-level=WARNING "${options[@]}"
cmake --build "$build" -j"$(nproc)"

drawings="$LINEWORK_ROOT/drawings"
mkdir -p "$drawings"
# Earlier versions copied the data files in here: unchanged copies go, changed ones stay.
bash "$LINEWORK_ROOT/scripts/tidy-drawings.sh" "$build/data" "$drawings"
exec "$build/linework" "$drawings"
