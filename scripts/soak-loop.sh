# Sourced by the soak scripts: runs one test program with fresh random seeds for as
# long as asked, goes on past a failing seed, and at the end names every failing seed.
# Usage: soak_loop SECONDS SEED_VARIABLE WHAT COMMAND...
#   SEED_VARIABLE is the environment variable the program reads its seed from; WHAT
#   names a run in the summary. The output of each failing run is printed as it fails.
# Returns 1 when any run failed.
soak_loop() {
    local seconds="$1" seed_variable="$2" what="$3"
    shift 3
    local end=$((SECONDS + seconds)) runs=0 seed output
    local -a failed=()
    while ((SECONDS < end)); do
        seed="$(od -An -N6 -tu8 /dev/urandom | tr -d ' ')"
        runs=$((runs + 1))
        if ! output="$(env "$seed_variable=$seed" "$@" 2>&1)"; then
            grep -v '^This plugin does not support' <<<"$output" || true
            echo "$what failed with $seed_variable=$seed"
            failed+=("$seed")
        fi
    done
    echo "$what: $runs runs, ${#failed[@]} failed"
    if ((${#failed[@]} > 0)); then
        echo "failing seeds ($seed_variable): ${failed[*]}"
        return 1
    fi
}
