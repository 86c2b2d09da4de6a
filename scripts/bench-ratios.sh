#!/usr/bin/env bash
# Runs the generator benchmark and prints, from the median of its runs, how build time
# grows with size (the 64 MiB build against the 16 MiB one), how a build compares with
# copying its output, and how the time to read code back grows with its size.
# Usage: scripts/bench-ratios.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_UI=OFF \
        -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$dir" --target corvane-bench -j "$(nproc)" >/dev/null

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
"$dir/bin/corvane-bench" --benchmark_format=csv >"$csv" 2>/dev/null

# Rows look like: "BuildCode/default_options/16777216/...real_time_median",iterations,real_time,...
awk -F, '
    /^"(BuildCode|CopyOutput|ReadBack)\/.*_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        time[part[1] "/" part[2] "/" part[3]] = $3
        unit = $5
    }
    END {
        split("default_options placeholders_255", variants, " ")
        split("65536 1048576 16777216 67108864", sizes, " ")
        for (i = 1; i <= 2; i++) {
            v = variants[i]
            big = time["BuildCode/" v "/67108864"]
            mid = time["BuildCode/" v "/16777216"]
            if (mid > 0) printf "%-17s 64 MiB / 16 MiB build time: %.2f (at most 4.5)\n", v, big / mid
            for (j = 1; j <= 4; j++) {
                s = sizes[j]
                b = time["BuildCode/" v "/" s]
                c = time["CopyOutput/" v "/" s]
                if (c > 0) printf "%-17s %9d bytes: build %10.3f %s, memcpy %8.3f %s, build/memcpy %6.1f\n", v, s, b, unit, c, unit, b / c
            }
        }
        split("generated_code one_line_if", reads, " ")
        for (i = 1; i <= 2; i++) {
            big = time["ReadBack/" reads[i] "/16777216"]
            mid = time["ReadBack/" reads[i] "/1048576"]
            if (mid > 0) printf "read back %-14s 16 MiB / 1 MiB time: %.1f (linear: 16)\n", reads[i], big / mid
        }
    }' "$csv"
