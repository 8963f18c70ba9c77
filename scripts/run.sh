#!/usr/bin/env bash
# Installs what is needed, builds, and runs the game: in a window where there
# is a display, headless (12 s, screenshots off) otherwise. Extra arguments go
# to the velmora program (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/velmora "$@"
else
  echo "no display: running headless (see README.md for scripts and screenshots)"
  exec build/release/app/velmora --headless "$@"
fi
