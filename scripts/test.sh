#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the plain build, the
# same tests under AddressSanitizer + UndefinedBehaviorSanitizer, each fuzz
# target for a bounded time, and last the web build (its unit tests as wasm
# under node, and the game in a real browser).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# VELMORA_JOBS caps every stage (the builds, each ctest run, the web build and
# its tests); the default is every core there is.
jobs=${VELMORA_JOBS:-$(nproc)}
export VELMORA_JOBS=$jobs
export LIBGL_ALWAYS_SOFTWARE=1

echo "== build and test"
# The JVM test of the host bridge must not drop out: no JDK fails the configure step.
scripts/build.sh ci -DVELMORA_WERROR=ON -DVELMORA_BENCH=ON -DVELMORA_REQUIRE_JDK=ON
# Under a virtual display, so that the desktop window is tested too.
(cd build/ci && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== benchmarks (a short run of the in-process figures and their baselines)"
build/ci/bench/bench_perf --benchmark_min_time=0.05 \
  --benchmark_filter='^(BusyFrame|RawQuads|BusyAndPlain|Host|Entry/|BareDecodeUpload/|CpuStartToFirstFrame|CpuBareGL)'

echo "== sanitizers (ASan + UBSan)"
scripts/build.sh asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_WERROR=ON -DVELMORA_REQUIRE_JDK=ON
(cd build/asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs" --timeout 900)

if [ -x tests/fuzz/run.sh ]; then
  echo "== fuzz"
  CC=clang CXX=clang++ scripts/build.sh fuzz -DVELMORA_FUZZ=ON -DBUILD_TESTING=ON
  tests/fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-60}"
fi

echo "== web (wasm unit tests under node, the browser test)"
scripts/web-test.sh build/ci/app/velmora
