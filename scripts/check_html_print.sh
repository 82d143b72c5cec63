#!/usr/bin/env bash
# Prints the HTML export sheet as a user's browser does and checks the paper: packets made with
# quillmark-cli (one with a 200-character label), their sheets in French, English and Spanish,
# each printed to PDF by headless Chromium without network, then checked by
# check_printed_sheet.py (A4, 12 mm margins, QR and packet text whole on one page, the QR read
# back to the packet's bytes). One line per case; exits 1 when a case fails, 77 when a tool is
# missing. Usage: scripts/check_html_print.sh [path/to/quillmark-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/test/cli/quillmark-cli}")
checker=$PWD/scripts/check_printed_sheet.py
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

for tool in chromium zbarimg pdfinfo pdftoppm pdftotext pdfimages python3 timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "HTML print check skipped: $tool is missing (apt-get install chromium zbar-tools poppler-utils)"
        exit 77
    fi
done
[[ -x "$cli" ]] || { echo "no quillmark-cli at $cli: build it first" >&2; exit 2; }

work=$(mktemp -d)
# Stops the cases still running (each stops the Chromium it started) before the folder goes.
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/store"
export XDG_RUNTIME_DIR=$work/runtime

# The BIP39 test mnemonic; the password goes through a file, never the command line.
mnemonic="abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
printf '%s\n' "print-check password" >"$work/password"

# Wide letters, accents and a long run without a space, which the label cell must wrap.
long_label="Coffre Ŵ — Éléonore Ægir Œuvre Ñandú Шёлк Жук "
while ((${#long_label} < 200)); do long_label+="WMŴÆŒÉÀÇÑÜẄШЖ"; done
long_label=${long_label:0:200}
declare -A labels=([short]="Cold wallet" [label200]="$long_label")

make_packet() { # label -> path of the packet file
    printf '%s\n' "$mnemonic" |
        "$cli" encrypt --out "$work/store" --label "$1" --password-file "$work/password"
}

# What a browser would fetch: any src or href other than a data URI, CSS url(), @import,
# linked style sheets and scripts. The sheet must be self-contained.
external_references() {
    grep -oiE '(src|href)="[^"]*"|url\(|@import|<link|<script' "$1" | grep -viE '^src="data:' || true
}

# A private profile and home, no name resolution (nothing can be fetched), and a time limit
# after which timeout stops Chromium's whole process group.
print_pdf() { # html pdf
    local profile printer
    profile=$(mktemp -d "$work/profile.XXXX")
    HOME=$profile DBUS_SESSION_BUS_ADDRESS=disabled: timeout -k 5 120 chromium --headless \
        --no-sandbox --disable-gpu --no-pdf-header-footer --user-data-dir="$profile" \
        --password-store=basic --no-first-run --disable-extensions --disable-sync \
        --disable-background-networking --disable-component-update \
        --host-resolver-rules="MAP * ~NOTFOUND" \
        --print-to-pdf="$2" "file://$1" >"$2.log" 2>&1 &
    printer=$!
    trap 'kill "$printer" 2>/dev/null; exit 143' TERM
    wait "$printer"
}

# The page count of the printed sheet ("-" when there is none), then one line per fault.
case_faults() { # language packet-name
    local html=$work/$1-$2.html pdf=$work/$1-$2.pdf packet=${packets[$2]} report printed=0
    if ! "$cli" sheet "$packet" --html --lang "$1" --out "$html" >/dev/null 2>"$html.log"; then
        printf -- '-\nquillmark-cli sheet failed: %s\n' "$(tail -n 1 "$html.log")"
        return
    fi
    print_pdf "$html" "$pdf" || printed=$?
    if ((printed == 124)); then
        printf -- '-\nChromium did not finish in 120 s\n'
    elif ((printed != 0)); then
        printf -- '-\nChromium failed (%s): %s\n' "$printed" "$(grep -v dbus/ "$pdf.log" | tail -n 1)"
    elif ! report=$(python3 "$checker" "$pdf" "$packet" 2>"$pdf.check.log") &&
        [[ $report != *$'\n'* ]]; then
        printf -- '-\nthe checker failed: %s\n' "$(tail -n 1 "$pdf.check.log")"
    else
        printf '%s\n' "$report"
    fi
    external_references "$html" | sed 's/^/external reference: /'
}

check_case() { # language packet-name
    local lines verdict=OK
    case_faults "$1" "$2" >"$work/$1-$2.faults"
    mapfile -t lines <"$work/$1-$2.faults"
    ((${#lines[@]} == 1)) || verdict=FAIL
    printf '%-12s %s page(s)  %s\n' "$1-$2" "${lines[0]:--}" "$verdict"
    ((${#lines[@]} <= 1)) || printf '    %s\n' "${lines[@]:1}"
    [[ $verdict == OK ]]
}

declare -A packets
for name in short label200; do
    packets[$name]=$(make_packet "${labels[$name]}")
done

# Chromium mostly waits while it starts, so the cases run side by side; reports keep their order.
cases=()
for name in short label200; do
    for lang in fr en es; do
        check_case "$lang" "$name" >"$work/$lang-$name.report" &
        cases+=("$lang-$name:$!")
    done
done
status=0
for entry in "${cases[@]}"; do
    wait "${entry#*:}" || status=1
    cat "$work/${entry%%:*}.report"
done
exit $status
