#!/usr/bin/env python3
"""Writes the sound and game settings page (assets/Screens/SettingsGame.prefab.json: each
sound's switch beside its volume, the camera's zoom sensitivity and the game's switches, every
one bound to its entry of the settings record) and places it: in the main menu behind the
settings screen's button "Settings/Game" (assets/Scenes/mainmenu.scene.json, the page
"SettingsGame" with its back button), and in the sea HUD behind the button
"MUI_Camera/HUD/SettingsButton" (assets/Scenes/sea.scene.json, the page
"MUI_Camera/HUD/SettingsGame" with the delete-save, privacy and newsletter controls that the
HUD controller answers, the flag choice "MUI_Camera/HUD/ChooseFlag" opened from it, and the
controller's shop wired to it). Both back buttons store the settings record.

    tools/content/settings_screens.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
ROW = 0.62
TOP = 3.2
TEXT = 0.2

# The sounds: (switch number, volume number, label key); numbers as the settings record's.
SOUNDS = [(0, 0, "tSettingsSoundInterface"), (1, 1, "tSettingsSoundBattle"), (2, 2, "tSettingsMusic"),
          (15, 10, "tSettingsSoundVoice"), (16, 11, "tSettingsSoundNature")]
ZOOM_SENSITIVITY = 7
# The game's switches: (switch number, label key), in two columns.
SWITCHES = [(10, "tSettingsTooltips"), (4, "tSettingsRain"), (3, "tSettingsSmoke"), (7, "tSettingsAllFlags"),
            (12, "tSettingsHelpers"), (9, "tSettingsSteeringWheel"), (17, "tSettingsWheelButtons"),
            (18, "tSettingsManualSails"), (14, "tSettingsMerchantsInfo"), (11, "tSettingsScreenshotButton"),
            (19, "tSettingsAutoSailSymbols"), (20, "tSettingsFortProtection"), (21, "tSettingsTownsProtection")]
PAGE = "SettingsGame"
FLAGS = "ChooseFlag"
# The flag buttons: 0 the player's own flag, then one per captain (1 to 17), whose flag is
# the factions' flag 20 + the captain's number.
CAPTAINS = 17
FLAG_BUTTON_BASE = 20
HUD = "MUI_Camera/HUD/"
MISSION_UI = "MUI_Camera/Mission_UI"


def ref(path, component=None):
    return {"ref": path, "component": component} if component else {"ref": path}


def mesh(material):
    return [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"}, {"type": "MeshRenderer", "materials": [material]}]


def text(name, key, x, y, size=TEXT, anchor=3):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor,
                            "alignment": 1 if anchor == 4 else 0},
                           {"type": "MeshRenderer"}, {"type": "Translate"}, {"type": "FontChanger"}]}


def check(name, number, x, y):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [0.42, 0.42, 1],
            "components": mesh("Materials/UI_CheckOn") +
            [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
             {"type": "MUI_Checkbox", "stateNum": number, "materialOff": "Materials/UI_CheckOff"}]}


def slider(name, number, x, y, width, root):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [width, 0.36, 1],
            "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                           {"type": "MUI_Slider", "val": number,
                            "square": ref(root + name + "/Knob", "Transform")}],
            "children": [{"name": "Track", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [1, 0.25, 1],
                          "components": mesh("Materials/UI_Button")},
                         {"name": "Knob", "layer": MUI_LAYER, "position": [0, 0, -0.05], "scale": [0.05, 1.2, 1],
                          "components": mesh("Materials/UI_CheckOn")}]}


def button(name, key, x, y, width, clicks, extra=()):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, 0.56, 0.2]}, {"type": "MUI_click_Effect"}] +
            list(clicks) + list(extra),
            "children": [{"name": "Frame", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [width, 0.56, 1],
                          "components": mesh("Materials/UI_Button")},
                         text("Label", key, 0, 0, TEXT, 4) | {"position": [0, 0, -0.1]}]}


def call(target, function):
    return {"type": "MUI_click_CallFunction", "objectToCall": ref(target), "functionToCall": function}


def show_hide(show, hide):
    return {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref(p) for p in show],
            "objectToHide": [ref(p) for p in hide]}


def row_y(i):
    return round(TOP - i * ROW, 3)


def page(root):
    """The page's widgets; `root` is the path of the page in the scene that places it."""
    frame = {"name": "Frame", "layer": MUI_LAYER, "position": [0, 0, 3], "scale": [13.6, 9.8, 1],
             "components": mesh("Materials/UI_Frame") +
             [{"type": "MUI_setup_SliceCorners", "marginU": 0.1, "marginV": 0.1}]}
    children = [frame, text("Title", "tSettingsGameTitle", 0, 4.3, 0.32, 4)]
    for i, (switch, volume, key) in enumerate(SOUNDS):
        name = key[len("tSettings"):]
        y = row_y(i)
        children += [check(name, switch, -6.0, y), text(name + "Label", key, -5.6, y),
                     slider(name + "Volume", volume, -1.8, y, 2.6, root)]
    y = row_y(len(SOUNDS))
    children += [text("ZoomLabel", "tSettingsZoomSensitivity", -5.6, y),
                 slider("Zoom", ZOOM_SENSITIVITY, -1.8, y, 2.6, root)]
    half = (len(SWITCHES) + 1) // 2
    for i, (switch, key) in enumerate(SWITCHES):
        name = key[len("tSettings"):]
        x = 0.4 if i < half else 3.4
        y = row_y(i if i < half else i - half)
        children += [check(name, switch, x, y), text(name + "Label", key, x + 0.4, y)]
    return children


