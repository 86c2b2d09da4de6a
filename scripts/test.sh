#!/usr/bin/env bash
# Sets up, builds (the desktop, then the page) and runs every test; ends with CTest's
# summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/web.sh --build-only
cd build
# A test that hangs fails after two minutes instead of stalling the run.
ctest --output-on-failure --timeout 120 -j "$(nproc)"
