#!/usr/bin/env python3
"""Writes the crew figures and the deck props: the model assets/Models/DeckProps.gltf (the
helm wheel, a rim with four spokes across it, and the flag's cloth, both flat in the x-y
plane; and the anchor, iron boxes: shank, stock, arms and flukes), the model assets/Sailors/Sailor.gltf (a sitting and a standing
sailor made of boxes: legs, body and head), the four figure templates
assets/Sailors/prefabs/pSailor_HI_<n>.prefab.json (1 and 2 sitting gunners, 3 the
helmsman, 4 a standing gunner) and the seven crew materials
assets/Sailors/SailorMat_<n>.mat.json (the first white: the crew manager draws every
figure with it and writes the others' colours into the figures' vertices). The figures'
boxes face outward; the flat props carry both windings, so they show from either side.

    tools/content/crew_models.py [--out DIR]
"""
import base64
import json
import os
import struct

import content_args

# (centre, half size) boxes of a figure, in metres, feet at y = 0, facing +z.
STANDING = [((0, 0.45, 0), (0.16, 0.45, 0.1)), ((0, 1.2, 0), (0.22, 0.32, 0.13)), ((0, 1.66, 0), (0.12, 0.13, 0.12))]
SITTING = [((0, 0.2, 0.12), (0.16, 0.2, 0.22)), ((0, 0.75, -0.05), (0.22, 0.32, 0.13)), ((0, 1.2, -0.05), (0.12, 0.13, 0.12))]
# Shirts and jackets of the crew.
COLOURS = [[1, 1, 1, 1], [0.72, 0.18, 0.15, 1], [0.2, 0.3, 0.62, 1], [0.32, 0.45, 0.25, 1],
           [0.55, 0.38, 0.22, 1], [0.18, 0.18, 0.2, 1], [0.8, 0.62, 0.2, 1]]


def box_faces(centre, half):
    cx, cy, cz = centre
    hx, hy, hz = half
    out = []
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u = (axis + 1) % 3
            v = (axis + 2) % 3
            corners = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]
                p[axis] = sign
                p[u] = a
                p[v] = b
                corners.append((cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz))
            out.append((corners, n))
    return out


def quad(a, b, c, d):
    """A flat face with its normal (toward -z for a face wound a, b, c, d on the x-y plane)."""
    return ([a, b, c, d], [0, 0, -1])


def wheel_faces(segments=12, r0=0.36, r1=0.46, spoke=0.035, hub=0.08):
    import math
    faces = []
    for k in range(segments):
        t0, t1 = 2 * math.pi * k / segments, 2 * math.pi * (k + 1) / segments
        faces.append(quad((r0 * math.cos(t0), r0 * math.sin(t0), 0), (r1 * math.cos(t0), r1 * math.sin(t0), 0),
                          (r1 * math.cos(t1), r1 * math.sin(t1), 0), (r0 * math.cos(t1), r0 * math.sin(t1), 0)))
    for k in range(4):
        t = math.pi * k / 4
        dx, dy = math.cos(t), math.sin(t)
        nx, ny = -dy * spoke, dx * spoke
        e = 0.5
        faces.append(quad((-dx * e + nx, -dy * e + ny, 0), (dx * e + nx, dy * e + ny, 0),
                          (dx * e - nx, dy * e - ny, 0), (-dx * e - nx, -dy * e - ny, 0)))
    faces.append(quad((-hub, -hub, 0), (hub, -hub, 0), (hub, hub, 0), (-hub, hub, 0)))
    return faces


# The helm wheel's wood, in its vertices (it draws with the crew's white material).
WHEEL_WOOD = [0.45, 0.27, 0.12, 1]
# The anchor hanging from the bow, its ring at the origin: the shank down the y axis, the
# stock across it under the ring, the arms across its foot with a fluke at each end.
ANCHOR = [((0, -0.7, 0), (0.05, 0.7, 0.05)), ((0, -0.12, 0), (0.04, 0.04, 0.42)),
          ((0, -1.35, 0), (0.5, 0.06, 0.06)), ((-0.5, -1.2, 0), (0.08, 0.14, 0.06)),
          ((0.5, -1.2, 0), (0.08, 0.14, 0.06))]
ANCHOR_IRON = [0.2, 0.2, 0.22, 1]
FLAG_FACES = [quad((-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0))]


def front_first(corners, n):
    """The corners in the order that winds clockwise seen from the side the normal points
    to (the renderer's front faces)."""
    a, b, c = corners[0], corners[1], corners[2]
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    return corners if sum(cross[i] * n[i] for i in range(3)) > 0 else corners[::-1]


