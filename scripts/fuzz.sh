#!/usr/bin/env bash
# Builds the generator's libFuzzer target with AddressSanitizer and UndefinedBehavior-
# Sanitizer and runs it for the given number of seconds (default 60). The corpus it
# grows stays in build-fuzz/corpus, outside the repository; the real queries beside
# the repository seed it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CORVANE_NEED_CLANG=1 scripts/setup.sh
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_FUZZ=ON \
    -DCORVANE_BUILD_UI=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target corvane-fuzz
mkdir -p build-fuzz/corpus
seeds=()
[ -d ../shared/corpus/queries ] && seeds+=(../shared/corpus/queries)
log=build-fuzz/fuzz.log
if ! build-fuzz/bin/corvane-fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -print_final_stats=1 build-fuzz/corpus "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "fuzzing found a fault (the input is saved as crash-* / leak-* in $(pwd))" >&2
    exit 1
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
echo "fuzzing: ${seconds}s without a finding"
