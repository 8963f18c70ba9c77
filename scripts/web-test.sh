#!/usr/bin/env bash
# The web build's tests (the last stage of scripts/test.sh):
#   scripts/web-test.sh [NATIVE_VELMORA]
# Builds the page and the unit tests as wasm (scripts/web.sh --tests, warnings
# as errors), runs the engine, shell and level unit tests under node, then
# the browser test (tests/web/browser_test.mjs) in Debian's chromium through
# playwright-core from npm, against the native runner's frames
# (NATIVE_VELMORA, default build/ci/app/velmora). The frames it compares,
# and on a mismatch the page's frame and a difference image, are left in
# build/web/browser_test/.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/ci/app/velmora}
jobs=${VELMORA_JOBS:-$(nproc)}
cache=${VELMORA_WEB_CACHE:-$PWD/.cache/web}
playwright_version=1.66.1

scripts/web.sh --tests -DVELMORA_WERROR=ON
echo "== web: unit tests as wasm under node"
(cd build/web && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== web: the game in a browser"
scripts/install-packages.sh chromium
npm_dir=$cache/npm
if [ "$(node -p "try { require('$npm_dir/node_modules/playwright-core/package.json').version } catch (e) { '' }")" != "$playwright_version" ]; then
  mkdir -p "$npm_dir"
  (cd "$npm_dir" && [ -f package.json ] || echo '{ "private": true }' > package.json)
  npm install --prefix "$npm_dir" --no-audit --no-fund --silent "playwright-core@$playwright_version"
fi
VELMORA_NPM_DIR=$npm_dir VELMORA_NATIVE_BIN=$native VELMORA_WEB_DIR=build/web/platform/web \
  node tests/web/browser_test.mjs
