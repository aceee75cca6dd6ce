#!/usr/bin/env python3
"""Draws the demo scene's pictures (content/demo/*.png): white shapes that the scene tints, and a
striped ribbon. Run from the repository: python3 app/demo/make-art.py"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path("content/demo")
SAMPLES = 3  # per side, for smooth edges


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255 for the pixel centre (x, y), y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def coverage(x, y, inside):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def white_shape(path, width, height, inside):
    png(path, width, height, lambda x, y: (255, 255, 255, round(255 * coverage(x, y, inside))))


def rounded(width, height, radius):
    def inside(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def circle(size):
    r = size / 2
    return lambda x, y: (x - r) ** 2 + (y - r) ** 2 <= (r - 1) ** 2


def star(size, points=8, inner=0.62):
    r = size / 2 - 1
    def inside(x, y):
        dx, dy = x - size / 2, y - size / 2
        angle = math.atan2(dy, dx) % (2 * math.pi / points)
        # Distance to the edge of a star with rounded tips, by angle within one point.
        t = abs(angle / (2 * math.pi / points) - 0.5) * 2  # 1 at a tip, 0 between tips
        edge = r * (inner + (1 - inner) * t ** 1.5)
        return math.hypot(dx, dy) <= edge
    return inside


def cloud(width, height):
    # Puffs of different sizes, larger on the left, so a flipped cloud looks different, on a base
    # with round ends.
    puffs = [(0.32, 0.52, 0.24), (0.55, 0.40, 0.26), (0.76, 0.58, 0.17)]
    base_left, base_right, base_top, base_bottom = 0.06, 0.94, 0.56, 0.94
    radius = (base_bottom - base_top) / 2 * height
    def inside(x, y):
        u, v = x / width, y / height
        cx = min(max(x, base_left * width + radius), base_right * width - radius)
        cy = (base_top + base_bottom) / 2 * height
        if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
            return True
        return any(((u - px) * width) ** 2 + ((v - py) * height) ** 2 <= (pr * width) ** 2 for px, py, pr in puffs)
    return inside


def hill(width, height):
    # The top half of an ellipse as wide as the picture.
    return lambda x, y: ((x - width / 2) / (width / 2)) ** 2 + ((y - height) / height) ** 2 <= 1


def stripes(path, size):
    a = (255, 209, 102, 255)  # warm yellow
    b = (6, 214, 160, 255)    # mint
    png(path, size, size, lambda x, y: a if ((x + y) // (size // 4)) % 2 == 0 else b)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    white_shape(OUT / "circle.png", 128, 128, circle(128))
    white_shape(OUT / "star.png", 128, 128, star(128))
    white_shape(OUT / "cloud.png", 192, 96, cloud(192, 96))
    white_shape(OUT / "hill.png", 640, 200, hill(640, 200))
    # Panels at the size they show in the default window, so no renderer has to stretch corners.
    white_shape(OUT / "card.png", 490, 280, rounded(490, 280, 26))
    white_shape(OUT / "title.png", 380, 64, rounded(380, 64, 32))
    white_shape(OUT / "pill.png", 350, 22, rounded(350, 22, 11))
    white_shape(OUT / "button.png", 220, 56, rounded(220, 56, 28))
    white_shape(OUT / "square.png", 32, 32, lambda x, y: True)
    stripes(OUT / "stripes.png", 32)


if __name__ == "__main__":
    main()
