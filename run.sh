#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor in drawings/.
set -euo pipefail
LINEWORK_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$LINEWORK_ROOT/scripts/setup.sh"

linework_install_missing
linework_build "$LINEWORK_ROOT/build" -DCMAKE_BUILD_TYPE=Release

drawings="$LINEWORK_ROOT/drawings"
mkdir -p "$drawings"
# The data files are refreshed from the build; drawings are never touched.
cp -rf "$LINEWORK_ROOT/build/data/." "$drawings/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
linework: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it on a desktop, or under a virtual X server:
  apt-get install xvfb && xvfb-run -s "-screen 0 1280x1024x24" ./run.sh
MSG
  exit 1
fi
cd "$drawings"
exec "$LINEWORK_ROOT/build/linework"
