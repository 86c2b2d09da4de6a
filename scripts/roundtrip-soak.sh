#!/usr/bin/env bash
# Runs the round-trip property with fresh random seeds for as long as asked.
# Usage: scripts/roundtrip-soak.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build)
# Prints the seed of the first failing run, with the failure, and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: $0 SECONDS [BUILD_DIR]}"
build="${2:-build}"
tests="$build/bin/generator_tests"
if [[ ! -x "$tests" ]]; then
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)" --target generator_tests >/dev/null
fi
export CORVANE_CORPUS_DIR="${CORVANE_CORPUS_DIR:-$PWD/../shared/corpus/queries}"
end=$((SECONDS + seconds))
runs=0
while ((SECONDS < end)); do
    seed="$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')"
    if ! output="$(CORVANE_ROUNDTRIP_SEED="$seed" CORVANE_ROUNDTRIP_ITERATIONS=20000 \
        "$tests" --gtest_filter='RoundTrip.*' 2>&1)"; then
        echo "$output"
        echo "round trip failed with CORVANE_ROUNDTRIP_SEED=$seed"
        exit 1
    fi
    runs=$((runs + 1))
done
echo "round trip held for $runs runs of 20000 queries"
