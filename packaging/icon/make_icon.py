#!/usr/bin/env python3
"""The game's icon, drawn once as 16x16 cells in the VGA palette, written at any size.

  make_icon.py png SIZE OUT.png   SIZE a multiple of 16: every cell SIZE/16 pixels square, sharp
  make_icon.py svg OUT.svg        the same cells as squares of a 16x16 drawing

The desktop's icons (packaging/CMakeLists.txt) and the page's (platform/web) are all drawn from
this one picture: a diamond to collect above a ledge, the player standing on it.
"""
import struct
import sys
import zlib

# The VGA colours the picture uses, by letter; "." is clear.
COLOURS = {
    "k": (0, 0, 0), "c": (85, 255, 255), "b": (0, 170, 170), "w": (255, 255, 255),
    "g": (0, 170, 0), "G": (85, 255, 85), "n": (170, 85, 0), "y": (255, 255, 85),
}
CELLS = [
    "..kkkkkkkkkkkk..",
    ".kkkkkkkkkkkkkk.",
    "kkkkkkkcckkkkkkk",
    "kkkkkkcccckkkkkk",
    "kkkkkcccccbkkkkk",
    "kkkkcccccbbbkkkk",
    "kkkccccccbbbbkkk",
    "kkkkcccccbbbkkkk",
    "kkkkkcccbbbkkkkk",
    "kkkkkkccbbkkkkkk",
    "kkwwkkkbbkkkkykk",
    "kkwwkkkkkkkkkkkk",
    "GGGGGGGGGGGGGGGG",
    "ggnngnnggnnggnng",
    ".nnnnnnnnnnnnnn.",
    "..nnnnnnnnnnnn..",
]


def png(size, out):
    if size % 16:
        sys.exit("make_icon.py: the size must be a multiple of 16")
    scale = size // 16
    rows = []
    for line in CELLS:
        row = bytearray()
        for cell in line:
            row += bytes(COLOURS[cell] + (255,)) * scale if cell != "." else bytes(4) * scale
        rows.extend([b"\x00" + bytes(row)] * scale)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(rows), 9)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def svg(out):
    rects = []
    for y, line in enumerate(CELLS):
        x = 0
        while x < 16:
            cell = line[x]
            run = 1
            while x + run < 16 and line[x + run] == cell:
                run += 1
            if cell != ".":
                r, g, b = COLOURS[cell]
                rects.append(f'<rect x="{x}" y="{y}" width="{run}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x += run
    with open(out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="256" height="256" '
                'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "png":
        png(int(sys.argv[2]), sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "svg":
        svg(sys.argv[2])
    else:
        sys.exit(__doc__)
