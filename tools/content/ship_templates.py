#!/usr/bin/env python3
"""Writes the ship templates (assets/ships/Ship_<class>.prefab.json) from the ship models
(assets/ships/models/<class>.gltf, written by tools/content/shipgen) and points every type of the
catalogue (assets/ships/ShipData.prefab.json) at its class's template.

A template is the model's node tree as scene objects, in our axes (x mirrored, as the
model loader does), with: on the root the ship, its pilot and its rigid body on the
ships' layer 14; a mesh filter and renderer for every node with a mesh; the hit-zone boxes
(Col_hull, Col_sail, Col_bow, two levels below the root) as box colliders tagged
"ColHull", "ColSail" and "ColBow" on layer 14; a deck mortar amidships at the height of
the barrel point (a ship without the mortar upgrade drops it when it first runs); the
figurehead mount (the node with extras "galion") as the figurehead marker; and, for
the class of the ship with the directional cannon, the turret: the first gun of its back
battery, which comes first among the root's children so that the turret is the ship's first
cannon, with a mount as its first child and the barrel node under the mount. Run it after
regenerating the models:

    tools/content/ship_templates.py [--out DIR]
"""
import json
import os

import content_args

CLASSES = ["cargo", "sloop", "cutter", "ketch", "schooner", "brigantine", "brig", "snow", "galeon", "frigate",
           "manowar", "duble", "triple", "barque", "barquentine", "caravel", "xebec", "flute", "carrack",
           "wargalleon", "corvette", "steamCorvette", "sloopOfWar", "whaler", "galley", "submarine", "bigjunk"]
SHIPS_LAYER = 14
# The party a ship has from its template, until whoever spawned it sets its own: no party
# (eParty num). Not the player's, so that a computer ship draws its hidden gold when its
# record is bound; the player's ships are set to the player's party right after, which
# clears it.
TEMPLATE_PARTY = 52
ZONE_TAGS = {"hull": "ColHull", "sail": "ColSail", "bow": "ColBow"}
# The hit kind of each zone (hpType: hull 0, sail 1, bow 3).
ZONE_KINDS = {"hull": 0, "sail": 1, "bow": 3}
# The batteries of a model by node name (batteryDirection); the left one is made at run time.
BATTERY_DIRS = {"Battery_right": 0, "Battery_front": 2, "Battery_back": 3}
# The classes whose ship carries a directional cannon, with the battery whose first gun is
# the turret.
TURRET_BATTERY = {"submarine": "Battery_back"}
# The effects a cannon shows, by field.
# The rig: the order of a piece's hooks (RopeHook), the kinds that are sails, and the
# materials of the rig's wood, of the sails by cut and of the guns.
HOOKS = ["center", "top", "bottom", "right", "left"]
RIG_SAIL = 2
WOOD = "Materials/Wood"
# The crew's white material: the helm wheel carries its wood's colour in its vertices and
# draws with the crew.
CREW = "Sailors/SailorMat_1"
IRON = "Materials/Iron"
# The figurehead's material: its colour is "_Color2".
GALION = "Materials/Galion"
SAIL_MATERIAL = {1: "Materials/SailDefaultSquare"}
SAIL_MATERIAL_OTHER = "Materials/SailDefaultTrapez"
CANNON_EFFECTS = {"shoot": "Effects/Shoot", "shootDistant": "Effects/Shoot_Distant", "shootLow": "Effects/Shoot_Low",
                  "shootLow2": "Effects/Shoot_Low2", "cannonFly": "Effects/CannonFly"}


def mirrored_position(t):
    return [-t[0], t[1], t[2]]


def mirrored_rotation(r):
    return [r[0], -r[1], -r[2], r[3]]


def mesh_top(gltf, name):
    mesh = next((m for m in gltf["meshes"] if m["name"] == name), None)
    if mesh is None:
        return None
    return gltf["accessors"][mesh["primitives"][0]["attributes"]["POSITION"]]["max"][1]


# Smoke and spray share one particle material (a white soft dot), tinted by their colour,
# so that all the particles of the sea take one draw.
PARTICLES = "Materials/Particles"
SMOKE_COLOUR = [0.32, 0.31, 0.3, 0.85]
SPRAY_COLOUR = [0.92, 0.96, 1, 0.7]


def emitter(name, position, rate, life, speed, size, growth, colour, maximum, gravity=0.0, spread=15):
    return {"name": name, "position": [round(v, 5) for v in position],
            "components": [{"type": "ParticleSystem", "emissionRate": rate, "startLifetime": life,
                            "startSpeed": speed, "startSize": size, "sizeGrowth": growth, "gravity": gravity,
                            "spreadAngle": spread, "maxParticles": maximum, "startColor": colour,
                            "material": PARTICLES}]}


