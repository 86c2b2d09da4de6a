#!/usr/bin/env bash
# Builds the generator and the command-line tool with their tests under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/ (no desktop program, no benchmarks) and
# runs those tests, then the generator's tests of long texts written on several threads
# under ThreadSanitizer in build-tsan/; any report fails the run.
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
cd ..

# The pieces of a long text and the moves of its edits, on the threads the tests own.
threads="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCORVANE_BUILD_UI=OFF \
    -DCORVANE_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS=-O1 $threads" \
    "-DCMAKE_EXE_LINKER_FLAGS=$threads" >/dev/null
cmake --build build-tsan -j "$(nproc)" --target generator_thread_tests cli_thread_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/cli_thread_tests --gtest_brief=1
CORVANE_CORPUS_DIR="$PWD/../shared/corpus/queries" TSAN_OPTIONS=halt_on_error=1 \
    build-tsan/bin/generator_thread_tests --gtest_brief=1
