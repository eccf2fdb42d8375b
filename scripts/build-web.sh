#!/usr/bin/env bash
# Builds the browser version into build-web/ (linework.js, linework.wasm and the page).
# The font tables and data files are made by programs that run at build time, so a
# native build in build/ makes them first.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

linework_install_missing emscripten
native="$LINEWORK_ROOT/build"
[ -f "$native/CMakeCache.txt" ] || cmake -S "$LINEWORK_ROOT" -B "$native" -DCMAKE_BUILD_TYPE=Release
cmake --build "$native" -j"$(nproc)" --target lw_font_tables linework_assets

# Debian's Emscripten: its JavaScript optimizer finds acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$LINEWORK_ROOT" -B "$LINEWORK_ROOT/build-web" -DCMAKE_BUILD_TYPE=Release \
  -DLINEWORK_NATIVE_BUILD="$native" "$@"
cmake --build "$LINEWORK_ROOT/build-web" -j"$(nproc)"
