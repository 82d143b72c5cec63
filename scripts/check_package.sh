#!/usr/bin/env bash
# Builds the Debian package in a clean Release tree (default build/package) and checks it as a
# distribution would: unpacked with dpkg -x, the menu entry, the AppStream metainfo, lintian,
# both manual pages, and quillmark-cli started from the unpacked tree (which proves that the
# installed programs find what they link). The exit code is non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/package}

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
rm -rf "$tree"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$tree"
(cd "$tree" && cpack -G DEB >/dev/null)
debs=("$tree"/quillmark_*.deb)
deb=${debs[0]}
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
    else
        echo "FAILED: $name"
        failed=1
    fi
}
no_output() {
    local output
    output=$("$@" 2>&1)
    [[ -z "$output" ]] || { printf '%s\n' "$output"; return 1; }
}
man_warnings() { MANWIDTH=80 man -l --warnings "$1" 2>&1 >/dev/null; }
runs_from_root() {
    local program=$root/usr/bin/quillmark
    ! LD_LIBRARY_PATH= ldd "$program" | grep 'not found' && "$root/usr/bin/quillmark-cli" --version
}

check "desktop-file-validate" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml
check "lintian" lintian --fail-on error "$deb"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    check "man -l $(basename "$page")" no_output man_warnings "$page"
done
check "programs run from the unpacked tree" runs_from_root
exit "$failed"
