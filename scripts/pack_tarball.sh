#!/usr/bin/env bash
# Packs the Debian package (scripts/build_package.sh) into a relocatable tarball:
#   scripts/pack_tarball.sh <quillmark_*.deb> <output.tar.gz>
# The tarball holds one folder, quillmark-<version>/: the package's own files, unchanged, under
# bin/, lib/ and share/ (the programs reach the app library through their $ORIGIN run path, and
# the app loads its modules from the library's folder), COPYING, and DEPENDENCIES, the Debian
# packages the programs need. Unpacked anywhere, it runs without root; unpacked into ~/.local
# with --strip-components=1, the menu entry and the icons appear too. Its bytes depend on the
# package alone: sorted members, the package's date, no owner names, gzip -n.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$1
output=$(realpath -m "$2")
version=$(dpkg-deb --field "$deb" Version)
folder=quillmark-$version

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$deb" "$stage/deb"
mv "$stage/deb/usr" "$stage/$folder"
cp "$here/../COPYING" "$stage/$folder/"
depends=$(dpkg-deb --field "$deb" Depends)
{
    echo "Quillmark $version for Debian 12 on x86-64. The programs need these Debian packages,"
    echo "which this folder does not hold:"
    echo
    sed -e 's/, */\n/g' <<<"$depends" | sed 's/^/    /'
    echo
    echo "Install them with:"
    echo
    echo "    sudo apt-get install --no-install-recommends $(sed -e 's/ *([^)]*)//g' -e 's/,//g' <<<"$depends")"
    echo
    echo "Recommended as well: $(dpkg-deb --field "$deb" Recommends)."
    echo
    echo "Start bin/quillmark, or bin/quillmark-cli on a console; manual pages are in share/man/man1."
} >"$stage/$folder/DEPENDENCIES"

# One date for every member: the package's, which is the commit's.
date=$(stat -c %Y "$stage/$folder/bin/quillmark")
tar --create --directory "$stage" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mtime="@$date" --mode=u+rw,go+r,go-w,a+X "$folder" | gzip -9n >"$output"
