#!/bin/sh
# Renders every screen of the application in the light, dark and pro palettes and in French,
# English and Spanish into docs/screenshots/, under a virtual X display.
set -eu
cd "$(dirname "$0")/.."
build=${QUILLMARK_BUILD_DIR:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target quillmark_screenshots
mkdir -p docs/screenshots
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/app/quillmark_screenshots" docs/screenshots
