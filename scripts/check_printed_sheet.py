#!/usr/bin/env python3
"""Checks the PDF a browser printed from an HTML export sheet, with poppler and zbar.

Usage: check_printed_sheet.py SHEET.pdf PACKET.json

Every page is A4 and printed at 100 % (Chromium shrinks a page too wide to fit); no text and no
ink lies in the 12 mm margins (1 mm of tolerance); the QR image and the hand-copy packet text each
sit whole on one page; the QR read back from the page rendered at 200 dpi gives the packet file's
bytes exactly. Prints the page count, then one line per fault; exits 1 when there is a fault.
"""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

A4_POINTS = (595.0, 842.0)
POINTS_PER_MM = 72 / 25.4
# The 12 mm page margin less 1 mm for the browser's rounding to whole CSS pixels.
MARGIN_POINTS = 11 * POINTS_PER_MM
# The 1440-pixel QR image shown 480 CSS pixels (5 inches) wide: 288 pixels per inch at 100 %.
QR_PPI = 288
XHTML = "{http://www.w3.org/1999/xhtml}"


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def page_sizes(pdf):
    info = run("pdfinfo", "-f", "1", "-l", "9999", pdf).decode()
    return [(float(w), float(h))
            for w, h in re.findall(r"^Page +\d+ size: +([\d.]+) x ([\d.]+) pts", info, re.M)]


def size_faults(sizes):
    return [f"page {number} is {width:g}x{height:g} pt, not A4"
            for number, (width, height) in enumerate(sizes, 1)
            if abs(width - A4_POINTS[0]) > 1 or abs(height - A4_POINTS[1]) > 1]


def text_lines(pdf):
    """(page number, text, box) of every text line, in reading order."""
    root = ElementTree.fromstring(run("pdftotext", "-bbox-layout", pdf, "-"))
    lines = []
    for number, page in enumerate(root.iter(XHTML + "page"), 1):
        for line in page.iter(XHTML + "line"):
            words = [word.text or "" for word in line.iter(XHTML + "word")]
            box = tuple(float(line.get(side)) for side in ("xMin", "yMin", "xMax", "yMax"))
            lines.append((number, " ".join(words), box))
    return lines


def text_margin_faults(lines, sizes):
    faults = []
    for number, text, (left, top, right, bottom) in lines:
        width, height = sizes[number - 1]
        if (left < MARGIN_POINTS or top < MARGIN_POINTS or right > width - MARGIN_POINTS
                or bottom > height - MARGIN_POINTS):
            faults.append(f"page {number}: text in the margin: {text[:40]!r}")
    return faults


def ink_margin_faults(pdf, pages):
    """Anything drawn in the margins (text, image or rule) shows as a non-white pixel there."""
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for number in range(1, pages + 1):
            run("pdftoppm", "-r", "72", "-gray", "-f", str(number), "-l", str(number),
                "-singlefile", pdf, f"{folder}/page")
            width, height, pixels = read_pgm(Path(folder) / "page.pgm")
            edge = int(MARGIN_POINTS)
            strips = {"left": (range(0, edge), range(height)),
                      "right": (range(width - edge, width), range(height)),
                      "top": (range(width), range(0, edge)),
                      "bottom": (range(width), range(height - edge, height))}
            faults += [f"page {number}: ink in the {side} margin"
                       for side, (columns, rows) in strips.items()
                       if any(pixels[row * width + column] < 250
                              for row in rows for column in columns)]
    return faults


def read_pgm(path):
    """Width, height and 8-bit grey pixels of a binary PGM image."""
    data = path.read_bytes()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    return int(header[1]), int(header[2]), data[header.end():]


def packet_text_faults(lines, packet):
    """The hand-copy block: the run of lines that spells the packet, spaces aside."""
    wanted = re.sub(r"\s", "", packet)
    for start, (_, text, _) in enumerate(lines):
        if not text.startswith('{"Version"'):
            continue
        spelled, pages = "", set()
        for number, line_text, _ in lines[start:]:
            spelled += re.sub(r"\s", "", line_text)
            pages.add(number)
            if not wanted.startswith(spelled) or spelled == wanted:
                break
        if spelled == wanted:
            return [] if len(pages) == 1 else [f"packet text split over pages {sorted(pages)}"]
    return ["packet text not found whole"]


def images(pdf):
    """(page, horizontal ppi) of every image drawn; an image split over pages is drawn twice."""
    listing = run("pdfimages", "-list", pdf).decode().splitlines()[2:]
    return [(int(columns[0]), int(columns[12])) for columns in map(str.split, listing) if columns]


def qr_faults(pdf, packet_bytes):
    drawn = images(pdf)
    if len(drawn) != 1:
        return [f"{len(drawn)} image pieces on pages {[page for page, _ in drawn]}; "
                "the QR is one image on one page"]
    page, ppi = str(drawn[0][0]), drawn[0][1]
    faults = []
    if abs(ppi - QR_PPI) > 3:
        faults.append(f"the QR prints at {ppi} ppi, not {QR_PPI} (480 CSS px at 100 %)")
    with tempfile.TemporaryDirectory() as folder:
        run("pdftoppm", "-r", "200", "-gray", "-f", page, "-l", page, "-singlefile", pdf,
            f"{folder}/qr")
        read = subprocess.run(["zbarimg", "--raw", "-q", f"{folder}/qr.pgm"], capture_output=True)
    decoded = read.stdout[:-1] if read.stdout.endswith(b"\n") else read.stdout
    if read.returncode != 0:
        return faults + [f"no QR code read on page {page}"]
    if decoded != packet_bytes:
        faults.append(f"the QR on page {page} decodes to other bytes")
    return faults


def main(pdf, packet_file):
    packet_bytes = Path(packet_file).read_bytes()
    sizes = page_sizes(pdf)
    lines = text_lines(pdf)
    faults = (size_faults(sizes) + text_margin_faults(lines, sizes)
              + ink_margin_faults(pdf, len(sizes))
              + packet_text_faults(lines, packet_bytes.decode())
              + qr_faults(pdf, packet_bytes))
    print(len(sizes))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
