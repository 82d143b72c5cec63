#!/usr/bin/env bash
# Times the app from exec to its first mapped window, and its resident memory at that moment, in
# the three ways it opens (first run on the onboarding; a returning user on the lock screen; a
# returning user without lock on the shell over 1 000 stored packets), against a minimal Qt
# window measured in the same run, and prints the medians and the three ratios (target: 1.5 at
# most in time and in memory).
#   bench/startup_bench.sh [build folder, default build/bench] [runs, default 9]
# Each program starts from a private HOME, inside a private D-Bus session with an unlocked
# keyring and on a private X server, all started before any clock runs. The runs of the four
# programs are interleaved, so that a burst of other work on the machine does not fall on one
# program only; one warm-up round is left out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build/bench}")
runs=${2:-9}

if [[ -z "${QUILLMARK_TEST_KEYRING_PASSWORD:-}" ]]; then
    exec "$here/../scripts/with_test_keyring.sh" "$0" "$build" "$runs"
fi
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$runs"
fi

probe=$build/bench/first_map_probe
fixture=$build/bench/startup_fixture
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# Runs the rest of the line with HOME and the XDG folders inside <home>.
in_home() {
    local home=$1
    shift
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache "$@"
}

# Brings <case>'s home to the state in which its next run must find it. The first run and the
# lock screen are prepared again before every run: a first run leaves traces (and forgets any
# PIN of the shared keyring).
prepare() {
    local case=$1 home=$scratch/$1
    case $case in
        minimal) mkdir -p "$home" ;;
        first-run) rm -rf "$home" && in_home "$home" "$fixture" first-run ;;
        pin) in_home "$home" "$fixture" pin ;;
        shell) [[ -d $home ]] || in_home "$home" "$fixture" shell ;;
    esac
}

program_of() {
    if [[ $1 == minimal ]]; then echo "$build/bench/minimal_window"; else echo "$build/host/quillmark"; fi
}

cases=(minimal first-run pin shell)
for ((round = 0; round <= runs; round++)); do
    for case in "${cases[@]}"; do
        prepare "$case"
        result=$(in_home "$scratch/$case" "$probe" "$(program_of "$case")")
        ((round == 0)) || echo "$case $result" >>"$scratch/results"
    done
done

python3 - "$scratch/results" "$runs" <<'PY'
import statistics
import sys

samples = {}
with open(sys.argv[1]) as results:
    for line in results:
        case, ms, rss, hwm = line.split()
        samples.setdefault(case, []).append((float(ms), int(rss), int(hwm)))

def median(case, column):
    return statistics.median(sample[column] for sample in samples[case])

names = {
    "minimal": "minimal Qt 6 window",
    "first-run": "first run (onboarding)",
    "pin": "returning, PIN (lock screen)",
    "shell": "returning, shell, 1 000 packets",
}
print(f"\nstart-up to the first mapped window, median of {sys.argv[2]} runs")
print(f"{'':34} {'time':>9} {'VmRSS':>9} {'VmHWM':>9}")
for case, name in names.items():
    print(f"{name:34} {median(case, 0):6.1f} ms {median(case, 1) / 1024:6.1f} MB "
          f"{median(case, 2) / 1024:6.1f} MB")
for case in ("first-run", "pin", "shell"):
    time_ratio = median(case, 0) / median("minimal", 0)
    memory_ratio = median(case, 1) / median("minimal", 1)
    print(f"{names[case]:34} / minimal: time {time_ratio:.2f}x, memory {memory_ratio:.2f}x  "
          "(target <= 1.5)")
PY
