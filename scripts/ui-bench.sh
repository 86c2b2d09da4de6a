#!/usr/bin/env bash
# Runs the window benchmark and prints, from the median of its runs, how the Build click
# on a 16 MiB query compares with displaying the same generated text alone (aim: at
# most 1.5), and the longest pause of each gesture (paste, a click into the filled box,
# build, copy, the variable dialogs of a build, Code to SQL's paste and SQL button) on
# inputs of 1 MiB and 16 MiB, of pasting and building one 1 MB line, and of typing a key
# inside it (aims: at most 200 ms up to 1 MiB, at most 1000 ms up to 16 MiB).
# Usage: scripts/ui-bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_UI=ON \
        -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$dir" --target corvane-ui-bench -j "$(nproc)" >/dev/null

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$dir/bin/corvane-ui-bench" \
    --benchmark_format=csv >"$csv" 2>/dev/null

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
# Rows look like: "BuildClick/min_time:0.500/repeats:5/real_time_median",iterations,real_time,...
# and "PasteAndAnswer/16/iterations:1/repeats:5/manual_time_median",...
awk -F, '
    /^"(PasteQuery|BuildClick|DisplayOnly|BuildUntilShownInFull)\/.*_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        time[part[1]] = $3
        unit = $5
    }
    /^"[A-Za-z]+\/[0-9]+\/.*manual_time_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        size = part[2] >= 1000 ? sprintf("%.0f MB line", part[2] / 1000000) : part[2] " MiB"
        name = part[1] " " size
        paused[++rows] = name
        pause[name] = $3
        budget[name] = (part[2] == 16) ? 1000 : 200
    }
    END {
        printf "16 MiB paste into txtSql: %10.1f %s\n", time["PasteQuery"], unit
        printf "Build click:              %10.1f %s\n", time["BuildClick"], unit
        printf "display alone:            %10.1f %s\n", time["DisplayOnly"], unit
        if (time["DisplayOnly"] > 0)
            printf "Build click / display alone: %.2f (aim: at most 1.5)\n", time["BuildClick"] / time["DisplayOnly"]
        printf "16 MiB build until its whole output is shown: %.1f %s\n", time["BuildUntilShownInFull"], unit
        print "longest pause of each gesture (median of its runs):"
        for (i = 1; i <= rows; ++i) {
            name = paused[i]
            printf "  %-34s %10.1f ms  %s\n", name, pause[name],
                pause[name] <= budget[name] ? "within " budget[name] " ms" : "OVER " budget[name] " ms"
        }
    }' "$csv"
