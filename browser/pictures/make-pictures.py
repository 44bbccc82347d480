#!/usr/bin/env python3
"""Draws the disc browser's pictures into this folder (run it again after a change):

  skin.png      the window's skin; its top-left colour (magenta) is the key colour that
                shapes the window (the hole of the disc is cut out too)
  close.png     the Close picture (36x36)
  about.png     the About picture (36x36)
  file16.png    the small icon of a file row
  disc16.png    the small icon of the list's first column header
  disc48.png    the program's window icon

Only the Python standard library is used. The layout of the skin matches the positions in
ui/discbrowserwindow.cpp.
"""
import colorsys
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)


def write_png(name, width, height, pixels, alpha):
    """pixels: rows of (r, g, b) or (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(bytes(int(max(0, min(255, round(c)))) for c in p))
    colour_type = 6 if alpha else 2

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexc(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def sd_round_rect(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def sd_segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


# ---------------------------------------------------------------- the disc


def disc_colour(x, y, cx, cy, radius):
    """Colour of a compact disc at (x, y), None outside it or in its hole."""
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy) / radius  # 0 at the centre, 1 at the rim
    if r > 1.0 or r < 0.12:
        return None
    if r < 0.30:
        return hexc("#cfd5de") if r < 0.27 else hexc("#9097a3")
    if r > 0.965:
        return hexc("#6f7682")
    angle = math.atan2(dy, dx)
    # Two bright sectors across the disc, and a rainbow sheen that turns with the angle.
    light = 0.5 + 0.5 * math.cos(2 * (angle - 0.7))
    hue = (angle / (2 * math.pi) * 2 + r * 0.35) % 1.0
    rr, gg, bb = colorsys.hsv_to_rgb(hue, 0.18 + 0.22 * light, 0.72 + 0.25 * light)
    grooves = 0.04 * math.sin(r * 140)
    return tuple(255 * min(1.0, c + grooves) for c in (rr, gg, bb))


# ---------------------------------------------------------------- the skin

SKIN_W, SKIN_H = 500, 420
BODY = (14, 24, 500, 420, 22)
DISC = (66, 66, 60)
TITLE = (136, 36, 486, 70, 10)
SEARCH_FRAME = (164, 78, 364, 108)
LIST_FRAME = (20, 134, 486, 404)
MAGNIFIER = (150, 91)


def sunken(x, y, frame, width=2):
    """Colour of a sunken bevel frame at (x, y), None when not on it."""
    x0, y0, x1, y1 = frame
    if not (x0 <= x < x1 and y0 <= y < y1):
        return None
    if x0 + width <= x < x1 - width and y0 + width <= y < y1 - width:
        return hexc("#0c1324")  # behind the control
    top_left = (x - x0) + (y - y0) < (x1 - x) + (y1 - y) if (x < x0 + width or y < y0 + width) and \
        (x >= x1 - width or y >= y1 - width) else (x < x0 + width or y < y0 + width)
    return hexc("#070b16") if top_left else hexc("#7b93c4")


def skin_inside(x, y):
    cx, cy, radius = DISC
    if math.hypot(x - cx, y - cy) < 0.12 * radius:
        return False  # the disc's hole is cut out of the window
    return sd_round_rect(x, y, *BODY) <= 0 or disc_colour(x, y, *DISC) is not None


def skin_colour(x, y):
    disc = disc_colour(x, y, *DISC)
    if disc is not None:
        return disc
    body = sd_round_rect(x, y, *BODY)
    if body > 0:
        return None
    if body > -2.0:
        return hexc("#a9bde3")
    if body > -3.5:
        return hexc("#0a101f")
    for frame in (SEARCH_FRAME, LIST_FRAME):
        c = sunken(x, y, frame)
        if c is not None:
            return c
    title = sd_round_rect(x, y, *TITLE)
    if title <= 0:
        if title > -1.2:
            return hexc("#0b1224")
        t = (y - TITLE[1]) / (TITLE[3] - TITLE[1])
        return mix(hexc("#5479c2"), hexc("#243a6c"), t)
    mx, my = MAGNIFIER
    ring = abs(math.hypot(x - mx, y - my) - 6.0)
    if ring < 1.4 or sd_segment(x, y, mx + 4.5, my + 4.5, mx + 10, my + 10) < 1.8:
        return hexc("#c8d6f0")
    # A faint line under the title strip, from the disc to the right edge.
    if 116 <= x < 486 and 73 <= y < 74:
        return hexc("#3f5a92")
    t = (y - BODY[1]) / (BODY[3] - BODY[1])
    return mix(hexc("#2e4270"), hexc("#111a2f"), t)


def draw_skin(samples=3):
    rows = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for py in range(SKIN_H):
        row = []
        for px in range(SKIN_W):
            # The outline is hard (the window is cut along it); inside, colours are smoothed.
            if not skin_inside(px + 0.5, py + 0.5):
                row.append(KEY)
                continue
            acc, n = [0.0, 0.0, 0.0], 0
            for oy in offsets:
                for ox in offsets:
                    c = skin_colour(px + ox, py + oy)
                    if c is None:
                        continue
                    acc = [a + b for a, b in zip(acc, c)]
                    n += 1
            if n == 0:
                row.append(KEY)
                continue
            colour = tuple(a / n for a in acc)
            # Never let a visible pixel take the key colour by chance.
            if tuple(round(c) for c in colour) == KEY:
                colour = (254, 0, 254)
            row.append(colour)
        rows.append(row)
    write_png("skin.png", SKIN_W, SKIN_H, rows, alpha=False)


# ---------------------------------------------------------------- small pictures


def draw_rgba(name, size, colour_at, samples=4):
    """colour_at(x, y) gives (r, g, b, a) or None for transparent; edges anti-aliased."""
    rows = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for py in range(size):
        row = []
        for px in range(size):
            acc, alpha = [0.0, 0.0, 0.0], 0.0
            for oy in offsets:
                for ox in offsets:
                    c = colour_at(px + ox, py + oy)
                    if c is None:
                        continue
                    a = c[3] / 255.0
                    acc = [s + v * a for s, v in zip(acc, c[:3])]
                    alpha += a
            total = samples * samples
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(s / alpha for s in acc) + (255 * alpha / total,))
        rows.append(row)
    write_png(name, size, size, rows, alpha=True)


def round_button(top, bottom, symbol):
    def colour_at(x, y):
        c = 18.0
        d = math.hypot(x - c, y - c)
        if d > 17.0:
            return None
        if d > 15.6:
            return hexc("#0a0f1c") + (255,)
        if symbol(x, y):
            return (255, 255, 255, 255)
        shade = mix(hexc(top), hexc(bottom), (y - 2) / 32)
        # A soft highlight in the upper half.
        glow = max(0.0, 1 - math.hypot(x - 14, y - 10) / 14) * 0.35
        return mix(shade, (255, 255, 255), glow) + (255,)
    return colour_at


def close_symbol(x, y):
    return sd_segment(x, y, 11.5, 11.5, 24.5, 24.5) < 2.1 or sd_segment(x, y, 24.5, 11.5, 11.5, 24.5) < 2.1


def about_symbol(x, y):
    return math.hypot(x - 18, y - 10.5) < 2.7 or sd_segment(x, y, 18, 16, 18, 26.5) < 2.1


def file_icon(x, y):
    """A musical note."""
    ink = hexc("#1d3f8a") + (255,)
    head = ((x - 6.0) / 3.4) ** 2 + ((y - 12.2) / 2.5) ** 2 <= 1.0
    stem = 8.4 <= x <= 9.7 and 2.0 <= y <= 12.0
    flag = sd_segment(x, y, 9.2, 2.6, 13.0, 6.4) < 1.0
    return ink if head or stem or flag else None


def disc_icon(size):
    c = size / 2.0

    def colour_at(x, y):
        col = disc_colour(x, y, c, c, c - 0.5)
        if col is None:
            return None
        if math.hypot(x - c, y - c) > c - 0.5 - max(1.0, size / 32):
            return hexc("#3a3f48") + (255,)
        return col + (255,)
    return colour_at


def main():
    draw_skin()
    draw_rgba("close.png", 36, round_button("#e86060", "#8a1c1c", close_symbol))
    draw_rgba("about.png", 36, round_button("#6a98ea", "#1d3f8a", about_symbol))
    draw_rgba("file16.png", 16, file_icon)
    draw_rgba("disc16.png", 16, disc_icon(16))
    draw_rgba("disc48.png", 48, disc_icon(48))


if __name__ == "__main__":
    main()
