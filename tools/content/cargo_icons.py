#!/usr/bin/env python3
"""Writes the pictures of the fourteen goods and the button the ship and port screens show
a hold with (assets/cargo/): one small icon per good (<good>.png and its material
<good>.mat.json) and the button template cargo_icon.prefab.json, whose plate carries the
good's name above the icon, its price below it and the amount held on a badge at the
icon's corner.

    tools/content/cargo_icons.py [--out DIR]
"""
import json
import math
import os

import content_args
from look_textures import write_png

MUI_LAYER = 8
SIZE = 48
SAMPLES = 3

# The goods in their numbering order, with the colours their pictures are drawn in.
IRON = (0.22, 0.22, 0.24)
WOOD = (0.55, 0.36, 0.18)
LIGHT_WOOD = (0.74, 0.55, 0.3)
CLOTH = (0.93, 0.9, 0.82)

# The plate behind each button and the badge under the amount: dark, so that the white,
# green and orange prices and the white amounts stand out from the screens' light panels.
PLATE = [0.2, 0.14, 0.09, 0.94]
BADGE = [0.05, 0.04, 0.03, 0.85]
NAME = [1, 0.95, 0.85, 1]
AMOUNT = [1, 1, 1, 1]

# The button's parts, in the button's own units (the icon is the button's 1 by 1 quad,
# and the button is drawn at iconScale of the cell).
iconScale = 0.78
plateW, plateH = 1.72, 1.9
nameY, priceY = 0.74, -0.7
badgeX, badgeY, badgeW, badgeH = 0.36, -0.36, 0.62, 0.3


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def shade(colour, k):
    return tuple(min(1.0, c * k) for c in colour)


# Each picture: a function of a point in [-1, 1]^2 (y up) giving a colour or None.
def ball(x, y):
    if circle(x, y, 0, -0.05, 0.62):
        return shade(IRON, 2.2) if circle(x, y, -0.22, 0.17, 0.16) else IRON
    return None


def chainball(x, y):
    if circle(x, y, -0.48, 0, 0.36) or circle(x, y, 0.48, 0, 0.36):
        return IRON
    if abs(y - 0.08 * math.sin(x * 9)) < 0.07 and abs(x) < 0.5:
        return shade(IRON, 2.4)
    return None


def crewball(x, y):
    for cx, cy in ((-0.3, -0.3), (0.3, -0.3), (0, 0.2), (-0.45, 0.2), (0.45, 0.2), (0, -0.3), (-0.15, 0.6),
                   (0.2, 0.6)):
        if circle(x, y, cx, cy, 0.23):
            return shade(IRON, 1.6)
    return None


def explball(x, y):
    if circle(x, y, 0.55, 0.62, 0.16):
        return (1.0, 0.75, 0.1)
    if abs(x - 0.32) < 0.06 and 0.25 < y < 0.55:
        return (0.5, 0.4, 0.3)
    if circle(x, y, -0.1, -0.15, 0.6):
        return (0.55, 0.14, 0.08)
    return None


def cannon(x, y):
    # A barrel along a slant, on a wooden carriage.
    u, v = (x * 0.94 + y * 0.34), (-x * 0.34 + y * 0.94)
    if -0.8 < u < 0.8 and abs(v - 0.12) < 0.17 + 0.06 * (-u):
        return shade(IRON, 1.3)
    if box(x, y, -0.6, -0.55, 0.45, -0.2):
        return WOOD
    if circle(x, y, -0.35, -0.6, 0.2) or circle(x, y, 0.25, -0.6, 0.2):
        return shade(WOOD, 0.7)
    return None


def planks(x, y):
    for i in range(3):
        y0 = -0.6 + i * 0.42
        if box(x, y, -0.8 + i * 0.08, y0, 0.8 - i * 0.08, y0 + 0.34):
            return LIGHT_WOOD if i % 2 == 0 else shade(LIGHT_WOOD, 0.85)
    return None


def sailCloth(x, y):
    if box(x, y, -0.75, -0.35, 0.75, 0.35):
        return shade(CLOTH, 0.9) if abs((x * 6) % 1 - 0.5) < 0.05 else CLOTH
    if circle(x, y, 0.75, 0, 0.35):
        return shade(CLOTH, 0.8)
    return None


def barrel(x, y, band):
    half = 0.5 + 0.18 * (1 - (y / 0.75) ** 2)
    if abs(y) < 0.75 and abs(x) < half:
        if abs(abs(y) - 0.45) < 0.06:
            return band
        return WOOD
    return None


def powder(x, y):
    if circle(x, y, 0, 0, 0.22):
        return (0.08, 0.08, 0.08)
    return barrel(x, y, IRON)


def oil(x, y):
    # An amphora of lamp oil.
    if box(x, y, -0.14, 0.45, 0.14, 0.75):
        return (0.55, 0.45, 0.15)
    if (x / 0.55) ** 2 + ((y + 0.1) / 0.62) ** 2 <= 1:
        return (0.85, 0.7, 0.2) if x < 0.15 else (0.7, 0.56, 0.14)
    return None


