#!/usr/bin/env python3
"""Puts the match rules on the sea HUD (assets/Scenes/sea.scene.json) and the rematch
controls in the match finish window (assets/Screens/Window_MultiplayerFinishMission.prefab.json):
the warning line of a ship outside the allowed area or avoiding the fight, the exit
button shown in a match with the panel that warns before leaving a running match, and
the finish window's ready switch with its tick, whose rematch button's label is the one
that blinks. Only these blocks are written here; re-running it changes nothing.

    tools/content/match_hud.py [--out DIR]
"""
import json
import os

import content_args

LAYER = 8
HUD = "MUI_Camera/HUD"
MISSION_UI = "MUI_Camera/Mission_UI"
WARNING = MISSION_UI + "/MultiplayerWarningWindow"
EXIT_WARNING = HUD + "/ExitWarning"
FINISH = MISSION_UI + "/MultiplayerFinishMissionWindow"
# A warning in red under the HUD's info line (y 4.2), wide enough for the longest text.
WARNING_POS = [0, 3.3, 0]
WARNING_SIZE = [13.0, 0.7]
WARNING_INK = [1, 0.35, 0.3, 1]
# The exit warning lies over the HUD (z 10 from the UI camera) at 7: its panel at 7.5, its
# texts and buttons in front of the panel.
EXIT_Z = -3.0
EXIT_SIZE = [9.0, 3.6]
INK = [0.18, 0.12, 0.06, 1]
BUTTON_SIZE = [2.4, 0.7]
TICK_SIZE = 0.5


def quad(name, pos, size, material, collider=False):
    components = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                  {"type": "MeshRenderer", "materials": [material]}]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    return {"name": name, "layer": LAYER, "position": pos, "scale": [size[0], size[1], 1], "components": components}


def text(name, pos, key, size, color=None, translate=True, width=None):
    mesh = {"type": "TextMesh", "text": key, "characterSize": size, "anchor": 4, "alignment": 1}
    if color:
        mesh["color"] = color
    components = [mesh, {"type": "MeshRenderer"}]
    if translate:
        components.append({"type": "Translate"})
    if width:
        components.append({"type": "MUI_setup_LineBreak", "wantedWidth": width})
    return {"name": name, "layer": LAYER, "position": pos, "components": components}


def button(name, pos, key, click, size=BUTTON_SIZE):
    return {"name": name, "layer": LAYER, "position": pos,
            "components": [{"type": "BoxCollider", "size": [size[0], size[1], 0.2]}, {"type": "MUI_click_Effect"},
                           click],
            "children": [quad("Frame", [0, 0, 0.05], size, "Materials/UI_Button"),
                         text("Text", [0, 0, -0.1], key, 0.25)]}


def warning_window():
    return {"name": "MultiplayerWarningWindow", "layer": LAYER, "position": WARNING_POS, "active": False,
            "children": [quad("Bkg", [0, 0, 0.05], WARNING_SIZE, "Materials/UI_Frame"),
                         text("Text", [0, 0, -0.1], "", 0.24, WARNING_INK, translate=False)]}


def exit_warning():
    hide = {"type": "MUI_click_ShowHideObjects", "objectToShow": [], "objectToHide": [{"ref": EXIT_WARNING}]}
    leave = {"type": "MUI_click_CallFunction", "objectToCall": {"ref": "ShipControl"}, "functionToCall": "ExitGameNow"}
    return {"name": "ExitWarning", "layer": LAYER, "position": [0, 0, EXIT_Z], "active": False,
            "children": [
                # Over the whole screen, so that nothing behind takes a click meanwhile.
                quad("Darken", [0, 0, 0.6], [40, 20], "Materials/UI_Darken", collider=True),
                quad("Frame", [0, 0, 0.55], [EXIT_SIZE[0] + 0.2, EXIT_SIZE[1] + 0.2], "Materials/UI_Frame"),
                quad("Bkg", [0, 0, 0.5], EXIT_SIZE, "Materials/UI_Panel"),
                text("Text", [0, 0.6, 0], "", 0.24, INK, translate=False, width=EXIT_SIZE[0] - 0.6),
                button("Leave", [-1.6, -1.1, 0], "tYes", leave),
                button("Stay", [1.6, -1.1, 0], "tNo", hide),
            ]}


