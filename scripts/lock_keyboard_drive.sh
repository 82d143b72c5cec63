#!/usr/bin/env bash
# Unlocks the lock screen with the keyboard alone, through the X server, in every palette:
# Tab moves to each key of the PIN, Space presses it. Screenshots of the locked-keyring message
# and of the focused key go into <folder>.
#   scripts/lock_keyboard_drive.sh <quillmark_lock_drive program> <folder>
# Runs inside the test keyring (scripts/with_test_keyring.sh) and a private X server (xvfb-run).
set -euo pipefail
drive=$(realpath "$1")
out=$(realpath "$2")
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${QUILLMARK_TEST_KEYRING_PASSWORD:-}" ]]; then
    exec "$here/with_test_keyring.sh" "$0" "$@"
fi
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

# The keypad's Tab order, from the first key.
order=(1 2 3 4 5 6 7 8 9 0)

# Types `digits` from the first key: Tab to each key, then Space.
type_pin() {
    local digits=$1 at=0 i target
    local window
    window=$(xdotool search --sync --name "Quillmark lock drive" | head -1)
    xdotool windowfocus --sync "$window"
    for ((i = 0; i < ${#digits}; i++)); do
        for target in "${!order[@]}"; do
            [[ ${order[$target]} == "${digits:i:1}" ]] && break
        done
        while ((at != target)); do
            xdotool key Tab
            at=$(((at + 1) % 11))
        done
        xdotool key space
        sleep 0.2
    done
}

export QT_QPA_PLATFORM=xcb
# A plain descriptor, not a coproc: bash drops a coproc's descriptors as soon as the program
# ends, which would lose its last lines.
exec {from_drive}< <("$drive" "$out")
drive_pid=$!
status=1
while IFS= read -r line <&"$from_drive"; do
    echo "$line"
    case $line in
        "type "*) type_pin "${line#type }" ;;
        done) status=0 ;;
    esac
done
wait "$drive_pid" || status=1
exit $status
