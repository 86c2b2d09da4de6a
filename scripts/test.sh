#!/usr/bin/env bash
# Sets up, builds (the desktop, then the page) and runs every test; ends with CTest's
# summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# corvane-cli.exe and the generator's tests for Windows; the host's tests run them under Wine.
scripts/windows.sh --build-tests
CORVANE_WINDOWS_BUILD="$PWD/build-windows" scripts/build.sh
scripts/web.sh --build-only
cd build
# A test that hangs fails after two minutes instead of stalling the run.
ctest --output-on-failure --timeout 120 -j "$(nproc)"
