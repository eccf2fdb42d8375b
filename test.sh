#!/usr/bin/env bash
# Installs what is missing, builds with the tests and the benchmarks (warnings are
# errors), runs the tests, then builds the Debian package and checks it, and builds
# the browser version and runs its tests in Chromium.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

# Only the tests need these: GoogleTest and Google Benchmark (with XTest for the
# window's latency benchmark), rsvg-convert and xmllint for the SVG export, poppler's
# tools for the PDF, and Debian's tools for the package checks (with what a desktop
# uses to find a file's type and the program that opens it).
linework_install_missing libgtest-dev libbenchmark-dev libxtst-dev librsvg2-bin libxml2-utils poppler-utils \
  dpkg-dev fakeroot file lintian man-db desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin
linework_build "$LINEWORK_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DLINEWORK_TESTS=ON -DLINEWORK_BENCH=ON \
  -DLINEWORK_WERROR=ON
(cd "$LINEWORK_ROOT/build" && ctest --output-on-failure -j"$(nproc)")
bash "$LINEWORK_ROOT/tests/package/package_test.sh" "$LINEWORK_ROOT/build"

# The browser version, and the browser tests that compare it with linework-replay.
"$LINEWORK_ROOT/scripts/build-web.sh" -DLINEWORK_WERROR=ON
"$LINEWORK_ROOT/scripts/test-web.sh"
