#!/usr/bin/env bash
# Unlocks the lock screen with the keyboard alone, in every palette: Tab moves to each key of the
# PIN, Space presses it. Screenshots of the locked-keyring message and of the focused key go into
# <folder>.
#   scripts/lock_keyboard_drive.sh <quillmark_lock_drive program> <folder>
# Runs inside the test keyring (scripts/with_test_keyring.sh) and a private X server (xvfb-run),
# typing X keyboard events; under scripts/with_weston.sh (QT_QPA_PLATFORM=wayland) natively on
# that compositor, typing through its test seat.
set -euo pipefail
drive=$(realpath "$1")
out=$(realpath "$2")
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${QUILLMARK_TEST_KEYRING_PASSWORD:-}" ]]; then
    exec "$here/with_test_keyring.sh" "$0" "$@"
fi
if [[ ${QT_QPA_PLATFORM:-} == wayland ]]; then
    # Evdev codes; the compositor focuses each new window of the drive itself.
    declare -A codes=([Tab]=15 [space]=57)
    press() { echo "key ${codes[$1]}" >"$QUILLMARK_WESTON_KEYS"; }
    focus_drive() { :; }
else
    if [[ -z "${DISPLAY:-}" ]]; then
        exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
    fi
    export QT_QPA_PLATFORM=xcb
    press() { xdotool key "$1"; }
    focus_drive() {
        local window
        window=$(xdotool search --sync --name "Quillmark lock drive" | head -1)
        xdotool windowfocus --sync "$window"
    }
fi

# The keypad's Tab order, from the first key.
order=(1 2 3 4 5 6 7 8 9 0)

# Types `digits` from the first key: Tab to each key, then Space.
type_pin() {
    local digits=$1 at=0 i target
    focus_drive
    for ((i = 0; i < ${#digits}; i++)); do
        for target in "${!order[@]}"; do
            [[ ${order[$target]} == "${digits:i:1}" ]] && break
        done
        while ((at != target)); do
            press Tab
            at=$(((at + 1) % 11))
        done
        press space
        sleep 0.2
    done
}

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
