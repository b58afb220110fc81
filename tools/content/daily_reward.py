#!/usr/bin/env python3
"""Writes the daily reward's dice game and its way in: the scene "DailyReward"
(assets/Scenes/DailyReward.scene.json: the table with its walls, two dice on the physics
with one face quad per side, the hold buttons showing each die's face, the throw, claim and
close buttons, the status line and the reward table), the dice faces' atlas
(assets/Textures/DiceFaces.png: eight cells in a row, cell f showing face f, 0 and 7 blank;
both halves alike), the materials of the faces, the hold buttons and the table
(assets/Materials/Dice*.mat.json), and the main menu's daily-reward button with the text
under it ("Main/DailyReward" in assets/Scenes/mainmenu.scene.json).

    tools/content/daily_reward.py [--out DIR]
"""
import json
import os

import content_args
from look_textures import write_png

MUI_LAYER = 8
CELL = 64
CELLS = 8
# The faces by the die's local axis pointing up; a quad is drawn on the side its local +z
# points to (the back faces are not drawn), so each side's quad is turned to look out of
# the die.
SIDES = [("Up", 1, [0, 0.5, 0], [-90, 0, 0]), ("Down", 6, [0, -0.5, 0], [90, 0, 0]),
         ("Right", 5, [0.5, 0, 0], [0, 90, 0]), ("Left", 2, [-0.5, 0, 0], [0, -90, 0]),
         ("Forward", 3, [0, 0, 0.5], [0, 0, 0]), ("Back", 4, [0, 0, -0.5], [0, 180, 0])]
# Pip centres on a 3 x 3 grid (column, row), by face.
PIPS = {1: [(1, 1)], 2: [(0, 0), (2, 2)], 3: [(0, 0), (1, 1), (2, 2)], 4: [(0, 0), (2, 0), (0, 2), (2, 2)],
        5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)], 6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)]}
DICE = [("Dice1", [-1.2, 1.5, -2.5]), ("Dice2", [1.2, 1.5, -2.5])]


def face_pixel(face, x, y):
    """The colour at (x, y) of a cell: an ivory face with a dark rim and dark pips."""
    if x < 3 or y < 3 or x >= CELL - 3 or y >= CELL - 3:
        return (60, 45, 30, 255)
    for column, row in PIPS.get(face, []):
        cx, cy = 14 + column * 18, 14 + row * 18
        if (x - cx) ** 2 + (y - cy) ** 2 <= 36:
            return (30, 25, 20, 255)
    return (240, 232, 210, 255)


def atlas_rows():
    rows = []
    for y in range(CELL * 2):
        row = []
        for x in range(CELL * CELLS):
            row += face_pixel(x // CELL, x % CELL, y % CELL)
        rows.append(b"\x00" + bytes(row))  # each PNG row begins with its filter byte
    return rows


def material(shader, color, offset=None):
    data = {"shader": shader, "colors": {"_Color": color}}
    if offset is not None:
        data["textures"] = {"_MainTex": {"image": "Textures/DiceFaces", "scale": [1.0 / CELLS, 0.5], "offset": offset}}
    return data


def materials():
    found = {"DiceFace_%d" % f: material("Galeborn/Unlit", [1, 1, 1, 1], [f / CELLS, 0.5]) for f in range(1, 7)}
    found["DiceHold"] = material("Galeborn/UI", [1, 1, 1, 1], [0, 0.5])
    found["DiceTable"] = {"shader": "Galeborn/Unlit", "colors": {"_Color": [0.12, 0.36, 0.2, 1]}}
    found["DiceWall"] = {"shader": "Galeborn/Unlit", "colors": {"_Color": [0.36, 0.22, 0.12, 1]}}
    return found


def ref(path, component=None):
    return {"ref": path, "component": component} if component else {"ref": path}


def quad(name, position, rotation, scale, mat, layer=0):
    node = {"name": name, "position": position, "rotation": rotation, "scale": scale,
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/" + mat]}]}
    if layer:
        node["layer"] = layer
    return node


def text(name, key, x, y, size=0.25, anchor=4, translate=True):
    components = [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor,
                   "alignment": 1 if anchor == 4 else 0}, {"type": "MeshRenderer"}]
    if translate:
        components.append({"type": "Translate"})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "components": components}


def button(name, key, x, y, clicks, width=3.2, height=0.7):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, height, 0.2]}, {"type": "MUI_click_Effect"}] + clicks,
            "children": [quad("Frame", [0, 0, 0.05], [0, 0, 0], [width, height, 1], "UI_Button", MUI_LAYER),
                         dict(text("Label", key, 0, 0, 0.25), position=[0, 0, -0.1])]}


def call(function):
    return {"type": "MUI_click_CallFunction", "objectToCall": ref("DiceTable"), "functionToCall": function}


def die(name, position):
    faces = [quad(side, offset, rotation, [1, 1, 1], "DiceFace_%d" % face) for side, face, offset, rotation in SIDES]
    return {"name": name, "position": position,
            "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 1, "angularDrag": 0.5},
                           {"type": "Dice"}],
            "children": faces}


def wall(name, position, size):
    return {"name": name, "position": position, "components": [{"type": "BoxCollider", "size": size}]}


