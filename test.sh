#!/usr/bin/env bash
# Installs what is missing, builds with the tests (warnings are errors) and runs them.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

linework_install_missing
linework_build "$LINEWORK_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DLINEWORK_TESTS=ON -DLINEWORK_WERROR=ON
cd "$LINEWORK_ROOT/build"
ctest --output-on-failure -j"$(nproc)"
