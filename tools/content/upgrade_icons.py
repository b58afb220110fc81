"""The pictures of the ship upgrades (assets/Upgrades/Upgrade<n>.png), drawn for the upgrade
tree's buttons by port_screens.py: one picture a family of upgrades on the family's colour,
with one pip for a first step and two for a second (hp1, hp2...)."""
import math

from cargo_icons import IRON, WOOD, CLOTH, cannon, circle, box, shade, crew, icon_rows

PIP = (1.0, 0.85, 0.2)


def hull(x, y):
    # A hull seen from the side, its planks banded.
    if -0.45 < y < 0.15 and abs(x) < 0.85 - 0.5 * (0.15 - y):
        return shade(WOOD, 1.3) if abs((y * 5) % 1 - 0.5) < 0.08 else WOOD
    return None


def ram(x, y):
    if -0.7 < x < 0.2 and abs(y) < 0.3:
        return WOOD
    if 0.2 <= x < 0.85 and abs(y) < 0.3 * (0.85 - x) / 0.65:
        return shade(IRON, 2.2)
    return None


def crate(x, y):
    if box(x, y, -0.65, -0.6, 0.65, 0.5):
        edge = abs(x) > 0.52 or y > 0.37 or y < -0.47 or abs(x - y * 1.1) < 0.09
        return shade(WOOD, 0.7) if edge else shade(WOOD, 1.3)
    return None


def mast(x, y):
    return abs(x) < 0.05 and -0.85 < y < 0.85


def square_sail(x, y):
    if mast(x, y):
        return WOOD
    if abs(x) < 0.65 - 0.1 * y and -0.5 < y < 0.55:
        return CLOTH
    return None


def furled(x, y):
    if mast(x, y):
        return WOOD
    if abs(y - 0.5) < 0.1 and abs(x) < 0.75:
        return shade(CLOTH, 0.85)
    return None


def jib(x, y):
    if mast(x + 0.5, y):
        return WOOD
    if -0.42 < x < 0.7 and -0.6 < y < 0.75 - 1.2 * (x + 0.42):
        return CLOTH
    return None


def arrow(x, y):
    if abs(y) < 0.16 and -0.75 < x < 0.2:
        return CLOTH
    if 0.1 <= x < 0.8 and abs(y) < 0.5 * (0.8 - x) / 0.7:
        return CLOTH
    return None


def wheel(x, y):
    r = math.hypot(x, y)
    if 0.45 < r < 0.58 or r < 0.14:
        return WOOD
    a = math.atan2(y, x) % (math.pi / 4)
    if r < 0.8 and min(a, math.pi / 4 - a) * r < 0.05:
        return shade(WOOD, 1.3)
    return None


def anchor(x, y):
    if abs(x) < 0.07 and -0.6 < y < 0.6 or abs(y - 0.4) < 0.06 and abs(x) < 0.35:
        return IRON
    if circle(x, y, 0, 0.7, 0.15) and not circle(x, y, 0, 0.7, 0.07):
        return IRON
    if y < -0.1 and 0.48 < math.hypot(x, y + 0.1) < 0.6:
        return IRON
    return None


def angle(x, y):
    # A wedge of fire across the side a ship's guns could not reach before.
    r, a = math.hypot(x, y + 0.7), math.atan2(y + 0.7, x)
    if r < 1.3 and abs(a - math.pi / 2) < 0.45:
        return (0.95, 0.8, 0.3) if r > 0.35 else IRON
    return None


def burst(x, y):
    r, a = math.hypot(x, y), math.atan2(y, x)
    if r < 0.45 + 0.3 * abs(math.cos(a * 4)):
        return (1.0, 0.85, 0.3) if r < 0.35 else (0.9, 0.35, 0.1)
    return None


def reload(x, y):
    r, a = math.hypot(x, y), math.atan2(y, x)
    if 0.42 < r < 0.6 and not (0.2 < a < 0.9 or -2.9 < a < -2.2):
        return CLOTH
    if circle(x, y, 0, 0, 0.25):
        return IRON
    return None


def mortar(x, y):
    if box(x, y, -0.6, -0.7, 0.6, -0.4):
        return WOOD
    if abs(x) < 0.4 - 0.15 * (y + 0.4) and -0.4 <= y < 0.45:
        return shade(IRON, 1.4)
    if circle(x, y, 0.35, 0.7, 0.14):
        return IRON
    return None


def musket(x, y):
    u, v = x * 0.8 + y * 0.6, -x * 0.6 + y * 0.8
    if -0.85 < u < 0.85 and abs(v) < 0.05:
        return shade(IRON, 1.5)
    if -0.85 < u < -0.25 and -0.2 < v < 0.06:
        return WOOD
    return None


def falconet(x, y):
    return cannon(x * 1.35, y * 1.35 + 0.2)


def blank(x, y):
    return None


PICTURES = [("hp", hull), ("ram", ram), ("cargo", crate), ("crew", crew), ("sail", square_sail), ("fold", furled),
            ("yard_Sail", square_sail), ("stay_Sail", jib), ("speed", arrow), ("steer", wheel), ("stop", anchor),
            ("deadAngle", angle), ("dam", burst), ("reload", reload), ("cannon", cannon), ("mortar", mortar),
            ("weapon", musket), ("falconet", falconet)]


def picture_of(name):
    for family, picture in sorted(PICTURES, key=lambda p: len(p[0]), reverse=True):
        if name.startswith(family):
            return picture
    return blank


def upgrade_picture(name, colour):
    """The picture of upgrade `name` on a round plate of its family's `colour`."""
    picture = picture_of(name)
    step = int(name[-1]) if name[-1].isdigit() else 0
    ground = tuple(colour)

    def draw(x, y):
        for k in range(step):
            if circle(x, y, 0.78 - k * 0.3, -0.78, 0.12):
                return PIP
        c = picture(x * 1.15, y * 1.15)
        if c:
            return c
        if circle(x, y, 0, 0, 0.97):
            return shade(ground, 0.55) if not circle(x, y, 0, 0, 0.88) else ground
        return None
    return icon_rows(draw)
