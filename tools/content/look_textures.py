#!/usr/bin/env python3
"""Writes the textures of the sky and the sails: the cloud atlas (assets/Textures/CloudAtlas.png): 4 x 4 tiles of soft white puffs
on a clear background, 64 pixels a tile. The clouds use the rows from the second one up:
rows 1 and 2 (from the bottom) are puffs of a cloud's body, row 3 the flatter tops of the
clouds' upper layers; row 0 is left clear. And the rain curtain's streaks
(assets/Textures/RainStreaks.png): thin falling lines on a clear background, repeating
downwards; and the torn sail's cloth (assets/Textures/SailTorn.png): patched and scorched
canvas, repeating; the lightning flash's bolt (assets/Textures/Lightning.png): a forked,
glowing bolt from the top edge down on a clear background; and the sail symbols
(assets/ShipCustomization/Symbols/<name>.png, "Empty" among them): red marks where the
symbol takes its first colour, green its second, alpha the symbol's cover; and the palms'
sheet (assets/Textures/Palms.png): 3 x 2 cells of palm sprites (trunk and fronds, clear
around them; the bottom-right cell holds the round ground shadow); and the sea HUD's wind
arrow (assets/Textures/WindArrow.png). Deterministic:
the same files on every run.

    tools/content/look_textures.py [--out DIR]
"""
import math
import os
import random
import struct
import zlib

import content_args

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


def bolt_rows(size_x=64, size_y=256):
    rng = random.Random(11)
    glow = [[0.0] * size_x for _ in range(size_y)]

    def strike(x, y, dx_spread, width, length):
        for _ in range(length):
            if not 0 <= y < size_y:
                return
            for px in range(size_x):
                d = abs(px - x)
                glow[y][px] = max(glow[y][px], max(0.0, 1 - d / width) ** 2)
            x = min(max(x + rng.uniform(-dx_spread, dx_spread), 4), size_x - 5)
            y += 1

    strike(size_x / 2, 0, 1.6, 4.5, size_y)
    for start in (60, 120, 170):
        strike(size_x / 2 + rng.uniform(-8, 8), start, 2.2, 2.5, rng.randrange(30, 60))
    rows = []
    for y in range(size_y):
        row = bytearray([0])
        for x in range(size_x):
            a = glow[y][x]
            core = 1.0 if a > 0.6 else 0.0
            row += bytes([int(200 + 55 * core), int(215 + 40 * core), 255, int(255 * min(1.0, a * 1.2))])
        rows.append(bytes(row))
    return rows


def inside_polygon(x, y, points):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def star_points(n, outer, inner, turn=0.0):
    return [((outer if k % 2 == 0 else inner) * math.sin(turn + k * math.pi / n),
             (outer if k % 2 == 0 else inner) * math.cos(turn + k * math.pi / n)) for k in range(2 * n)]


def ring(r, r0, r1):
    return r0 <= r <= r1


# Symbols: name -> (x, y in -1..1, y up) -> (first colour, second colour) cover.
def _anchor(x, y):
    r = math.hypot(x, y + 0.15)
    c1 = (abs(x) < 0.08 and -0.6 < y < 0.55) or (abs(y - 0.35) < 0.07 and abs(x) < 0.35) \
        or (ring(r, 0.5, 0.62) and y < -0.15) or ring(math.hypot(x, y - 0.65), 0.08, 0.17)
    return c1, False


def _skull(x, y):
    head = math.hypot(x, (y - 0.15) / 1.1) < 0.55 or (abs(x) < 0.3 and -0.6 < y < 0)
    eyes = math.hypot(abs(x) - 0.22, y - 0.1) < 0.14 or (abs(x) < 0.06 and -0.2 < y < -0.05)
    bones = (abs(x - y) < 0.09 or abs(x + y) < 0.09) and -0.85 < y < -0.45
    return (head or bones) and not eyes, eyes


def _compass(x, y):
    r = math.hypot(x, y)
    return ring(r, 0.72, 0.82), inside_polygon(x, y, star_points(4, 0.68, 0.16))


def _star(x, y):
    return inside_polygon(x, y, star_points(5, 0.85, 0.36)), False


def _rose(x, y):
    r, a = math.hypot(x, y), math.atan2(y, x)
    petals = r < 0.45 + 0.3 * abs(math.cos(2.5 * a))
    return petals and r > 0.2, r <= 0.2


