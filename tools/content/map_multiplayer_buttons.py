#!/usr/bin/env python3
"""Puts the way into the match lobby on the sea scene's world map (assets/Scenes/sea.scene.json):
the map's match button, which either enters the lobby (the HUD's "StartMulti") or opens the
description window of the match mode, and that window with its enter and close buttons
and the close button shown to a player who is not logged in. Only this block of the map
screen is written here; re-running it changes nothing.

    tools/content/map_multiplayer_buttons.py [--out DIR]
"""
import json
import os

import content_args

LAYER = 8
HUD = "MUI_Camera/Mission_UI"
WINDOW = "Map_UI/MultiplayerDescription"
# Below the map's ships-list button (5.2, 3.7), inside the narrowest screen's width; only
# one of the two is shown.
BUTTON_POS = [5.2, 2.9, -0.5]
# Dark ink on the light panel.
INK = [0.18, 0.12, 0.06, 1]
# Blended parts are drawn farthest first, by the distance of their object from the UI
# camera at the origin, and the map lies 6 in front of it: the window's texts and buttons
# sit 1.5 from the camera and its panel 4.5, so that even a text away from the middle is
# nearer than the panel, and the panel nearer than the chart's labels.
WINDOW_Z = -4.5
PANEL_Z = 3.0
TEXT_Z = 0
BUTTON_SIZE = [2.0, 0.7]
WINDOW_SIZE = [7.2, 4.6]
OWN = ("MultiplayerDescriptionButton", "MultiplayerEnterButton", "MultiplayerDescription")


def label(key, size=0.25):
    return {"name": "Label", "layer": LAYER, "position": [0, 0, -0.1],
            "components": [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": 4, "alignment": 1},
                           {"type": "MeshRenderer"}, {"type": "Translate"}]}


def frame(size):
    return {"name": "Frame", "layer": LAYER, "position": [0, 0, 0.05], "scale": [size[0], size[1], 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_Button"]}]}


def button(name, pos, key, click, size=BUTTON_SIZE, active=True):
    node = {"name": name, "layer": LAYER, "position": pos,
            "components": [{"type": "BoxCollider", "size": [size[0], size[1], 0.2]}, {"type": "MUI_click_Effect"},
                           click],
            "children": [frame(size), label(key)]}
    if not active:
        node["active"] = False
    return node


def call(target, function):
    return {"type": "MUI_click_CallFunction", "objectToCall": {"ref": target}, "functionToCall": function}


def show_hide(show, hide):
    return {"type": "MUI_click_ShowHideObjects", "objectToShow": [{"ref": r} for r in show],
            "objectToHide": [{"ref": r} for r in hide]}


def description_window():
    close = show_hide([], [WINDOW])
    return {
        "name": "MultiplayerDescription", "layer": LAYER, "position": [0, 0, WINDOW_Z], "active": False,
        "components": [{"type": "MultiplayerDescriptionWindow",
                        "description": {"ref": WINDOW + "/Text", "component": "TextMesh"},
                        "buttonClose": {"ref": WINDOW + "/Close"},
                        "buttonEnter": {"ref": WINDOW + "/Enter"},
                        "buttonCloseNotAvailable": {"ref": WINDOW + "/CloseNotAvailable"}}],
        "children": [
            # A dark frame under the light panel: together they hide the chart behind.
            {"name": "Frame", "layer": LAYER, "position": [0, 0, PANEL_Z + 0.1],
             "scale": [WINDOW_SIZE[0] + 0.2, WINDOW_SIZE[1] + 0.2, 1],
             "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                            {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]}]},
            {"name": "Bkg", "layer": LAYER, "position": [0, 0, PANEL_Z], "scale": [WINDOW_SIZE[0], WINDOW_SIZE[1], 1],
             "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                            {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]},
                            {"type": "BoxCollider", "size": [1, 1, 0.1]}]},
            {"name": "Title", "layer": LAYER, "position": [0, 1.85, TEXT_Z],
             "components": [{"type": "TextMesh", "text": "tNetMultiplayerTitle", "characterSize": 0.32, "anchor": 4,
                             "alignment": 1, "color": INK}, {"type": "MeshRenderer"}, {"type": "Translate"}]},
            {"name": "Text", "layer": LAYER, "position": [-3.3, 1.3, TEXT_Z],
             "components": [{"type": "TextMesh", "text": "tNetMultiplayerDescription", "characterSize": 0.22,
                             "anchor": 0, "alignment": 0, "color": INK}, {"type": "MeshRenderer"},
                            {"type": "MUI_setup_LineBreak", "wantedWidth": 6.6}]},
            button("Enter", [-1.6, -1.7, 0.1], "tNetMultiplayerEnter", call(HUD, "StartMulti")),
            button("Close", [1.6, -1.7, 0.1], "tClose", close),
            button("CloseNotAvailable", [0, -1.7, 0.1], "tClose", close, active=False),
        ],
    }


def main():
    assets = content_args.parse(__doc__).out
    path = os.path.join(assets, "Scenes", "sea.scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    chart = next(o for o in scene["objects"] if o["name"] == "Map_UI")
    chart["children"] = [c for c in chart["children"] if c["name"] not in OWN]
    chart["children"] += [
        button("MultiplayerDescriptionButton", BUTTON_POS, "tNetMultiplayerButton", show_hide([WINDOW], [])),
        button("MultiplayerEnterButton", BUTTON_POS, "tNetMultiplayerButton", call(HUD, "StartMulti")),
        description_window(),
    ]
    screen = next(c for c in chart["components"] if c["type"] == "Map")
    screen["buttonMultiplayerDescription"] = {"ref": "Map_UI/MultiplayerDescriptionButton"}
    screen["buttonMultiplayerEnter"] = {"ref": "Map_UI/MultiplayerEnterButton"}
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
