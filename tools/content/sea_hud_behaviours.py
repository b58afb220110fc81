#!/usr/bin/env python3
"""Puts the small HUD components on the sea scene's widgets (assets/Scenes/sea.scene.json):
the repair-mode button's frame (the button that calls "SwitchRepairMode") lights while the
active ship repairs. Re-running it changes nothing.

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


def main():
    assets = content_args.parse(__doc__).out
    scene = content_args.read_scene(assets, "sea")
    for node in scene["objects"]:
        repair_mode_button(node)
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
