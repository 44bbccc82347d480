#!/usr/bin/env python3
"""Draws the compilation wizard's fifty built-in disc icons (disc01.png ... disc50.png, 32x32)
and the drag source's disc picture (compilation48.png) into this folder. Run it again after
a change. Only the Python standard library is used.

Each icon is a disc with a hole, tinted by its own hue, with one of five label patterns
(plain, rings, half, stripes, sectors) so that neighbours in the list look different.
"""
import colorsys
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, size, pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(bytes(int(max(0, min(255, round(c)))) for c in p))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def disc(size, hue, pattern):
    c = (size - 1) / 2.0
    outer = size / 2.0 - 0.5
    hole = size * 0.09
    rim = size * 0.2
    base = colorsys.hsv_to_rgb(hue, 0.65, 0.95)
    dark = colorsys.hsv_to_rgb((hue + 0.5) % 1.0, 0.8, 0.55)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            if r > outer + 0.5 or r < hole - 0.5:
                row.append((0, 0, 0, 0))
                continue
            a = 255 * max(0.0, min(1.0, outer + 0.5 - r, r - hole + 0.5))
            angle = (math.atan2(dy, dx) + math.pi) / (2 * math.pi)
            if r < rim:
                col = (215, 220, 228)
            else:
                use_dark = {
                    0: False,
                    1: int(r / (size * 0.08)) % 2 == 0,
                    2: dx < 0,
                    3: int((x + y) / (size * 0.12)) % 2 == 0,
                    4: int(angle * 8) % 2 == 0,
                }[pattern]
                col = tuple(v * 255 for v in (dark if use_dark else base))
                shine = max(0.0, 1.0 - abs(angle - 0.62) * 9) * 0.45
                col = tuple(v + (255 - v) * shine for v in col)
            if abs(r - outer) < 0.8:
                col = tuple(v * 0.55 for v in col)
            row.append(col + (a,))
        rows.append(row)
    return rows


for n in range(1, 51):
    hue = ((n - 1) * 0.61803398875) % 1.0
    write_png("disc%02d.png" % n, 32, disc(32, hue, (n - 1) % 5))
write_png("compilation48.png", 48, disc(48, 0.58, 4))
