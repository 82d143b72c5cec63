#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# fuzzes each parser briefly, builds and checks the Debian package (scripts/check_package.sh),
# builds it again to prove it reproducible and checks the signed release files made from it,
# runs every test headless through ctest (the Wayland ones under a headless weston), then prints
# the HTML sheet with Chromium and checks the paper (the package and print checks are skipped
# where their tools are missing). The exit code is non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMARK_SANITIZE=ON >/dev/null
cmake --build build/test
# A short pass of every fuzz target (15 s each) from the committed seeds; longer
# runs by hand: fuzz/run_fuzzers.sh 600.
fuzz/run_fuzzers.sh 15
# The Debian package, built in a Release tree of its own and checked as a distribution would.
if command -v lintian desktop-file-validate appstreamcli scdoc dpkg-deb rsvg-convert man >/dev/null; then
    scripts/check_package.sh
    # A second Release tree, built elsewhere and otherwise, must give the same bytes; then the
    # release files of the checked package: signature, checksums, the tarball run without root.
    scripts/check_reproducible.sh build/package
    scripts/check_release.sh build/package
else
    echo "Package check skipped: lintian, desktop-file-validate, appstreamcli, scdoc, dpkg-deb," \
        "rsvg-convert or man is missing (scripts/packages.txt lists them)"
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
scripts/with_test_keyring.sh ctest --test-dir build/test --output-on-failure -LE wayland "$@"
# The Wayland pass: the AT-SPI check, the lock screen's keyboard drive, the window's identity and
# the clipboard's clearing again, natively under a headless weston (scripts/with_weston.sh).
if command -v weston >/dev/null; then
    scripts/with_test_keyring.sh ctest --test-dir build/test --output-on-failure -L wayland "$@"
else
    echo "Wayland pass skipped: weston is missing (scripts/packages.txt lists it)"
fi
print_check=0
scripts/check_html_print.sh build/test/cli/quillmark-cli || print_check=$?
[[ $print_check -eq 0 || $print_check -eq 77 ]]
