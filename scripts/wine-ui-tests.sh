#!/usr/bin/env bash
# Runs the Windows build's window tests (corvane_ui_tests.exe) under Wine:
#
#   scripts/wine-ui-tests.sh EXE [offscreen | windows] [GOOGLETEST ARGUMENTS...]
#
# windows (the default) is Qt's Windows platform plugin, the way the program runs, in a
# Wine virtual desktop (which manages the windows as Windows would) on a virtual X
# display (Xvfb). offscreen is Qt's offscreen platform, as the Linux run uses; it lists
# no fonts under Wine, so the font test skips there. The Qt DLLs come from the Qt build the exe was linked with
# (CORVANE_QT_PREFIX, default the cache scripts/windows.sh uses).
set -euo pipefail
exe=$(realpath "$1")
platform=${2:-windows}
shift $(($# < 2 ? $# : 2))
qt_prefix=${CORVANE_QT_PREFIX:-$(ls -d "${XDG_CACHE_HOME:-$HOME/.cache}"/corvane/qt-mingw-*/install | tail -1)}
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
work=$(dirname "$exe")/wine-ui
mkdir -p "$work"

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's helper processes inherit the output: it goes to files, never to a pipe.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
run() {
    local status=0
    "$@" </dev/null >"$work/out.txt" 2>"$work/err.txt" || status=$?
    cat "$work/out.txt" "$work/err.txt"
    return $status
}
(unset DISPLAY; wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1)
# The DLLs are found on Wine's search path; Qt finds its plugins beside its own DLLs.
# Wine does not hand QT_* variables to Windows programs: the platform goes on the
# command line.
WINEPATH="$(winepath -w "$qt_prefix/bin");$(winepath -w "$runtime");$(winepath -w "$winpthread")"
export WINEPATH
# The results file decides: a program started in a virtual desktop does not hand its
# exit status back.
results=$work/results.xml
rm -f "$results"
gtest=(--gtest_brief=1 "--gtest_output=xml:$(winepath -w "$results")" "$@")
if [ "$platform" = offscreen ]; then
    (unset DISPLAY; run wine "$exe" -platform offscreen "${gtest[@]}") || true
else
    run xvfb-run -a -s "-screen 0 1280x1024x24" \
        wine explorer /desktop=corvane,1280x1024 "$exe" -platform windows "${gtest[@]}" || true
fi
[ -f "$results" ] && head -3 "$results" | grep -q ' failures="0" disabled="[0-9]*" errors="0"'
