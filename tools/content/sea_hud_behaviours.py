#!/usr/bin/env python3
"""Puts the small HUD components on the sea scene's widgets (assets/Scenes/sea.scene.json):
the repair-mode button's frame (the button that calls "SwitchRepairMode") lights while the
active ship repairs; and the tutorial's hint beside the sail slider, shown while the step
"raise the sails" is current. Re-running it changes nothing.

    tools/content/sea_hud_behaviours.py [--out DIR]
"""

import content_args

MUI_LAYER = 8
RAISE_SAILS_STEP = 1
DARK_TEXT = [0.22, 0.14, 0.07, 1]


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def sails_hint(hud):
    """The raise-the-sails step's text on a plate to the right of the slider's top."""
    sail_ui = child(hud, "SailUI")
    sail_ui["children"] = [c for c in sail_ui["children"] if c["name"] != "SailsHint"]
    plate = {"name": "Plate", "layer": MUI_LAYER, "position": [1.9, 0, 0.05], "scale": [4.2, 0.6, 1],
             "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                            {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]}]}
    text = {"name": "Text", "layer": MUI_LAYER, "position": [1.9, 0, -0.1],
            "components": [{"type": "TextMesh", "text": "tTut_RaiseSails", "characterSize": 0.18, "anchor": 4,
                            "alignment": 1, "color": DARK_TEXT},
                           {"type": "MeshRenderer"}, {"type": "Translate"},
                           {"type": "MUI_setup_TextArea", "W": 4.0, "H": 0.5}]}
    sail_ui["children"].append({"name": "SailsHint", "layer": MUI_LAYER, "position": [-6.9, -0.5, -0.3],
                                "components": [{"type": "ShowWhenTutorial", "step": RAISE_SAILS_STEP}],
                                "children": [plate, text]})


def repair_mode_button(node):
    if any(c.get("functionToCall") == "SwitchRepairMode" for c in node.get("components", [])):
        frame = next(ch for ch in node["children"] if ch["name"] == "Frame")
        frame["components"] = [c for c in frame["components"] if c["type"] != "RepairModeButton"]
        frame["components"].append({"type": "RepairModeButton", "on": "Materials/UI_ButtonLit",
                                    "off": "Materials/UI_Button"})
    for child in node.get("children", []):
        repair_mode_button(child)


def main():
    assets = content_args.parse(__doc__).out
    scene = content_args.read_scene(assets, "sea")
    for node in scene["objects"]:
        repair_mode_button(node)
    sails_hint(child(next(o for o in scene["objects"] if o["name"] == "MUI_Camera"), "HUD"))
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
