#!/usr/bin/env bash
# Runs the window stress test with fresh random seeds for as long as asked.
# Usage: scripts/stress-soak.sh SECONDS [BUILD_DIR]   (BUILD_DIR defaults to build)
# Prints the seed of the first failing run, with the failure and its last actions,
# and exits 1.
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
end=$((SECONDS + seconds))
runs=0
while ((SECONDS < end)); do
    seed="$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')"
    if ! output="$(CORVANE_STRESS_SEED="$seed" "$tests" \
        --gtest_filter='WindowStressTest.*' 2>&1)"; then
        grep -v '^This plugin does not support' <<<"$output"
        echo "window stress failed with CORVANE_STRESS_SEED=$seed"
        exit 1
    fi
    runs=$((runs + 1))
done
echo "window stress held for $runs runs"
