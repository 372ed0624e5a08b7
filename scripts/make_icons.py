#!/usr/bin/env python3
"""Draws the small status icons of the electrode table as 16x16 RGBA PNGs.

Uses only the standard library. Run from the repository root:
    python3 scripts/make_icons.py
and the files appear in resources/icons/.
"""
import os
import struct
import zlib

SIZE = 16
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")


def png(pixels):
    """pixels: SIZE rows of SIZE (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def draw(segments, colour, width):
    """Anti-aliased thick polyline segments on a transparent square."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            d = min(dist_to_segment(px, py, *s) for s in segments)
            cover = max(0.0, min(1.0, width / 2.0 + 0.5 - d))
            row.append(colour + (int(round(255 * cover)),))
        rows.append(row)
    return rows


ICONS = {
    # a green tick: the electrode is switched on
    "ok.png": draw([(3, 8.5, 6.5, 12), (6.5, 12, 13, 4)], (40, 160, 40), 2.6),
    # a red cross: the electrode is switched off
    "clear.png": draw([(4, 4, 12, 12), (12, 4, 4, 12)], (200, 40, 40), 2.6),
    # a green plus: a remote electrode that is switched on
    "plus.png": draw([(8, 3, 8, 13), (3, 8, 13, 8)], (40, 160, 40), 2.8),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, pixels in ICONS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(pixels))
