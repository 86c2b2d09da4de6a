#!/usr/bin/env bash
# Builds the generator and the command-line tool with their tests under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/ (no desktop program, no benchmarks) and
# runs those tests; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVANE_BUILD_UI=OFF \
    -DCORVANE_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS=-O1 $sanitize" \
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure --timeout 300 -j "$(nproc)"
