#!/usr/bin/env python3
"""Writes the templates of the on-screen keyboard (assets/Screens/ScreenKeyboard.prefab.json:
three rows of letter keys, the bottom row with SYMBOLS, @, space, . and ENTER, SHIFT and
BACKSPACE, each key a widget that calls OnKeyPressed with its own name, and the keyboard's
input line), of the digit pad (assets/Screens/HelperNumpad.prefab.json: 0 to 9 and
delete calling EnterDigit and EnterDel) and of the cargo amount panel with its own pad
(assets/Screens/CargoHelper.prefab.json).

    tools/content/screen_keyboards.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
KEY = 0.8
ROWS = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]


def label(text, size=0.12):
    return {"name": "Label", "position": [0, 0, -0.02],
            "components": [{"type": "TextMesh", "text": text, "characterSize": size, "anchor": 4, "alignment": 1,
                            "color": [1, 0.95, 0.85, 1]}, {"type": "MeshRenderer"}, {"type": "FontChanger"}]}


def button(name, x, y, width, click, children):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, KEY * 0.9, 0.2]}, click],
            "children": [{"name": "Face", "position": [0, 0, 0.01], "scale": [width * 0.95, KEY * 0.85, 1],
                          "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                         {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]}]}] + children}


def key(name, x, y, width=KEY, text=None, extra=()):
    click = {"type": "MUI_click_CallFunction_SelfName", "objectToCall": {"ref": "ScreenKeyboard"},
             "functionToCall": "OnKeyPressed"}
    children = [label(name if text is None else text)] if text != "" else []
    return button(name, x, y, width, click, children + list(extra))


def keyboard():
    keys = []
    for r, row in enumerate(ROWS):
        x0 = -(len(row) - 1) * KEY / 2
        for i, c in enumerate(row):
            keys.append(key(c, x0 + i * KEY, 1 - r * KEY))
    # The shift key's direct children are its label (text) and its arrow icon (no text);
    # its face is drawn by the key itself.
    shift = key("SHIFT", -4.4, 1 - 2 * KEY, 1.2, "#/")
    shift["children"] = [c for c in shift["children"] if c["name"] != "Face"]
    shift["scale"] = [1.2, KEY * 0.85, 1]
    shift["components"] = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]},
                           {"type": "BoxCollider", "size": [1, 1, 0.2]}, shift["components"][1]]
    shift["children"].append({"name": "Arrow", "position": [0, 0.2, -0.02], "scale": [0.2, 0.3, 1],
                              "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                             {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]}]})
    keys.append(shift)
    keys.append(key("BACKSPACE", 4.4, 1 - 2 * KEY, 1.2, "<-"))
    y = 1 - 3 * KEY
    keys.append(key("SYMBOLS", -3.6, y, 1.2, "#12"))
    keys.append(key("@", -2.6, y))
    keys.append(key(" ", 0, y, 4.2, ""))
    keys.append(key(".", 2.6, y))
    keys.append(key("ENTER", 3.8, y, 1.4, "OK"))
    line = {"name": "Input", "layer": MUI_LAYER, "position": [-4, 2, 0],
            "components": [{"type": "TextMesh", "text": "", "characterSize": 0.14, "anchor": 3},
                           {"type": "MeshRenderer"}, {"type": "BoxCollider", "center": [4, 0, 0], "size": [8, 0.5, 0.2]},
                           {"type": "MUI_InputText", "textMesh": {"ref": "ScreenKeyboard/Input", "component": "TextMesh"}},
                           {"type": "FontChanger"}]}
    # Behind the keys, taking the clicks that miss them (the screen under the keyboard
    # stays untouched).
    backdrop = {"name": "Backdrop", "layer": MUI_LAYER, "position": [0, 0.6, 0.1], "scale": [10.6, 4.8, 1],
                "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                               {"type": "MeshRenderer", "materials": ["Materials/UI_Darken"]},
                               {"type": "BoxCollider", "size": [1, 1, 0.2]}]}
    title = {"name": "Label", "position": [0, 2.6, 0],
             "components": [{"type": "TextMesh", "text": "", "characterSize": 0.14, "anchor": 4, "alignment": 1},
                            {"type": "MeshRenderer"}, {"type": "FontChanger"}]}
    return {"object": {"name": "ScreenKeyboard", "active": False,
                       "components": [{"type": "MUI_ScreenKeyboard",
                                       "inputLabel": {"ref": "ScreenKeyboard/Label", "component": "TextMesh"},
                                       "inputText": {"ref": "ScreenKeyboard/Input", "component": "MUI_InputText"}},
                                      {"type": "LockGameInput"}],
                       "children": [backdrop, title, line] + keys}}


def numpad():
    buttons = []
    for d in range(10):
        x, y = ((d - 1) % 3 - 1) * KEY, 1 - ((d - 1) // 3) * KEY
        if d == 0:
            x, y = 0, 1 - 3 * KEY
        click = {"type": "MUI_click_CallFunction_Int", "objectToCall": {"ref": "HelperNumpad"},
                 "functionToCall": "EnterDigit", "param": d}
        buttons.append(button(str(d), x, y, KEY, click, [label(str(d))]))
    delete = {"type": "MUI_click_CallFunction", "objectToCall": {"ref": "HelperNumpad"}, "functionToCall": "EnterDel"}
    buttons.append(button("DEL", KEY, 1 - 3 * KEY, KEY, delete, [label("<-")]))
    maximum = {"name": "Max", "position": [0, 1.7, 0],
               "components": [{"type": "TextMesh", "text": "", "characterSize": 0.12, "anchor": 4, "alignment": 1},
                              {"type": "MeshRenderer"}, {"type": "FontChanger"}]}
    return {"object": {"name": "HelperNumpad", "active": False,
                       "components": [{"type": "Window_HelperNumpad",
                                       "maxValue": {"ref": "HelperNumpad/Max", "component": "TextMesh"}}],
                       "children": [maximum] + buttons}}


def cargo_helper():
    """The amount panel: name and amount, weight, the good's icon, the amount slider bound to
    the scratch setting, the pad button, the confirm button and the digit pad."""
    def text(name, y):
        return {"name": name, "position": [0, y, 0],
                "components": [{"type": "TextMesh", "text": "", "characterSize": 0.12, "anchor": 4, "alignment": 1},
                               {"type": "MeshRenderer"}, {"type": "FontChanger"}]}
    slider = {"name": "Slider", "layer": MUI_LAYER, "position": [0, -0.6, 0], "scale": [5, 0.5, 1],
              "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                             {"type": "MUI_Slider", "val": 4, "square": {"ref": "CargoHelper/Knob", "component": "Transform"}}]}
    knob = {"name": "Knob", "position": [0, -0.6, -0.02], "scale": [0.3, 0.5, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]}]}
    icon = {"name": "Icon", "position": [-2.2, 0.5, 0], "scale": [0.8, 0.8, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer"}]}
    pad_button = button("Numpad", 2.6, -0.6, KEY, {"type": "MUI_click_CallFunction",
                                                   "objectToCall": {"ref": "CargoHelper"},
                                                   "functionToCall": "ShowHelperNumpad"}, [label("123")])
    ok = button("OK", 0, -1.5, 1.4, {"type": "MUI_click_CallFunction", "objectToCall": {"ref": "CargoHelper"},
                                     "functionToCall": "End"}, [label("OK")])
    pad = numpad()["object"]
    pad["position"] = [4.5, 0, 0]
    for b in pad["children"]:
        for c in b.get("components", []):
            if "objectToCall" in c:
                c["objectToCall"] = {"ref": "CargoHelper/HelperNumpad"}
    pad["components"][0]["maxValue"] = {"ref": "CargoHelper/HelperNumpad/Max", "component": "TextMesh"}
    return {"object": {"name": "CargoHelper", "active": False,
                       "components": [{"type": "CargoHelper",
                                       "helperNumPad": {"ref": "CargoHelper/HelperNumpad", "component": "Window_HelperNumpad"},
                                       "sliderText": {"ref": "CargoHelper/Amount", "component": "TextMesh"},
                                       "weightText": {"ref": "CargoHelper/Weight", "component": "TextMesh"},
                                       "icon": {"ref": "CargoHelper/Icon", "component": "MeshRenderer"}}],
                       "children": [text("Amount", 0.5), text("Weight", 0.1), icon, slider, knob, pad_button, ok,
                                    pad]}}


def on_widget_layer(node):
    """Every object of a screen on the widgets' layer, which only the widget camera draws (a
    layer given where the screen is placed names its root alone)."""
    node["layer"] = MUI_LAYER
    for child in node.get("children", []):
        on_widget_layer(child)
    return node


def main():
    assets = content_args.parse(__doc__).out
    for name, doc in (("ScreenKeyboard", keyboard()), ("HelperNumpad", numpad()), ("CargoHelper", cargo_helper())):
        on_widget_layer(doc["object"])
        with open(os.path.join(assets, "Screens", name + ".prefab.json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
