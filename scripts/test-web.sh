#!/usr/bin/env bash
# Runs the browser tests on the page in dist/ (scripts/build-web.sh) and the native
# build in build/ (its linework-replay is the reference), in Debian's Chromium and
# Firefox ESR. A browser that cannot start fails the tests; nothing is skipped.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

web_tools=(chromium firefox-esr)
command -v node >/dev/null || web_tools+=(nodejs)
command -v npm >/dev/null || web_tools+=(npm)
linework_install_missing "${web_tools[@]}"

cd "$LINEWORK_ROOT/tests/web"
npm ci --no-audit --no-fund --loglevel=error
status=0
for tests in ./*.test.mjs; do node --test "$tests" || status=1; done
exit $status