def rum(x, y):
    if box(x, y, -0.1, 0.35, 0.1, 0.75):
        return (0.3, 0.16, 0.05)
    if box(x, y, -0.35, -0.8, 0.35, 0.35):
        return (0.95, 0.9, 0.7) if box(x, y, -0.35, -0.35, 0.35, 0.0) else (0.5, 0.25, 0.08)
    return None


def cotton(x, y):
    if box(x, y, -0.7, -0.55, 0.7, 0.55):
        return shade(LIGHT_WOOD, 0.8) if abs(abs(x) - 0.35) < 0.05 else (0.96, 0.96, 0.96)
    return None


def sugar(x, y):
    # A sack tied at the top.
    if abs(y - 0.65) < 0.08 and abs(x) < 0.2:
        return (0.5, 0.35, 0.2)
    if (x / 0.62) ** 2 + ((y + 0.15) / 0.72) ** 2 <= 1:
        return (0.82, 0.7, 0.5)
    return None


def iron(x, y):
    # Three ingots, two below and one on top.
    for cx, cy in ((-0.38, -0.3), (0.38, -0.3), (0, 0.22)):
        if abs(y - cy) < 0.22 and abs(x - cx) < 0.34 - 0.2 * (y - cy):
            return (0.62, 0.64, 0.68) if y > cy else (0.45, 0.47, 0.5)
    return None


def wood(x, y):
    for cx, cy in ((-0.36, -0.36), (0.36, -0.36), (0, 0.26)):
        if circle(x, y, cx, cy, 0.33):
            return LIGHT_WOOD if not circle(x, y, cx, cy, 0.26) or circle(x, y, cx, cy, 0.1) else WOOD
    return None


GOODS = [("ball", ball), ("chainball", chainball), ("crewball", crewball), ("explball", explball),
         ("cannon", cannon), ("planks", planks), ("sailCloth", sailCloth), ("powder", powder), ("oil", oil),
         ("rum", rum), ("cotton", cotton), ("sugar", sugar), ("iron", iron), ("wood", wood)]
# The crew on the boarding and exchange screens' amount panels.
CREW = (0.85, 0.75, 0.6)


def crew(x, y):
    if circle(x, y, 0, 0.42, 0.26):
        return CREW
    if (x / 0.55) ** 2 + ((y + 0.45) / 0.5) ** 2 <= 1 and y < -0.05:
        return (0.25, 0.3, 0.5)
    return None


def icon_rows(picture):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    c = picture(x, y)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes([round(255 * r / a) if a else 0, round(255 * g / a) if a else 0,
                          round(255 * b / a) if a else 0, round(255 * a / n)])
        rows.append(bytes(row))
    return rows


def text(name, x, y, size, colour, active=True):
    return {"name": name, "layer": MUI_LAYER, "active": active, "position": [x, y, -0.02],
            "components": [{"type": "TextMesh", "text": "", "characterSize": size, "anchor": 4, "alignment": 1,
                            "color": colour},
                           {"type": "MeshRenderer"}]}


def quad(name, x, y, z, w, h, material):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, z], "scale": [w, h, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["cargo/" + material]}]}


def mark(name, symbol, colour):
    m = text(name, 0.55, 0.55, 0.14, colour, active=False)
    m["components"][0]["text"] = symbol
    return m


def button_template():
    badge = quad("Badge", badgeX, badgeY, -0.01, badgeW, badgeH, "badge")
    amount = text("Text", badgeX, badgeY, 0.15, AMOUNT)
    amount["position"][2] = -0.03
    return {"object": {
        "name": "cargo_icon", "layer": MUI_LAYER, "scale": [iconScale, iconScale, 1],
        "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer"},
                       {"type": "BoxCollider", "size": [1, 1, 0.2]},
                       {"type": "MUI_click_CallFunction_Int"}],
        "children": [quad("Plate", 0, 0, 0.02, plateW, plateH, "plate"),
                     text("Name", 0, nameY, 0.15, NAME), badge, amount,
                     text("Price", 0, priceY, 0.17, AMOUNT),
                     mark("merchant_auto_on", "A", [0, 1, 0, 1]), mark("merchant_auto_off", "-", [0.6, 0.6, 0.6, 1])]}}


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    args = content_args.parse(__doc__)
    folder = os.path.join(args.out, "cargo")
    os.makedirs(folder, exist_ok=True)
    for name, picture in GOODS + [("crew", crew)]:
        write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, icon_rows(picture))
        write_json(os.path.join(folder, name + ".mat.json"),
                   {"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "cargo/" + name}}})
    for name, colour in (("plate", PLATE), ("badge", BADGE)):
        write_json(os.path.join(folder, name + ".mat.json"), {"shader": "Galeborn/UI", "colors": {"_Color": colour}})
    write_json(os.path.join(folder, "cargo_icon.prefab.json"), button_template())


if __name__ == "__main__":
    main()
