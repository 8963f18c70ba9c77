#!/usr/bin/env bash
# Configures and builds into build/<name> (default: build/release).
#   scripts/build.sh [name] [extra cmake options...]
# Shows what configuring has to say (warnings, not the usual "-- Found ..."
# lines) and the build's progress: ninja's own line on a terminal, a line
# every 10% and every compiler message otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-release}
shift || true
jobs=${VELMORA_JOBS:-$(nproc)}
if [ ! -f "build/$name/build.ninja" ]; then
  echo "first build of build/$name on $jobs cores: configuring, then compiling (a minute or so)"
fi
cmake -S . -B "build/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" 2>&1 \
  | { grep -v -e '^-- ' -e '^$' || true; }
if [ -t 1 ]; then
  cmake --build "build/$name" -j"$jobs"
else
  cmake --build "build/$name" -j"$jobs" | awk -v name="build/$name" '
    /^\[[0-9]+\/[0-9]+\] / {
      split(substr($1, 2, length($1) - 2), n, "/")
      step = int(n[1] * 10 / n[2])
      if (step > shown) { shown = step; printf "%s: %d%% (%d of %d steps)\n", name, step * 10, n[1], n[2]; fflush() }
      next
    }
    /^ninja: no work to do/ { next }
    { print; fflush() }'
fi
