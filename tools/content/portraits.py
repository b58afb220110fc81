#!/usr/bin/env python3
"""Writes the portraits of the captains and of the dialogue's speakers (assets/Captains/):
one small picture per person (<name>.png) and its material (<name>.mat.json): a head and
shoulders over the person's own colour, with a skin tone, a hat or hood, hair and beard
of their own.

    tools/content/portraits.py [--out DIR]
"""
import json
import os

import content_args
from look_textures import write_png

SIZE = 64
SAMPLES = 2

SKINS = [(0.93, 0.76, 0.62), (0.8, 0.6, 0.45), (0.6, 0.42, 0.3), (0.42, 0.28, 0.2), (0.86, 0.86, 0.9)]
HAIR = [(0.15, 0.1, 0.06), (0.45, 0.3, 0.15), (0.75, 0.6, 0.3), (0.55, 0.55, 0.55), (0.6, 0.2, 0.1)]
COATS = [(0.15, 0.2, 0.4), (0.45, 0.12, 0.1), (0.2, 0.3, 0.2), (0.3, 0.25, 0.2), (0.35, 0.35, 0.38)]

# (name, background, skin, hair, coat, hat, beard): hat is "tricorn", "bandana", "hood" or
# None; the backgrounds are the colours the people were known by before they had faces.
PEOPLE = [
    ("Varnholt", (0.8, 0.42, 0.42), 0, 0, 0, "tricorn", True),
    ("Quessel", (0.82, 0.55, 0.42), 1, 1, 1, "bandana", False),
    ("Morvath", (0.8, 0.68, 0.42), 2, 0, 3, None, True),
    ("Tellquin", (0.78, 0.78, 0.42), 0, 2, 0, "tricorn", False),
    ("Brasken", (0.62, 0.78, 0.42), 3, 0, 2, "bandana", True),
    ("Ishwen", (0.5, 0.78, 0.42), 1, 4, 2, "hood", False),
    ("Coldray", (0.42, 0.78, 0.46), 0, 3, 4, None, True),
    ("Duskmar", (0.42, 0.78, 0.6), 2, 0, 1, "bandana", True),
    ("Wrenfold", (0.42, 0.78, 0.74), 0, 1, 0, "tricorn", False),
    ("Ulvaric", (0.42, 0.7, 0.8), 1, 3, 4, None, True),
    ("Liraveth", (0.42, 0.58, 0.8), 0, 2, 0, "hood", False),
    ("Soveen", (0.44, 0.46, 0.8), 3, 0, 3, None, False),
    ("Tamsyl", (0.54, 0.42, 0.8), 0, 4, 1, "hood", False),
    ("Orrick", (0.78, 0.42, 0.56), 2, 3, 4, "tricorn", True),
    ("Bosun", (0.78, 0.44, 0.8), 1, 3, 0, "bandana", True),
    ("Ghost", (0.3, 0.35, 0.45), 4, 3, 4, "tricorn", True),
    ("Mage", (0.35, 0.25, 0.5), 0, 3, 3, "hood", True),
    ("Merchant", (0.7, 0.6, 0.35), 0, 1, 1, None, False),
    ("Smuggler", (0.3, 0.3, 0.3), 2, 0, 3, "bandana", False),
]


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def person(skin, hair, coat, hat, beard):
    def colour(x, y):
        # Eyes, then the hat over the head, the beard, the face, the hair, the shoulders.
        if ellipse(x, y, -0.14, 0.12, 0.045, 0.05) or ellipse(x, y, 0.14, 0.12, 0.045, 0.05):
            return (0.08, 0.06, 0.05)
        if hat == "tricorn" and (ellipse(x, y, 0, 0.42, 0.55, 0.12) or ellipse(x, y, 0, 0.52, 0.32, 0.18)):
            return (0.12, 0.1, 0.1)
        if hat == "bandana" and ellipse(x, y, 0, 0.36, 0.34, 0.16) and y > 0.28:
            return (0.75, 0.15, 0.12)
        if hat == "hood" and ellipse(x, y, 0, 0.12, 0.5, 0.62) and not ellipse(x, y, 0, 0.05, 0.32, 0.4):
            return coat
        if beard and ellipse(x, y, 0, -0.18, 0.3, 0.22) and y < -0.1:
            return hair
        if ellipse(x, y, 0, 0.08, 0.32, 0.4):
            return (skin[0] * 0.8, skin[1] * 0.55, skin[2] * 0.5) if ellipse(x, y, 0, -0.12, 0.1, 0.035) else skin
        if ellipse(x, y, 0, 0.2, 0.38, 0.38) and y > 0.05:
            return hair
        if ellipse(x, y, 0, -1.0, 0.85, 0.62):
            return coat
        return None
    return colour


def portrait_rows(background, picture):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    c = picture(x, y) or background
                    acc = [a + v for a, v in zip(acc, c)]
            n = SAMPLES * SAMPLES
            row += bytes([round(255 * v / n) for v in acc] + [255])
        rows.append(bytes(row))
    return rows


def main():
    args = content_args.parse(__doc__)
    folder = os.path.join(args.out, "Captains")
    os.makedirs(folder, exist_ok=True)
    for name, background, skin, hair, coat, hat, beard in PEOPLE:
        picture = person(SKINS[skin], HAIR[hair], COATS[coat], hat, beard)
        write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, portrait_rows(background, picture))
        with open(os.path.join(folder, name + ".mat.json"), "w") as f:
            json.dump({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Captains/" + name}}}, f)
            f.write("\n")


if __name__ == "__main__":
    main()
