#!/usr/bin/env bash
# Serves the browser version (built by scripts/build-web.sh) on this machine only:
# open http://localhost:8640/ (another port: scripts/serve-web.sh PORT).
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8640}
if [ ! -f "$LINEWORK_ROOT/build-web/linework.js" ]; then
  echo "No browser build yet: run scripts/build-web.sh first." >&2
  exit 1
fi
echo "Linework at http://localhost:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$LINEWORK_ROOT/build-web"
