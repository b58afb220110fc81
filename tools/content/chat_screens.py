#!/usr/bin/env python3
"""Lays out the chat screens: in the match lobby (assets/Scenes/MultiStart.scene.json) the
session chat "Screens/SessionChat" with its input-line-only twin "Screens/SessionChatInput",
and the global chat room "Screens/GlobalChat" with its two keyboards; in the sea HUD
(assets/Scenes/sea.scene.json) the match chat's line widgets, its chat button and its two
keyboards under "MUI_Camera/Mission_UI". A full keyboard has the on-screen keyboard's keys
(screen_keyboards.py) below its lines, the other only the input line and a send button;
both have the close and switch buttons, and the session chats the choice of recipients.
Re-running it changes nothing.

    tools/content/chat_screens.py [--out DIR]
"""
import copy

import content_args
import screen_keyboards
from lobby_screens import INK, LIGHT, LOBBY, MUI_LAYER, button, call, checkbox, quad, ref, text

TEAM = [0.1, 0.45, 0.1, 1]
# The lobby chats: six lines of the full width, the keys below them.
LOBBY_LINES = 6
LOBBY_LINE_WIDTH = 14.0
KEYS_DROP = -2.0
# The HUD's scrolling chat: four lines on the left of the sea view.
HUD_LINES = 4
HUD_LINE_WIDTH = 6.0
HUD_KEYBOARD = "MUI_Camera/Mission_UI"
HUD_ROOT = "MUI_Camera/HUD"


