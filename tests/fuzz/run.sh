#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus.
#
#   tests/fuzz/run.sh BUILD_DIR SECONDS
#
# BUILD_DIR is a build configured with clang and -DVELMORA_FUZZ=ON, with the
# targets built. Each target runs SECONDS seconds (some at most 30, below); the script fails if any of
# them finds a crash, a leak, a timeout or undefined behaviour. Inputs that did
# so are kept in BUILD_DIR/fuzz-artifacts/<target>/.
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

# target, seed corpus, extra options, at most this many seconds (empty: SECONDS).
# The parsers of the runner and the store are small: half a minute finds what
# there is to find in them, and keeps CI lean.
targets=(
    "fuzz_particle_plist|particle_plist|-dict=$here/plist.dict -max_len=8192|"
    "fuzz_image|image|-max_len=16384|"
    "fuzz_script|script|-dict=$here/script.dict -max_len=4096|30"
    "fuzz_options|options|-dict=$here/options.dict -max_len=512|30"
    "fuzz_store|store|-max_len=32768|30"
)

# Filling new allocations with 0xff makes reads of uninitialised memory show.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1:malloc_fill_byte=255:max_malloc_fill_size=1048576}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
passed=0
for entry in "${targets[@]}"; do
    IFS='|' read -r name corpus options cap <<<"$entry"
    run_for=$seconds
    if [ -n "$cap" ] && [ "$cap" -lt "$seconds" ]; then run_for=$cap; fi
    exe=$build/tests/fuzz/$name
    if [ ! -x "$exe" ]; then
        echo "$name: not built ($exe)" >&2
        failed=$((failed + 1))
        continue
    fi
    mkdir -p "$work/$name" "$build/fuzz-artifacts/$name"
    cp "$here/corpus/$corpus"/* "$work/$name"/
    log=$build/fuzz-artifacts/$name.log
    echo "== $name: ${run_for}s"
    # shellcheck disable=SC2086  # options are split on purpose
    "$exe" -max_total_time="$run_for" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$name/" $options "$work/$name" >"$log" 2>&1
    rc=$?
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | awk '!seen[$1]++'
    if [ $rc -ne 0 ]; then
        echo "$name: FAILED (exit $rc); log $log, inputs in $build/fuzz-artifacts/$name/"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done

echo "fuzz: $passed passed, $failed failed"
[ $failed -eq 0 ]