def ready_switch(old):
    """The ready switch: the old button's click with a tick after its label."""
    click = next(c for c in old["components"] if c["type"] == "MUI_click_CallFunction")
    size = [3.2, 0.7]
    return {"name": "ButtonRevengeReady", "layer": LAYER, "position": old["position"], "active": False,
            "components": [{"type": "BoxCollider", "size": [size[0], size[1], 0.2]}, {"type": "MUI_click_Effect"},
                           click],
            "children": [
                quad("Frame", [0, 0, 0.05], size, "Materials/UI_Button"),
                {"name": "Tick", "layer": LAYER, "position": [1.2, 0, -0.05], "scale": [TICK_SIZE, TICK_SIZE, 1],
                 "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOn"]},
                                {"type": "CloudSave_Checkbox", "isCheckedVal": False,
                                 "materialOff": "Materials/UI_CheckOff"}]},
                text("Text", [-0.3, 0, -0.1], "tMultiplayerRevengeReady", 0.25),
            ]}


def find(children, name):
    return next(c for c in children if c["name"] == name)


def edit_finish_window(assets):
    path = os.path.join(assets, "Screens", "Window_MultiplayerFinishMission.prefab.json")
    with open(path, encoding="utf-8") as f:
        window = json.load(f)
    children = window["object"]["children"]
    # The rematch button's own label blinks; a separate one would stay when it is hidden.
    children[:] = [c for c in children if c["name"] != "RevengeLabel"]
    at = children.index(find(children, "ButtonRevengeReady"))
    children[at] = ready_switch(children[at])
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(window, indent=1, ensure_ascii=False) + "\n")


def edit_sea_scene(assets):
    path = os.path.join(assets, "Scenes", "sea.scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    camera = find(scene["objects"], "MUI_Camera")

    mission_ui = find(camera["children"], "Mission_UI")
    mission_ui["children"] = [c for c in mission_ui["children"] if c["name"] != "MultiplayerWarningWindow"]
    finish_at = mission_ui["children"].index(find(mission_ui["children"], "MultiplayerFinishMissionWindow"))
    mission_ui["children"].insert(finish_at + 1, warning_window())
    controller = next(c for c in mission_ui["components"] if c["type"] == "Mission_UI")
    controller["MultiplayerWarningWindow"] = {"ref": WARNING}
    controller["MultiplayerWarningText"] = {"ref": WARNING + "/Text", "component": "TextMesh"}
    controller["MultiplayerFinishButtonRevengeLabel"] = {"ref": FINISH + "/ButtonRevenge/Text"}

    hud = find(camera["children"], "HUD")
    hud["children"] = [c for c in hud["children"] if c["name"] != "ExitWarning"]
    # Right after the exit button, so that other generators appending to the HUD keep their order.
    exit_at = hud["children"].index(find(hud["children"], "Exit"))
    hud["children"].insert(exit_at + 1, exit_warning())
    # A match player leaves through the exit button too (with the warning while it runs).
    condition = next(c for c in find(hud["children"], "Exit")["components"] if c["type"] == "ShowGameCondition")
    condition["notShowInMultiplayer"] = False

    controls = next(c for c in find(scene["objects"], "ShipControl")["components"] if c["type"] == "ShipControl")
    controls["exitWarning"] = {"ref": EXIT_WARNING}
    controls["exitWarningText"] = {"ref": EXIT_WARNING + "/Text", "component": "TextMesh"}
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


def main():
    assets = content_args.parse(__doc__).out
    edit_finish_window(assets)
    edit_sea_scene(assets)


if __name__ == "__main__":
    main()
