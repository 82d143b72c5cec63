#!/usr/bin/env bash
# Makes the release files of VERSION:
#   scripts/make_release.sh VERSION [--sign KEYID] [--tree TREE] [--dist FOLDER]
# into FOLDER (default dist/): the Debian package, the relocatable tarball
# quillmark-VERSION-linux-x86_64.tar.gz (scripts/pack_tarball.sh), SHA256SUMS of both and, with
# --sign, SHA256SUMS.asc, a detached ASCII-armoured signature by the OpenPGP key KEYID.
# The package is built afresh in build/release-package by scripts/build_package.sh, or taken from
# TREE, a tree that script built from this commit (./test.sh passes the one it checked). VERSION
# must be the version the package carries (the project's version in CMakeLists.txt). Anyone can
# rebuild both files from the commit and get the same bytes (README, "Verify a download").
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/make_release.sh VERSION [--sign KEYID] [--tree TREE] [--dist FOLDER]"
[[ $# -ge 1 && $1 != -* ]] || { echo "$usage" >&2; exit 2; }
version=$1
shift
key=
tree=
dist=dist
while [[ $# -gt 0 ]]; do
    [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
    case $1 in
        --sign) key=$2 ;;
        --tree) tree=$2 ;;
        --dist) dist=$2 ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
    shift 2
done

if [[ -n $(git status --porcelain --untracked-files=no 2>/dev/null) ]]; then
    echo "Warning: the checkout has changes that are not committed; this release cannot be" \
        "rebuilt from commit $(git rev-parse --short HEAD)." >&2
fi
if [[ -z $tree ]]; then
    tree=build/release-package
    scripts/build_package.sh "$tree"
fi
debs=("$tree"/quillmark_*_amd64.deb)
deb=${debs[0]}
[[ -f $deb ]] || { echo "No package in $tree: build it with scripts/build_package.sh" >&2; exit 1; }
built=$(dpkg-deb --field "$deb" Version)
[[ $built == "$version" ]] ||
    { echo "The package is version $built, not $version (see project() in CMakeLists.txt)" >&2; exit 1; }

mkdir -p "$dist"
# Release files of an earlier run go, so that no older signature or checksum list stays behind.
rm -f "$dist"/quillmark_*.deb "$dist"/quillmark-*.tar.gz "$dist"/SHA256SUMS "$dist"/SHA256SUMS.asc
tarball=quillmark-$version-linux-x86_64.tar.gz
cp "$deb" "$dist/"
scripts/pack_tarball.sh "$deb" "$dist/$tarball"
(cd "$dist" && sha256sum -- "$(basename "$deb")" "$tarball" >SHA256SUMS)
if [[ -n $key ]]; then
    gpg --yes --local-user "$key" --armor --detach-sign --output "$dist/SHA256SUMS.asc" \
        "$dist/SHA256SUMS"
fi
echo "Release $version in $dist:"
(cd "$dist" && ls -l)
