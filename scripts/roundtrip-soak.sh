#!/usr/bin/env bash
# Runs the round-trip property with fresh random seeds for as long as asked.
# Usage: scripts/roundtrip-soak.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build)
# Prints each failing run's seed and failure as it fails, goes on, and ends with the
# number of runs and every failing seed (exit 1 when any failed).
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
export CORVANE_ROUNDTRIP_ITERATIONS=20000
source scripts/soak-loop.sh
soak_loop "$seconds" CORVANE_ROUNDTRIP_SEED "round trip (20000 queries a run)" \
    "$tests" --gtest_filter='RoundTrip.*'
