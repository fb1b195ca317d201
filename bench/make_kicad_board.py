#!/usr/bin/env python3
"""Makes a large KiCad 6 board for the reader benchmarks out of a real one.

The header of the source board (general, paper, title block, layers, setup,
nets and net classes) is kept; its footprint blocks are repeated in file
order until there are COUNT of them, each moved onto a square grid and given
a reference of its own (letters of the original, then its number on the new
board). Tracks, vias, zones and board graphics of the source are left out;
an Edge.Cuts rectangle around the grid becomes the outline (under 1,500 mm).

    bench/make_kicad_board.py tests/data/kicad/bms-c1_kicad6.kicad_pcb 100000 /tmp/board100k.kicad_pcb

With --bytes the count is worked out from the source's footprints so that
the board comes out at about that many bytes (COUNT is then left out):

    bench/make_kicad_board.py --bytes 4194304 tests/data/kicad/bms-c1_kicad6.kicad_pcb /tmp/board4mb.kicad_pcb

The boards are large (100,000 footprints are about 400 MB): make them in a
scratch folder, never in the repository.
"""
import argparse
import math
import re
import sys

# Top-level items that belong to the board's head and are kept.
HEAD_ITEMS = ("general", "paper", "page", "title_block", "layers", "setup", "net", "net_class", "property")


def top_level_items(text):
    """Yields (keyword, item text) for every group directly inside (kicad_pcb ...)."""
    depth = 0
    start = None
    quoted = False
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if quoted:
            if c == "\\":
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
        elif c == "(":
            depth += 1
            if depth == 2:
                start = i
        elif c == ")":
            if depth == 2 and start is not None:
                item = text[start:i + 1]
                keyword = re.match(r"\(([A-Za-z_0-9]+)", item)
                yield (keyword.group(1) if keyword else ""), item
                start = None
            depth -= 1
        i += 1


def header_line(text):
    first = text.split("\n", 1)[0]
    if not first.startswith("(kicad_pcb"):
        sys.exit("not a KiCad s-expression board")
    return first.rstrip()


AT_LINE = re.compile(r"^(\s*)\(at\s+(\S+)\s+(\S+?)(\s+[^)\s]+)?\)", re.MULTILINE)
REFERENCE = re.compile(r'\(fp_text reference "([^"]*)"')


def place(footprint, x, y, number):
    """The footprint moved to (x, y), its rotation kept, renumbered."""
    def new_at(match):
        rotation = match.group(4) or ""
        return f"{match.group(1)}(at {x:.4f} {y:.4f}{rotation})"

    moved, count = AT_LINE.subn(new_at, footprint, count=1)
    if count == 0:
        sys.exit("a footprint without its own (at line")

    def new_reference(match):
        letters = re.match(r"[A-Za-z#]*", match.group(1)).group(0) or "X"
        return f'(fp_text reference "{letters}{number}"'

    return REFERENCE.sub(new_reference, moved, count=1)


def count_for_bytes(size, text, head, footprints):
    """The footprint count that makes a board nearest to `size` bytes: the
    footprints are taken in file order as the board takes them, each as long
    as in the source (its coordinates are rewritten with a few more digits
    at most)."""
    total = len(header_line(text)) + sum(len(item) + 4 for item in head) + 200
    count = 0
    while True:
        placed = len(footprints[count % len(footprints)]) + 4
        if count > 0 and total + placed - size > size - total:
            return count
        total += placed
        count += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bytes", type=int, help="size of the new board in bytes, instead of COUNT")
    parser.add_argument("source", help="a KiCad 6 board (.kicad_pcb) whose footprints are repeated")
    parser.add_argument("count", type=int, nargs="?", help="number of footprints of the new board")
    parser.add_argument("output", help="the board to write")
    args = parser.parse_args()
    if (args.count is None) == (args.bytes is None):
        parser.error("give either COUNT or --bytes")

    with open(args.source, encoding="utf-8") as f:
        text = f.read()
    head = []
    footprints = []
    for keyword, item in top_level_items(text):
        if keyword in ("footprint", "module"):
            footprints.append(item)
        elif keyword in HEAD_ITEMS:
            head.append(item)
    if not footprints:
        sys.exit("the source board has no footprints")
    if args.bytes is not None:
        args.count = count_for_bytes(args.bytes, text, head, footprints)

    columns = math.ceil(math.sqrt(args.count))
    pitch = min(10.0, 1400.0 / columns)
    margin = 5.0
    size = columns * pitch + 2 * margin

    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(header_line(text) + "\n\n")
        for item in head:
            out.write("  " + item + "\n\n")
        for i in range(args.count):
            x = margin + pitch / 2 + (i % columns) * pitch
            y = margin + pitch / 2 + (i // columns) * pitch
            out.write("  " + place(footprints[i % len(footprints)], x, y, i + 1) + "\n\n")
        out.write(f'  (gr_rect (start 0 0) (end {size:.4f} {size:.4f}) (layer "Edge.Cuts") (width 0.1) '
                  "(fill none) (tstamp 00000000-0000-0000-0000-000000000001))\n\n")
        out.write(")\n")


if __name__ == "__main__":
    main()
