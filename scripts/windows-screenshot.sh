#!/usr/bin/env bash
# Pictures corvane.exe from the Windows zip's folder under Wine on a virtual X display:
# types a query, presses Build and writes docs/screenshots/windows-main-window.png; then
# opens More Options and Code to SQL from the menus and pictures them in
# build-windows/screenshots/ for checking fonts and clipping.
# Needs scripts/windows.sh --desktop first; installs xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${CORVANE_SCREENSHOT_DISPLAY:-}" ] || CORVANE_NEED_SCREENSHOT=1 scripts/setup.sh
root=$PWD
version=$(sed -n 's/^project(Corvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$root/build-windows/corvane-$version-windows-x64
out=$root/docs/screenshots/windows-main-window.png
export WINEPREFIX=$root/build-windows/wine-screenshot WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"

if [ -z "${CORVANE_SCREENSHOT_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env CORVANE_SCREENSHOT_DISPLAY=1 "$0" "$@"
fi
wine wineboot --init </dev/null >"$WINEPREFIX/wineboot.log" 2>&1
(cd "$stage" && wine corvane.exe </dev/null >"$WINEPREFIX/corvane.log" 2>&1 &)
sleep 8  # Wine's start-up and the start-up screen
window=$(xdotool search --sync --onlyvisible --classname corvane.exe | tail -1)
# The SQL box at the upper left, the Build (SQL) button in the second row of buttons.
xdotool mousemove --window "$window" 120 50 click 1
for line in "SELECT Customers.CustomerID, Customers.CompanyName, Customers.City" \
    "FROM Customers" "WHERE (((Customers.Country)='Germany'))" "ORDER BY Customers.CompanyName;"; do
    xdotool type --delay 15 "$line"
    xdotool key Return
done
xdotool mousemove --window "$window" 497 76 click 1
sleep 2
xdotool mousemove --window "$window" 300 420
sleep 1
import -window "$window" "$out"
echo "$out"

shots=$root/build-windows/screenshots
mkdir -p "$shots"
# Opens a window from the menu bar's keys, pictures it and closes it.
picture_from_menu() {
    local name=$1 menu=$2 item=$3 before opened
    before=$(xdotool search --onlyvisible --classname corvane.exe | sort)
    xdotool windowfocus "$window" key "alt+$menu" sleep 0.5 key "$item"
    sleep 2
    opened=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --classname corvane.exe | sort) |
        tail -1)
    if [ -z "$opened" ]; then
        echo "$name: no window opened" >&2
        return
    fi
    import -window "$opened" "$shots/$name.png"
    echo "$shots/$name.png"
    xdotool windowfocus "$opened" key alt+F4
    sleep 1
}
picture_from_menu code-to-sql f c
picture_from_menu more-options o m
wineserver -k
