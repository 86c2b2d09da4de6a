#!/usr/bin/env bash
# Builds Corvane's page into build-web/dist/ (static files, index.html at the top) and
# serves it on 127.0.0.1 with the port it prints. --build-only only builds.
# The native build comes first: it draws the pictures the page shows.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
[ "${1:-}" = --build-only ] && build_only=1

if ! command -v emcmake >/dev/null; then
    echo "emscripten is missing: run scripts/setup.sh (as root it installs it)" >&2
    exit 1
fi
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
[ -f build/CMakeCache.txt ] || scripts/build.sh
cmake --build build -j "$jobs" --target corvane-pictures corvane-cli corvane-forms-table corvane_help

# Debian's emscripten finds acorn through node's module path.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S web -B build-web/wasm -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/wasm -j "$jobs"
python3 web/tools/assemble.py --module build-web/wasm/corvane.js \
    --pictures-tool build/bin/corvane-pictures --forms-table build/bin/corvane-forms-table \
    --help-file build/bin/CorvaneHelp.HLP \
    --page web/page --out build-web/dist
echo "Page built in build-web/dist/"
[ "$build_only" = 1 ] && exit 0

exec python3 -m http.server --bind 127.0.0.1 --directory build-web/dist 0
