#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked, throw-away GNOME keyring, so
# the secure-store tests talk to a real Secret Service without touching the user's keyring.
# Tests that lock the keyring unlock it again with the password in QUILLMARK_TEST_KEYRING_PASSWORD.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/share" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch" XDG_DATA_HOME="$scratch/share" XDG_CONFIG_HOME="$scratch/config" \
       XDG_RUNTIME_DIR="$scratch/runtime" QUILLMARK_TEST_KEYRING_PASSWORD="quillmark-test-keyring"
exec dbus-run-session -- bash -c '
    printf "%s" "$QUILLMARK_TEST_KEYRING_PASSWORD" |
        gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
    exec "$@"' keyring "$@"