def prefab():
    return {"object": {"name": PAGE, "layer": MUI_LAYER, "components": [{"type": "MUI_setup_Scaler"}],
                       "children": page(PAGE + "/")}}


def place(children, name, extra, before=None):
    """Replaces the named object among `children`: before the object named `before` when
    there is one (the objects other generators keep last stay last), else at the end."""
    kept = [c for c in children if c.get("name") != name]
    at = next((i for i, c in enumerate(kept) if c.get("name") == before), len(kept))
    return kept[:at] + [extra] + kept[at:]


def save_back(show, hide):
    # MUI_data's "Click" stores the settings record.
    return button("Back", "tBack", 0, -4.1, 3.2, [{"type": "MUI_data"}, show_hide(show, hide)])


def main_menu_parts(scene):
    objects = scene["objects"]
    settings = next(o for o in objects if o["name"] == "Settings")
    opener = button("Game", "tSettingsGame", 1.8, -2.4, 3.2, [show_hide([PAGE], ["Settings"])])
    settings["children"] = place(settings.get("children", []), "Game", opener)
    menu_page = {"name": PAGE, "template": "Screens/" + PAGE, "layer": MUI_LAYER, "active": False,
                 "children": [save_back(["Settings"], [PAGE])]}
    # Right after the settings screen, ahead of what other generators keep last.
    kept = [o for o in objects if o.get("name") != PAGE]
    at = next(i for i, o in enumerate(kept) if o["name"] == "Settings") + 1
    scene["objects"] = kept[:at] + [menu_page] + kept[at:]
    return scene


def settings_prefab_parts(prefab_doc):
    # The keyboard button moves left to leave room for the page's button beside it.
    keyboard = next(c for c in prefab_doc["object"]["children"] if c["name"] == "Keyboard")
    keyboard["position"] = [-1.8, -2.4, 0]
    return prefab_doc


def sea_hud_parts(scene):
    camera = next(o for o in scene["objects"] if o["name"] == "MUI_Camera")
    hud = next(c for c in camera["children"] if c["name"] == "HUD")
    opener = button("SettingsButton", "tSettingsTitle", -8.0, 0.8, 1.6, [show_hide([HUD + PAGE], [])])
    newsletter = check("Newsletter", 0, 0.4, -3.25)
    # The newsletter box is the cloud toolkit's: its state is the account's, not a setting.
    newsletter["components"][-1] = {"type": "CloudSave_Checkbox", "materialOff": "Materials/UI_CheckOff",
                                    "objectToCall": ref(MISSION_UI),
                                    "functionToCall": "OnChangedSignToNewsletterCheckbox"}
    # Shown at sea and in every town while an account is logged in.
    logged_in = {"type": "ShowGameCondition", "showInPlayerTown": True, "showInOtherTown": True,
                 "showInMission": True, "showOnlyIfCallbackObject": ref(MISSION_UI),
                 "showOnlyIfCallbackFunction": "GameCondition_CanShowSettingsSignToNewsletter"}
    newsletter["components"] += [{"type": "CallbackOnEnable", "callbackTarget": ref(MISSION_UI),
                                  "callbackFunction": "UpdateSignToNewsletterCheckbox"}, logged_in]
    newsletter_label = text("NewsletterLabel", "tCloudNewsletter", 0.8, -3.25)
    newsletter_label["components"].append(dict(logged_in))
    flag = button("Flag", "tSettingsFlag", 4.6, -4.1, 2.2, [show_hide([HUD + FLAGS], [HUD + PAGE])])
    services = [flag, button("DeleteSave", "tDeleteSave", -4.6, -3.25, 2.6, [call(MISSION_UI, "OnDeleteSave"), show_hide([], [HUD + PAGE])]),
                button("Privacy", "tPrivacy", -1.8, -3.25, 2.2, [call(MISSION_UI, "OnManageAnalyticsPrivacy"),
                                                                  show_hide([], [HUD + PAGE])]),
                newsletter, newsletter_label]
    sea_page = {"name": PAGE, "template": "Screens/" + PAGE, "layer": MUI_LAYER, "active": False,
                "position": [0, 0, -2], "children": [save_back([], [HUD + PAGE])] + services}
    # Before the challenge's button and window, which their generator keeps last.
    party = next(o for o in scene["objects"] if o["name"] == "Party")
    FLAG_MATERIALS[:] = next(c for c in party["components"] if c["type"] == "Party")["flag"]
    children = place(hud["children"], "SettingsButton", opener, "IAPShopButton")
    children = place(children, PAGE, sea_page, "IAPShopButton")
    hud["children"] = place(children, FLAGS, flag_window(), "IAPShopButton")
    mission_ui = next(c for c in camera["children"] if c["name"] == "Mission_UI")
    controller = next(c for c in mission_ui["components"] if c["type"] == "Mission_UI")
    controller["iapShopScript"] = ref(HUD + "IAPShop", "GameIAPShop")
    return scene


