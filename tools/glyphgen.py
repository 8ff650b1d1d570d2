#!/usr/bin/env python3
"""Builds the glyph resource set from the pixel art in tools/glyphs/.

Each tools/glyphs/NAME.txt is either 16 lines of 16 palette letters (the
coloured 16 x 16 cell) or one line "= SOURCE op" deriving the picture from
another one (op: mirror, flip, rot90 clockwise, rot270 counter-clockwise).
Lines starting with '#' are comments.

For every picture the generator writes src/controls/glyphs/NAME.dib: a bare
device-independent bitmap (40-byte information header, 256-entry colour
table, 8 bits per pixel, 32 x 16, rows bottom-up, 1576 bytes), the left cell
the glyph in colour, the right cell the same glyph pale and grey, both on
white. It also writes src/controls/glyphs/glyphs.qrc naming each bitmap by
its resource name. Standard library only.

Usage: tools/glyphgen.py [--check]   (--check: fail when the output differs)
"""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "glyphs")
OUT = os.path.join(ROOT, "src", "controls", "glyphs")

CELL = 16

# Palette letters of the art. '.' is the white background (the button's
# default transparent colour); 'e' is an off-white that stays opaque.
LETTERS = [
    (".", (255, 255, 255)),
    ("e", (250, 250, 250)),
    ("k", (0, 0, 0)),
    ("d", (64, 64, 64)),
    ("g", (128, 128, 128)),
    ("s", (192, 192, 192)),
    ("l", (224, 224, 224)),
    ("r", (228, 0, 0)),
    ("R", (136, 0, 0)),
    ("o", (255, 140, 0)),
    ("y", (255, 222, 40)),
    ("Y", (196, 146, 0)),
    ("n", (0, 168, 0)),
    ("N", (0, 100, 0)),
    ("L", (150, 226, 120)),
    ("b", (30, 90, 230)),
    ("B", (0, 20, 140)),
    ("c", (110, 180, 255)),
    ("C", (205, 230, 255)),
    ("w", (166, 104, 44)),
    ("W", (100, 58, 18)),
    ("p", (255, 214, 170)),
    ("P", (206, 146, 96)),
    ("m", (214, 60, 200)),
]
COLOUR = dict(LETTERS)


def palette():
    """256 entries: the art letters, then a grey ramp for the pale cell."""
    entries = [rgb for _, rgb in LETTERS]
    ramp = 256 - len(entries)
    for i in range(ramp):
        v = round(i * 255 / (ramp - 1))
        entries.append((v, v, v))
    return entries


def read_art(name, seen=()):
    path = os.path.join(ART, name + ".txt")
    with open(path, encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("#") and l.strip()]
    if len(lines) == 1 and lines[0].startswith("="):
        _, source, op = lines[0].split()
        if source in seen:
            raise SystemExit(f"{name}: derivation loop")
        rows = read_art(source, seen + (name,))
        return derive(rows, op, name)
    if len(lines) != CELL or any(len(l) != CELL for l in lines):
        raise SystemExit(f"{name}: need {CELL} lines of {CELL} letters")
    for l in lines:
        for ch in l:
            if ch not in COLOUR:
                raise SystemExit(f"{name}: unknown palette letter {ch!r}")
    return lines


def derive(rows, op, name):
    if op == "mirror":
        return [r[::-1] for r in rows]
    if op == "flip":
        return rows[::-1]
    if op == "rot90":  # clockwise: new[y][x] = old[n-1-x][y]
        return ["".join(rows[CELL - 1 - x][y] for x in range(CELL)) for y in range(CELL)]
    if op == "rot270":  # counter-clockwise: new[y][x] = old[x][n-1-y]
        return ["".join(rows[x][CELL - 1 - y] for x in range(CELL)) for y in range(CELL)]
    raise SystemExit(f"{name}: unknown operation {op}")


def pale(rgb):
    """Grey level of the disabled cell: luminance pulled half-way to white."""
    if rgb == (255, 255, 255):
        return 255
    lum = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]
    return 255 - (255 - lum) * 0.5


def build_dib(rows, pal):
    index = {letter: i for i, (letter, _) in enumerate(LETTERS)}
    greys = [(i, rgb[0]) for i, rgb in enumerate(pal) if i >= len(LETTERS)]

    def grey_index(v):
        if v >= 255:
            return index["."]
        return min(greys, key=lambda e: abs(e[1] - v))[0]

    width, height = 2 * CELL, CELL
    pixels = []  # top-down rows of palette indices
    for row in rows:
        colour = [index[ch] for ch in row]
        grey = [grey_index(pale(COLOUR[ch])) for ch in row]
        pixels.append(colour + grey)

    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, width * height,
                         2835, 2835, 256, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in pal)
    stride = (width * 8 + 31) // 32 * 4
    body = b"".join(bytes(r) + b"\0" * (stride - width) for r in reversed(pixels))
    dib = header + table + body
    assert len(dib) == 1576, len(dib)
    return dib


def qrc(names):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '<qresource prefix="/glyphs">']
    lines += [f'    <file alias="{n}">{n}.dib</file>' for n in names]
    lines += ["</qresource>", "</RCC>", ""]
    return "\n".join(lines).encode("ascii")


def main():
    check = "--check" in sys.argv[1:]
    names = sorted(f[:-4] for f in os.listdir(ART) if f.endswith(".txt"))
    pal = palette()
    outputs = {f"{n}.dib": build_dib(read_art(n), pal) for n in names}
    outputs["glyphs.qrc"] = qrc(names)
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for file, data in outputs.items():
        path = os.path.join(OUT, file)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(file)
            if not check:
                with open(path, "wb") as f:
                    f.write(data)
    if check and stale:
        raise SystemExit("out of date: " + ", ".join(stale))
    print(f"{len(names)} glyphs, {len(stale)} file(s) {'stale' if check else 'written'}")


if __name__ == "__main__":
    main()
