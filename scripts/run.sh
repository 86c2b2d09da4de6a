#!/usr/bin/env bash
# Sets up, builds the desktop program (and nothing else) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh corvane
exec build/bin/corvane "$@"
