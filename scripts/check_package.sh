#!/usr/bin/env bash
# Builds the Debian package in a clean Release tree (default build/package, with
# scripts/build_package.sh: the build that scripts/check_reproducible.sh repeats) and checks it as
# a distribution would: unpacked with dpkg -x, the menu entry, the AppStream metainfo, lintian,
# both manual pages, and quillmark-cli started from the unpacked tree (which proves that the
# installed programs find what they link). The exit code is non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/package}

scripts/build_package.sh "$tree"
debs=("$tree"/quillmark_*.deb)
deb=${debs[0]}
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

. scripts/checks.sh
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
# libsecret, qpdf, the QR decoders (ZXing-cpp, ZBar, Poppler), OpenSSL's libcrypto and
# libsecp256k1 come with the modules, loaded on first use, never at start-up; the package still
# depends on them, and on Qt's WebP and TIFF readers, which a scan loads as plugins.
modules=("$root"/usr/lib/*/quillmark/libquillmark_{secret_store,pdf_producer,qr_decoding,crypto}.so)
module_libraries='libsecret|libqpdf|libZXing|libzbar|libpoppler|libcrypto|libsecp256k1'
starts_without_module_libraries() {
    ! LD_LIBRARY_PATH= ldd "$root/usr/bin/quillmark" | grep -E "$module_libraries"
}
modules_load_from_root() {
    local module
    for module in "${modules[@]}"; do
        [[ -f $module ]] || { echo "missing: $module"; return 1; }
        LD_LIBRARY_PATH= python3 -c 'import ctypes, os, sys; ctypes.CDLL(sys.argv[1], os.RTLD_NOW)' \
            "$module" || return 1
    done
}
decoder_in_root() {
    local decoder=("$root"/usr/lib/*/quillmark/quillmark-decoder)
    [[ -x ${decoder[0]} ]] && ! LD_LIBRARY_PATH= ldd "${decoder[0]}" | grep 'not found'
}
depends_on_module_libraries() {
    local depends package missing=0
    depends=$(dpkg-deb --field "$deb" Depends)
    for package in libsecret-1-0 libqpdf libzxing libzbar0 libpoppler-qt6 libssl3 libseccomp2 libsecp256k1-1 \
                   qt6-image-formats-plugins; do
        grep -q "$package" <<<"$depends" || { echo "Depends lacks $package"; missing=1; }
    done
    return "$missing"
}

check "desktop-file-validate" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml
check "lintian: no error, no warning" lintian --fail-on error,warning "$deb"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    check "man -l $(basename "$page")" no_output man_warnings "$page"
done
check "programs run from the unpacked tree" runs_from_root
check "the program links none of libsecret, qpdf, ZXing-cpp, ZBar, Poppler, libcrypto, libsecp256k1" \
    starts_without_module_libraries
check "the modules load from the unpacked tree" modules_load_from_root
check "the decoder process is beside the modules and finds what it links" decoder_in_root
check "Depends names the modules' libraries and Qt's image plugins" depends_on_module_libraries
check "the program, its library and its modules are hardened" \
    scripts/check_hardening.sh "$tree"/host/quillmark "$tree"/libquillmark_app.so \
    "$tree"/libquillmark_secret_store.so "$tree"/libquillmark_pdf_producer.so \
    "$tree"/libquillmark_qr_decoding.so "$tree"/libquillmark_crypto.so "$tree"/quillmark-decoder
exit "$failed"
