#!/usr/bin/env bash
# Serves the browser version (dist/, made by scripts/build-web.sh) on this machine
# only: open http://localhost:8640/ (another port: scripts/serve-web.sh PORT; port 0
# takes a free one; another folder: scripts/serve-web.sh PORT FOLDER).
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8640}
folder=${2:-$LINEWORK_ROOT/dist}
if [ ! -f "$folder/linework.wasm" ]; then
  echo "No browser build in $folder yet: run scripts/build-web.sh first." >&2
  exit 1
fi
exec python3 "$LINEWORK_ROOT/scripts/serve_web.py" "$port" "$folder"
