#!/usr/bin/env bash
# Prints the exploit-hardening status of the Release binaries, as checksec would: RELRO, PIE,
# non-executable stack, stack canary and fortified libc calls. Exits non-zero when one of them is
# missing. With no argument it checks the executables, the application library and its modules
# under build/release (build them with ./run.sh or `cmake --build build/release`); otherwise the
# files given.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -gt 0 ]]; then
    binaries=("$@")
else
    binaries=()
    for candidate in build/release/host/quillmark build/release/cli/quillmark-cli \
                     build/release/libquillmark_app.so build/release/libquillmark_secret_store.so \
                     build/release/libquillmark_pdf_producer.so \
                     build/release/libquillmark_qr_decoding.so \
                     build/release/libquillmark_crypto.so build/release/quillmark-decoder; do
        [[ -f "$candidate" ]] && binaries+=("$candidate")
    done
    if [[ ${#binaries[@]} -eq 0 ]]; then
        echo "No Release binary under build/release: build it first (./run.sh)." >&2
        exit 2
    fi
fi

status=0
report() { # name verdict detail
    printf '  %-8s %-4s %s\n' "$1" "$2" "$3"
    [[ "$2" == yes ]] || status=1
}

# Names of the dynamic symbols matching an extended regular expression, without versions.
libc_calls() {
    grep -oE "[[:space:]]$1@" <<<"$symbols" | tr -d ' @' | sort -u
}
# True when the compile_commands.json of the binary's build tree passes -D_FORTIFY_SOURCE with
# optimisation to every compilation.
built_with_fortify() {
    local dir
    dir=$(cd "$(dirname "$1")" && pwd)
    while [[ "$dir" != / && ! -f "$dir/compile_commands.json" ]]; do dir=$(dirname "$dir"); done
    [[ -f "$dir/compile_commands.json" ]] || return 1
    local commands fortified
    commands=$(grep -c '"command"' "$dir/compile_commands.json")
    fortified=$(grep '"command"' "$dir/compile_commands.json" |
                grep -- '-D_FORTIFY_SOURCE=[23]' | grep -cE -- '-O[123s]')
    [[ "$commands" -gt 0 && "$commands" -eq "$fortified" ]]
}

for binary in "${binaries[@]}"; do
    headers=$(readelf -W -h "$binary")
    segments=$(readelf -W -l "$binary")
    dynamic=$(readelf -W -d "$binary")
    symbols=$(readelf -W --dyn-syms "$binary")
    echo "$binary"

    if ! grep -q GNU_RELRO <<<"$segments"; then
        report RELRO no "no GNU_RELRO segment"
    elif grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic"; then
        report RELRO yes "full (GNU_RELRO + BIND_NOW)"
    else
        report RELRO no "partial (GNU_RELRO without BIND_NOW)"
    fi

    if grep -Eq 'Type:[[:space:]]+EXEC' <<<"$headers"; then
        report PIE no "fixed-address executable"
    elif grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic"; then
        report PIE yes "position-independent executable"
    else
        report PIE yes "shared object (position-independent)"
    fi

    if grep -E 'GNU_STACK' <<<"$segments" | grep -q 'RWE'; then
        report NX no "executable stack"
    else
        report NX yes "non-executable stack"
    fi

    if grep -q '__stack_chk_fail' <<<"$symbols"; then
        report canary yes "__stack_chk_fail imported"
    else
        report canary no "no __stack_chk_fail"
    fi

    # _FORTIFY_SOURCE only rewrites calls whose buffer size the compiler knows; a binary may
    # have none, which checksec also reports as "no". The build flags tell the rest.
    fortified=$(libc_calls '__[a-z0-9_]+_chk' | grep -v '^__stack_chk' | tr '\n' ' ' || true)
    plain=$(libc_calls '(mem(cpy|move|set)|str(n?cpy|n?cat)|v?s?n?printf|read|fgets|wcs[a-z]*)' |
            tr '\n' ' ' || true)
    if [[ -n "$fortified" ]]; then
        report fortify yes "checked: ${fortified% }; unchecked: ${plain% }"
    elif built_with_fortify "$binary"; then
        report fortify yes "built with -D_FORTIFY_SOURCE=2; no call with a known size (unchecked: ${plain% })"
    else
        report fortify no "no *_chk call and no -D_FORTIFY_SOURCE in the build flags"
    fi
done
exit "$status"