def _cross(x, y):
    return (abs(x) < 0.2 and abs(y) < 0.8) or (abs(y - 0.2) < 0.2 and abs(x) < 0.6), False


def _dragon(x, y):
    body = ring(math.hypot(x, y), 0.35, 0.55) and not (x > 0.2 and y > 0.2)
    head = math.hypot(x - 0.5, y - 0.45) < 0.2
    wing = inside_polygon(x, y, [(-0.1, 0.1), (-0.8, 0.8), (-0.6, 0.2), (-0.9, 0.0)])
    return body or head, wing


def _kraken(x, y):
    head = math.hypot(x, (y - 0.35) / 1.2) < 0.4
    arms = y < 0.05 and any(abs(x - (k * 0.3 + 0.15 * math.sin(6 * y + k))) < 0.07 for k in range(-2, 3)) and y > -0.85
    eyes = math.hypot(abs(x) - 0.15, y - 0.35) < 0.09
    return (head or arms) and not eyes, eyes


def _crown(x, y):
    band = abs(y + 0.35) < 0.15 and abs(x) < 0.65
    points = inside_polygon(x, y, [(-0.65, -0.2), (-0.65, 0.5), (-0.33, 0.05), (0, 0.6), (0.33, 0.05),
                                   (0.65, 0.5), (0.65, -0.2)])
    gems = any(math.hypot(x - gx, y + 0.35) < 0.07 for gx in (-0.4, 0, 0.4))
    return (band or points) and not gems, gems


def _lion(x, y):
    r, a = math.hypot(x, y), math.atan2(y, x)
    mane = r < 0.7 + 0.1 * math.cos(12 * a)
    face = math.hypot(x, y + 0.05) < 0.38
    return mane and not face, face


def _trident(x, y):
    shaft = abs(x) < 0.07 and -0.85 < y < 0.3
    bar = abs(y - 0.2) < 0.07 and abs(x) < 0.45
    tines = any(abs(x - tx) < 0.07 for tx in (-0.4, 0, 0.4)) and 0.2 < y < 0.8
    return shaft or bar or tines, False


def _wave(x, y):
    first = abs(y - 0.25 - 0.2 * math.sin(4 * x)) < 0.12 and abs(x) < 0.85
    second = abs(y + 0.25 - 0.2 * math.sin(4 * x + 1.5)) < 0.12 and abs(x) < 0.85
    return first, second


SYMBOLS = {"Anchor": _anchor, "Skull": _skull, "Compass": _compass, "Star": _star, "Rose": _rose, "Cross": _cross,
           "Dragon": _dragon, "Kraken": _kraken, "Crown": _crown, "Lion": _lion, "Trident": _trident, "Wave": _wave,
           "Empty": lambda x, y: (False, False)}


