#!/usr/bin/env python3
"""Writes the quest testers' panel into the sea scene (assets/Scenes/sea.scene.json): the
object "Quests/TestSettings" under the quest engine's object, with its buttons (open the
panel, name the active action), the window with the folder-up and close buttons, the two
mode check boxes and the scroll area "Quests/TestSettings/Window/Scroll" holding the two
template rows, and the quest engine's references to them. The engine removes the panel at
start for everybody who is not a tester.

    tools/content/quest_test_panel.py [--out DIR]
"""

import content_args

MUI_LAYER = 8
ROW_STEP = -0.6
PANEL = "Quests/TestSettings"


def label(text, size=0.22):
    return {"name": "Text", "layer": MUI_LAYER, "position": [0, 0, 0],
            "components": [{"type": "TextMesh", "text": text, "characterSize": size, "anchor": 4, "alignment": 1},
                           {"type": "MeshRenderer"}]}


def frame(width, height):
    return {"name": "Frame", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [width, height, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_Button"]}]}


def button(name, text, x, y, click, width=2.6, height=0.5, active=True):
    node = {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, height, 0.2]}, {"type": "MUI_click_Effect"},
                           click],
            "children": [frame(width, height), label(text)]}
    if not active:
        node["active"] = False
    return node


def call(function):
    return {"type": "MUI_click_CallFunction", "objectToCall": {"ref": "Quests"}, "functionToCall": function}


def row(name, y):
    click = {"type": "MUI_click_CallFunction_Int", "objectToCall": {"ref": "Quests"},
             "functionToCall": "OnTestSetActiveActionUID"}
    return button(name, "", 0, y, click, width=6, height=0.5, active=False)


def panel():
    window = {"name": "Window", "layer": MUI_LAYER, "active": False, "position": [0, 0, -1],
              "children": [
                  {"name": "Bkg", "layer": MUI_LAYER, "position": [0, 0, 0.5], "scale": [7, 8, 1],
                   "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                  {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]},
                                  {"type": "BoxCollider", "size": [1, 1, 0.1]}]},
                  button("FolderUp", "Up", -2, 3.5, call("OnTestQuestsFolderUp"), width=2),
                  button("Close", "Close", 2, 3.5, {"type": "MUI_click_ShowHideObjects",
                                                    "objectToHide": [{"ref": PANEL + "/Window"}]}, width=2),
                  button("GodMode", "God mode", -2, -3.5, call("OnTestSwitchGodMode"), width=2.4),
                  button("ImmortalMode", "Immortal", 2, -3.5, call("OnTestSwitchImmortalMode"), width=2.4),
                  {"name": "Scroll", "layer": MUI_LAYER, "position": [0, 2.7, 0],
                   "components": [{"type": "MUI_Scroll", "size": [0, 0], "startOffset": [0, 0]}],
                   "children": [row("Row", 0), row("NextRow", ROW_STEP)]},
              ]}
    return {"name": "TestSettings", "layer": MUI_LAYER, "position": [0, 0, 2],
            "children": [
                button("Open", "Quests", -7.2, 4.3, {"type": "MUI_click_ShowHideObjects",
                                                     "objectToShow": [{"ref": PANEL + "/Window"}]}, width=1.8),
                button("Info", "Active", -5.2, 4.3, call("OnTestShowQuestsInfo"), width=1.8),
                window,
            ]}


def references():
    return {"testSettingsGroup": {"ref": PANEL},
            "testSettingsWindow": {"ref": PANEL + "/Window"},
            "testSettingsFirstQuestItem": {"ref": PANEL + "/Window/Scroll/Row"},
            "testSettingsNextQuestItem": {"ref": PANEL + "/Window/Scroll/NextRow"},
            "testSettingsScroll": {"ref": PANEL + "/Window/Scroll", "component": "MUI_Scroll"},
            "testSettingsGodModeCheckbox": {"ref": PANEL + "/Window/GodMode"},
            "testSettingsImmortalModeCheckbox": {"ref": PANEL + "/Window/ImmortalMode"}}


def main():
    assets = content_args.parse(__doc__).out
    scene = content_args.read_scene(assets, "sea")
    quests = next(o for o in scene["objects"] if o["name"] == "Quests")
    manager = next(c for c in quests["components"] if c["type"] == "QuestsManager")
    for key in list(manager):
        if key.startswith("testSettings"):
            del manager[key]
    manager.update(references())
    quests["children"] = [c for c in quests.get("children", []) if c["name"] != "TestSettings"] + [panel()]
    content_args.write_scene(assets, "sea", scene)


if __name__ == "__main__":
    main()
