#!/usr/bin/env bash
# Runs the window benchmark and prints, from the median of its runs, how the Build click
# on a 16 MiB query compares with displaying the same generated text alone (aim: at
# most 1.5), how long the paste of that query takes, and how soon the window answers a
# key again after each large paste, build or copy (aim: within 1000 ms).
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

# Rows look like: "BuildClick/min_time:0.500/repeats:5/real_time_median",iterations,real_time,...
awk -F, '
    /^"(PasteQuery|BuildClick|DisplayOnly|BuildUntilShownInFull)\/.*_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        time[part[1]] = $3
        unit = $5
    }
    /^"(PasteLongLine|BuildLongLine|PasteAndAnswer|BuildAndAnswer|CopyAndAnswer)\/.*_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        name = part[1]
        if (part[2] ~ /^[0-9]+$/) name = name "/" part[2]
        answered[++rows] = name
        answerTime[name] = $3
    }
    END {
        printf "16 MiB paste into txtSql: %10.1f %s\n", time["PasteQuery"], unit
        printf "Build click:              %10.1f %s\n", time["BuildClick"], unit
        printf "display alone:            %10.1f %s\n", time["DisplayOnly"], unit
        if (time["DisplayOnly"] > 0)
            printf "Build click / display alone: %.2f (aim: at most 1.5)\n", time["BuildClick"] / time["DisplayOnly"]
        printf "16 MiB build until its whole output is shown: %.1f %s\n", time["BuildUntilShownInFull"], unit
        print "until the window answers again (aim: within 1000 ms):"
        for (i = 1; i <= rows; ++i)
            printf "  %-28s %10.1f %s\n", answered[i], answerTime[answered[i]], unit
    }' "$csv"
