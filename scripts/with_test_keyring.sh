#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked, throw-away GNOME keyring, so
# the secure-store tests talk to a real Secret Service without touching the user's keyring.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/share" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch" XDG_DATA_HOME="$scratch/share" XDG_CONFIG_HOME="$scratch/config" \
       XDG_RUNTIME_DIR="$scratch/runtime"
exec dbus-run-session -- bash -c '
    printf "quillmark-test-keyring" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
    exec "$@"' keyring "$@"
