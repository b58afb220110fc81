#!/usr/bin/env python3
"""Writes the shop's small windows into the scenes: in the main menu (assets/Scenes/
mainmenu.scene.json) the offer wall ("OfferWall", which survives scene loads), its open
button ("Main/OfferWall/Button", shown while an offer can be claimed) and its screen
("OfferWallScreen": the rows of the offers with their icon, name, reward and buttons, a
description box and the way back); in the sea scene (assets/Scenes/sea.scene.json) the
rewarded advertisement's countdown window ("MUI_Camera/RewardedInterstitial", outside the
HUD it hides) and the HUD's free-bonus information ("MUI_Camera/Mission_UI/FreeIAPItemInfo",
wired into the HUD controller).

    tools/content/shop_windows.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
DARK_TEXT = [0.15, 0.1, 0.05, 1]
SCREEN = "OfferWallScreen"
ROW = SCREEN + "/Items/Item"


def ref(path, component=None):
    return {"ref": path, "component": component} if component else {"ref": path}


def node(name, position, components=None, children=None, scale=None, active=True):
    found = {"name": name, "layer": MUI_LAYER, "position": position}
    if scale:
        found["scale"] = scale
    if components:
        found["components"] = components
    if children:
        found["children"] = children
    if not active:
        found["active"] = False
    return found


def quad(name, position, scale, material, collider=False, active=True):
    components = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                  {"type": "MeshRenderer", "materials": ["Materials/" + material]}]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    return node(name, position, components, scale=scale, active=active)


def text(name, position, key="", size=0.22, anchor=4, translate=False, color=None, line_width=None):
    mesh = {"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor,
            "alignment": 1 if anchor in (1, 4, 7) else 0}
    if color:
        mesh["color"] = color
    components = [mesh, {"type": "MeshRenderer"}]
    if translate:
        components.append({"type": "Translate"})
    if line_width:
        components.append({"type": "MUI_setup_LineBreak", "wantedWidth": line_width})
    return node(name, position, components)


def button(name, position, size, key, clicks, translate=True, active=True):
    components = [{"type": "BoxCollider", "size": [size[0], size[1], 0.2]}, {"type": "MUI_click_Effect"}] + clicks
    return node(name, position, components,
                [quad("Frame", [0, 0, 0.05], [size[0], size[1], 1], "UI_Button"),
                 text("Label", [0, 0, -0.1], key, translate=translate)], active=active)


def call(target, function):
    return {"type": "MUI_click_CallFunction", "objectToCall": ref(target), "functionToCall": function}


def call_int(target, function):
    return {"type": "MUI_click_CallFunction_Int", "objectToCall": ref(target), "functionToCall": function}


def show_hide(show, hide):
    return {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref(o) for o in show],
            "objectToHide": [ref(o) for o in hide]}


# ---- The main menu: the offer wall, its open button and its screen ----------------------

def offer_row():
    fields = {"group": ref(ROW), "button": ref(ROW + "/Button"), "icon": ref(ROW + "/Icon", "MeshRenderer"),
              "name": ref(ROW + "/Name", "TextMesh"), "installInfo": ref(ROW + "/Info", "TextMesh"),
              "descriptionButton": ref(ROW + "/More"), "nextPos": ref(ROW + "/NextPos", "Transform")}
    return node("Item", [0, 1.7, 0], [dict({"type": "OfferWallItemObject"}, **fields)], [
        quad("Bkg", [0, 0, 0.1], [11, 1.1, 1], "UI_Panel"),
        quad("Icon", [-4.9, 0, 0], [0.9, 0.9, 1], "UI_Frame"),
        text("Name", [-4.2, 0.2, 0], size=0.24, anchor=3, color=DARK_TEXT),
        text("Info", [-4.2, -0.22, 0], size=0.18, anchor=3, color=DARK_TEXT),
        button("More", [1.6, 0, 0], [0.7, 0.6], "?", [call_int(SCREEN, "OnClickShowDescription")], translate=False),
        button("Button", [3.7, 0, 0], [2.8, 0.7], "", [call_int(SCREEN, "OnClickInstall")], translate=False),
        node("NextPos", [0, -1.25, 0])])


def offer_screen():
    wall = {"type": "OfferWall_List", "itemTemplate": ref(ROW, "OfferWallItemObject"),
            "descriptionGroup": ref(SCREEN + "/Description"),
            "descriptionText": ref(SCREEN + "/Description/Text", "TextMesh"), "anchorItems": ref(SCREEN + "/Items"),
            "anchorCenter": ref(SCREEN + "/Center", "Transform"), "buttonBack": ref(SCREEN + "/Back")}
    description = node("Description", [0, 0, -1], children=[
        quad("Bkg", [0, 0, 0.1], [9, 2.2, 1], "UI_Frame", collider=True),
        text("Text", [0, 0.3, -0.1], line_width=8),
        button("Close", [4.1, 0.75, -0.1], [0.6, 0.6], "X", [call(SCREEN, "OnClickCloseDescription")],
               translate=False)], active=False)
    return {"name": SCREEN, "layer": MUI_LAYER, "active": False, "components": [wall], "children": [
        quad("Background", [0, -0.3, 0.5], [12, 8.6, 1], "UI_Frame"),
        text("Title", [0, 3.6, 0], "tOfferWallTitle", size=0.32, translate=True),
        node("Items", [0, 0, 0], [{"type": "MUI_Scroll", "size": [0, 0], "startOffset": [0, 0]}], [offer_row()]),
        node("Center", [0, 0, 0]),
        description,
        button("Back", [0, -3.9, 0], [2.6, 0.7], "tBack", [show_hide(["Main"], [SCREEN])])]}


def offer_opener():
    opener = button("Button", [0, 0, 0], [2.6, 0.7], "tOfferWallOpen", [show_hide([SCREEN], ["Main"])])
    return node("OfferWall", [-6, 0.3, 0], [{"type": "OfferWall_OpenButton", "button": ref("Main/OfferWall/Button")}],
                [opener])


def main_menu_parts(menu):
    menu["objects"] = [o for o in menu["objects"] if o["name"] not in ("OfferWall", SCREEN)]
    main = next(o for o in menu["objects"] if o["name"] == "Main")
    main["children"] = [c for c in main["children"] if c["name"] != "OfferWall"]
    # Before the daily reward's button and the games promotion, whose generators put them
    # back last each time.
    main["children"].insert(index_before(main["children"], ("DailyReward", "GamesPromoIcon")), offer_opener())
    at = index_before(menu["objects"], ("MUI_Camera", "GamesPromo"))
    menu["objects"][at:at] = [{"name": "OfferWall", "components": [{"type": "OfferWall"}]}, offer_screen()]
    return menu


def index_before(objects, names):
    for name in names:
        for i, o in enumerate(objects):
            if o["name"] == name:
                return i
    return len(objects)


# ---- The sea scene: the countdown window and the free-bonus information ------------------

def countdown_window():
    at = "MUI_Camera/RewardedInterstitial/Window"
    component = {"type": "ShowRewardedInterstitialAd", "wnd": ref(at),
                 "textReward": ref(at + "/Reward", "TextMesh"), "textCountdown": ref(at + "/Countdown", "TextMesh"),
                 "buttonSkip": ref(at + "/Skip"), "buttonClose": ref(at + "/Close")}
    me = "MUI_Camera/RewardedInterstitial"
    window = node("Window", [0, 0, 0], children=[
        quad("Darken", [0, 0, 0.6], [40, 20, 1], "UI_Darken", collider=True),
        quad("Bkg", [0, 0.2, 0.1], [8, 3.4, 1], "UI_Frame", collider=True),
        text("Reward", [0, 1.1, -0.1], size=0.26, line_width=7.2),
        text("Countdown", [0, 0.2, -0.1], size=0.3),
        button("Skip", [0, -0.8, -0.2], [2.6, 0.7], "tSkip", [call(me, "OnRISkip")]),
        button("Close", [0, -0.8, -0.2], [2.6, 0.7], "tClose", [call(me, "OnRIClose")], active=False)],
        active=False)
    return node("RewardedInterstitial", [0, 0, 4], [component], [window])


def free_bonus_info():
    at = "MUI_Camera/Mission_UI/FreeIAPItemInfo"
    return node("FreeIAPItemInfo", [0, 0, -1], children=[
        quad("Bkg", [0, 0.2, 0.1], [9, 3, 1], "UI_Frame", collider=True),
        text("Text", [0, 0.8, -0.1], size=0.25, line_width=8.2),
        button("Close", [0, -0.7, -0.2], [2.6, 0.7], "tClose", [show_hide(["MUI_Camera/HUD"], [at])])],
        active=False)


def sea_parts(sea):
    camera = next(o for o in sea["objects"] if o["name"] == "MUI_Camera")
    camera["children"] = [c for c in camera["children"] if c["name"] != "RewardedInterstitial"]
    camera["children"].append(countdown_window())
    hud = next(c for c in camera["children"] if c["name"] == "Mission_UI")
    hud["children"] = [c for c in hud["children"] if c["name"] != "FreeIAPItemInfo"] + [free_bonus_info()]
    controller = next(c for c in hud["components"] if c["type"] == "Mission_UI")
    controller["windowFreeIAPItemInfo"] = ref("MUI_Camera/Mission_UI/FreeIAPItemInfo")
    controller["freeBonusItemText"] = ref("MUI_Camera/Mission_UI/FreeIAPItemInfo/Text", "TextMesh")
    return sea


def edit(path, change):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(change(data), indent=1, ensure_ascii=False) + "\n")


def main():
    scenes = os.path.join(content_args.parse(__doc__).out, "Scenes")
    edit(os.path.join(scenes, "mainmenu.scene.json"), main_menu_parts)
    edit(os.path.join(scenes, "sea.scene.json"), sea_parts)


if __name__ == "__main__":
    main()
