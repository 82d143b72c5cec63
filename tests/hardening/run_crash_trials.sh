#!/usr/bin/env bash
# Usage: tests/hardening/run_crash_trials.sh [TRIALS]   (default 1000)
# The long form of the crash-consistency tests: kills the saving helper, the importing one and
# the command-line tool's copy repair, TRIALS times each instead of the 30 (20 for the repair) of
# every ctest run, and prints the trial, lost and corrupt counts. Needs the test build
# (./test.sh, or cmake --build build/test --target hardening_tests).
set -euo pipefail
cd "$(dirname "$0")/../.."
export QUILLMARK_CRASH_TRIALS=${1:-1000}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec build/test/tests/hardening/hardening_tests --gtest_filter='CrashConsistencyTest.*:ImportCrashTest.*:RepairCrashTest.*'
