#!/usr/bin/env bash
# Builds the game for the browser (installs what it needs first):
#   scripts/web.sh [--tests] [extra cmake options...]
# The page is build/web/platform/web/index.html with velmora.js, .wasm and
# .data beside it; serve that folder (any static server) and open it.
# --tests also builds the engine, shell and level unit tests as wasm.
# Emscripten and Chromium are Debian's; the libraries Debian has no web
# package of are built once from Debian's sources into $VELMORA_WEB_CACHE
# (default .cache/web, git-ignored).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
if [ "${1:-}" = "--tests" ]; then tests=ON; shift; fi
jobs=${VELMORA_JOBS:-$(nproc)}
cache=${VELMORA_WEB_CACHE:-$PWD/.cache/web}

packages=(emscripten nodejs cmake ninja-build pkg-config dpkg-dev make)
scripts/install-packages.sh "${packages[@]}"

VELMORA_JOBS=$jobs scripts/web-deps.sh "$cache"
prefix=$cache/prefix

# Emscripten's linker needs its node modules; pkg-config looks only in the cache.
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
if [ ! -f build/web/build.ninja ]; then echo "first build of build/web on $jobs cores"; fi
cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBUILD_TESTING=$tests "$@" 2>&1 | { grep -v -e '^-- ' -e '^$' || true; }
cmake --build build/web -j"$jobs" | awk '
  /^\[[0-9]+\/[0-9]+\] / { split(substr($1, 2, length($1) - 2), n, "/")
    step = int(n[1] * 10 / n[2]); if (step > shown) { shown = step; printf "build/web: %d%%\n", step * 10; fflush() } next }
  /^ninja: no work to do/ { next }
  { print; fflush() }'
echo "web build: build/web/platform/web/ (index.html, velmora.js, velmora.wasm, assets.json, packs/, sw.js)"
