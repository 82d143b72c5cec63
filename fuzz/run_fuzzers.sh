#!/usr/bin/env bash
# Usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]
# Builds the fuzz configuration (clang-14, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer
# in build/fuzz) and runs each target (all by default: packet_string packet_map import_parse
# mnemonic image_scan share_parse) for SECONDS, starting from the committed seeds in fuzz/corpus/<target>
# plus what earlier runs added to build/fuzz/corpus/<target>. Prints runs, corpus size and crashes per
# target; an input that crashed, leaked, hung or ran out of memory is kept in
# build/fuzz/artifacts/<target>/ and makes the exit code non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]}
shift
build=build/fuzz

. fuzz/fuzz_build.sh
build_fuzzers
choose_targets "$@"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
printf '%-14s %10s %8s %8s  %s\n' target runs corpus crashes log
for target in "${targets[@]}"; do
    work=$build/corpus/$target
    artifacts=$build/artifacts/$target
    log=$build/logs/$target.log
    mkdir -p "$work" "$artifacts" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
             -artifact_prefix="$artifacts/")
    # The packet readers share one dictionary; another target may bring its own.
    dictionary=fuzz/$target.dict
    [[ -f $dictionary ]] || dictionary=fuzz/packet.dict
    options+=(-dict="$dictionary")
    touch "$log.start"
    rc=0
    "$build/fuzz/${target}_fuzzer" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1 ||
        rc=$?
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
    corpus=$(grep -oE 'corp: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    crashes=$(find "$artifacts" -type f -newer "$log.start" | wc -l)
    printf '%-14s %10s %8s %8s  %s\n' "$target" "${runs:-?}" "${corpus:-?}" "$crashes" "$log"
    if [[ $rc -ne 0 || $crashes -ne 0 ]]; then
        failed=1
        grep -m1 -E 'ERROR|Broken property|runtime error' "$log" >&2 || tail -5 "$log" >&2
    fi
done
exit "$failed"