def table():
    """The felt, seen from above, and the four walls that keep the dice on it."""
    return {"name": "Table", "children": [
        quad("Felt", [0, 0, 0], [-90, 0, 0], [8, 8, 1], "DiceTable"),
        wall("Floor", [0, -0.5, 0], [12, 1, 12]),
        wall("WallFar", [0, 2, 4.5], [12, 5, 1]), wall("WallNear", [0, 2, -4.5], [12, 5, 1]),
        wall("WallLeft", [-4.5, 2, 0], [1, 5, 12]), wall("WallRight", [4.5, 2, 0], [1, 5, 12]),
        quad("RimFar", [0, 0.01, 3.8], [-90, 0, 0], [8, 0.4, 1], "DiceWall"),
        quad("RimNear", [0, 0.01, -3.8], [-90, 0, 0], [8, 0.4, 1], "DiceWall"),
        quad("RimLeft", [-3.8, 0.01, 0], [-90, 0, 0], [0.4, 8, 1], "DiceWall"),
        quad("RimRight", [3.8, 0.01, 0], [-90, 0, 0], [0.4, 8, 1], "DiceWall")]}


REWARD_LINES = 11


def hud():
    holds = []
    for i in range(len(DICE)):
        x = -5.2 + i * 1.6
        holds.append({"name": "Hold%d" % i, "layer": MUI_LAYER, "position": [x, -3.2, 0], "scale": [1.2, 1.2, 1],
                      "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                     {"type": "MeshRenderer", "materials": ["Materials/DiceHold"]},
                                     {"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
                                     {"type": "MUI_click_CallFunction_Int", "objectToCall": ref("DiceTable"),
                                      "functionToCall": "HoldDice", "param": i}]})
    lines = [text("Line%d" % i, "", 6.2, 2.4 - 0.42 * i, 0.22, 3, False) for i in range(REWARD_LINES)]
    rewards = {"name": "Rewards", "layer": MUI_LAYER, "children": [
        quad("Bkg", [7.1, 0.3, 0.1], [0, 0, 0], [2.6, 5.6, 1], "UI_Frame", MUI_LAYER),
        dict(text("Title", "tDailyRewardTable", 7.1, 2.8, 0.24), position=[7.1, 2.8, -0.1])] + lines}
    return {"name": "HUD", "layer": MUI_LAYER, "children": [
        quad("StatusBkg", [0, 4.3, 0.1], [0, 0, 0], [12, 0.8, 1], "UI_Frame", MUI_LAYER),
        text("Status", "", 0, 4.3, 0.26, 4, False),
        text("HoldInfo", "tDailyRewardHoldInfo", -4.4, -2.3, 0.2),
        button("Throw", "tDailyRewardThrow", 0, -4.2, [call("Throw")]),
        button("Throw2", "tDailyRewardThrowAgain", 0, -4.2, [call("Throw2")]),
        button("Claim", "tDailyRewardClaim", 0, -4.2, [call("Claim")]),
        button("Close", "tClose", 0, -4.2, [{"type": "MUI_click_LoadScene", "sceneName": "mainmenu"}]),
        rewards] + holds}


def scene():
    hud_path = "HUD/"
    game = {"type": "DiceGame",
            "dice": [ref(name, "Dice") for name, _ in DICE],
            "button": [ref(hud_path + "Hold%d" % i) for i in range(len(DICE))],
            "text": ref(hud_path + "Status", "TextMesh"),
            "rewardList": [ref(hud_path + "Rewards/Line%d" % i, "TextMesh") for i in range(REWARD_LINES)],
            "buttonThrow": ref(hud_path + "Throw"), "buttonThrow2": ref(hud_path + "Throw2"),
            "buttonClaim": ref(hud_path + "Claim"), "buttonClose": ref(hud_path + "Close")}
    return {"objects": [
        {"name": "Main Camera", "position": [0, 11, -0.6], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.5, "farClipPlane": 100,
                         "cullingMask": 1, "clearFlags": 2, "backgroundColor": [0.1, 0.08, 0.06, 1], "depth": 0}]},
        {"name": "UICamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "cullingMask": 256,
                         "clearFlags": 3, "depth": 1}, {"type": "MUI_Input"}]},
        table()] + [die(name, position) for name, position in DICE] + [
        {"name": "DiceTable", "components": [game]}, hud()]}


def main_menu_parts(menu):
    main = next(o for o in menu["objects"] if o["name"] == "Main")
    main["children"] = [c for c in main["children"] if c["name"] != "DailyReward"]
    opener = button("DailyReward", "tDailyRewardButton", -6, 1.5,
                    [{"type": "MUI_click_CallFunction", "objectToCall": ref("Main/DailyReward"),
                      "functionToCall": "OnClickDailyReward"},
                     {"type": "DailyReward", "rewardInfoText": ref("Main/DailyReward/Info", "TextMesh")}])
    opener["children"].append(text("Info", "", 0, -0.65, 0.2, 4, False))
    # Before the games promotion's icon, which its own generator keeps last.
    names = [c["name"] for c in main["children"]]
    at = names.index("GamesPromoIcon") if "GamesPromoIcon" in names else len(names)
    main["children"].insert(at, opener)
    return menu


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    assets = content_args.parse(__doc__).out
    write_png(os.path.join(assets, "Textures", "DiceFaces.png"), CELL * CELLS, CELL * 2, atlas_rows())
    for name, data in materials().items():
        write_json(os.path.join(assets, "Materials", name + ".mat.json"), data)
    write_json(os.path.join(assets, "Scenes", "DailyReward.scene.json"), scene())
    menu_path = os.path.join(assets, "Scenes", "mainmenu.scene.json")
    with open(menu_path, encoding="utf-8") as f:
        menu = json.load(f)
    write_json(menu_path, main_menu_parts(menu))


if __name__ == "__main__":
    main()
