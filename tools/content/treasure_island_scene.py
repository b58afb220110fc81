#!/usr/bin/env python3
"""Writes the treasure-island scene assets/Scenes/TreasureIsland.scene.json: the sand
ground, the island's controller with its obstacle templates, clue icons and windows, the
sailor with his path arrow, the camera that trails him, and the controls (walk, dig,
restart) that the start window shows.

    tools/content/treasure_island_scene.py [--out DIR]
"""
import json
import os

import content_args

UI = 8  # the UI camera's layer
# The island's models, from tools/content/housegen, coloured per vertex.
def model(kind):
    return "TreasureIsland/p_island_" + kind + "_0"
MODEL = "Materials/TreasureIsland_Model"
ICON = "Materials/TreasureIsland_Icon"

def text(name, key, pos, size=0.3):
    return {"name": name, "layer": UI, "position": pos,
            "components": [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": 4, "alignment": 1},
                           {"type": "MeshRenderer"}, {"type": "Translate"}]}

def frame(sx, sy, material="Materials/UI_Button"):
    return {"name": "Frame", "layer": UI, "position": [0, 0, 0.05], "scale": [sx, sy, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer", "materials": [material]}]}

def button(name, pos, label, clicks):
    return {"name": name, "layer": UI, "position": pos,
            "components": [{"type": "BoxCollider", "size": [2.4, 0.7, 0.2]}, {"type": "MUI_click_Effect"}] + clicks,
            "children": [frame(2.4, 0.7), text("Label", label, [0, 0, -0.1])]}

def call(obj, fn):
    return {"type": "MUI_click_CallFunction", "objectToCall": {"ref": obj}, "functionToCall": fn}

def window(name, key, buttons, active=False):
    w = {"name": name, "layer": UI, "position": [0, 0.5, 0], "active": active,
         "children": [frame(7, 3.6, "Materials/UI_Panel"), text("Text", key, [0, 0.6, -0.1])] + buttons}
    return w

# Obstacles by cell value: stones, palm, palms2, rock, palms3, palmA, palmB, barrel, crate,
# mast, palmC; each a template model of the island.
OBSTACLES = ["Stones", "Palm", "Palms2", "Rock", "Palms3", "PalmA", "PalmB", "Barrel", "Crate", "Mast", "PalmC"]
DIRECTIONS = ["North", "South", "East", "West"]

def kind(name):
    return name[0].lower() + name[1:]

def obstacle(i, name):
    return {"name": "Obstacle_" + name, "active": False,
            "components": [{"type": "MeshFilter", "mesh": model(kind(name))},
                           {"type": "MeshRenderer", "materials": [MODEL]}]}

# A clue of the row: a landmark's model made small, or a mark (the walking directions, the
# treasure's cross).
def clue(name, mesh, scale):
    return {"name": name, "layer": UI, "active": False, "scale": [scale, scale, scale],
            "components": [{"type": "MeshFilter", "mesh": model(mesh)},
                           {"type": "MeshRenderer", "materials": [ICON]}]}

scene = {"objects": [
    {"name": "UICamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "cullingMask": 256, "depth": 1,
                     "clearFlags": 3},
                    {"type": "MUI_Input"}]},
    {"name": "Camera", "position": [0, 8, -12],
     "components": [{"type": "Camera", "fieldOfView": 50, "cullingMask": -257, "depth": 0, "clearFlags": 2,
                     "backgroundColor": [0.16, 0.42, 0.55, 1]},
                    {"type": "CameraFollow", "target": {"ref": "Sailor", "component": "Transform"},
                     "offset": [0, 9, -10]}]},
    {"name": "Light", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": 1}]},
    {"name": "Ground", "position": [0, 0, 0],
     "components": [{"type": "BoxCollider", "size": [140, 2, 140], "center": [0, -1, 0]}],
     "children": [{"name": "Sand", "rotation": [-90, 0, 0], "scale": [140, 140, 1],
                   "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                  {"type": "MeshRenderer", "materials": ["Materials/TreasureIsland_Sand"]}]}]},
    {"name": "Obstacles", "children": [obstacle(i, n) for i, n in enumerate(OBSTACLES)]},
    {"name": "Sailor",
     "components": [{"type": "IslandSailor", "arrowTemplate": {"ref": "Sailor/Arrow"},
                     "character": {"ref": "Sailor/Figure"}}],
     "children": [{"name": "Figure", "components": [{"type": "MeshFilter", "mesh": model("sailor")},
                                                    {"type": "MeshRenderer", "materials": [MODEL]}]},
                  {"name": "Arrow", "components": [{"type": "MeshFilter", "mesh": model("arrow")},
                                                   {"type": "MeshRenderer", "materials": [MODEL]}]}]},
    {"name": "TreasureIsland",
     "components": [{"type": "TreasureIsland",
                     "obstacleTemplates": [{"ref": "Obstacles/Obstacle_" + n} for n in OBSTACLES],
                     "icon": [{"ref": "UI/Clues/Icon_" + n} for n in OBSTACLES],
                     "iconC": [{"ref": "UI/Clues/Dir_" + n} for n in DIRECTIONS],
                     "iconStart": {"ref": "UI/Clues"}, "iconEnd": {"ref": "UI/Clues/End"},
                     "windowStart": {"ref": "UI/WindowStart"}, "windowNotFound": {"ref": "UI/WindowNotFound"},
                     "windowFound": {"ref": "UI/WindowFound"},
                     "foundText": {"ref": "UI/WindowFound/Text", "component": "TextMesh"},
                     "startText": {"ref": "UI/WindowStart/Text", "component": "TextMesh"},
                     "ui": [{"ref": "UI/Controls"}, {"ref": "UI/Clues"}]}]},
    {"name": "UI", "layer": UI,
     "components": [{"type": "InitBuildings", "window": {"ref": "UI/WindowStart"}}], "children": [
        {"name": "Clues", "layer": UI, "position": [-6.5, 4.2, 0],
         "children": [clue("Icon_" + n, kind(n), 0.12) for n in OBSTACLES] +
                     [clue("Dir_" + n, "clue_" + n.lower(), 0.8) for n in DIRECTIONS] +
                     [clue("End", "clue_treasure", 0.8)]},
        {"name": "Controls", "layer": UI, "active": False, "children": [
            button("Walk", [-3, -4, 0], "tTreasureIslandWalk",
                   [{"type": "MUI_click_CallFunction_V3", "objectToCall": {"ref": "Sailor"}, "functionToCall": "Move",
                     "param": [0, 0, 0]}]),
            button("Dig", [0, -4, 0], "tDigTreasure", [call("Sailor", "Dig")]),
            button("Restart", [3, -4, 0], "tTreasureIslandRestart", [call("Sailor", "Restart")])]},
        window("WindowStart", "tTreasureIslandStart",
               [button("OK", [0, -1, -0.2], "tOK",
                       [{"type": "MUI_click_ShowHideObjects", "objectToShow": [{"ref": "UI/Controls"}, {"ref": "UI/Clues"}],
                         "objectToHide": [{"ref": "UI/WindowStart"}]}])]),
        window("WindowNotFound", "tTreasureIslandNotFound",
               [button("OK", [0, -1, -0.2], "tOK", [call("TreasureIsland", "CallCloseIsland")])]),
        window("WindowFound", "tTreasureIslandFound",
               [button("OK", [0, -1, -0.2], "tOK", [call("TreasureIsland", "CallCloseIsland")])]),
    ]},
]}

assets = content_args.parse(__doc__).out
with open(os.path.join(assets, "Scenes", "TreasureIsland.scene.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
