#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (build/bench), runs every *_bench program and prints
# the median of each benchmark, then how the key derivations compare with their bound (two bare
# compressions per iteration) and with OpenSSL's PBKDF2. The ratios use CPU time, which other
# work on a busy machine disturbs less than wall time (every benchmark here is single-threaded).
# Benchmarks that set no repetitions of their own run five times; the repetitions of the
# benchmarks of one program are interleaved in random order, so that a burst of other work on the
# machine does not fall on one benchmark only. The stall table gives, for each operation the
# screens do (ui_responsiveness_bench, and the seeds list over 10 000 packets), the longest gap
# between two ticks of the user-interface thread, on the machine as it is and again with both
# cores kept busy by stress-ng. The packet scan runs on every core, so its
# ratio to merely listing and reading the same files uses wall time, with the CPU time of all
# its threads beside it. The import's speed-up is in wall time too: it is
# the disk's flushes that it saves. The decode table gives, for each photo, scan or print of a
# backup sheet, whether our reader and each decoder alone gave the packet back, and in how much
# CPU time, then what the decoder process adds to a 12-megapixel photo and how each hostile file
# ends in it.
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
    "build/bench/bench/$program" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
        --benchmark_out="$out" --benchmark_out_format=json --benchmark_format=console >&2
    results+=("$out")
done

# The stall table once more with both cores kept busy by other work: a user's machine while a
# build, an update or a browser runs. The benchmarks of the programs that report a gap run again
# beside stress-ng.
loaded=()
if command -v stress-ng >/dev/null; then
    stress-ng --cpu 2 --quiet &
    stress=$!
    trap 'kill "$stress" 2>/dev/null || true' EXIT
    for program in ui_responsiveness_bench seeds_list_screen_bench; do
        out="build/bench/$program.loaded.json"
        "build/bench/bench/$program" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true --benchmark_out="$out" \
            --benchmark_out_format=json --benchmark_format=console >&2
        loaded+=("$out")
    done
    kill "$stress"
    wait "$stress" || true
else
    echo "stress-ng is missing: no stall table under load" >&2
fi

python3 - "${results[@]}" "${loaded[@]}" <<'PY'
import json
import re
import sys

medians = {}
gaps = {}
loaded_gaps = {}
keys = {}
loaded_keys = {}
counters = {}
found = {}
hostile = {}
for path in sys.argv[1:]:
    with open(path) as source:
        for run in json.load(source)["benchmarks"]:
            if run.get("aggregate_name") == "median":
                name = re.sub(r"/(repeats:\d+|min_time:[0-9.]+)$", "", run["run_name"])
                if path.endswith(".loaded.json"):
                    if "max_gap_ms" in run:
                        loaded_gaps[name] = run["max_gap_ms"]
                    if "key_press_ms" in run:
                        loaded_keys[name] = run["key_press_ms"]
                    continue
                medians[name] = (run["real_time"], run["cpu_time"], run["time_unit"])
                if "max_gap_ms" in run:
                    gaps[name] = run["max_gap_ms"]
                if "key_press_ms" in run:
                    keys[name] = run["key_press_ms"]
                if "peak_ratio" in run or "max_key_ms" in run:
                    counters[name] = run
                if "found" in run:
                    found[name] = (run["found"] >= 0.5, run["family_index"])
                if "message" in run:
                    hostile[name] = run

print(f"\n{'median of':32} {'wall':>10} {'cpu':>10}")
for name, (wall, cpu, unit) in sorted(medians.items()):
    if name not in found and name not in hostile:
        print(f"{name:32} {wall:10.2f} {cpu:10.2f} {unit}")

def ratio(a, b):
    return medians[a][1] / medians[b][1]

for ours in ("DeriveKey", "HashPin"):
    openssl, bound, fixed = (ours + suffix for suffix in ("OpenSsl", "Bound", "FixedBlock"))
    if all(name in medians for name in (ours, openssl, bound, fixed)):
        print(f"\n{ours} / bound       = {ratio(ours, bound):.3f}  (target <= 1.10)")
        print(f"OpenSSL / {ours}     = {ratio(openssl, ours):.3f}  (target >= 1.35)")
        print(f"{ours} / fixed block = {ratio(ours, fixed):.3f}  (for reference)")

def timed(prefix):
    return next((times for name, times in medians.items() if name.startswith(prefix)), None)

scan, baseline = timed("BM_LoadAllPackets/"), timed("BM_ReadPacketFiles/")
if scan and baseline:
    print(f"\npacket scan: {scan[0]:.0f} ms vs list+read {baseline[0]:.0f} ms = "
          f"{scan[0] / baseline[0]:.2f}\u00d7  (target <= 1.30; CPU of all threads "
          f"{scan[1]:.0f} vs {baseline[1]:.0f} ms = {scan[1] / baseline[1]:.2f}\u00d7)")

