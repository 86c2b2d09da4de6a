#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs each for the given number of seconds (default 60):
#   corvane-fuzz              the generator, seeded with the real queries beside the
#                             repository;
#   corvane-extract-sql-fuzz  ExtractSql, seeded with Corvane's own code for those
#                             queries (written into build-fuzz/extract-sql-seeds first),
#                             which it must read back into the queries, and given the
#                             pieces of VBA it reads as a dictionary (fuzz/vba.dict).
# The corpora they grow stay in build-fuzz/, outside the repository. Inputs that once found
# a fault are kept in fuzz/regressions/<target>/ and replayed first on every run; put a new
# finding there with the mend.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CORVANE_NEED_CLANG=1 scripts/setup.sh
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_FUZZ=ON \
    -DCORVANE_BUILD_UI=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" \
    --target corvane-fuzz corvane-extract-sql-fuzz corvane-extract-sql-seeds

queries=../shared/corpus/queries
generator_seeds=(fuzz/regressions/generator)
extract_seeds=()
if [ -d "$queries" ]; then
    export CORVANE_CORPUS_DIR="$PWD/$queries"
    generator_seeds+=("$queries")
    rm -rf build-fuzz/extract-sql-seeds
    build-fuzz/bin/corvane-extract-sql-seeds "$queries" build-fuzz/extract-sql-seeds
    extract_seeds+=(build-fuzz/extract-sql-seeds)
fi

# Under CI the run is repeatable: a fixed random seed and a fixed number of inputs (still
# capped by the seconds), so a finding there is found again by the same command, and a
# change that lands green does not turn red on the next run by chance. Exploring is for runs
# outside CI (and scripts/soak-loop.sh).
repeatable=()
if [ -n "${CI:-}" ]; then
    repeatable=(-seed="${CORVANE_FUZZ_SEED:-1}" -runs="${CORVANE_FUZZ_RUNS:-60000}")
fi

# fuzz TARGET CORPUS [OPTION|SEEDS]...: runs one target; on a finding prints its log and
# fails.
fuzz() {
    local target=$1 corpus=build-fuzz/$2 log=build-fuzz/$1.log
    shift 2
    mkdir -p "$corpus"
    if ! "build-fuzz/bin/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
            -print_final_stats=1 "${repeatable[@]}" "$corpus" "$@" >"$log" 2>&1; then
        cat "$log"
        echo "$target found a fault (the input is saved as crash-* / leak-* / oom-* /" \
             "timeout-* in $(pwd))" >&2
        exit 1
    fi
    echo "$target: ${seconds}s without a finding"
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
}

fuzz corvane-fuzz corpus "${generator_seeds[@]}"
fuzz corvane-extract-sql-fuzz extract-sql-corpus -dict=fuzz/vba.dict "${extract_seeds[@]}"
