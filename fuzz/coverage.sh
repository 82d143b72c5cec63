#!/usr/bin/env bash
# Usage: fuzz/coverage.sh [TARGET...]
# Builds the fuzz targets with clang's source-based coverage (build/fuzz-coverage), replays each
# target's corpus once (the committed seeds in fuzz/corpus/<target> plus what fuzz/run_fuzzers.sh
# added to build/fuzz/corpus/<target>), and prints the line and branch coverage of the files of
# the parser each target exercises. Nothing is fuzzed: the figures are those of the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz-coverage

# The files each target is there to cover.
declare -A parser_files=(
    [packet_string]="vault/packet_strings.cpp"
    [packet_map]="vault/seed_packet.cpp"
    [import_parse]="storage/packet_import_parse.cpp"
    [mnemonic]="vault/mnemonic.cpp vault/mnemonic_check.cpp vault/bip39_lists.cpp"
    [image_scan]="scan/packets_in_image.cpp scan/scan_format.cpp scan/bounded_image.cpp
        scan/image_preparation.cpp scan/qr_decoding.cpp scan/zxing_payloads.cpp
        scan/zbar_payloads.cpp scan/pdf_qr_payloads.cpp"
    [share_parse]="shares/share_format.cpp shares/share_checksum.cpp shares/share_sets.cpp"
)

. fuzz/fuzz_build.sh
build_fuzzers -DQUILLMARK_FUZZ_COVERAGE=ON
choose_targets "$@"

export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
profiles=$build/profiles
rm -rf "$profiles"
mkdir -p "$profiles"
printf '%-14s %-36s %7s %9s\n' target file lines branches
for target in "${targets[@]}"; do
    files=${parser_files[$target]:-}
    if [[ -z $files ]]; then
        echo "fuzz/coverage.sh: no parser files named for $target" >&2
        exit 2
    fi
    corpora=("fuzz/corpus/$target")
    [[ -d build/fuzz/corpus/$target ]] && corpora+=("build/fuzz/corpus/$target")
    LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" \
        "$build/fuzz/${target}_fuzzer" -runs=0 "${corpora[@]}" >"$profiles/$target.log" 2>&1
    llvm-profdata-14 merge -sparse "$profiles/$target"-*.profraw -o "$profiles/$target.profdata"
    # shellcheck disable=SC2086 # the file list is split on purpose
    llvm-cov-14 export -summary-only -instr-profile="$profiles/$target.profdata" \
        "$build/fuzz/${target}_fuzzer" $files |
        python3 -c '
import json, os, sys
target = sys.argv[1]
for entry in json.load(sys.stdin)["data"][0]["files"]:
    name = os.path.relpath(entry["filename"])
    lines, branches = entry["summary"]["lines"], entry["summary"]["branches"]
    branch = "%.1f %%" % branches["percent"] if branches["count"] else "-"
    print("%-14s %-36s %5.1f %% %9s" % (target, name, lines["percent"], branch))
' "$target"
done
