#!/usr/bin/env bash
# Builds the Debian package in a clean Release tree (default build/package, relative to the
# checkout) so that two runs from one commit give the same bytes, whatever the folder, the time,
# the umask or the locale (scripts/check_reproducible.sh proves it):
# - every date is the commit's time, SOURCE_DATE_EPOCH (a value set by the caller wins; outside a
#   git checkout the caller must set it), which rcc, scdoc, CMake and CPack all honour;
# - the binaries carry no build folder (-ffile-prefix-map, cmake/CompileFlags.cmake);
# - no compiler cache: a cached object would hide a compiler whose output varies;
# - umask 022, as dpkg-buildpackage sets it: CPack gives the archive members the modes of the
#   files it writes.
#   scripts/build_package.sh [tree]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/package}

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) ||
        { echo "Not a git checkout: set SOURCE_DATE_EPOCH to the commit's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
umask 022

rm -rf "$tree"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF \
    -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= >/dev/null
cmake --build "$tree"
(cd "$tree" && cpack -G DEB >/dev/null)