def add_looks(root, gltf, root_name, hull_zone, deck):
    """The looks every ship carries: the wake, the ensign at the stern, the helm wheel with
    the crew manager beside it, the anchor hanging at the bow's right (the anchor marker, its
    anchored look the same mesh), and on a steamer the engine with its smoke above the funnel."""
    hull = next(c for c in root["children"] if c["name"] == "Hull")
    half = hull_zone[2] / 2
    beam = hull_zone[0] / 2
    hull["children"].append({"name": "Ensign", "position": [0, round(deck + 3.2, 5), round(-half + 0.6, 5)],
                             "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [1.8, 1.1, 1],
                             "components": [{"type": "MeshFilter", "mesh": "Models/DeckProps#Flag"},
                                            {"type": "MeshRenderer", "materials": ["Materials/Flag_Neutral"]},
                                            {"type": "Flag"}]})
    hull["children"].append({"name": "WheelMount", "position": [0, round(deck, 5), round(-half * 0.55, 5)],
                             "components": [{"type": "CrewManager"}],
                             "children": [{"name": "Wheel", "scale": [1.1, 1.1, 1],
                                           "components": [{"type": "MeshFilter", "mesh": "Models/DeckProps#HelmWheel"},
                                                          {"type": "MeshRenderer", "materials": [CREW]},
                                                          {"type": "SteerWheel"}]}]})
    anchor = "Models/DeckProps#Anchor"
    hull["children"].append({"name": "Anchor", "position": [round(beam * 0.8, 5), round(deck - 0.3, 5),
                                                            round(half * 0.8, 5)],
                             "components": [{"type": "MeshFilter", "mesh": anchor},
                                            {"type": "MeshRenderer", "materials": [CREW]},
                                            {"type": "Anchor", "anchoredMesh": anchor}]})
    top = mesh_top(gltf, "Funnel")
    if top is not None:
        smoke = emitter("Smoke", [0, 0, 0], 9, 3.5, 3.2, 2.2, 1.6, SMOKE_COLOUR, 60, -0.4, 12)
        smoke["rotation"] = [-0.7071068, 0, 0, 0.7071068]
        hull["children"].append({"name": "Engine", "position": [0, round(top, 5), 0],
                                 "components": [{"type": "SteamEngine",
                                                 "smoke": {"ref": root_name + "/Hull/Engine/Smoke",
                                                           "component": "ParticleSystem"}}],
                                 "children": [smoke]})
    wake = SPRAY_COLOUR
    root["children"].append({
        "name": "Wake", "components": [{"type": "Killwater",
                                        "bowRight": {"ref": root_name + "/Wake/BowRight", "component": "ParticleSystem"},
                                        "bowLeft": {"ref": root_name + "/Wake/BowLeft", "component": "ParticleSystem"},
                                        "center": {"ref": root_name + "/Wake/Center", "component": "ParticleSystem"},
                                        "right": {"ref": root_name + "/Wake/Right", "component": "ParticleSystem"}}],
        "children": [emitter("BowRight", [beam * 0.5, 0.2, half * 0.9], 0, 1.2, 1.5, 0.9, 1.2, wake, 40),
                     emitter("BowLeft", [-beam * 0.5, 0.2, half * 0.9], 0, 1.2, 1.5, 0.9, 1.2, wake, 40),
                     emitter("Center", [0, 0.1, -half], 0, 6, 0.1, 2.0, 0.8, wake, 20),
                     emitter("Right", [beam * 0.7, 0.1, -half * 0.8], 0, 5, 0.1, 1.5, 0.8, wake, 20)]})


