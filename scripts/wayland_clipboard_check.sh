#!/usr/bin/env bash
# Checks under a Wayland compositor that a secret copy leaves the clipboard although the window
# is in the background when its minute is up: wl-paste, a second client, reads the clipboard after
# the copy, after the delay (the compositor refused the clearing of a window without the focus
# and still serves the mnemonic: the premise of this check) and once the focus came back and the
# user pressed a key (empty).
#   scripts/with_weston.sh <seat module> scripts/wayland_clipboard_check.sh <clipboard drive>
# Exits 77 (skipped) when wl-clipboard is missing.
set -euo pipefail
drive=$(realpath "$1")
mnemonic="abandon ability able about above absent"
for tool in wl-paste weston-simple-shm; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (packages wl-clipboard, weston)"
        exit 77
    fi
done
if [[ ${QT_QPA_PLATFORM:-} != wayland || -z ${QUILLMARK_WESTON_KEYS:-} ]]; then
    echo "runs under scripts/with_weston.sh" >&2
    exit 2
fi

work=$(mktemp -d)
pids=()
stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
mkfifo "$work/in"
"$drive" <"$work/in" >"$work/out" 2>"$work/err" &
pids+=($!)
exec {to_drive}>"$work/in"

# Waits for the drive's next line `wanted` after the lines read so far.
read_lines=0
await() {
    local wanted=$1 line i
    for ((i = 0; i < 300; i++)); do
        while (($(wc -l <"$work/out") > read_lines)); do
            read_lines=$((read_lines + 1))
            line=$(sed -n "${read_lines}p" "$work/out")
            [[ $line == "$wanted" ]] && return 0
        done
        sleep 0.1
    done
    echo "the drive never said \"$wanted\"; it said:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
}
clipboard() { wl-paste --no-newline 2>/dev/null || true; }
expect_clipboard() {
    local when=$1 wanted=$2 got
    got=$(clipboard)
    if [[ $got != "$wanted" ]]; then
        echo "$when: the clipboard holds \"$got\", not \"$wanted\"" >&2
        exit 1
    fi
    echo "$when: the clipboard holds \"$wanted\""
}

await active
echo "key 57" >"$QUILLMARK_WESTON_KEYS" # Space on the focused Copy button
await copied
expect_clipboard "after the copy" "$mnemonic"
await active # wl-paste took the focus for its read and gave it back

weston-simple-shm >/dev/null 2>&1 &
pids+=($!)
await inactive
echo advance >&"$to_drive"
await "advanced, clearing pending"
expect_clipboard "after the delay, in the background" "$mnemonic"

kill "${pids[1]}"
await active
echo "key 42" >"$QUILLMARK_WESTON_KEYS" # Shift: the user's first key back in the window
await key
expect_clipboard "after the focus came back" ""