def mesh_bytes(boxes=None, faces=None):
    positions, normals, indices = [], [], []
    all_faces = list(faces or [])
    # Boxes are closed: their outer faces alone, wound to face out; flat props show both sides.
    single = bool(boxes)
    for centre, half in boxes or []:
        all_faces.extend((front_first(c, n), n) for c, n in box_faces(centre, half))
    if True:
        for corners, n in all_faces:
            for flip in ((False,) if single else (False, True)):
                base = len(positions)
                normal = [-c for c in n] if flip else n
                positions.extend(corners)
                normals.extend([normal] * 4)
                tri = [0, 1, 2, 0, 2, 3]
                if flip:
                    tri = [0, 2, 1, 0, 3, 2]
                indices.extend(base + t for t in tri)
    pos = b"".join(struct.pack("<3f", *p) for p in positions)
    nor = b"".join(struct.pack("<3f", *map(float, n)) for n in normals)
    idx = b"".join(struct.pack("<I", i) for i in indices)
    return positions, pos, nor, idx, len(indices)


def write_model(path, parts, generator):
    buffer = b""
    views, accessors, meshes, nodes = [], [], [], []
    for part in parts:
        name, boxes, faces = part[:3]
        colour = part[3] if len(part) > 3 else None
        positions, pos, nor, idx, count = mesh_bytes(boxes, faces)
        first = len(accessors)
        streams = [(pos, "VEC3", len(positions), 5126), (nor, "VEC3", len(positions), 5126),
                   (idx, "SCALAR", count, 5125)]
        if colour:
            streams.append((struct.pack("<4f", *colour) * len(positions), "VEC4", len(positions), 5126))
        for data, kind, n, comp in streams:
            views.append({"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data)})
            acc = {"bufferView": len(views) - 1, "componentType": comp, "count": n, "type": kind}
            if kind == "VEC3" and data is pos:
                acc["min"] = [round(min(p[i] for p in positions), 5) for i in range(3)]
                acc["max"] = [round(max(p[i] for p in positions), 5) for i in range(3)]
            accessors.append(acc)
            buffer += data
        attributes = {"POSITION": first, "NORMAL": first + 1}
        if colour:
            attributes["COLOR_0"] = first + 3
        meshes.append({"name": name, "primitives": [{"attributes": attributes, "indices": first + 2, "mode": 4}]})
        nodes.append({"name": name, "mesh": len(meshes) - 1})
    gltf = {"asset": {"version": "2.0", "generator": generator},
            "buffers": [{"byteLength": len(buffer),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer).decode()}],
            "bufferViews": views, "accessors": accessors, "meshes": meshes, "nodes": nodes,
            "scenes": [{"nodes": list(range(len(nodes)))}], "scene": 0}
    with open(path, "w") as f:
        json.dump(gltf, f, indent=1)
        f.write("\n")


def main():
    assets = content_args.parse(__doc__).out
    sailors = os.path.join(assets, "Sailors")
    os.makedirs(os.path.join(sailors, "prefabs"), exist_ok=True)
    write_model(os.path.join(sailors, "Sailor.gltf"), [("Standing", STANDING, None), ("Sitting", SITTING, None)],
                "tools/content/crew_models.py: the crew figures")
    write_model(os.path.join(assets, "Models", "DeckProps.gltf"),
                [("HelmWheel", None, wheel_faces(), WHEEL_WOOD), ("Flag", None, FLAG_FACES),
                 ("Anchor", ANCHOR, None, ANCHOR_IRON)], "tools/content/crew_models.py: deck props")
    for n, pose in ((1, "Sitting"), (2, "Sitting"), (3, "Standing"), (4, "Standing")):
        figure = {"object": {"name": "pSailor_HI_%d" % n, "components": [
            {"type": "MeshFilter", "mesh": "Sailors/Sailor#" + pose},
            {"type": "MeshRenderer", "materials": ["Sailors/SailorMat_1"]}]}}
        with open(os.path.join(sailors, "prefabs", "pSailor_HI_%d.prefab.json" % n), "w") as f:
            json.dump(figure, f, indent=1)
            f.write("\n")
    for n, colour in enumerate(COLOURS, 1):
        with open(os.path.join(sailors, "SailorMat_%d.mat.json" % n), "w") as f:
            f.write(json.dumps({"shader": "Galeborn/Lit", "colors": {"_Color": colour}}) + "\n")


if __name__ == "__main__":
    main()
