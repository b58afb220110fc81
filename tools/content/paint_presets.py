#!/usr/bin/env python3
"""Writes the 32 paint presets of the ships (assets/Materials/Hull_N and Cabin_N for N = 0 to
31): each hull preset has its main colour and the four colours the repaint screen offers for
deck, hull, rim and side ("_Color1" to "_Color4"); each cabin preset likewise for the extra
cabin. Presets 0 to 11 keep the colours the ships of the nations wear.

    tools/content/paint_presets.py [--out DIR]
"""
import colorsys
import json
import os

import content_args

PRESETS = 32
# The main hull and cabin colours of presets 0 to 11 (the nations' warships and merchants).
KEPT = [((0.2, 0.25, 0.45), (0.85, 0.8, 0.6)), ((0.45, 0.12, 0.1), (0.8, 0.7, 0.3)),
        ((0.15, 0.15, 0.15), (0.75, 0.75, 0.7)), ((0.5, 0.35, 0.12), (0.9, 0.85, 0.7)),
        ((0.55, 0.4, 0.1), (0.7, 0.2, 0.15)), ((0.45, 0.3, 0.18), (0.6, 0.45, 0.3)),
        ((0.38, 0.26, 0.16), (0.55, 0.5, 0.4)), ((0.3, 0.22, 0.14), (0.65, 0.55, 0.35)),
        ((0.52, 0.38, 0.24), (0.5, 0.4, 0.28)), ((0.25, 0.3, 0.22), (0.7, 0.65, 0.5)),
        ((0.4, 0.36, 0.3), (0.45, 0.35, 0.25)), ((0.33, 0.2, 0.12), (0.6, 0.3, 0.2))]


def rounded(c):
    return [round(v, 3) for v in c] + [1]


def shade(c, k):
    return tuple(min(1.0, max(0.0, v * k)) for v in c)


def generated(n):
    """Hull and cabin colours of preset n beyond the kept ones: hues around the circle."""
    h = ((n - len(KEPT)) * 0.137) % 1.0
    hull = colorsys.hsv_to_rgb(h, 0.55, 0.45)
    cabin = colorsys.hsv_to_rgb((h + 0.08) % 1.0, 0.35, 0.8)
    return hull, cabin


def four(main):
    """Deck, hull, rim and side colours that go with a main colour."""
    deck = (0.62, 0.5, 0.34)
    return [rounded(deck), rounded(main), rounded(shade(main, 1.6)), rounded(shade(main, 0.7))]


def main():
    assets = content_args.parse(__doc__).out
    folder = os.path.join(assets, "Materials")
    for n in range(PRESETS):
        hull, cabin = KEPT[n] if n < len(KEPT) else generated(n)
        for name, main_colour, floats in (("Hull_%d" % n, hull, {"_HP": 1}), ("Cabin_%d" % n, cabin, None)):
            colors = {"_Color": rounded(main_colour)}
            for i, c in enumerate(four(main_colour), start=1):
                colors["_Color%d" % i] = c
            mat = {"shader": "Galeborn/ShipHull"}
            if floats:
                mat["floats"] = floats
            mat["colors"] = colors
            with open(os.path.join(folder, name + ".mat.json"), "w") as f:
                json.dump(mat, f)
                f.write("\n")


if __name__ == "__main__":
    main()
