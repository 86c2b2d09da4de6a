#!/usr/bin/env bash
# Prints the generator's speed figures, each against a floor measured in the same run:
#  - the in-process build (the Google Benchmark program, medians of its repetitions):
#    MB/s of input on the 64 MiB query, with default options, with 255 placeholders, on
#    one line and made of the corpus queries joined with UNION ALL, against memcpy of the
#    output; how build time grows with size; how the
#    time to read code back grows with its size;
#  - corvane-cli on files of the same queries (medians of REPS runs): 64 MiB against
#    `cat` of its output, 64 MiB against 16 MiB, placeholders against the plain query,
#    peak memory against the output size (also on the joined corpus queries; for the
#    query on one line, against the input), and a 4 KiB query against --version.
# With --before REV, the same figures of revision REV too (built in a temporary work
# tree), measured in the same runs, turn about, so that both see the same load.
# Usage: scripts/bench-ratios.sh [--before REV] [BUILD_DIR]
#        (default: build; REPS=5, SMALL_RUNS=200, ROUNDS=2 benchmark runs per build)
set -euo pipefail
cd "$(dirname "$0")/.."
before=
if [ "${1:-}" = --before ]; then
    before=$2
    shift 2
fi
dir=${1:-build}
reps=${REPS:-5}
small_runs=${SMALL_RUNS:-200}
rounds=${ROUNDS:-2}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# In memory where there is a RAM disk, so that disk write-back does not time the runs.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
cleanup() {
    [ -n "$before" ] && git worktree remove --force "$work/before-src" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

build() {  # SOURCE BUILD_DIR TARGET...   (the compiler's output only when it fails)
    local source=$1 out=$2
    shift 2
    if [ ! -f "$out/CMakeCache.txt" ]; then
        cmake -S "$source" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_UI=OFF \
            -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=ON >/dev/null
    fi
    cmake --build "$out" --target "$@" -j "$jobs" >"$work/build.log" 2>&1 ||
        { cat "$work/build.log" >&2; return 1; }
}

labels=(now)
bins=("$dir/bin")
build . "$dir" corvane-bench corvane-bench-query corvane-cli corvane-scan-check
if [ -n "$before" ]; then
    git worktree add --detach "$work/before-src" "$before" >/dev/null 2>&1
    build "$work/before-src" "$work/before-build" corvane-bench corvane-cli
    labels+=(before)
    bins+=("$work/before-build/bin")
fi
bin=$dir/bin

# The figures are of the fast scan; first, that it writes what the plain definition writes.
"$bin/corvane-scan-check"

echo "cores: $(nproc); load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Repetitions of different benchmarks are interleaved, so that a change in the machine's
# load falls on a build and its floor alike; with two builds, their runs take turns.
for ((r = 0; r < rounds; r++)); do
    for i in "${!labels[@]}"; do
        "${bins[$i]}/corvane-bench" --benchmark_filter='BuildCode|CopyOutput|ReadBack' \
            --benchmark_enable_random_interleaving=true --benchmark_format=json \
            >"$work/bench-${labels[$i]}-$r.json" 2>/dev/null
    done
done

# Each median row is named like "BuildCode/default_options/16777216/.../real_time_median";
# a figure is the median of the runs' medians.
python3 - "$work" "${labels[@]}" <<'PYTHON'
import glob, json, os, statistics, sys
work, labels = sys.argv[1], sys.argv[2:]
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for label in labels:
    runs = {}
    for path in sorted(glob.glob(os.path.join(work, f"bench-{label}-*.json"))):
        for row in json.load(open(path))["benchmarks"]:
            if row.get("aggregate_name") == "median":
                name = "/".join(row["name"].split("/")[:3])
                runs.setdefault(name, []).append(row["real_time"] * scale[row["time_unit"]])
    time = {name: statistics.median(values) for name, values in runs.items()}
    tag = f"[{label}] " if len(labels) > 1 else ""
    for v in ("default_options", "placeholders_255", "one_line", "corpus_union"):
        if f"BuildCode/{v}/67108864" not in time:
            continue  # a revision from before the query on one line was measured
        big, mid = time[f"BuildCode/{v}/67108864"], time[f"BuildCode/{v}/16777216"]
        # One SQL line is one piece, written on one thread and cut into parts after.
        goal = "(one line of that size)" if v == "one_line" else "(goal: >= 1000 MB/s, <= 5 x)"
        print(f"{tag}{v:<17} 64 MiB in-process build: {(64 << 20) / big / 1e6:.0f} MB/s of input, "
              f"{big / time[f'CopyOutput/{v}/67108864']:.1f} x memcpy of the output {goal}")
        print(f"{tag}{v:<17} 64 MiB / 16 MiB build time: {big / mid:.2f} (at most 4.5)")
        for size in (65536, 1048576, 16777216, 67108864):
            b, c = time[f"BuildCode/{v}/{size}"], time[f"CopyOutput/{v}/{size}"]
            print(f"{tag}{v:<17} {size:9d} bytes: build {b * 1e3:10.3f} ms, memcpy {c * 1e3:8.3f} ms, "
                  f"build/memcpy {b / c:6.1f}")
    for r in ("generated_code", "one_line_if"):
        ratio = time[f"ReadBack/{r}/16777216"] / time[f"ReadBack/{r}/1048576"]
        print(f"{tag}read back {r:<14} 16 MiB / 1 MiB time: {ratio:.1f} (linear: 16)")
PYTHON

# The command line: the same queries as files, output written to a file.
"$bin/corvane-bench-query" $((16 << 20)) >"$work/q16.sql"
"$bin/corvane-bench-query" $((64 << 20)) >"$work/q64.sql"
"$bin/corvane-bench-query" $((64 << 20)) 255 >"$work/p64.sql"
"$bin/corvane-bench-query" 4096 >"$work/q4k.sql"
"$bin/corvane-bench-query" --one-line $((64 << 20)) >"$work/l64.sql"
"$bin/corvane-bench-query" --corpus $((64 << 20)) >"$work/c64.sql"
"$bin/corvane-cli" "$work/c64.sql" >"$work/outc64.vba"
"$bin/corvane-cli" "$work/q64.sql" >"$work/out64.vba"

now() { date +%s%N; }
cli_to_file() { "$1/corvane-cli" "$2" >"$work/out.vba"; }
cat_to_file() { cat "$1" >"$work/copy.vba"; }
small_loop() {
    local cli=$1
    shift
    for ((k = 0; k < small_runs; k++)); do "$cli/corvane-cli" "$@" >/dev/null; done
}

# Each round runs every command of every build once, in turn, so that all of them see
# the same load; each figure is the median of its REPS timings, in seconds.
names=(cat64)
commands=("cat_to_file $work/out64.vba")
for i in "${!labels[@]}"; do
    b=${bins[$i]} l=${labels[$i]}
    names+=("$l.cli16" "$l.cli_p64" "$l.cli64" "$l.small" "$l.version")
    commands+=("cli_to_file $b $work/q16.sql" "cli_to_file $b $work/p64.sql"
               "cli_to_file $b $work/q64.sql" "small_loop $b $work/q4k.sql"
               "small_loop $b --version")
done
declare -A times
for ((r = 0; r < reps; r++)); do
    for i in "${!names[@]}"; do
        start=$(now)
        ${commands[$i]}
        times[${names[$i]}]+="$(($(now) - start)) "
    done
done
median() { printf '%s\n' ${times[$1]} | sort -n | awk '{ t[NR] = $1 } END { printf "%.6f\n", t[int((NR + 1) / 2)] / 1e9 }'; }
cat64=$(median cat64)
out64=$(stat -c %s "$work/out64.vba")
for i in "${!labels[@]}"; do
    l=${labels[$i]}
    tag=
    [ ${#labels[@]} -gt 1 ] && tag="[$l] "
    peak_kib=$(/usr/bin/time -f %M "${bins[$i]}/corvane-cli" "$work/q64.sql" 2>&1 >"$work/out.vba" | tail -1)
    line_kib=$(/usr/bin/time -f %M "${bins[$i]}/corvane-cli" "$work/l64.sql" 2>&1 >"$work/out.vba" | tail -1)
    corpus_kib=$(/usr/bin/time -f %M "${bins[$i]}/corvane-cli" "$work/c64.sql" 2>&1 >"$work/out.vba" | tail -1)
    awk -v tag="$tag" -v cli16="$(median "$l.cli16")" -v cli64="$(median "$l.cli64")" \
        -v clip="$(median "$l.cli_p64")" -v cat64="$cat64" -v out="$out64" -v peak="$peak_kib" \
        -v small="$(median "$l.small")" -v version="$(median "$l.version")" \
        -v line="$line_kib" -v line_in="$(stat -c %s "$work/l64.sql")" \
        -v corpus="$corpus_kib" -v corpus_out="$(stat -c %s "$work/outc64.vba")" \
        -v runs="$small_runs" 'BEGIN {
        printf "%scorvane-cli 64 MiB: %.3f s, cat of its %d-byte output %.3f s: %.1f x cat (goal: <= 10)\n", tag, cli64, out, cat64, cli64 / cat64
        printf "%scorvane-cli 64 MiB / 16 MiB time: %.2f (goal: <= 4.3)\n", tag, cli64 / cli16
        printf "%scorvane-cli 64 MiB, 255 placeholders / plain: %.2f (goal: <= 1.1)\n", tag, clip / cli64
        printf "%scorvane-cli 64 MiB peak memory: %.0f MiB, %.2f x the output (goal: <= 2)\n", tag, peak / 1024, peak * 1024 / out
        printf "%scorvane-cli 64 MiB of corpus queries joined with UNION ALL, peak memory: %.0f MiB, %.2f x the output (goal: <= 2)\n", tag, corpus / 1024, corpus * 1024 / corpus_out
        printf "%scorvane-cli 64 MiB on one line, peak memory: %.0f MiB, %.2f x the input (goal: <= 4)\n", tag, line / 1024, line * 1024 / line_in
        printf "%scorvane-cli 4 KiB query: %.2f ms, --version %.2f ms: %.2f x (goal: about 1)\n", tag, small / runs * 1e3, version / runs * 1e3, small / version
    }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
