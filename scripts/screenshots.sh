#!/bin/sh
# Renders the screens of the application in the light, dark and pro palettes and in French,
# English and Spanish into docs/screenshots/, under a virtual X display: the app's window
# (first screens, tabs, decrypt), then the states of each subsystem's screens and the widget kit.
# Every file is named <screen>[_<state>]_<palette>_<language>.png. The lock screen driven by the
# keyboard comes from scripts/lock_keyboard_drive.sh.
set -eu
cd "$(dirname "$0")/.."
build=${QUILLMARK_BUILD_DIR:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target quillmark_screenshots storage_screenshots quillmark_kit_gallery \
    quillmark_workflow_screenshots quillmark_browse_screenshots quillmark_modules
mkdir -p docs/screenshots
run() {
    xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
}
run "$build/tests/app/quillmark_screenshots" docs/screenshots
run "$build/tests/storage/storage_screenshots" docs/screenshots
for program in ui/quillmark_kit_gallery workflows/quillmark_workflow_screenshots \
    browse_ui/quillmark_browse_screenshots; do
    run "$build/tests/$program" docs/screenshots fr es
done
# The main screens on HiDPI screens, fractional factors included, in the light palette and
# English: <screen>_scale<percent>_light_en.png.
for factor in 1.25 1.5 2; do
    QT_SCALE_FACTOR=$factor run "$build/tests/app/quillmark_screenshots" docs/screenshots \
        onboarding pin_setup lock_wrong_pin home_tab seeds_list_tab storage_tab settings_tab \
        decrypt_password detail_conflict
done
