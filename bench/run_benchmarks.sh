#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (build/bench), runs every *_bench program and prints
# the median of each benchmark, then how the key derivations compare with their bound (two bare
# compressions per iteration) and with OpenSSL's PBKDF2. The ratios use CPU time, which other
# work on a busy machine disturbs less than wall time (every benchmark here is single-threaded).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_BUILD_TESTS=OFF \
    >/dev/null
mapfile -t programs < <(find bench -maxdepth 1 -name '*_bench.cpp' -printf '%f\n' \
    | sed 's/\.cpp$//' | sort)
cmake --build build/bench -j2 --target "${programs[@]}"

results=()
for program in "${programs[@]}"; do
    out="build/bench/$program.json"
    "build/bench/bench/$program" --benchmark_out="$out" --benchmark_out_format=json \
        --benchmark_format=console >&2
    results+=("$out")
done

python3 - "${results[@]}" <<'PY'
import json
import sys

medians = {}
for path in sys.argv[1:]:
    with open(path) as source:
        for run in json.load(source)["benchmarks"]:
            if run.get("aggregate_name") == "median":
                name = run["run_name"].split("/")[0]
                medians[name] = (run["real_time"], run["cpu_time"], run["time_unit"])

print(f"\n{'median of':32} {'wall':>10} {'cpu':>10}")
for name, (wall, cpu, unit) in medians.items():
    print(f"{name:32} {wall:10.2f} {cpu:10.2f} {unit}")

def ratio(a, b):
    return medians[a][1] / medians[b][1]

for hash_name in ("Sha512", "Sha256"):
    ours, openssl, bound = (hash_name + suffix for suffix in
                            ("Pbkdf2Quillmark", "Pbkdf2OpenSsl", "CompressionBound"))
    if all(name in medians for name in (ours, openssl, bound)):
        print(f"\n{hash_name}: Quillmark / bound   = {ratio(ours, bound):.3f}  (target <= 1.10)")
        print(f"{hash_name}: OpenSSL / Quillmark = {ratio(openssl, ours):.3f}  (target >= 1.35)")
PY
