#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the root .clang-format says
# (fix with: clang-format -i FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
CORVANE_NEED_FORMAT=1 scripts/setup.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clang-format: every tracked C++ file is formatted"