def build(cls, gltf):
    nodes, meshes = gltf["nodes"], gltf["meshes"]
    model = "ships/models/" + cls
    root_name = "Ship_" + cls

    def obj(i, path):
        n = nodes[i]
        o = {"name": n.get("name", "node%d" % i)}
        here = path + "/" + o["name"] if path else root_name
        if "translation" in n and any(abs(v) > 0 for v in n["translation"]):
            o["position"] = [round(v, 5) for v in mirrored_position(n["translation"])]
        if "rotation" in n:
            o["rotation"] = [round(v, 7) for v in mirrored_rotation(n["rotation"])]
        if "scale" in n:
            o["scale"] = n["scale"]
        comps = []
        if "mesh" in n:
            comps.append({"type": "MeshFilter", "mesh": model + "#" + meshes[n["mesh"]]["name"]})
            renderer = {"type": "MeshRenderer"}
            extras = n.get("extras", {})
            # The right hull shows the side's condition through its material's "_HP".
            if "_HP" in extras:
                renderer["materials"] = ["Materials/ShipHull"]
            elif "sail" in extras:
                renderer["materials"] = [SAIL_MATERIAL.get(extras["sail"], SAIL_MATERIAL_OTHER)]
            elif "rig" in extras:
                renderer["materials"] = [WOOD]
            elif o["name"].startswith("Cannon_"):
                renderer["materials"] = [IRON]
            elif o["name"] == "Figure":
                renderer["materials"] = [GALION]
            comps.append(renderer)
        zone = n.get("extras", {}).get("zone")
        if zone:
            o["tag"] = ZONE_TAGS[zone]
            o["layer"] = SHIPS_LAYER
            comps.append({"type": "BoxCollider", "size": n["extras"]["size"]})
            comps.append({"type": "Ship_Collision", "hitType": ZONE_KINDS[zone]})
        if o["name"] in BATTERY_DIRS:
            comps.append({"type": "CannonBattery", "dir": BATTERY_DIRS[o["name"]]})
            # The battery merges its guns into one mesh when it has set them up.
            comps.append({"type": "MergeMesh"})
        if "galion" in n.get("extras", {}):
            comps.append({"type": "Galion"})
        if o["name"] == "Rig":
            comps.append({"type": "RigBuilder"})
            comps.append({"type": "RopesBuilder"})
        hook_objects = []
        rig = n.get("extras", {}).get("rig")
        if rig:
            segment, level, kind, cut = rig
            points = n["extras"].get("hooks") or {}
            refs = []
            for h in HOOKS:
                if h in points:
                    name = "Hook_" + h
                    hook_objects.append({"name": name, "position": [round(v, 5) for v in points[h]]})
                    refs.append({"ref": here + "/" + name, "component": "Transform"})
                else:
                    refs.append(None)
            comps.append({"type": "RigElement", "segment": segment, "level": level, "rigType": kind,
                          "sailType": cut if kind == RIG_SAIL else 0, "hook": refs})
            if "sail" in n["extras"]:
                comps.append({"type": "Sail", "sailType": n["extras"]["sail"]})
            if "yard" in n["extras"]:
                comps.append({"type": "Yard", "sailType": n["extras"]["yard"]})
        if o["name"].startswith("Cannon_"):
            cannon = {"type": "Cannon", "pos": {"ref": here + "/Muzzle", "component": "Transform"}}
            for field, effect in CANNON_EFFECTS.items():
                cannon[field] = {"template": effect}
            comps.append(cannon)
        if comps:
            o["components"] = comps
        children = [obj(c, here) for c in n.get("children", [])] + hook_objects
        if path == root_name + "/" + TURRET_BATTERY.get(cls, "") and not turret_made:
            if o["name"].startswith("Cannon_"):
                # The barrel node is the first child of the turret's first child.
                children.insert(0, {"name": "Mount", "children": [{"name": "Barrel"}]})
                turret_made.append(here)
        if children:
            o["children"] = children
        return o

    turret_made = []

    top = gltf["scenes"][0]["nodes"][0]
    root = obj(top, "")
    root["name"] = root_name
    root["layer"] = SHIPS_LAYER
    if cls in TURRET_BATTERY:
        if not turret_made:
            raise SystemExit("ship class %s has no gun in %s for its turret" % (cls, TURRET_BATTERY[cls]))
        root["children"].sort(key=lambda c: c["name"] != TURRET_BATTERY[cls])
    hull_zone = next(n for n in nodes if n.get("extras", {}).get("zone") == "hull")["extras"]["size"]
    deck = next(n for n in nodes if n.get("name") == "BarrelPos").get("translation", [0, 0, 0])[1]
    add_looks(root, gltf, root_name, hull_zone, deck)
    root.setdefault("children", []).append(
        {"name": "Mortar", "position": [0, round(deck + 0.3, 5), 0],
         "components": [{"type": "Mortar", "pos": {"ref": root_name + "/Mortar/Muzzle", "component": "Transform"}}],
         "children": [{"name": "Muzzle", "position": [0, 1, 0]}]})
    root["components"] = [
        {"type": "Ship",
         "hull": {"ref": root_name + "/Hull", "component": "Transform"},
         "hullForDestruction": {"ref": root_name + "/Hull/HullRight", "component": "MeshRenderer"},
         "barrelPos": {"ref": root_name + "/Hull/BarrelPos", "component": "Transform"},
         "sinkingFX": {"template": "Effects/Sinking"},
         "screams": {"template": "Effects/Screams"},
         "party": TEMPLATE_PARTY},
        {"type": "ShipAI"},
        # A body the ship moves by its velocity; no gravity (the ship keeps its own water
        # level) and no drag (the sailing model brakes it).
        {"type": "Rigidbody", "mass": round(hull_zone[0] * hull_zone[1] * hull_zone[2] * 0.5, 1), "drag": 0,
         "angularDrag": 0, "useGravity": False},
    ]
    return {"object": root}


def main():
    assets = content_args.parse(__doc__).out
    ships = os.path.join(assets, "ships")
    for cls in CLASSES:
        with open(os.path.join(ships, "models", cls + ".gltf")) as f:
            gltf = json.load(f)
        with open(os.path.join(ships, "Ship_" + cls + ".prefab.json"), "w") as f:
            json.dump(build(cls, gltf), f, indent=1)
            f.write("\n")
    catalogue = os.path.join(ships, "ShipData.prefab.json")
    with open(catalogue) as f:
        data = json.load(f)
    for child in data["object"]["children"]:
        element = child["components"][0]
        element["modelName"] = "ships/Ship_" + CLASSES[element["shipType"]]
    with open(catalogue, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