memory = next((run for name, run in counters.items() if name.startswith("BM_ScanPeakMemory")),
              None)
if memory:
    print(f"\nscan of 10 000 packets: peak heap {memory['peak_MB']:.1f} MB for a list of "
          f"{memory['result_MB']:.1f} MB = {memory['peak_ratio']:.2f}\u00d7  (target < 2)")

batched, one_by_one = timed("BM_ImportBatched/"), timed("BM_ImportOneFileAtATime/")
if batched and one_by_one:
    print(f"\nimport of 2 000 packets into 2 locations: {batched[0]:.0f} ms vs "
          f"{one_by_one[0]:.0f} ms one file at a time = {one_by_one[0] / batched[0]:.1f}\u00d7 "
          f"faster  (target >= 5)")

def decoded(reader, case):
    name = f"{reader}/{case}"
    if name not in found:
        return "-"
    time = f"{medians[name][1]:.0f} ms"
    return time if found[name][0] else f"miss ({time})"

# In the order the benchmark made them.
cases = [name.split("/", 1)[1] for name in sorted(found, key=lambda name: found[name][1])
         if name.startswith("ours/")]
if cases:
    print("\ndecode of photos, scans and prints of a sheet: CPU time, \"miss\" where the packet "
          "did not come back")
    print(f"  {'case':46} {'ours':>16} {'ZXing-cpp alone':>16} {'ZBar alone':>16}")
    for case in cases:
        print(f"  {case:46} " + " ".join(f"{decoded(reader, case):>16}"
                                         for reader in ("ours", "zxing", "zbar")))
    print("  (CPU time of this process: the decoder process's own is not in \"process\")")
    for reader in ("ours", "zxing", "zbar"):
        hits = sum(found.get(f"{reader}/{case}", (False,))[0] for case in cases)
        print(f"  {reader}: {hits} of {len(cases)}")
    photo = next((case for case in cases if case.startswith("12 MP")), None)
    if photo:
        print(f"  12-megapixel photo: {medians['ours/' + photo][0]:.0f} ms wall  "
              f"(target < 1000)")
    if photo and "process/" + photo in medians:
        inside, outside = medians["ours/" + photo][0], medians["process/" + photo][0]
        print(f"  12-megapixel photo through the decoder process: {outside:.0f} ms wall, "
              f"{outside - inside:+.0f} ms over this process  (target <= +30)")

if hostile:
    print("\nhostile files through the decoder process: wall time to the message and the peak "
          "heap of the app meanwhile (target: a message within 10 s, the heap flat)")
    for name, run in sorted(hostile.items()):
        ended = "message" if run["message"] >= 0.5 else "NO MESSAGE"
        print(f"  {name.split('/', 1)[1]:52} {run['real_time'] / 1000:5.1f} s  {ended:10} "
              f"{run['app_heap_peak_MB']:6.1f} MB")

meter = next((run for name, run in counters.items() if name.startswith("TypeA64Character")),
             None)
if meter:
    print(f"\npassword meter: longest key press of a 64-character password "
          f"{meter['max_key_ms']:.2f} ms  (target < 4, so it runs on the UI thread)")

def flagged(gap, target=50, digits=0):
    return f"{gap:5.{digits}f} ms" + ("" if gap <= target else " over")

if gaps:
    print(f"\nstall table: longest event-loop gap (median of the repetitions' longest), "
          f"target <= 50 ms, on this machine and under stress-ng --cpu 2")
    print(f"  {'operation':40} {'as is':>11} {'under load':>11}")
    for name, gap in sorted(gaps.items()):
        operation = re.sub(r"/(iterations:\d+|manual_time)", "", name)
        under_load = flagged(loaded_gaps[name]) if name in loaded_gaps else "-"
        print(f"  {operation:40} {flagged(gap):>11} {under_load:>11}")

if keys:
    print(f"\nstall table, seed field: the UI thread's time for the longest key press (median of "
          f"the repetitions), target <= 8 ms, on this machine and under stress-ng --cpu 2")
    for name, ms in sorted(keys.items()):
        case = re.sub(r"/iterations:\d+", "", name).split("/", 1)[1].replace("_", " ")
        under_load = flagged(loaded_keys[name], 8, 1) if name in loaded_keys else "-"
        print(f"  {case:40} {flagged(ms, 8, 1):>11} {under_load:>11}")
PY

# Start-up: the app against a minimal Qt window, from exec to the first mapped window.
cmake --build build/bench -j2 --target quillmark minimal_window first_map_probe startup_fixture
bench/startup_bench.sh build/bench
