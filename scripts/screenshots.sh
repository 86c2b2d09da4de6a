#!/usr/bin/env bash
# Pictures Corvane's windows on a virtual X display (Debian's xvfb) and writes them to
# docs/screenshots/: the main window after a build, the options dialog with that
# build's settings, the variable dialog with a snippet, the More Options and Code to SQL
# windows, and the About box.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -x "$build/bin/corvane-screenshots" ]; then
    cmake -S . -B "$build" -DCORVANE_BUILD_SCREENSHOTS=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target corvane-screenshots
fi
mkdir -p docs/screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bin/corvane-screenshots" docs/screenshots
