#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test headless through ctest, then fuzzes each parser briefly. The exit code is
# non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install_deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMARK_SANITIZE=ON >/dev/null
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
scripts/with_test_keyring.sh ctest --test-dir build/test --output-on-failure "$@"
# A short pass of every fuzz target (about a minute in all) from the committed seeds; longer
# runs by hand: fuzz/run_fuzzers.sh 600.
fuzz/run_fuzzers.sh 15