def symbol_rows(shape, size=64, samples=3):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            c1 = c2 = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / samples) / size) * 2
                    a, b = shape(x * 1.15, y * 1.15)
                    c2 += 1 if b else 0
                    c1 += 1 if a and not b else 0
            n = samples * samples
            row += bytes([255 * c1 // n, 255 * c2 // n, 0, 255 * (c1 + c2) // n])
        rows.append(bytes(row))
    return rows


def wheel_rows(size=64):
    """The HUD's steering wheel: a wooden rim, eight spokes with handles and a hub."""
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            x = (px + 0.5) / size * 2 - 1
            y = 1 - (py + 0.5) / size * 2
            r = math.hypot(x, y)
            a = math.atan2(y, x)
            spoke = abs(math.sin(4 * a)) * r < 0.06 and r < 0.98
            wood = ring(r, 0.62, 0.76) or r < 0.16 or spoke
            if wood:
                shade = 0.75 + 0.25 * math.cos(3 * a)
                row += bytes([int(120 * shade), int(72 * shade), int(32 * shade), 255])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return rows


def wind_arrow_rows(size_x=32, size_y=128):
    """The HUD's wind arrow lying on the water upwind of the ship: a shaft with feathers at
    the top of the picture and the head at its bottom, pointing downwind at the ship, white
    with a dark rim (its material tints it)."""
    head = [(-0.95, -0.45), (0.95, -0.45), (0.0, -1.0)]  # x -1..1, y -1 (bottom) .. 1 (top)
    shaft = [(-0.28, 0.85), (0.28, 0.85), (0.28, -0.5), (-0.28, -0.5)]
    tail = [(-0.85, 1.0), (-0.28, 0.62), (0.28, 0.62), (0.85, 1.0), (0.28, 0.85), (-0.28, 0.85)]

    def cover(x, y):
        return any(inside_polygon(x, y, shape) for shape in (head, shaft, tail))

    rows = []
    for py in range(size_y):
        row = bytearray([0])
        for px in range(size_x):
            x = (px + 0.5) / size_x * 2 - 1
            y = 1 - (py + 0.5) / size_y * 2
            if not cover(x, y):
                row += bytes([0, 0, 0, 0])
            elif all(cover(x + dx, y + dy) for dx, dy in ((0.13, 0), (-0.13, 0), (0, 0.035), (0, -0.035))):
                row += bytes([255, 255, 255, 255])
            else:
                row += bytes([40, 48, 64, 255])
        rows.append(bytes(row))
    return rows


def particle_rows(size=32):
    """A soft white dot: smoke, spray and flashes tint it."""
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = math.hypot((px + 0.5) / size * 2 - 1, (py + 0.5) / size * 2 - 1)
            row += bytes([255, 255, 255, int(255 * max(0.0, 1 - r) ** 1.5)])
        rows.append(bytes(row))
    return rows


def palm_rows(size=192):
    """The palms' 3 x 2 sprite sheet: five palms (cells 0..4, row 0 at the bottom) and the
    ground shadow in the top-right quarter of the sixth cell."""
    cw, ch = size // 3, size // 2
    rgba = [[(0, 0, 0, 0)] * size for _ in range(size)]  # rows from the bottom
    for k in range(5):
        rng = random.Random(20 + k)
        ox, oy = (k % 3) * cw, (k // 3) * ch
        top = 0.62 + 0.3 * rng.random()  # crown height within the cell
        lean = rng.uniform(-0.18, 0.18)
        fronds = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.3, 0.45)) for _ in range(7)]
        for py in range(ch):
            for px in range(cw):
                x, y = (px + 0.5) / cw - 0.5, (py + 0.5) / ch
                trunk_x = lean * (y / top) ** 2
                if y < top and abs(x - trunk_x) < 0.045 - 0.015 * y:
                    ring = 0.85 + 0.15 * math.sin(y * 60)
                    rgba[oy + py][ox + px] = (int(120 * ring), int(85 * ring), int(45 * ring), 255)
                dx, dy = x - lean, (y - top) * 1.5
                r, a = math.hypot(dx, dy), math.atan2(dy, dx)
                for fa, length in fronds:
                    d = (a - fa + math.pi) % (2 * math.pi) - math.pi
                    # A frond: a leaf narrowing to its tip, bending down.
                    if r < length and abs(d) < 0.28 * (1 - r / length) + 0.04:
                        shade = 0.7 + 0.3 * (1 - r / length)
                        rgba[oy + py][ox + px] = (int(40 * shade), int(150 * shade), int(40 * shade), 255)
    # The shadow: texture coordinates 0.75..1 both ways.
    q = size // 4
    for py in range(size - q, size):
        for px in range(size - q, size):
            r = math.hypot((px - (size - q) + 0.5) / q * 2 - 1, (py - (size - q) + 0.5) / q * 2 - 1)
            if r < 0.9:
                rgba[py][px] = (20, 30, 20, int(255 * 0.6))
    rows = []
    for y in range(size - 1, -1, -1):  # PNG rows run from the top
        row = bytearray([0])
        for c in rgba[y]:
            row += bytes(c)
        rows.append(bytes(row))
    return rows


def main():
    assets = content_args.parse(__doc__).out
    textures = os.path.join(assets, "Textures")
    write_png(os.path.join(textures, "RainStreaks.png"), 128, 128, rain_rows())
    write_png(os.path.join(textures, "SailTorn.png"), 64, 64, torn_rows())
    write_png(os.path.join(textures, "Lightning.png"), 64, 256, bolt_rows())
    write_png(os.path.join(textures, "SteeringWheel.png"), 64, 64, wheel_rows())
    write_png(os.path.join(textures, "Particle.png"), 32, 32, particle_rows())
    write_png(os.path.join(textures, "WindArrow.png"), 32, 128, wind_arrow_rows())
    write_png(os.path.join(textures, "Palms.png"), 192, 192, palm_rows())
    symbols = os.path.join(assets, "ShipCustomization", "Symbols")
    os.makedirs(symbols, exist_ok=True)
    for name, shape in SYMBOLS.items():
        write_png(os.path.join(symbols, name + ".png"), 64, 64, symbol_rows(shape))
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
