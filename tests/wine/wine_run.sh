#!/usr/bin/env bash
# Runs a Windows program under Wine for a test, or starts and stops the test run's
# wineserver. WINEPREFIX, WINE and WINESERVER come from the test's environment.
#
#   wine_run.sh --start | --stop
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
#
# The program's output goes to files and is shown afterwards: Wine's helper processes
# inherit a pipe and keep it open, so whoever reads a pipe would wait for them.
set -euo pipefail
# No messages from Wine itself, no display, and no offer to install .NET or a browser
# engine when the prefix is made.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
case ${1:-} in
    --start)
        mkdir -p "$WINEPREFIX"
        # One persistent server for the whole run; each Wine start-up then takes a moment.
        "$WINESERVER" -p </dev/null >/dev/null 2>&1
        "$WINE" wineboot --init </dev/null >"$WINEPREFIX/wineboot.log" 2>&1
        ;;
    --stop)
        "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
        ;;
    *)
        out=$(mktemp) err=$(mktemp)
        trap 'rm -f "$out" "$err"' EXIT
        # corvane-cli never ends with a failure status without saying why, so a run that
        # fails with no output at all is Wine failing to start the program (seen under
        # heavy load): start it again, at most twice.
        for attempt in 1 2 3; do
            status=0
            "$WINE" "$@" </dev/null >"$out" 2>"$err" || status=$?
            [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || continue
            break
        done
        cat "$out" "$err"
        exit $status
        ;;
esac
