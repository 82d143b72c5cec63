#!/usr/bin/env bash
# Usage: fuzz/merge_corpus.sh [TARGET...]
# Adds to the committed corpus (fuzz/corpus/<target>) the inputs that runs of
# fuzz/run_fuzzers.sh found in build/fuzz/corpus/<target> and that reach code the committed
# corpus does not (libFuzzer's -merge=1, on edges alone: with hit counts the set grows five
# times for little more), named by the hash of their content. Commit them afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz

. fuzz/fuzz_build.sh
build_fuzzers
choose_targets "$@"

export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
for target in "${targets[@]}"; do
    found=$build/corpus/$target
    if [[ ! -d $found ]]; then
        echo "$target: nothing found yet in $found"
        continue
    fi
    before=$(find "fuzz/corpus/$target" -type f | wc -l)
    "$build/fuzz/${target}_fuzzer" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 \
        "fuzz/corpus/$target" "$found" >"$build/logs/$target.merge.log" 2>&1
    after=$(find "fuzz/corpus/$target" -type f | wc -l)
    echo "$target: $((after - before)) inputs added to fuzz/corpus/$target ($after in all)"
done
