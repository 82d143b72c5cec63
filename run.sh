#!/usr/bin/env bash
# Installs what is missing, builds Quillmark (Release) and launches it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target quillmark
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: Quillmark needs a graphical session (without one, try: xvfb-run -s '-screen 0 1600x1000x24' ./run.sh)." >&2
    exit 1
fi
exec build/release/host/quillmark