def backing():
    # A light card behind a flag, against which the dark flags show.
    return {"name": "Card", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [1.12, 1.16, 1],
            "components": mesh("Materials/UI_CheckOff")}


# The captains by number, whose names their flag buttons carry.
CAPTAIN_NAMES = ["", "Varnholt", "Quessel", "Morvath", "Tellquin", "Brasken", "Ishwen", "Coldray", "Duskmar",
                 "Wrenfold", "Ulvaric", "Liraveth", "Soveen", "Tamsyl", "Mage", "Bosun", "Smuggler", "Orrick"]


def flag_label(key):
    # Under the card, undoing the button's scale so that the text keeps its shape.
    label = text("Label", key, 0, -0.72, 0.17, 4)
    label["scale"] = [round(1 / 1.4, 4), round(1 / 0.9, 4), 1]
    return label


def flag_window():
    """The flag choice: the flag flown now, a button per flag (the captains' show only while
    a ship of the fleet carries that captain) and the close button; under the sea HUD."""
    root = HUD + FLAGS + "/"
    # The factions' flag materials, as the sea scene's flag table lists them.
    def material(flag):
        return FLAG_MATERIALS[flag] if flag < len(FLAG_MATERIALS) else "Materials/Flag_Neutral"
    buttons = []
    for i in range(CAPTAINS + 1):
        x = -4.5 + (i % 6) * 1.8
        y = 1.6 - (i // 6) * 1.3
        buttons.append({"name": "Flag%d" % i, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [1.4, 0.9, 1],
                        "components": mesh(material(FLAG_BUTTON_BASE + i if i else 0)) +
                        [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
                         {"type": "MUI_click_CallFunction_Int", "objectToCall": ref(HUD + FLAGS),
                          "functionToCall": "SetFlag", "param": i}],
                        "children": [backing(), flag_label(CAPTAIN_NAMES[i] if i else "tSettingsFlagOwn")]})
    shown = {"name": "Shown", "layer": MUI_LAYER, "position": [0, 3.1, 0], "scale": [1.8, 1.1, 1],
             "components": mesh(material(0)), "children": [backing()]}
    frame = {"name": "Frame", "layer": MUI_LAYER, "position": [0, 0, 3], "scale": [12, 9.4, 1],
             "components": mesh("Materials/UI_Frame") +
             [{"type": "MUI_setup_SliceCorners", "marginU": 0.1, "marginV": 0.1}]}
    close = button("Close", "tBack", 0, -3.9, 3.2, [show_hide([], [HUD + FLAGS])])
    return {"name": FLAGS, "layer": MUI_LAYER, "active": False, "position": [0, 0, -2.5],
            "components": [{"type": "MUI_setup_Scaler"}, {"type": "ChooseFlag", "flag": ref(root + "Shown", "MeshRenderer"),
                            "flags": [ref(root + "Flag%d" % i) for i in range(CAPTAINS + 1)]}],
            "children": [frame, text("Title", "tSettingsFlag", 0, 4.2, 0.3, 4), shown] + buttons + [close]}


FLAG_MATERIALS = []


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    assets = content_args.parse(__doc__).out
    screens = os.path.join(assets, "Screens")
    scenes = os.path.join(assets, "Scenes")
    write(os.path.join(screens, PAGE + ".prefab.json"), prefab())
    settings_path = os.path.join(screens, "Settings.prefab.json")
    write(settings_path, settings_prefab_parts(read(settings_path)))
    menu_path = os.path.join(scenes, "mainmenu.scene.json")
    write(menu_path, main_menu_parts(read(menu_path)))
    sea_path = os.path.join(scenes, "sea.scene.json")
    write(sea_path, sea_hud_parts(read(sea_path)))


if __name__ == "__main__":
    main()
