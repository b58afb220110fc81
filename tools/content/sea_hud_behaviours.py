#!/usr/bin/env python3
"""Puts the small HUD components on the sea scene's widgets (assets/Scenes/sea.scene.json):
the repair-mode button's frame (the button that calls "SwitchRepairMode") lights while the
active ship repairs; the game-speed button steps the speed when clicked; and the tutorial's
steps that a HUD button solves (the current task, the game speed) show their arrow over the
button and end when it is clicked. Re-running it changes nothing.

    tools/content/sea_hud_behaviours.py [--out DIR]
"""

import content_args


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


def hud_buttons(scene):
    camera = next(o for o in scene["objects"] if o["name"] == "MUI_Camera")
    hud = next(ch for ch in camera["children"] if ch["name"] == "HUD")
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
    hud_buttons(scene)
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
