#!/usr/bin/env python3
"""Lays out the world-map screen of the sea scene (the object "Map_UI" of
assets/Scenes/sea.scene.json): the chart's background, the picture of the world's land that
worldgen draws over the world square (Textures/Chart.png), placed under the places' markers
with its material (Materials/Map_World); the places' markers of Map/Chart, drawn with the
disc UI/MapMarker.gltf; the labels that a tap selects; the place's panel in dark ink; the
wheel's zoom of the chart. Re-running it changes nothing.

    tools/content/world_map_screen.py [--out DIR]
"""
import base64
import json
import math
import os
import struct

import content_args

# The world square in map units (the chart's units), as worldgen draws the land over it
# (tools/content/worldgen/LandShape.h: kLeft, kBottom, kSide).
WORLD_LEFT, WORLD_BOTTOM, WORLD_SIDE = -17.685, -13.355, 32.62
# A place's marker on the chart: a disc of this radius (the marker's own units; a place
# scales its marker to a quarter or so) in its party's colour;
# its click box stays the unit square of the content.
MARKER_RADIUS, MARKER_SIDES = 0.5, 20
# The background lies behind the markers (their depth is -0.2) and in front of the
# screen's plain backing.
CHART_DEPTH = 1.0


def child(node, name):
    return next((c for c in node.get("children", []) if c["name"] == name), None)


def put_child(node, obj, before=None):
    """Replaces the child of that name, or adds it (before the named child when given)."""
    kids = node.setdefault("children", [])
    for i, c in enumerate(kids):
        if c["name"] == obj["name"]:
            kids[i] = obj
            return
    at = next((i for i, c in enumerate(kids) if c["name"] == before), len(kids))
    kids.insert(at, obj)


# ---- The chart's background ---------------------------------------------------------------

def chart_background(scroll):
    """A quad over the world square whose texture MapMaterialPos places: with k = mapScale
    / 100, p its position and s its scale, the texture's offset is pos + k (p - s) / 2 and its
    scale k s; the picture covers the square exactly when k s = 1 and the offset is 0."""
    cx, cy = WORLD_LEFT + WORLD_SIDE / 2, WORLD_BOTTOM + WORLD_SIDE / 2
    map_scale = 100 / WORLD_SIDE
    k = map_scale / 100
    pos = [round(-k * (cx - WORLD_SIDE) * 0.5, 6), round(-k * (cy - WORLD_SIDE) * 0.5, 6)]
    put_child(scroll, {
        "name": "ChartBackground", "layer": 8,
        "position": [round(cx, 6), round(cy, 6), CHART_DEPTH], "scale": [WORLD_SIDE, WORLD_SIDE, 1],
        "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                       {"type": "MeshRenderer", "materials": ["Materials/Map_World"]},
                       {"type": "MapMaterialPos", "pos": pos, "mapScale": round(map_scale, 6)}]},
        before="Chart")


def world_material(assets):
    path = os.path.join(assets, "Materials", "Map_World.mat.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Textures/Chart"}}}, f)
        f.write("\n")


# ---- The places' markers ---------------------------------------------------------------

