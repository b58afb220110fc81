#!/usr/bin/env python3
"""Writes the template of the sea HUD's boarding screens (assets/Screens/Boarding.prefab.json):
the object "Boarding" with the boarding screen (Ship_UI_Abordage) and the boarding fight
(Ship_UI_Fight), the board and fight controls shown on the sea HUD, the boarding screen
with both sides' texts, grid anchors and the crew, cannon, take-all, capture and close
controls, its notices, the fight screen with its five weapon controls and its drums, and the amount
picker. The sea scene sets the references that lie outside the template (the sea HUD and
the ring around the ship to board).

    tools/content/boarding_screens.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
ROOT = "Boarding"
SCREEN = ROOT + "/AbordageScreen"
FIGHT = ROOT + "/FightScreen"


def quad(name, x, y, z, w, h, material, collider=False):
    comps = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        comps.append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, z], "scale": [w, h, 1], "components": comps}


def text(name, x, y, key="", size=0.22, translate=False, anchor=4, width=None):
    comps = [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor, "alignment": 1},
             {"type": "MeshRenderer"}]
    if translate:
        comps.append({"type": "Translate"})
    if width:
        comps.append({"type": "MUI_setup_LineBreak", "wantedWidth": width})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "components": comps}


def button(name, x, y, label, function, width=2.2, param=None, active=True, target=ROOT, extra=()):
    click = {"type": "MUI_click_CallFunction_Int" if param is not None else "MUI_click_CallFunction",
             "objectToCall": {"ref": target}, "functionToCall": function}
    if param is not None:
        click["param"] = param
    node = {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, 0.7, 0.2]}, {"type": "MUI_click_Effect"}, click]
            + list(extra),
            "children": [quad("Frame", 0, 0, 0.05, width, 0.7, "Materials/UI_Button"),
                         text("Text", 0, 0, label, 0.2, True)]}
    if not active:
        node["active"] = False
    return node


def closer(name, x, y, label, hide, width=2.2):
    """A button that only hides its window."""
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, 0.7, 0.2]}, {"type": "MUI_click_Effect"},
                           {"type": "MUI_click_ShowHideObjects", "objectToHide": [{"ref": hide}]}],
            "children": [quad("Frame", 0, 0, 0.05, width, 0.7, "Materials/UI_Button"),
                         text("Text", 0, 0, label, 0.2, True)]}


def notice(name, key):
    return {"name": name, "layer": MUI_LAYER, "position": [0, 0, -1], "active": False,
            "children": [quad("Bkg", 0, 0, 0.5, 9, 3, "Materials/UI_Frame", True),
                         text("Text", 0, 0.5, key, 0.22, True, width=8),
                         closer("ButtonClose", 0, -0.9, "tAbordageOk", SCREEN + "/" + name)]}


def side(n, x):
    return [quad("Bkg%d" % n, x, 0.5, 3, 7.4, 7, "Materials/UI_Frame"),
            text("Name%d" % n, x, 3.4, "", 0.24),
            {"name": "Load%d" % n, "layer": MUI_LAYER, "position": [x, 2.8, 0],
             "children": [text("Weight%d" % n, 0, 0, "", 0.2)]},
            text("Crew%d" % n, x - 1.5, 2.3, "", 0.2),
            text("Cannon%d" % n, x + 1.5, 2.3, "", 0.2),
            # The grid's anchor (hidden) lies in a group of its own side, which holds the grid.
            {"name": "Grid%d" % n, "layer": MUI_LAYER,
             "children": [{"name": "Cargo%d" % n, "layer": MUI_LAYER, "position": [x, 1.2, -0.2],
                           "active": False}]}]


def abordage_screen():
    # The darkening layer and the frame lie just in front of the sea HUD's controls, which
    # stay dimmed under them, and behind the screen's own parts.
    children = [quad("Darken", 0, 0, 3.7, 40, 20, "Materials/UI_Darken", True),
                quad("Frame", 0, 0, 3.6, 17, 9.6, "Materials/UI_Frame"),
                text("Title", 0, 4.3, "", 0.3)]
    children += side(1, -4.2) + side(2, 4.2)
    children += [
        text("ArrowDown", 0, 1.2, ">>", 0.4), text("ArrowUp", 0, 0.6, "<<", 0.4),
        button("CrewDown", -6.6, -3.4, "tAbordageCrewDown", "AbordageMoveCrew1"),
        button("CrewUp", -4.2, -3.4, "tAbordageCrewUp", "AbordageMoveCrew2"),
        button("CannonDown", -1.8, -3.4, "tAbordageCannonDown", "AbordageMoveCannon1"),
        button("CannonUp", 0.6, -3.4, "tAbordageCannonUp", "AbordageMoveCannon2"),
        button("TakeAll", 3.6, -3.4, "tAbordageTakeAll", "AbordageTakeAll", 2.6),
        button("Capture", 6.6, -3.4, "tAbordageCapture", "AbordageCaptureShip", 2.6),
        dict(text("NoCapture", 6.6, -3.4, "tAbordageNoCapture", 0.18, True), active=False),
        button("Close", 0, -4.3, "tAbordageClose", "EndAbordage"),
        notice("NoSpace", "tAbordageNoSpace"),
        notice("NoCaptureInfo", "tAbordageNoCaptureInfo"),
        {"name": "CaptainWindow", "layer": MUI_LAYER, "position": [0, -2.3, -0.5], "active": False,
         "children": [text("Text", 0, 0, "", 0.2, width=14)]},
    ]
    return {"name": "AbordageScreen", "layer": MUI_LAYER, "position": [0, 0, -2], "active": False,
            "children": children}


def fight_screen():
    children = [quad("Frame", 0, 3.4, 4, 16, 2.6, "Materials/UI_Frame"),
                text("Name1", -4.5, 4.1, "", 0.26), text("Crew1", -4.5, 3.5, "", 0.22),
                text("Name2", 4.5, 4.1, "", 0.26), text("Crew2", 4.5, 3.5, "", 0.22),
                text("State", 0, 2.7, "", 0.24)]
    labels = ["tWeFight", "tWeFire", "tWeFire", "tFireFalconet", "tFireFalconet"]
    for i, label in enumerate(labels):
        children.append(button("Weapon%d" % i, -6 + 3 * i, -3.6, label, "Fight", 2.6, param=i))
    # The drums beat while the crews fight (the clips of tools/content/sound_lines.py).
    children.append({"name": "Drums", "components": [
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 0},
        {"type": "dums", "clip": ["Sounds/Ambience/drum%d" % n for n in range(4)]}]})
    return {"name": "FightScreen", "layer": MUI_LAYER, "position": [0, 0, -2], "active": False,
            "children": children}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def boarding():
    s = SCREEN + "/"
    abordage = {"type": "Ship_UI_Abordage",
                "noSpaceWondow": ref(s + "NoSpace"),
                "title": ref(s + "Title", "TextMesh"),
                "takeAllButton": ref(s + "TakeAll"), "captureShipButton": ref(s + "Capture"),
                "noCaptureShipButton": ref(s + "NoCapture"), "floatingCargoButton": ref(ROOT + "/BoardButton"),
                "arrowDown": ref(s + "ArrowDown"), "arrowUp": ref(s + "ArrowUp"),
                "abordageScreen": ref(SCREEN), "abordageNoCaptureInfo": ref(s + "NoCaptureInfo"),
                "helper": ref(ROOT + "/CargoHelper", "CargoHelper"),
                "bkg1": ref(s + "Bkg1", "MeshRenderer"), "bkg2": ref(s + "Bkg2", "MeshRenderer"),
                "matCargo": "Materials/UI_AbordageCargo", "matShip": "Materials/UI_AbordageShip",
                "matEnemy": "Materials/UI_AbordageEnemy",
                "captainWindow": ref(s + "CaptainWindow"), "captainText": ref(s + "CaptainWindow/Text", "TextMesh")}
    for n in (1, 2):
        abordage["name%d" % n] = ref(s + "Name%d" % n, "TextMesh")
        abordage["weight%d" % n] = ref(s + "Load%d/Weight%d" % (n, n), "TextMesh")
        abordage["crew%d" % n] = ref(s + "Crew%d" % n, "TextMesh")
        abordage["cannon%d" % n] = ref(s + "Cannon%d" % n, "TextMesh")
        abordage["cargo%d" % n] = ref(s + "Grid%d/Cargo%d" % (n, n), "Transform")
    f = FIGHT + "/"
    fight = {"type": "Ship_UI_Fight",
             "name1": ref(f + "Name1", "TextMesh"), "name2": ref(f + "Name2", "TextMesh"),
             "crew1": ref(f + "Crew1", "TextMesh"), "crew2": ref(f + "Crew2", "TextMesh"),
             "state": ref(f + "State", "TextMesh"), "fightButton": ref(ROOT + "/FightButton"),
             "fightScreen": ref(FIGHT), "fireButton": [ref(f + "Weapon%d" % i) for i in range(5)]}
    return {"object": {
        "name": ROOT, "layer": MUI_LAYER, "components": [abordage, fight],
        "children": [button("BoardButton", 0, -3.2, "tAbordageBoard", "Abordage", 2.6, active=False),
                     button("FightButton", 0, -2.3, "tAbordageFight", "StartFight", 2.6, active=False),
                     abordage_screen(), fight_screen(),
                     {"name": "CargoHelper", "template": "Screens/CargoHelper", "layer": MUI_LAYER,
                      "position": [0, 0, -3]}]}}


# The tutorial's boarding step: an arrow over the board control while it is current, and
# the boarding screen ends it when shown.
TUTORIAL_OPEN_ABORDAGE = 6


def add_tutorial(template):
    obj = template["object"]
    board = next(c for c in obj["children"] if c["name"] == "BoardButton")
    arrow = quad("TutorialHint", 0, 0.65, -0.3, 0.5, 0.5, "Materials/UI_ArrowGreen")
    arrow["components"].append({"type": "ShowWhenTutorial", "step": TUTORIAL_OPEN_ABORDAGE})
    board["children"].append(arrow)
    screen = next(c for c in obj["children"] if c["name"] == "AbordageScreen")
    screen.setdefault("components", []).append({"type": "SolveTutorialOnEnable", "tutorialStep": TUTORIAL_OPEN_ABORDAGE})
    return template


def main():
    assets = content_args.parse(__doc__).out
    with open(os.path.join(assets, "Screens", "Boarding.prefab.json"), "w") as f:
        json.dump(add_tutorial(boarding()), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
