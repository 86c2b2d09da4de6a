#!/usr/bin/env bash
# Runs the window stress test with fresh random seeds for as long as asked.
# Usage: scripts/stress-soak.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build)
# Prints each failing run's seed, failure and last actions as it fails, goes on, and
# ends with the number of runs and every failing seed (exit 1 when any failed).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: $0 SECONDS [BUILD_DIR]}"
build="${2:-build}"
tests="$build/bin/corvane_ui_tests"
if [[ ! -x "$tests" ]]; then
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j "$(nproc)" --target corvane_ui_tests >/dev/null
fi
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export CORVANE_CORPUS_DIR="${CORVANE_CORPUS_DIR:-$PWD/../shared/corpus/queries}"
source scripts/soak-loop.sh
soak_loop "$seconds" CORVANE_STRESS_SEED "window stress" \
    "$tests" --gtest_filter='WindowStressTest.*'
