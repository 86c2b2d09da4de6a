#!/usr/bin/env bash
# Sets up, builds (the desktop, then the page) and runs every test; ends with CTest's
# summary line. Under CI the suites that read the query corpus first run once with an
# empty folder in its place, as in a clone with nothing beside it: they must skip, not fail.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# corvane-cli.exe and the generator's tests for Windows; the host's tests run them under Wine.
scripts/windows.sh --build-tests
CORVANE_WINDOWS_BUILD="$PWD/build-windows" scripts/build.sh
scripts/web.sh --build-only
if [ -n "${CI:-}" ]; then
    no_corpus=$(mktemp -d)
    CORVANE_CORPUS_QUERIES="$no_corpus" CORVANE_WINDOWS_BUILD="$PWD/build-windows" \
        scripts/build.sh
    (cd build && ctest -L corpus --output-on-failure --timeout 120 -j "$(nproc)")
    rmdir "$no_corpus"
    CORVANE_WINDOWS_BUILD="$PWD/build-windows" scripts/build.sh
fi
cd build
# A test that hangs fails after two minutes instead of stalling the run.
ctest --output-on-failure --timeout 120 -j "$(nproc)"
