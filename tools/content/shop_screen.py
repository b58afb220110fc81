#!/usr/bin/env python3
"""Writes the shop window (assets/Screens/IAPShop.prefab.json: the list with its row template,
the description boxes of a product and of a ship, the purchase's info window, the close and
restore buttons), the products' icons (assets/Textures/IAPIcons.png: one cell a picture, gold
coins, the ship, the chart, the repair kit, no adverts, the gift, the paint, the clan's crown,
the three packs and the four captains; both halves alike) and their materials
(assets/Materials/IAP_Icon*.mat.json).

    tools/content/shop_screen.py [--out DIR]
"""
import json
import math
import os

import content_args
from look_textures import write_png

MUI_LAYER = 8
CELL = 64
ROOT = "IAPShop"
ITEMS = "List/Rows/Items"
# The list's viewport: the frame's width, from below the title and the promotion's line
# (y 3.35) down past the bottom of the window, since the frame grows downwards with the rows.
LIST_VIEW_SIZE = [12, 23.6]
LIST_VIEW_Y = 3.35 - LIST_VIEW_SIZE[1] / 2
OUTLINE = (45, 30, 18)
DARK_TEXT = [0.22, 0.14, 0.07, 1]
# The ship's description box: its figures in two lines of four.
SHIP_FIGURES = ["Sails", "Hull", "Cargo", "Crew", "Cannons", "Speed", "Sidespeed", "Deadangle"]
SHIP_FIGURE_FIELDS = ["sails", "hull", "cargo", "crew", "cannons", "speed", "sideSpeed", "deadAngle"]


# ---- The icons: each a list of layers (signed distance, colour), drawn in order with a dark
# rim, on a cell whose (0, 0) is its top left corner.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def box(x0, y0, x1, y1):
    def distance(x, y):
        dx, dy = max(x0 - x, x - x1), max(y0 - y, y - y1)
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)
    return distance