def rebase(node, old, new):
    """The node with every reference to `old` (and below it) pointed at `new`."""
    if isinstance(node, dict):
        if isinstance(node.get("ref"), str) and (node["ref"] == old or node["ref"].startswith(old + "/")):
            node = dict(node, ref=new + node["ref"][len(old):])
        return {k: rebase(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [rebase(v, old, new) for v in node]
    return node


def set_layer(node):
    """The template's parts are put on the widgets' layer when it is instantiated; here,
    laid out in the scene itself, they are put there one by one."""
    node["layer"] = MUI_LAYER
    for child in node.get("children", []):
        set_layer(child)


def keys(path):
    """The on-screen keyboard's backdrop, label, input line and keys, lowered below the chat
    lines, talking to the chat keyboard at `path`."""
    board = screen_keyboards.keyboard()["object"]
    group = {"name": "Keys", "layer": MUI_LAYER, "position": [0, KEYS_DROP, 0],
             "children": copy.deepcopy(board["children"])}
    set_layer(group)
    group = rebase(group, "ScreenKeyboard/Input", path + "/Keys/Input")
    group = rebase(group, "ScreenKeyboard/Label", path + "/Keys/Label")
    return rebase(group, "ScreenKeyboard", path)


def input_only(path):
    """The input line with its frame and a send button (the enter key's name)."""
    line = {"name": "Input", "layer": MUI_LAYER, "position": [-6, KEYS_DROP + 1, 0],
            "components": [{"type": "TextMesh", "text": "", "characterSize": 0.16, "anchor": 3, "color": LIGHT},
                           {"type": "MeshRenderer"}, {"type": "BoxCollider", "center": [5, 0, 0], "size": [10, 0.5, 0.2]},
                           {"type": "MUI_InputText", "textMesh": ref(path + "/Input", "TextMesh")},
                           {"type": "FontChanger"}]}
    enter = button("ENTER", 5.6, KEYS_DROP + 1, 2.0,
                   [{"type": "MUI_click_CallFunction_SelfName", "objectToCall": ref(path),
                     "functionToCall": "OnKeyPressed"}], "tNetChatSend")
    return [quad("InputFrame", -1, KEYS_DROP + 1, 0.08, 10.4, 0.6, "UI_Darken"), line, enter]


def chat_lines(path, count, width, x, top, step, size, color):
    lines = []
    for i in range(count):
        line = text("Line%d" % i, x, top - i * step, "", size, anchor=3, color=color, rich=False)
        if i == 0:
            # The first line measures for the wrapping of all of them.
            line["components"].append({"type": "MUI_setup_LineBreak", "wantedWidth": width})
        lines.append(line)
    return lines, [ref(path + "/Line%d" % i, "TextMesh") for i in range(count)]


def chat_keyboard(name, parent, kind, full, twin, close, title, extra_fields=None, extra_children=()):
    """One chat keyboard at parent/name: lines, keys or the input line, close and switch."""
    path = parent + "/" + name
    lines, line_refs = chat_lines(path, LOBBY_LINES, LOBBY_LINE_WIDTH, -7.0, 3.4, 0.42, 0.2, INK)
    component = {"type": kind, "chatLines": line_refs, "inputLineOnly": not full,
                 "switchToKeyboard": ref(parent + "/" + twin, kind), "textColorTeam": TEAM,
                 "inputText": ref(path + ("/Keys/Input" if full else "/Input"), "MUI_InputText")}
    if full:
        component["inputLabel"] = ref(path + "/Keys/Label", "TextMesh")
    component.update(extra_fields or {})
    children = [quad("Frame", 0, 0, 4, 15.6, 9.2, "UI_Panel"), text("Title", 0, 4.0, title, 0.34, True)] + lines
    children += [keys(path)] if full else input_only(path)
    children += [button("Close", -6.4, -3.9, 2.4, [close(path)], "tClose", extra=[{"type": "MUI_backButton"}]),
                 button("Switch", 6.4, -3.9, 2.4, [call(path, "OnSwitchInputOnlyChat")],
                        "tNetChatSwitchKeyboard")]
    children += list(extra_children)
    return {"name": name, "active": False, "layer": MUI_LAYER,
            "components": [component, {"type": "LockGameInput"}], "children": children}


def target_choice(path):
    """The recipients button and its choice of everybody or the own team."""
    window = {"name": "SelectTarget", "active": False, "layer": MUI_LAYER, "position": [4.2, 3.2, -0.5],
              "children": [quad("Frame", 0, -0.3, 0.1, 4.0, 1.8, "UI_Panel", collider=True),
                           checkbox("All", -1.5, 0.1, path, "OnChatTargetAll", "tNetChatToAll"),
                           checkbox("Team", -1.5, -0.7, path, "OnChatTargetTeam", "tNetChatToTeam")]}
    return [button("Target", 6.0, 4.0, 2.4, [call(path, "ShowSelectTarget")], "tNetChatToLabel"), window]


def session_chat(name, twin, full):
    path = "Screens/" + name
    fields = {"buttonSwitchSelectTarget": ref(path + "/Target"), "selectTargetWindow": ref(path + "/SelectTarget"),
              "switchAll": ref(path + "/SelectTarget/All", "CloudSave_Checkbox"),
              "switchTeam": ref(path + "/SelectTarget/Team", "CloudSave_Checkbox")}
    return chat_keyboard(name, "Screens", "MultiplayerGameChatScreenKeyboard", full, twin,
                         lambda p: call(p, "CloseChat"), "tNetSessionChatButton", fields, target_choice(path))


def global_chat():
    path = "Screens/GlobalChat"
    close = lambda p: call(path, "CloseChat")
    boards = []
    for name, twin, full in (("Keyboard", "InputKeyboard", True), ("InputKeyboard", "Keyboard", False)):
        fields = {"globalChat": ref(path, "MultiplayerGlobalChat"),
                  "playersCount": ref(path + "/" + name + "/PlayersCount", "TextMesh")}
        boards.append(chat_keyboard(name, path, "MultiplayerGlobalChatScreenKeyboard", full, twin, close,
                                    "tNetGlobalChatButton", fields, [text("PlayersCount", 5.0, 4.0, "", 0.22)]))
    return {"name": "GlobalChat", "active": False, "layer": MUI_LAYER,
            "components": [{"type": "MultiplayerGlobalChat", "session": ref(LOBBY, LOBBY),
                            "chatKeyboard": ref(path + "/Keyboard", "MultiplayerGlobalChatScreenKeyboard"),
                            "chatInputKeyboard": ref(path + "/InputKeyboard", "MultiplayerGlobalChatScreenKeyboard")}],
            "children": boards}


def lobby_scene(scene):
    screens = next(o for o in scene["objects"] if o["name"] == "Screens")
    made = [session_chat("SessionChat", "SessionChatInput", True), session_chat("SessionChatInput", "SessionChat", False),
            global_chat()]
    names = {m["name"] for m in made}
    screens["children"] = [c for c in screens["children"] if c["name"] not in names] + made
    lobby = next(c for o in scene["objects"] for c in o.get("components", []) if c["type"] == LOBBY)
    lobby["globalChat"] = ref("Screens/GlobalChat")
    lobby["sessionChatKeyboard"] = ref("Screens/SessionChat")
    lobby["sessionChatInputKeyboard"] = ref("Screens/SessionChatInput")
    return scene


def hud_keyboard(name, twin, full):
    path = HUD_KEYBOARD + "/" + name
    fields = {"buttonSwitchSelectTarget": ref(path + "/Target"), "selectTargetWindow": ref(path + "/SelectTarget"),
              "switchAll": ref(path + "/SelectTarget/All", "CloudSave_Checkbox"),
              "switchTeam": ref(path + "/SelectTarget/Team", "CloudSave_Checkbox")}
    board = chat_keyboard(name, HUD_KEYBOARD, "MultiplayerGameChatScreenKeyboard", full, twin,
                          lambda p: call(p, "CancelKeyboard"), "tNetSessionChatButton", fields, target_choice(path))
    board["position"] = [0, 0, -3]
    return board


def sea_scene(scene):
    camera = next(o for o in scene["objects"] if o["name"] == "MUI_Camera")
    hud = next(c for c in camera["children"] if c["name"] == "HUD")
    ui = next(c for c in camera["children"] if c["name"] == "Mission_UI")
    lines, line_refs = chat_lines(HUD_ROOT + "/ChatLines", HUD_LINES, HUD_LINE_WIDTH, 0, 0, 0.4, 0.2, LIGHT)
    chat_box = {"name": "ChatLines", "layer": MUI_LAYER, "position": [-7.6, 0.1, 0], "children": lines}
    chat_button = button("ChatButton", 2.2, 4.4, 1.8, [call(HUD_KEYBOARD, "OnShowMultiplayerChatFromHud")],
                         "tNetSessionChatButton",
                         extra=[{"type": "ShowGameCondition", "showInMission": True, "showInPlayerTown": True,
                                 "showInOtherTown": True, "showOnlyInMultiplayer": True}])
    made = {"ChatLines": chat_box, "ChatButton": chat_button}
    # In front of the HUD's children: other generators append theirs at the end.
    hud["children"] = list(made.values()) + [c for c in hud["children"] if c["name"] not in made]
    boards = [hud_keyboard("ChatKeyboard", "ChatInputKeyboard", True),
              hud_keyboard("ChatInputKeyboard", "ChatKeyboard", False)]
    names = {b["name"] for b in boards}
    ui["children"] = boards + [c for c in ui.get("children", []) if c["name"] not in names]
    component = next(c for c in ui["components"] if c["type"] == "Mission_UI")
    component["chatLines"] = line_refs
    component["chatTextColorTeam"] = [0.5, 1, 0.5, 1]
    component["chatKeyboard"] = ref(HUD_KEYBOARD + "/ChatKeyboard", "ChatScreenKeyboard")
    component["chatInputKeyboard"] = ref(HUD_KEYBOARD + "/ChatInputKeyboard", "ChatScreenKeyboard")
    return scene


def main():
    assets = content_args.parse(__doc__).out
    content_args.write_scene(assets, "MultiStart", lobby_scene(content_args.read_scene(assets, "MultiStart")))
    content_args.write_scene(assets, "sea", sea_scene(content_args.read_scene(assets, "sea")))


if __name__ == "__main__":
    main()
