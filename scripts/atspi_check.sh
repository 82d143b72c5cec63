#!/usr/bin/env bash
# Reads the first run of the real app from outside the process, as a screen reader does: under a
# private X server, D-Bus session, test keyring and accessibility bus, scripts/atspi_check.py
# finds the onboarding's start button by name, presses it through AT-SPI, then finds the PIN keys,
# chooses a PIN with them and finds the decrypt screen's button that opens a photo or a scan.
# Under scripts/with_weston.sh (QT_QPA_PLATFORM=wayland) the app runs natively on that compositor
# instead of the X server.
#   scripts/atspi_check.sh <quillmark program>
# Exits 77 (skipped) when the tools are missing.
set -euo pipefail
app=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3 # Debian's, where python3-pyatspi lives

for tool in xvfb-run dbus-run-session "$bus_launcher" "$python"; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (packages at-spi2-core, python3-pyatspi, xvfb, dbus)"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is missing"
    exit 77
fi

# The keyring wrapper gives a private HOME (so a first run) and a private D-Bus session.
if [[ -z "${QUILLMARK_TEST_KEYRING_PASSWORD:-}" ]]; then
    exec "$here/with_test_keyring.sh" "$0" "$@"
fi
platform=xcb
if [[ ${QT_QPA_PLATFORM:-} == wayland ]]; then
    platform=wayland
elif [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" "$@"
fi

# Always a first run: preferences of its own, whatever ran before in this session.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
pids=()
stop() { # the app first, then the bus it talks to
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill -- "$pid" 2>/dev/null || true
        wait "${pid#-}" 2>/dev/null || true
    done
    rm -rf "$XDG_CONFIG_HOME"
}
trap stop EXIT

# In a process group of its own, ended whole: the bus and the registry it starts would otherwise
# outlive the check on a desktop without an X server to close (they leave with the X display).
setsid "$bus_launcher" --launch-immediately &
pids+=(-$!)
QT_QPA_PLATFORM=$platform QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" &
pids+=($!)
"$python" "$here/atspi_check.py" "$here/../i18n/translation_rows.cpp"