def segment(ax, ay, bx, by, width):
    def distance(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - width / 2
    return distance


def polygon(points):
    """A convex polygon, its corners clockwise on the screen."""
    def distance(x, y):
        worst = -1e9
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            nx, ny = by - ay, ax - bx
            length = math.hypot(nx, ny)
            worst = max(worst, ((x - ax) * nx + (y - ay) * ny) / length)
        return worst
    return distance


def outside(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


GOLD, GOLD_LIGHT = (232, 180, 40), (255, 222, 110)
WOOD, WOOD_DARK = (150, 95, 50), (105, 65, 35)
PAPER, RED, WHITE = (236, 220, 175), (200, 40, 35), (245, 242, 230)


def coins():
    layers = []
    for cx, cy in [(20, 46), (44, 46), (32, 44), (26, 36), (40, 36), (33, 27)]:
        layers += [(ellipse(cx, cy, 12, 7), GOLD), (ellipse(cx, cy - 1, 7, 3.5), GOLD_LIGHT)]
    return layers


def ship():
    return [(polygon([(8, 42), (56, 42), (48, 54), (16, 54)]), WOOD),
            (box(30, 10, 33, 42), WOOD_DARK),
            (polygon([(34, 12), (52, 38), (34, 38)]), WHITE),
            (polygon([(29, 16), (29, 38), (14, 38)]), WHITE),
            (polygon([(33, 6), (44, 9), (33, 12)]), RED)]


def chart():
    layers = [(polygon([(8, 14), (56, 10), (56, 52), (8, 56)]), PAPER)]
    layers += [(circle(x, y, 1.5), (120, 90, 60)) for x, y in [(16, 46), (22, 40), (28, 36), (34, 31)]]
    return layers + [(segment(38, 20, 48, 30, 4), RED), (segment(48, 20, 38, 30, 4), RED)]


def repair_kit():
    return [(box(10, 24, 54, 54), (175, 40, 35)), (box(24, 14, 40, 24), WOOD_DARK),
            (outside(box(24, 14, 40, 24), box(28, 18, 36, 24)), WOOD_DARK),
            (box(28, 31, 36, 49), WHITE), (box(23, 36, 41, 44), WHITE)]


def no_adverts():
    return [(box(12, 20, 52, 44), (70, 110, 170)), (segment(20, 38, 24, 26, 3), WHITE),
            (segment(24, 26, 28, 38, 3), WHITE), (box(29, 25, 32, 39), WHITE), (ellipse(35, 32, 6, 7), WHITE),
            (outside(circle(32, 32, 26), circle(32, 32, 20)), RED), (segment(14, 14, 50, 50, 6), RED)]


def gift():
    return [(box(12, 26, 52, 54), (60, 140, 80)), (box(8, 18, 56, 28), (70, 160, 95)),
            (box(28, 18, 36, 54), GOLD), (ellipse(24, 14, 8, 5), GOLD), (ellipse(40, 14, 8, 5), GOLD)]


def paint():
    layers = [(outside(ellipse(32, 34, 26, 20), circle(44, 44, 5)), (215, 180, 130))]
    for (x, y), colour in zip([(18, 30), (28, 22), (40, 22), (24, 42)],
                              [(200, 40, 35), (40, 90, 190), (60, 160, 70), (240, 200, 40)]):
        layers.append((circle(x, y, 5), colour))
    return layers


def crown():
    return [(polygon([(8, 40), (14, 14), (24, 40)]), GOLD), (polygon([(40, 40), (50, 14), (56, 40)]), GOLD),
            (polygon([(20, 40), (32, 8), (44, 40)]), GOLD), (box(10, 34, 54, 52), GOLD),
            (box(10, 44, 54, 52), GOLD_LIGHT), (circle(32, 38, 4), RED), (circle(20, 39, 3), (70, 120, 210)),
            (circle(44, 39, 3), (70, 120, 210)), (circle(14, 13, 3), GOLD_LIGHT), (circle(32, 8, 3), GOLD_LIGHT),
            (circle(50, 13, 3), GOLD_LIGHT)]


def chest(band, heap):
    return [(ellipse(32, 26, 20, 10), heap[0]), (circle(22, 22, 4), heap[1]), (circle(40, 20, 4), heap[1]),
            (box(10, 28, 54, 54), WOOD), (box(10, 28, 54, 33), WOOD_DARK),
            (box(16, 28, 21, 54), band), (box(43, 28, 48, 54), band), (box(28, 36, 36, 44), GOLD_LIGHT)]


def chart_plus():
    return chart()[:1] + [(box(27, 18, 37, 50), (40, 120, 60)), (box(16, 29, 48, 39), (40, 120, 60))]


def captain(skin, hat, beard):
    return [(ellipse(32, 54, 22, 12), (60, 60, 90)), (circle(32, 36, 14), skin),
            (ellipse(32, 46, 12, 7), beard), (circle(26, 34, 2), OUTLINE), (circle(38, 34, 2), OUTLINE),
            (polygon([(6, 24), (32, 8), (58, 24), (32, 20)]), hat), (box(22, 14, 42, 22), hat)]


# The icons in their cells, by the shop's field for each.
ICONS = [("Gold", coins()), ("Ship", ship()), ("Map", chart()), ("Repair", repair_kit()),
         ("RemoveAds", no_adverts()), ("Gift", gift()), ("Customization", paint()), ("ClanLeader", crown()),
         ("StarterPack", chest((150, 150, 160), [GOLD, GOLD_LIGHT])),
         ("AdvancedPack", chest(GOLD, [(70, 120, 210), (150, 200, 255)])), ("MapPlusPack", chart_plus()),
         ("CaptainBrasken", captain((225, 180, 140), (40, 35, 30), (150, 90, 40))),
         ("CaptainTamsyl", captain((240, 200, 170), (130, 30, 40), (230, 200, 90))),
         ("CaptainUlvaric", captain((200, 150, 110), (30, 60, 110), (220, 220, 215))),
         ("CaptainOrrick", captain((170, 120, 85), (40, 90, 50), (40, 30, 25)))]


def icon_pixel(layers, x, y):
    colour = None
    px, py = x + 0.5, y + 0.5
    for shape, fill in layers:
        distance = shape(px, py)
        if distance <= -1.5:
            colour = fill
        elif distance <= 0.5:
            colour = OUTLINE
    return (0, 0, 0, 0) if colour is None else colour + (255,)


def atlas_rows():
    cells = [[icon_pixel(layers, x, y) for y in range(CELL) for x in range(CELL)] for _, layers in ICONS]
    rows = []
    for y in range(CELL * 2):
        row = bytearray(b"\x00")  # each PNG row begins with its filter byte
        for cell in cells:
            for x in range(CELL):
                row += bytes(cell[(y % CELL) * CELL + x])
        rows.append(bytes(row))
    return rows


def icon_materials():
    return {"IAP_Icon" + name: {"shader": "Galeborn/UI", "colors": {"_Color": [1, 1, 1, 1]},
                                "textures": {"_MainTex": {"image": "Textures/IAPIcons", "scale": [1.0 / len(ICONS), 0.5],
                                                          "offset": [k / len(ICONS), 0.5]}}}
            for k, (name, _) in enumerate(ICONS)}


# ---- The window.

def ref(path, component=None):
    return {"ref": path, "component": component} if component else {"ref": path}


def node(name, position, components=None, children=None, scale=None, active=True):
    found = {"name": name, "layer": MUI_LAYER}
    if not active:
        found["active"] = False
    found["position"] = position
    if scale:
        found["scale"] = scale
    if components:
        found["components"] = components
    if children:
        found["children"] = children
    return found


def quad(name, position, scale, mat, collider=False):
    components = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer", "materials": ["Materials/" + mat]}]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    return node(name, position, components, scale=scale)


def text(name, position, key="", size=0.2, anchor=4, translate=False, color=None, line_width=None):
    mesh = {"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor, "alignment": 1 if anchor == 4 else 0}
    if color:
        mesh["color"] = color
    components = [mesh, {"type": "MeshRenderer"}]
    if translate:
        components.append({"type": "Translate"})
    if line_width:
        components.append({"type": "MUI_setup_LineBreak", "wantedWidth": line_width})
    return node(name, position, components)


def button(name, position, size, children, function=None, with_sku=False, active=True):
    components = [{"type": "BoxCollider", "size": [size[0], size[1], 0.2]}, {"type": "MUI_click_Effect"}]
    if function:
        components.append({"type": "MUI_click_CallFunction_String" if with_sku else "MUI_click_CallFunction",
                           "objectToCall": ref(ROOT), "functionToCall": function})
    frame = quad("Frame", [0, 0, 0.05], [size[0], size[1], 1], "UI_Button")
    found = node(name, position, components, [frame] + children)
    if not active:  # placed after the rest, as the window's restore button always was
        found["active"] = False
    return found


def labelled(name, position, size, key, function, with_sku=False, active=True):
    return button(name, position, size, [text("Text", [0, 0, -0.1], key, translate=True)], function, with_sku, active)


def price_button(name, function=None):
    return button(name, [3.6, 0, 0], [2.6, 0.7], [
        text("Price", [0, 0, -0.1]), text("PriceGold", [0.2, 0, -0.1]),
        quad("IconGold", [-0.8, 0, -0.1], [0.4, 0.4, 1], "IAP_IconGold")], function, with_sku=True)


def row():
    path = ROOT + "/Screen/" + ITEMS + "/Row"
    fields = {"button": ref(path + "/Buy"), "buttondisabled": ref(path + "/BuyDisabled"),
              "itemIcon": ref(path + "/Icon", "MeshRenderer"), "name": ref(path + "/Name", "TextMesh"),
              "price": ref(path + "/Buy/Price", "TextMesh"), "priceGold": ref(path + "/Buy/PriceGold", "TextMesh"),
              "iconGold": ref(path + "/Buy/IconGold"), "priceDisabled": ref(path + "/BuyDisabled/Price", "TextMesh"),
              "priceGoldDisabled": ref(path + "/BuyDisabled/PriceGold", "TextMesh"),
              "iconGoldDisabled": ref(path + "/BuyDisabled/IconGold"), "descriptionButton": ref(path + "/Info"),
              "nextPos": ref(path + "/NextPos", "Transform")}
    return node("Row", [0, 3.0, 0], [dict({"type": "IAPItemObject"}, **fields)], [
        quad("Bkg", [0, 0, 0.1], [11, 0.9, 1], "UI_Panel"),
        quad("Icon", [-5, 0, 0], [0.7, 0.7, 1], "IAP_IconGold"),
        text("Name", [-4.4, 0, 0], anchor=3, color=DARK_TEXT),
        labelled("Info", [1.2, 0, 0], [1.0, 0.6], "?", "OnShowDescription", with_sku=True),
        price_button("Buy", "OnClickBuy"), price_button("BuyDisabled"),
        node("NextPos", [0, -1.0, 0])])


def description(name, ship_figures=False):
    path = ROOT + "/Screen/" + name
    fields = {"bkg": ref(path + "/Bkg"), "name": ref(path + "/Name", "TextMesh"),
              "descr": ref(path + "/Descr", "TextMesh"), "price": ref(path + "/Price", "TextMesh"),
              "button": ref(path + "/Buy"), "buttonDisabled": ref(path + "/BuyDisabled")}
    children = [quad("Bkg", [0, 0, 0.1], [9, 3.6, 1], "UI_Frame", collider=True),
                text("Name", [0, 1.4, -0.1], size=0.3), text("Descr", [0, 0.5, -0.1], line_width=8),
                text("Price", [-2, -1.3, -0.1], size=0.22),
                labelled("Buy", [2, -1.3, -0.1], [2.6, 0.7], "tIAPBuy", "OnClickBuy", with_sku=True),
                labelled("BuyDisabled", [2, -1.3, -0.1], [2.6, 0.7], "tIAPBuy", None),
                labelled("Close", [4.2, 1.5, -0.1], [0.6, 0.6], "X", "OnHideDescription")]
    kind = "IAPItemDescription"
    if ship_figures:
        kind = "IAPItemDescriptionShip"
        for k, (figure, field) in enumerate(zip(SHIP_FIGURES, SHIP_FIGURE_FIELDS)):
            children.append(text(figure, [-3.5 + 2.3 * (k % 4), -0.2 - 0.45 * (k // 4), -0.1], size=0.18))
            fields[field] = ref(path + "/" + figure, "TextMesh")
    return node(name, [0, 0, -2], [dict({"type": kind}, **fields)], children, active=False)


def info_window():
    return node("Info", [0, 0, -3], children=[
        quad("Bkg", [0, 0, 0.1], [8, 2.4, 1], "UI_Frame", collider=True),
        text("Text", [0, 0.4, -0.1], size=0.22, line_width=7.2),
        labelled("Close", [0, -0.7, -0.1], [2.6, 0.6], "tIAPClose", "OnPurchasingInfoClose")], active=False)


def items_view():
    # The rows scroll (the list's own scroll area) inside a clipped viewport below the title,
    # so that rows scrolled out of it are not drawn and cannot be pressed.
    view = {"type": "MUI_ClippedScroll", "scrollSize": LIST_VIEW_SIZE,
            "container": ref(ROOT + "/Screen/" + ITEMS.rsplit("/", 1)[0])}
    return node("List", [0, LIST_VIEW_Y, 0], [view], [node("Rows", [0, 0, 0], children=[
        node("Items", [0, -LIST_VIEW_Y, 0], [{"type": "MUI_Scroll", "size": [0, 0], "startOffset": [0, 0]}], [row()])])])


def bonus_promo():
    """The free bonus promotion's line between the title and the rows: what it gives on the left,
    how often and until when on the right."""
    return node("BonusPromo", [0, 3.58, 0], children=[
        quad("Icon", [-5.55, 0, 0], [0.34, 0.34, 1], "IAP_IconGold"),
        text("Text1", [-5.3, 0, 0], size=0.14, anchor=3),
        text("Text2", [5.6, 0, 0], size=0.14, anchor=5)])


def screen():
    return node("Screen", [0, 0, -1], children=[
        quad("Darken", [0, 0, 0.6], [40, 20, 1], "UI_Darken", collider=True),
        quad("Background", [0, 0, 0.5], [12, 9, 1], "UI_Frame"),
        text("Title", [0, 4.0, 0], "tIAPShopTitle", size=0.32, translate=True),
        items_view(),
        node("RecommendedPos", [0, -6, 0]), node("Center", [0, 0, 0]), node("UpperLeft", [-5.5, 4.4, 0]),
        labelled("Close", [5.3, 4.0, 0], [1.0, 0.6], "X", "OnClickClose"),
        labelled("CloseInCorner", [5.8, 4.3, 0], [0.6, 0.6], "X", "OnClickClose"),
        labelled("Restore", [-4.2, 4.0, 0], [2.6, 0.6], "tIAPRestorePurchases", "OnManualRestore", active=False),
        bonus_promo(), description("Description"), description("DescriptionShip", ship_figures=True), info_window()],
        active=False)


def shop():
    at = ROOT + "/Screen"
    callbacks = {"type": "GameIAPShop_Callbacks"}
    callbacks.update({"icon" + name: "Materials/IAP_Icon" + name for name, _ in ICONS})
    window = {"type": "GameIAPShop", "itemTemplate": ref(at + "/" + ITEMS + "/Row", "IAPItemObject"),
              "recommendedPos": ref(at + "/RecommendedPos", "Transform"), "recommendedCount": 4,
              "screenBackground": ref(at + "/Background"), "description": ref(at + "/Description", "IAPItemDescription"),
              "descriptionShip": ref(at + "/DescriptionShip", "IAPItemDescriptionShip"),
              "buttonClose": ref(at + "/Close"), "buttonCloseInCorner": ref(at + "/CloseInCorner"),
              "anchorItems": ref(at + "/" + ITEMS), "bonusItemPromoText1": ref(at + "/BonusPromo/Text1", "TextMesh"),
              "bonusItemPromoText2": ref(at + "/BonusPromo/Text2", "TextMesh"),
              "bonusItemPromoIcon": ref(at + "/BonusPromo/Icon"), "anchorCenter": ref(at + "/Center", "Transform"),
              "anchorUpperLeft": ref(at + "/UpperLeft", "Transform"), "shopScreen": ref(at),
              "purchasingInfoWindow": ref(at + "/Info"), "purchasingInfoText": ref(at + "/Info/Text", "TextMesh"),
              "purchasingInfoClose": ref(at + "/Info/Close"), "gameCallbacks": ref(ROOT, "GameIAPShop_Callbacks"),
              "closePurchasingTimeout": 15, "manualRestoreIOS": True, "manualRestoreOSX": True,
              "manualRestoreSteam": False, "manualRestoreOthers": True, "manualRestoreButton": ref(at + "/Restore")}
    return {"object": {"name": ROOT, "layer": MUI_LAYER, "components": [callbacks, window], "children": [screen()]}}


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    assets = content_args.parse(__doc__).out
    write_png(os.path.join(assets, "Textures", "IAPIcons.png"), CELL * len(ICONS), CELL * 2, atlas_rows())
    for name, data in icon_materials().items():
        write_json(os.path.join(assets, "Materials", name + ".mat.json"), data)
    write_json(os.path.join(assets, "Screens", "IAPShop.prefab.json"), shop())


if __name__ == "__main__":
    main()
