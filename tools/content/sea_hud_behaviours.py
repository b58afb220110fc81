#!/usr/bin/env python3
"""Puts the small HUD components on the sea scene's widgets (assets/Scenes/sea.scene.json):
the repair-mode button's frame (the button that calls "SwitchRepairMode") lights while the
active ship repairs; the game-speed button steps the speed when clicked; the tutorial's
steps that a HUD button solves (the current task, the game speed) show their arrow over the
button and end when it is clicked; the tutorial's hint beside the sail slider, shown while
the step "raise the sails" is current; the compass hint below the compass, shown for a few
seconds on the first three occasions; and the developers' testing tools (the testing
helper and the spawner of a floating crate beside the ship), kept only in developer mode.
Re-running it changes nothing.

    tools/content/sea_hud_behaviours.py [--out DIR]
"""

import content_args

MUI_LAYER = 8
RAISE_SAILS_STEP = 1
DARK_TEXT = [0.22, 0.14, 0.07, 1]


def child(node, name):
    return next(c for c in node["children"] if c["name"] == name)


def hint_plate(name, position, key, width, height=0.6):
    """A hint's text on a plate of its own; the text fits the plate."""
    plate = {"name": "Plate", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [width, height, 1],
             "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                            {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]}]}
    text = {"name": "Text", "layer": MUI_LAYER, "position": [0, 0, -0.1],
            "components": [{"type": "TextMesh", "text": key, "characterSize": 0.18, "anchor": 4,
                            "alignment": 1, "color": DARK_TEXT},
                           {"type": "MeshRenderer"}, {"type": "Translate"},
                           {"type": "MUI_setup_TextArea", "W": width - 0.2, "H": height - 0.1}]}
    return {"name": name, "layer": MUI_LAYER, "position": position, "components": [], "children": [plate, text]}


def compass_hint(hud):
    hud["children"] = [c for c in hud["children"] if c["name"] != "CompassHint"]
    hint = hint_plate("CompassHint", [6.6, 2.1, -0.3], "tTooltipCompass", 4.2)
    hint["components"].append({"type": "TooltipShowCompass"})
    at = next(i for i, c in enumerate(hud["children"]) if c["name"] == "WindSpeed")
    hud["children"].insert(at + 1, hint)


def sails_hint(hud):
    """The raise-the-sails step's text on a plate to the right of the slider's top."""
    sail_ui = child(hud, "SailUI")
    sail_ui["children"] = [c for c in sail_ui["children"] if c["name"] != "SailsHint"]
    hint = hint_plate("SailsHint", [-5.0, -0.5, -0.3], "tTut_RaiseSails", 4.2)
    hint["components"].append({"type": "ShowWhenTutorial", "step": RAISE_SAILS_STEP})
    sail_ui["children"].append(hint)


def dev_tools(scene):
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "DevTools"]
    scene["objects"].append({"name": "DevTools", "components": [
        {"type": "DevModeOnly"}, {"type": "TestingHelper"},
        {"type": "TestSpawner", "objectToSpawn": {"template": "FloatingCrate"}, "destroyTime": 60}]})


def repair_mode_button(node):
    if any(c.get("functionToCall") == "SwitchRepairMode" for c in node.get("components", [])):
        frame = next(ch for ch in node["children"] if ch["name"] == "Frame")
        frame["components"] = [c for c in frame["components"] if c["type"] != "RepairModeButton"]
        frame["components"].append({"type": "RepairModeButton", "on": "Materials/UI_ButtonLit",
                                    "off": "Materials/UI_Button"})
    for child in node.get("children", []):
        repair_mode_button(child)


# The tutorial steps solved by a click on a HUD button: the button's name and the step
# (the current task's information, the game speed).
tutorial_buttons = {"QuestInfo": 5, "SpeedButton": 24}
hud_layer = 8  # the layer the HUD's clicks are cast on


def set_component(node, component):
    node["components"] = [c for c in node["components"] if c["type"] != component["type"]]
    node["components"].append(component)


def speed_button(node):
    """The speed button is clicked like every HUD button, and steps the game speed."""
    node["layer"] = hud_layer
    set_component(node, {"type": "BoxCollider", "size": [1.0, 1.0, 0.2]})
    set_component(node, {"type": "MUI_click_Effect"})
    set_component(node, {"type": "MUI_click_CallFunction", "objectToCall": {"ref": "MUI_Camera/HUD/SpeedButton"},
                         "functionToCall": "ChangeTime"})


def tutorial_button(node, step, hint_scale):
    set_component(node, {"type": "SolveTutorialOnClick", "tutorialStep": step})
    node.setdefault("children", [])
    node["children"] = [ch for ch in node["children"] if ch["name"] != "TutorialHint"]
    node["children"].append({
        "name": "TutorialHint", "layer": hud_layer, "position": [0, 0.65 / hint_scale, -0.3],
        "scale": [0.5 / hint_scale, 0.5 / hint_scale, 1],
        "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                       {"type": "MeshRenderer", "materials": ["Materials/UI_ArrowGreen"]},
                       {"type": "ShowWhenTutorial", "step": step, "optStep2": 0, "optStep3": 0}]})


def hud_buttons(hud):
    for node in hud["children"]:
        if node["name"] == "SpeedButton":
            speed_button(node)
        if node["name"] in tutorial_buttons:
            tutorial_button(node, tutorial_buttons[node["name"]], node.get("scale", [1, 1, 1])[0])


def main():
    assets = content_args.parse(__doc__).out
    scene = content_args.read_scene(assets, "sea")
    for node in scene["objects"]:
        repair_mode_button(node)
    hud = child(next(o for o in scene["objects"] if o["name"] == "MUI_Camera"), "HUD")
    hud_buttons(hud)
    sails_hint(hud)
    compass_hint(hud)
    dev_tools(scene)
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
