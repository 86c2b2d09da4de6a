#!/usr/bin/env bash
# Prints the generator's speed figures, each against a floor measured in the same run:
#  - the in-process build (the Google Benchmark program, medians of its repetitions):
#    MB/s of input on the 64 MiB query, with default options and with 255 placeholders,
#    against memcpy of the output; how build time grows with size; how the time to read
#    code back grows with its size;
#  - corvane-cli on files of the same queries (medians of REPS runs): 64 MiB against
#    `cat` of its output, 64 MiB against 16 MiB, placeholders against the plain query,
#    peak memory against the output size, and a 4 KiB query against --version.
# Usage: scripts/bench-ratios.sh [BUILD_DIR]   (default: build; REPS=5, SMALL_RUNS=200)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
reps=${REPS:-5}
small_runs=${SMALL_RUNS:-200}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_UI=OFF \
        -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$dir" --target corvane-bench corvane-bench-query corvane-cli -j "$jobs" >/dev/null
bin=$dir/bin

# In memory where there is a RAM disk, so that disk write-back does not time the runs.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "cores: $(nproc); load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Repetitions of different benchmarks are interleaved, so that a change in the machine's
# load falls on a build and its floor alike.
"$bin/corvane-bench" --benchmark_filter='BuildCode|CopyOutput|ReadBack' \
    --benchmark_enable_random_interleaving=true --benchmark_format=csv >"$work/bench.csv" 2>/dev/null

# Rows look like: "BuildCode/default_options/16777216/...real_time_median",iterations,real_time,...
awk -F, '
    /^"(BuildCode|CopyOutput|ReadBack)\/.*_median"/ {
        gsub(/"/, "", $1)
        split($1, part, "/")
        time[part[1] "/" part[2] "/" part[3]] = $3
        unit = $5
    }
    END {
        scale = unit == "ms" ? 1e-3 : (unit == "us" ? 1e-6 : (unit == "ns" ? 1e-9 : 1))
        split("default_options placeholders_255", variants, " ")
        split("65536 1048576 16777216 67108864", sizes, " ")
        for (i = 1; i <= 2; i++) {
            v = variants[i]
            big = time["BuildCode/" v "/67108864"]
            mid = time["BuildCode/" v "/16777216"]
            copy = time["CopyOutput/" v "/67108864"]
            if (big > 0) printf "%-17s 64 MiB in-process build: %.0f MB/s of input, %.1f x memcpy of the output (goal: >= 1000 MB/s, <= 5 x)\n", v, 67108864 / (big * scale) / 1e6, big / copy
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
    }' "$work/bench.csv"

# The command line: the same queries as files, output written to a file.
"$bin/corvane-bench-query" $((16 << 20)) >"$work/q16.sql"
"$bin/corvane-bench-query" $((64 << 20)) >"$work/q64.sql"
"$bin/corvane-bench-query" $((64 << 20)) 255 >"$work/p64.sql"
"$bin/corvane-bench-query" 4096 >"$work/q4k.sql"

now() { date +%s%N; }
cli_to_file() { "$bin/corvane-cli" "$1" >"$work/out.vba"; }
cat_to_file() { cat "$1" >"$work/copy.vba"; }
small_loop() { for ((k = 0; k < small_runs; k++)); do "$bin/corvane-cli" "$@" >/dev/null; done; }

# Each round runs every command once, in turn, so that all of them see the same load;
# each figure is the median of its REPS timings, in seconds.
names=(cli16 cli_p64 cli64 cat64 small version)
commands=("cli_to_file $work/q16.sql" "cli_to_file $work/p64.sql" "cli_to_file $work/q64.sql"
          "cat_to_file $work/out64.vba" "small_loop $work/q4k.sql" "small_loop --version")
"$bin/corvane-cli" "$work/q64.sql" >"$work/out64.vba"
declare -A times
for ((r = 0; r < reps; r++)); do
    for i in "${!names[@]}"; do
        start=$(now)
        ${commands[$i]}
        times[${names[$i]}]+="$(($(now) - start)) "
    done
done
median() { printf '%s\n' ${times[$1]} | sort -n | awk '{ t[NR] = $1 } END { printf "%.6f\n", t[int((NR + 1) / 2)] / 1e9 }'; }
cli16=$(median cli16)
cli_p64=$(median cli_p64)
cli64=$(median cli64)
cat64=$(median cat64)
small=$(median small)
version=$(median version)
out64=$(stat -c %s "$work/out64.vba")
peak_kib=$(/usr/bin/time -f %M "$bin/corvane-cli" "$work/q64.sql" 2>&1 >"$work/out.vba" | tail -1)

awk -v cli16="$cli16" -v cli64="$cli64" -v clip="$cli_p64" -v cat64="$cat64" \
    -v out="$out64" -v peak="$peak_kib" -v small="$small" -v version="$version" \
    -v runs="$small_runs" 'BEGIN {
    printf "corvane-cli 64 MiB: %.3f s, cat of its %d-byte output %.3f s: %.1f x cat (goal: <= 10)\n", cli64, out, cat64, cli64 / cat64
    printf "corvane-cli 64 MiB / 16 MiB time: %.2f (goal: <= 4.3)\n", cli64 / cli16
    printf "corvane-cli 64 MiB, 255 placeholders / plain: %.2f (goal: <= 1.1)\n", clip / cli64
    printf "corvane-cli 64 MiB peak memory: %.0f MiB, %.2f x the output (goal: <= 2)\n", peak / 1024, peak * 1024 / out
    printf "corvane-cli 4 KiB query: %.2f ms, --version %.2f ms: %.2f x (goal: about 1)\n", small / runs * 1e3, version / runs * 1e3, small / version
}'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
