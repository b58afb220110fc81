#!/usr/bin/env python3
"""Writes the textures of the sky and the sails: the cloud atlas (assets/Textures/CloudAtlas.png): 4 x 4 tiles of soft white puffs
on a clear background, 64 pixels a tile. The clouds use the rows from the second one up:
rows 1 and 2 (from the bottom) are puffs of a cloud's body, row 3 the flatter tops of the
clouds' upper layers; row 0 is left clear. And the rain curtain's streaks
(assets/Textures/RainStreaks.png): thin falling lines on a clear background, repeating
downwards; and the torn sail's cloth (assets/Textures/SailTorn.png): patched and scorched
canvas, repeating. Deterministic: the same files on every run.

    tools/look_textures.py [repository root]
"""
import math
import os
import random
import struct
import sys
import zlib

TILE = 64
TILES = 4


def puff_alpha(tile_row, seed, x, y):
    """Alpha 0..1 of the tile's pixel (x, y in 0..1 from the tile's centre, y up)."""
    rng = random.Random(seed)
    blobs = []
    flat = 0.55 if tile_row == 3 else 1.0
    for _ in range(5):
        blobs.append((rng.uniform(-0.25, 0.25), rng.uniform(-0.2, 0.2) * flat, rng.uniform(0.22, 0.34)))
    a = 0.0
    for bx, by, r in blobs:
        d = math.hypot(x - bx, (y - by) / flat)
        a = max(a, max(0.0, 1 - (d / r) ** 2))
    return min(1.0, a * 1.15)


def write_png(path, size_x, size_y, rows):
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size_x, size_y, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rain_rows(size=128):
    rng = random.Random(3)
    alpha = [[0.0] * size for _ in range(size)]
    for _ in range(90):
        x, y0, length = rng.randrange(size), rng.randrange(size), rng.randrange(12, 40)
        for k in range(length):
            alpha[(y0 + k) % size][x] = max(alpha[(y0 + k) % size][x], 0.55 * (1 - k / length) + 0.1)
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes([200, 210, 225, int(255 * alpha[y][x])])
        rows.append(bytes(row))
    return rows


def torn_rows(size=64):
    rng = random.Random(5)
    dark = [[0.0] * size for _ in range(size)]
    for _ in range(7):
        cx, cy, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(3, 9)
        for y in range(size):
            for x in range(size):
                dx = min(abs(x - cx), size - abs(x - cx))
                dy = min(abs(y - cy), size - abs(y - cy))
                d = math.hypot(dx, dy * 1.6)
                if d < r:
                    dark[y][x] = max(dark[y][x], 1 - d / r)
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            seam = 0.12 if x % 16 == 0 else 0.0
            v = max(0.0, 1 - 0.85 * dark[y][x] - seam)
            row += bytes([int(235 * v), int(225 * v), int(200 * v), 255])
        rows.append(bytes(row))
    return rows


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    textures = os.path.join(repo, "assets", "Textures")
    write_png(os.path.join(textures, "RainStreaks.png"), 128, 128, rain_rows())
    write_png(os.path.join(textures, "SailTorn.png"), 64, 64, torn_rows())
    size = TILE * TILES
    rows = []
    for py in range(size):
        # PNG rows run from the top; the atlas's rows count from the bottom.
        tile_row = TILES - 1 - py // TILE
        row = bytearray([0])
        for px in range(size):
            tile_col = px // TILE
            x = (px % TILE + 0.5) / TILE - 0.5
            y = 0.5 - (py % TILE + 0.5) / TILE
            a = 0.0 if tile_row == 0 else puff_alpha(tile_row, tile_row * 16 + tile_col, x, y)
            grey = int(255 * (0.9 + 0.1 * a))
            row += bytes([grey, grey, grey, int(255 * a)])
        rows.append(bytes(row))
    write_png(os.path.join(textures, "CloudAtlas.png"), size, size, rows)


if __name__ == "__main__":
    main()
