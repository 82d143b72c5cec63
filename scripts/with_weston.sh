#!/usr/bin/env bash
# Runs a command under a private, headless Wayland compositor: weston's headless back end, in a
# runtime folder of its own, with one seat from tests/wayland/weston_test_seat.c (the headless back
# end has none, and without a seat there is no keyboard focus and no clipboard). The command finds
# QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY (an absolute path, so a later change of
# XDG_RUNTIME_DIR does not lose it) and QUILLMARK_WESTON_KEYS, the FIFO that types into the
# focused window ("key <evdev code>" a line).
#   scripts/with_weston.sh <weston_test_seat module> <command> [arguments...]
# Exits 77 (skipped) when weston or the seat module is missing.
set -euo pipefail
module=$1
shift
if ! command -v weston >/dev/null; then
    echo "skipped: weston is missing (packages weston, qt6-wayland, libweston-10-dev)"
    exit 77
fi
if [[ ! -f $module ]]; then
    echo "skipped: the weston test seat was not built (package libweston-10-dev)"
    exit 77
fi
module=$(realpath "$module")
runtime=$(mktemp -d)
chmod 700 "$runtime"
mkfifo "$runtime/keys"
compositor=
stop() {
    [[ -n $compositor ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$runtime"
}
trap stop EXIT

XDG_RUNTIME_DIR=$runtime QUILLMARK_WESTON_KEYS=$runtime/keys \
    weston --backend=headless-backend.so --socket=wayland-quillmark --idle-time=0 --no-config \
    --modules="$module" --log="$runtime/weston.log" &
compositor=$!
for ((i = 0; i < 100; i++)); do
    [[ -S $runtime/wayland-quillmark ]] && break
    if ! kill -0 "$compositor" 2>/dev/null; then
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
unset DISPLAY
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$runtime/wayland-quillmark QT_QPA_PLATFORM=wayland \
    QUILLMARK_WESTON_KEYS=$runtime/keys
status=0
"$@" || status=$?
exit $status
