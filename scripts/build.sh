#!/usr/bin/env bash
# Configures and builds Corvane in build/ (warnings are errors when CI is set): every
# target, or only the targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# CORVANE_WINDOWS_BUILD names a Windows build whose programs the tests run under Wine.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=$werror \
    -DCORVANE_WINDOWS_BUILD="${CORVANE_WINDOWS_BUILD:-}" >/dev/null
cmake --build build -j "$(nproc)" ${1:+--target "$@"}
