#!/usr/bin/env bash
# Checks the release files as someone who downloads them would use them. Makes a throwaway
# OpenPGP key in a temporary GNUPGHOME, runs scripts/make_release.sh --sign with it on the package
# of <tree> (a tree scripts/build_package.sh built; default build/package, built first when it
# holds no package), and checks that:
# - gpg --verify accepts SHA256SUMS.asc and sha256sum -c accepts both files;
# - one changed byte in the tarball fails sha256sum -c, one in SHA256SUMS fails gpg --verify;
# - the tarball, unpacked into a temporary folder and run by a user other than root, works:
#   quillmark-cli --version names the release, the app library and every module the build made
#   sit together and load, and the app opens its window on a private X server.
# The exit code is non-zero when any check fails.
#   scripts/check_release.sh [tree]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/package}
compgen -G "$tree/quillmark_*.deb" >/dev/null || scripts/build_package.sh "$tree"
debs=("$tree"/quillmark_*.deb)
version=$(dpkg-deb --field "${debs[0]}" Version)

scratch=$(mktemp -d)
trap 'gpgconf --kill all; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' \
    --quick-gen-key 'Quillmark release check <release-check@quillmark.invalid>' ed25519 sign never
key=$(gpg --list-keys --with-colons 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
dist=$scratch/dist
scripts/make_release.sh "$version" --sign "$key" --tree "$tree" --dist "$dist" >/dev/null
tarball=quillmark-$version-linux-x86_64.tar.gz

. scripts/checks.sh
fails() { ! "$@"; }
quietly() { "$@" >/dev/null 2>&1; }
# Flips every bit of the byte in the middle of <file>.
flip_a_byte() {
    local file=$1 at byte
    at=$(($(stat -c %s "$file") / 2))
    byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
    printf "\\$(printf %03o $((byte ^ 255)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}
checksums() { (cd "$1" && sha256sum --quiet -c SHA256SUMS); }
signature() { gpg --verify "$1/SHA256SUMS.asc" "$1/SHA256SUMS"; }

check "the release holds the package, the tarball and their signed checksums" \
    test -f "$dist/quillmark_${version}_amd64.deb" -a -f "$dist/$tarball" -a -f "$dist/SHA256SUMS.asc"
check "gpg --verify accepts the signature" quietly signature "$dist"
check "sha256sum -c accepts both files" checksums "$dist"
cp -r "$dist" "$scratch/tampered-tarball"
flip_a_byte "$scratch/tampered-tarball/$tarball"
check "sha256sum -c rejects a tarball with one byte changed" \
    fails quietly checksums "$scratch/tampered-tarball"
cp -r "$dist" "$scratch/tampered-sums"
flip_a_byte "$scratch/tampered-sums/SHA256SUMS"
check "gpg --verify rejects a checksum list with one byte changed" \
    fails quietly signature "$scratch/tampered-sums"

# The tarball, run by a user other than root: nobody, when this script runs as root.
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env --)
fi
unpacked=$scratch/unpacked
home=$scratch/home
mkdir -p "$unpacked" "$home"
chmod 700 "$home"
tar -xzf "$dist/$tarball" -C "$unpacked"
chmod -R a+rX "$unpacked"
[[ ${#as_user[@]} -eq 0 ]] || chown nobody:nogroup "$home"
folder=$unpacked/quillmark-$version
run() {
    "${as_user[@]}" env -u LD_LIBRARY_PATH HOME="$home" XDG_RUNTIME_DIR="$home" \
        PATH=/usr/bin:/bin "$@"
}
version_line() { [[ $(run "$folder/bin/quillmark-cli" --version) == "quillmark-cli $version" ]]; }
# Every shared object the build put beside the app library, and nothing else, sits beside it in
# the tarball and loads from there with everything it links.
beside_the_app_library() {
    local library_dir built packed object
    library_dir=$(echo "$folder"/lib/*/quillmark)
    built=$(find "$tree" -maxdepth 1 -name 'lib*.so' -type f -printf '%f\n' | sort)
    packed=$(find "$library_dir" -name 'lib*.so' -printf '%f\n' | sort)
    [[ $built == "$packed" ]] || { echo "built: $built"$'\n'"packed: $packed"; return 1; }
    for object in "$library_dir"/lib*.so; do
        run python3 -c 'import ctypes, os, sys; ctypes.CDLL(sys.argv[1], os.RTLD_NOW)' "$object" ||
            return 1
    done
}
# The window appears on a private X server inside a private D-Bus session (so that the app's
# one-instance claim touches nobody's session). The wait ends at the window, at the app's end, or
# after a minute, whichever comes first; the app's output is shown when no window came.
opens_its_window() {
    run xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- bash -c '
        QT_QPA_PLATFORM=xcb "$1/bin/quillmark" &
        app=$!
        timeout 60 xdotool search --sync --onlyvisible --name Quillmark >/dev/null &
        search=$!
        wait -n -p first "$app" "$search"
        status=$?
        kill "$app" "$search" 2>/dev/null
        wait
        [[ $first == "$search" && $status -eq 0 ]]' window "$folder" >"$scratch/window.log" 2>&1 ||
        { cat "$scratch/window.log"; return 1; }
}
check "quillmark-cli --version from the unpacked tarball" version_line
check "the app library and every module load from the unpacked tarball" beside_the_app_library
check "the app from the unpacked tarball opens its window" opens_its_window
exit "$failed"
