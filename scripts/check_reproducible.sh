#!/usr/bin/env bash
# Builds the Debian package a second time and checks that both builds, and the release tarballs
# made from them (scripts/pack_tarball.sh), are the same bytes. The second build
# (scripts/build_package.sh) runs later, from a copy of this checkout in another folder, into a
# tree at another path, with another umask, locale, time zone, HOME and user name, and another host
# name where a user namespace allows it. On a difference it names the file that differs and
# prints diffoscope's report of the two.
#   scripts/check_reproducible.sh [first tree]
# The first tree is one scripts/build_package.sh built from this checkout (./test.sh passes
# build/package, which scripts/check_package.sh built); without it the first build is made here.
# Everything else goes into build/reproducible.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$PWD/build/reproducible
first=${1:-$work/first}
second=$work/second-build-at-another-path
copy=$work/copy-of-the-checkout

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
rm -rf "$work"
mkdir -p "$work/home"
[[ $# -ge 1 ]] || scripts/build_package.sh "$first"
package() { local debs=("$1"/quillmark_*.deb); echo "${debs[0]}"; }
[[ -f $(package "$first") ]] || { echo "No package in $first" >&2; exit 1; }

# The other of two values: whatever the first build had, the second has something else.
other() { if [[ $1 == "$2" ]]; then echo "$3"; else echo "$2"; fi; }
mask=$(other "$(umask)" 0077 0022)
locale=C.UTF-8
[[ $(locale charmap) != UTF-8 ]] || locale=C
zone=$(other "${TZ:-}" XST-14 UTC)
start=$(date +%s)

# The checkout as it is (committed or not), copied under the second build's umask.
(umask "$mask" && git ls-files -z | tar --null --files-from=- --ignore-failed-read -cf - |
    tar -xf - --no-same-permissions -C "$(mkdir -p "$copy" && echo "$copy")")
variations="umask $mask, LC_ALL=$locale, TZ=$zone, user rebuilder"
build=(env LC_ALL="$locale" LANG="$locale" LANGUAGE= TZ="$zone" HOME="$work/home"
    USER=rebuilder LOGNAME=rebuilder bash -c 'umask "$1" && "$2/scripts/build_package.sh" "$3"'
    second-build "$mask" "$copy" "$second")
if unshare --uts --map-root-user true 2>/dev/null; then
    variations+=", host name rebuild-host"
    unshare --uts --map-root-user sh -c 'hostname rebuild-host && exec "$@"' sh "${build[@]}"
else
    echo "(no user namespace here: the host name stays the same)"
    "${build[@]}"
fi
echo "Second build ($variations): $(($(date +%s) - start)) s"

scripts/pack_tarball.sh "$(package "$first")" "$work/first.tar.gz"
scripts/pack_tarball.sh "$(package "$second")" "$work/second.tar.gz"

failed=0
same() {
    local name=$1 a=$2 b=$3
    if cmp -s "$a" "$b"; then
        echo "ok: $name is reproducible ($(sha256sum "$a" | cut -d' ' -f1))"
        return
    fi
    failed=1
    echo "FAILED: the two builds' $name differ: $a and $b"
    if command -v diffoscope >/dev/null; then
        diffoscope --text - --max-text-report-size 1000000 "$a" "$b" || true
    else
        echo "(diffoscope is missing: install diffoscope-minimal for a report)"
        cmp "$a" "$b" || true
    fi
}
same "Debian package" "$(package "$first")" "$(package "$second")"
same "tarball" "$work/first.tar.gz" "$work/second.tar.gz"
exit "$failed"
