#!/usr/bin/env bash
# Builds the browser version into build-web/ and puts the page's files, and nothing
# else, into dist/: the page, the program, its offline worker, manifest and icons,
# with a gzip copy of each file that compresses (scripts/serve-web.sh serves them).
# The font tables, data files and icons are made by programs that run at build
# time, so a native build in build/ makes them first.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

linework_install_missing emscripten
native="$LINEWORK_ROOT/build"
[ -f "$native/CMakeCache.txt" ] || cmake -S "$LINEWORK_ROOT" -B "$native" -DCMAKE_BUILD_TYPE=Release
cmake --build "$native" -j"$(nproc)" --target lw_font_tables linework_assets linework-assetgen

# Debian's Emscripten: its JavaScript optimizer finds acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
web="$LINEWORK_ROOT/build-web"
emcmake cmake -S "$LINEWORK_ROOT" -B "$web" -DCMAKE_BUILD_TYPE=Release -DLINEWORK_NATIVE_BUILD="$native" "$@"
cmake --build "$web" -j"$(nproc)"

dist="$LINEWORK_ROOT/dist"
next=$(mktemp -d "$LINEWORK_ROOT/.dist.XXXXXX")
trap 'rm -rf "$next"' EXIT
cp "$web/linework.js" "$web/linework.wasm" "$LINEWORK_ROOT/web/linework-page.js" \
  "$LINEWORK_ROOT/web/linework.webmanifest" "$next/"
# The page shows how much of the program has come while it comes compressed.
sed "s/<html lang=\"en\">/<html lang=\"en\" data-code-bytes=\"$(stat -c %s "$web/linework.wasm")\">/" \
  "$LINEWORK_ROOT/web/index.html" > "$next/index.html"
for size in 48 192 512; do
  "$native/assets/linework-assetgen" --app-icon draw.blk "$size" "$next/icon-$size.png"
done
# A new build is a new offline worker, so browsers fetch the new files.
version=$(cat "$next"/* | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$LINEWORK_ROOT/web/sw.js" > "$next/sw.js"
for file in "$next"/*.html "$next"/*.js "$next"/*.wasm "$next"/*.webmanifest; do
  gzip -9 -k -n "$file"
done
chmod 755 "$next"
rm -rf "$dist"
mv "$next" "$dist"
trap - EXIT
echo "The page is in $dist (scripts/serve-web.sh serves it)."