def marker_mesh(assets):
    """UI/MapMarker.gltf: a disc in the xy plane facing the interface camera (-z), texture
    coordinates over its square, as the unit quad of the interface has them."""
    pos, nrm, uv = [(0.0, 0.0, 0.0)], [(0.0, 0.0, -1.0)], [(0.5, 0.5)]
    for i in range(MARKER_SIDES):
        a = 2 * math.pi * i / MARKER_SIDES
        x, y = round(MARKER_RADIUS * math.cos(a), 6), round(MARKER_RADIUS * math.sin(a), 6)
        pos.append((x, y, 0.0))
        nrm.append((0.0, 0.0, -1.0))
        uv.append((0.5 + x / (2 * MARKER_RADIUS), 0.5 + y / (2 * MARKER_RADIUS)))
    # Wound as the unit quad's triangles are.
    idx = []
    for i in range(MARKER_SIDES):
        idx += [0, 1 + (i + 1) % MARKER_SIDES, 1 + i]
    blob = (b"".join(struct.pack("<3f", *p) for p in pos) + b"".join(struct.pack("<3f", *n) for n in nrm) +
            b"".join(struct.pack("<2f", *t) for t in uv) + b"".join(struct.pack("<I", i) for i in idx))
    n = len(pos)
    views = [(0, 12 * n), (12 * n, 12 * n), (24 * n, 8 * n), (32 * n, 4 * len(idx))]
    gltf = {
        "asset": {"version": "2.0", "generator": "tools/content/world_map_screen.py: a place's marker"},
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": o, "byteLength": l} for o, l in views],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": n, "type": "VEC3",
             "min": [-MARKER_RADIUS, -MARKER_RADIUS, 0], "max": [MARKER_RADIUS, MARKER_RADIUS, 0]},
            {"bufferView": 1, "componentType": 5126, "count": n, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": n, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5125, "count": len(idx), "type": "SCALAR"}],
        "meshes": [{"name": "Marker", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                                     "indices": 3, "mode": 4}]}],
        "nodes": [{"name": "Marker", "mesh": 0}], "scenes": [{"name": "Marker", "nodes": [0]}], "scene": 0}
    with open(os.path.join(assets, "UI", "MapMarker.gltf"), "w", encoding="utf-8") as f:
        f.write(json.dumps(gltf) + "\n")


def chart_markers(assets):
    """Every place of Map/Chart gets the marker's mesh (the place colours it by its party)."""
    path = os.path.join(assets, "Map", "Chart.prefab.json")
    with open(path, encoding="utf-8") as f:
        chart = json.load(f)["object"]
    for place in chart["children"]:
        comps = [c for c in place["components"] if c["type"] != "MeshFilter"]
        at = next(i for i, c in enumerate(comps) if c["type"] == "MeshRenderer")
        comps.insert(at, {"type": "MeshFilter", "mesh": "UI/MapMarker#Marker"})
        place["components"] = comps
    # One place a line, as the chart was written.
    text = ('{\n  "object": {\n    "name": "Chart",\n    "layer": 8,\n    "children": [\n' +
            ",\n".join("    " + json.dumps(p, ensure_ascii=False) for p in chart["children"]) + "\n    ]\n  }\n}\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# ---- The places' labels --------------------------------------------------------------

def label_template(templates):
    """A tap on a place's label selects the place: the opening points its click at the
    place's marker and fits its click box to the plate."""
    label = child(templates, "Label")
    comps = [c for c in label["components"] if c["type"] not in ("BoxCollider", "MUI_click_CallFunction")]
    comps += [{"type": "BoxCollider", "size": [1, 1, 0.1]},
              {"type": "MUI_click_CallFunction", "functionToCall": "Click"}]
    label["components"] = comps


# ---- The place's panel and the chart's zoom ---------------------------------------------

# Dark ink on the panel's parchment.
INK = [0.16, 0.11, 0.06, 1]
# One notch of the wheel zooms the chart by a fifth (the zoom's speed times a notch's
# zoom amount, 0.25, times 0.1), from the widest view to the closest in five notches.
ZOOM_SPEED = 8


def place_panel(description):
    for name in ("LocationName", "LocationDescription"):
        text = next(c for c in child(description, name)["components"] if c["type"] == "TextMesh")
        text["color"] = INK


def chart_zoom(scroll):
    zoom = next(c for c in scroll["components"] if c["type"] == "MUI_zoom")
    zoom["speed"] = ZOOM_SPEED


def main():
    assets = content_args.parse(__doc__).out
    scene = content_args.read_scene(assets, "sea")
    screen = next(o for o in scene["objects"] if o["name"] == "Map_UI")
    chart_background(child(screen, "Scroll"))
    label_template(child(screen, "Templates"))
    place_panel(child(screen, "Description"))
    chart_zoom(child(screen, "Scroll"))
    world_material(assets)
    marker_mesh(assets)
    chart_markers(assets)
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
