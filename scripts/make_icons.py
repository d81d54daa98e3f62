#!/usr/bin/env python3
"""Writes the editor's small icons (16 x 16 PNG) into resources/icons/.

Each icon is a framed tile with a letter; run it again after changing the
table. Needs only the standard library.
"""
import os
import struct
import zlib

FONT = {  # 5 x 7 glyphs, one string per row
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "*": [".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."],
    "<": ["...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."],
    ">": [".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}

ICONS = [  # name, letter, tile colour
    ("kFileBStart", "<", (0x30, 0x70, 0xc0)),
    ("kFileBEnd", ">", (0x30, 0x70, 0xc0)),
    ("kSICCM", "C", (0x80, 0x50, 0xa0)),
    ("kSIRecur", "R", (0xc0, 0x60, 0x20)),
    ("kSIText", "T", (0x20, 0x90, 0x40)),
    ("kSITextIncl", "I", (0x20, 0x90, 0x40)),
    ("kSIMixed", "M", (0x20, 0x80, 0x90)),
    ("kElEmpty", "E", (0x90, 0x90, 0x90)),
    ("kSIElAttComm", "S", (0xb0, 0x40, 0x60)),
    ("kSIElAtt", "A", (0xb0, 0x40, 0x60)),
    ("kSIElComment", "C", (0xb0, 0x80, 0x20)),
    ("kElDummyEmpty", "X", (0x90, 0x90, 0x90)),
    ("kSIAny", "*", (0x50, 0x50, 0x50)),
    ("kGUIOrNormal", "O", (0x30, 0x60, 0x90)),
    ("kGUIOrAlt", "O", (0x90, 0x60, 0x30)),
    ("kGUILink", "L", (0x30, 0x90, 0x60)),
    ("kGUIUnLink", "U", (0x90, 0x30, 0x30)),
    ("kSIUnknown", "?", (0x70, 0x70, 0x70)),
]

SIZE = 16


def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon(letter, colour):
    white = (0xff, 0xff, 0xff)
    dark = tuple(c // 2 for c in colour)
    pixels = [[white] * SIZE for _ in range(SIZE)]
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            edge = y in (1, SIZE - 2) or x in (1, SIZE - 2)
            pixels[y][x] = dark if edge else colour
    glyph = FONT[letter]
    top, left = (SIZE - 7) // 2, (SIZE - 5) // 2 + 1
    for gy, row in enumerate(glyph):
        for gx, cell in enumerate(row):
            if cell == "#":
                pixels[top + gy][left + gx] = white
    return pixels


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    for name, letter, colour in ICONS:
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(icon(letter, colour)))


if __name__ == "__main__":
    main()
