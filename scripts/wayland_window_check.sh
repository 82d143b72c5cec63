#!/usr/bin/env bash
# Checks what the app tells a Wayland compositor about its window, read from the client's own
# protocol log (WAYLAND_DEBUG): the application id is the desktop file's name (so the compositor
# shows the menu entry's icon), the title, and a minimum size no smaller than the app's.
#   scripts/with_weston.sh <seat module> scripts/wayland_window_check.sh <quillmark program>
set -euo pipefail
app=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${QUILLMARK_TEST_KEYRING_PASSWORD:-}" ]]; then
    exec "$here/with_test_keyring.sh" "$0" "$@"
fi
log=$(mktemp)
WAYLAND_DEBUG=client "$app" 2>"$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -f "$log"' EXIT
for ((i = 0; i < 300; i++)); do
    grep -q 'xdg_toplevel@[0-9]*\.set_min_size([1-9]' "$log" && break
    sleep 0.1
done
status=0
check() { # <what> <extended regular expression>
    if grep -Eq "$2" "$log"; then
        echo "ok: $1"
    else
        echo "missing: $1" >&2
        status=1
    fi
}
check 'application id app.quillmark.Quillmark' 'xdg_toplevel@[0-9]+\.set_app_id\("app\.quillmark\.Quillmark"\)'
check 'title Quillmark' 'xdg_toplevel@[0-9]+\.set_title\("Quillmark"\)'
min=$(grep -Eo 'xdg_toplevel@[0-9]+\.set_min_size\([0-9]+, [0-9]+\)' "$log" | tail -1 |
    grep -Eo '[0-9]+, [0-9]+' || true)
if [[ -n $min ]] && ((${min%,*} >= 960 && ${min#*, } >= 680)); then
    echo "ok: minimum size $min"
else
    echo "missing: a minimum size of at least 960 x 680 (got: ${min:-none})" >&2
    status=1
fi
exit $status
