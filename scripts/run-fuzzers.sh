#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time each, one after the other, and prints
# per target the executions run, their rate per second (a target should reach 100 on one core)
# and whether anything was found.
#   scripts/run-fuzzers.sh <fuzz build folder> <seconds per target> [target name...]
# New inputs a run finds go to <build>/corpus/<target> (the seeds in fuzz/corpus stay as they
# are); an input that fails a target is kept as <build>/artifacts/<target>-crash-*, its log as
# <build>/logs/<target>.log. Exits non-zero when a target found something.
set -uo pipefail

build=${1:?fuzz build folder}
seconds=${2:?seconds per target}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for binary in "$build"/fuzz/*Fuzzer; do
        [[ -x "$binary" ]] && targets+=("$(basename "$binary" Fuzzer)")
    done
fi

# An input that runs a whole editor, model or script engine touches tens of thousands of
# counters, and libFuzzer's search for rare features looks each one up in a list until it has
# been seen 255 times: that bookkeeping took up to 70 % of such a target's time. At 15 sightings a
# feature still counts as rare while it matters, and the inputs run two to three times as often.
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
failed=0
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    log="$build/logs/$target.log"
    "$build/fuzz/${target}Fuzzer" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
        -entropic_feature_frequency_threshold=15 -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1
    status=$?
    runs=$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    rate=$(grep -a 'stat::average_exec_per_sec' "$log" | awk '{print $2}')
    if [[ $status -eq 0 ]]; then
        echo "fuzz $target: ${runs:-0} executions in ${seconds}s, ${rate:-0} a second, nothing found"
    else
        failed=1
        echo "fuzz $target: FAILED after ${runs:-?} executions (exit $status); see $log and $build/artifacts/$target-*"
    fi
done
exit $failed
