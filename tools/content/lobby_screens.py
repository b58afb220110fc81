#!/usr/bin/env python3
"""Lays out the screens of the match lobby in assets/Scenes/MultiStart.scene.json: the start
screen "Screens/Start" (quick play, create or join a session, the score, leaderboard,
tournament, settings, chat, rules and clan buttons, back to the sea), the match set-up form
"Screens/StartGame" (ship, players count, game type and time limit with their arrows, the
local-network, reserved, clans-only and mortar boxes, start and back) and the session room
"Screens/Session" (the match description, five player lines with ships, ping, team and
removal buttons, scroll arrows, the ready box, chat, cargo, start, back and the removal
confirmation), the list of sessions found on the master server "Screens/SessionsList" (eight
lines of three texts made from a template line, scroll arrows, the no-session info, search
again and back), the quick-play waiting screen "Screens/WaitForQuickStart" (the match
line, the status text, three buttons for other sessions, tips, chat and back), and the
choice of the match ship "Screens/Ships" (the player's ships that may sail a match, one
line each with its values, tier and select button) and the info screen "Screens/Info" (a
message and the back button that leads on from it). The scene's
other objects stay as they are.

    tools/content/lobby_screens.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
LOBBY = "MultiplayerSession"
# Text on the light panels, and on the buttons.
INK = [0.18, 0.11, 0.05, 1]
LIGHT = [1, 0.95, 0.85, 1]
BUTTON_H = 0.6
# The session room's player lines.
ROOM_LINES = 5
# What blinks to point the player at a widget to change.
PULSE = {"type": "MUI_effect_Pulse", "startPulsing": False}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def quad(name, x, y, z, w, h, material, collider=False):
    comps = [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
             {"type": "MeshRenderer", "materials": ["Materials/" + material]}]
    if collider:
        comps.append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, z], "scale": [w, h, 1], "components": comps}


def text(name, x, y, key="", size=0.22, translate=False, anchor=4, fit=None, color=None, rich=True):
    comp = {"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor,
            "alignment": {3: 0, 4: 1, 5: 2}[anchor], "color": color or INK}
    if not rich:
        # Players' names and ships are shown as they are, never as markup.
        comp["richText"] = False
    comps = [comp, {"type": "MeshRenderer"}]
    if translate:
        comps.append({"type": "Translate"})
    if fit:
        comps.append({"type": "MUI_setup_TextArea", "W": fit[0], "H": fit[1]})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, -0.1], "components": comps}


def call(target, function, param=None):
    if param is None:
        return {"type": "MUI_click_CallFunction", "objectToCall": ref(target), "functionToCall": function}
    return {"type": "MUI_click_CallFunction_Int", "objectToCall": ref(target), "functionToCall": function,
            "param": param}


def show_hide(show, hide):
    return {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref(p) for p in show],
            "objectToHide": [ref(p) for p in hide]}


def button(name, x, y, w, clicks, key="", translate=True, size=0.22, active=True, extra=()):
    """A framed button; its clicks are the components that answer the click, in order."""
    node = {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [w, BUTTON_H, 0.2]}, {"type": "MUI_click_Effect"}]
            + list(clicks) + list(extra),
            "children": [quad("Frame", 0, 0, 0.05, w, BUTTON_H, "UI_Button"),
                         text("Label", 0, 0, key, size, translate, fit=[w * 0.92, BUTTON_H * 0.8], color=LIGHT)]}
    if not active:
        node["active"] = False
    return node


def back_button(screen, x=-5.6, y=-3.7):
    return button("Back", x, y, 2.6, [call(screen, "OnBack")], "tBack", extra=[{"type": "MUI_backButton"}])


def checkbox(name, x, y, target, function, label_key, checked=False):
    """An on/off box with its label to the right; hiding the box hides its label. The box is a
    half-size quad, so its label's place and size are given in the box's doubled units."""
    box = 0.5
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [box, box, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOn"]},
                           {"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
                           dict({"type": "CloudSave_Checkbox", "isCheckedVal": checked,
                                 "materialOff": "Materials/UI_CheckOff"},
                                **({"objectToCall": ref(target), "functionToCall": function} if function else {}))],
            "children": [text("Label", 0.8 / box, 0, label_key, 0.22 / box, True, anchor=3)]}


def screen(name, component, title, children, width=15.6, height=9.2):
    """A lobby screen on its panel. Transparent quads are drawn farthest from the camera
    first, so the panel lies deep enough behind that every widget, even in its corners, is
    nearer the camera than the panel's middle."""
    return {"name": name, "active": False, "layer": MUI_LAYER,
            "components": [component],
            "children": [quad("Frame", 0, 0, 4, width, height, "UI_Panel"),
                         text("Title", 0, 4.0, title, 0.34, True)] + children}


# ---- The info screen ----

def info_screen():
    """A message of the lobby on its panel, and the way on from it. The lobby prints into
    the screen's first text."""
    return {"name": "Info", "active": False, "layer": MUI_LAYER,
            "children": [quad("Frame", 0, 0, 4, 11, 4.6, "UI_Panel"),
                         text("Text", 0, 0.5, "", 0.25, fit=[10, 2.4]),
                         button("Back", 0, -1.5, 2.6, [call(LOBBY, "OnBackFromInfoScreen")], "tBack",
                                extra=[{"type": "MUI_backButton"}])]}


# ---- The start screen ----

START_MAIN = [("QuickPlay", "OnQuickPlayGame", "tNetQuickPlayButton"),
              ("CreateSession", "OnCreateSession", "tNetCreateSessionButton"),
              ("JoinSession", "OnJoinSession", "tNetJoinSessionButton")]
START_MORE = [("PlayerScore", "OnShowPlayerScore", "tNetPlayerScoreButton"),
              ("Leaderboards", "OnShowLeaderboards", "tNetLeaderboardsButton"),
              ("Tournaments", "OnShowTournaments", "tNetTournamentsButton"),
              ("Settings", "OnShowSettings", "tNetSettingsButton"),
              ("GlobalChat", "OnOpenGlobalChat", "tNetGlobalChatButton"),
              ("GameRules", "OnShowGameRulesScreen", "tNetGameRulesButton"),
              ("Clan", "OnShowClan", "tNetClanButton")]


def start_screen():
    name = "Screens/Start"
    kids = []
    for i, (obj, function, key) in enumerate(START_MAIN):
        kids.append(button(obj, -3.2, 2.2 - i * 1.2, 5.2, [call(name, function)], key, size=0.28))
    for i, (obj, function, key) in enumerate(START_MORE):
        kids.append(button(obj, 3.8, 2.8 - i * 0.85, 4.2, [call(name, function)], key))
    kids.append(back_button(name))
    return screen("Start", {"type": "MultiplayerStartScreen", "session": ref(LOBBY, LOBBY)}, "tNetStartScreen", kids)


# ---- The set-up form ----

def stepped_option(form, name, y, label_key, scroll):
    """A label, the value between its two arrows; the left arrow steps back."""
    return [text(name + "Label", -6.8, y, label_key, 0.24, True, anchor=3),
            button(name + "Prev", -1.4, y, 0.8, [call(form, scroll, -1)], "<", False, 0.3),
            text(name + "Value", 1.9, y, "", 0.24, fit=[5.2, 0.5]),
            button(name + "Next", 5.2, y, 0.8, [call(form, scroll, 1)], ">", False, 0.3)]


def start_game_screen():
    name = "Screens/StartGame"
    p = lambda path, c=None: ref(name + "/" + path, c)
    component = {"type": "MultiplayerStartGameScreen", "session": ref(LOBBY, LOBBY),
                 "selectedShipButton": p("ShipButton"), "selectedShipName": p("ShipButton/Label", "TextMesh"),
                 "playersCntPrev": p("PlayersCountPrev"), "playersCntNext": p("PlayersCountNext"),
                 "playersCntValue": p("PlayersCountValue", "TextMesh"),
                 "gameTypePrev": p("GameTypePrev"), "gameTypeNext": p("GameTypeNext"),
                 "gameTypeValue": p("GameTypeValue", "TextMesh"),
                 "timeLimitPrev": p("TimeLimitPrev"), "timeLimitNext": p("TimeLimitNext"),
                 "timeLimitValue": p("TimeLimitValue", "TextMesh"),
                 "lanOnlyCheckbox": p("LanOnly", "CloudSave_Checkbox"),
                 "reservedCheckbox": p("Reserved", "CloudSave_Checkbox"),
                 "clansOnlyGameCheckbox": p("ClansOnly", "CloudSave_Checkbox"),
                 "useMortarsCheckbox": p("Mortars", "CloudSave_Checkbox"),
                 "startButtonText": p("Start/Label", "TextMesh")}
    kids = [text("ShipLabel", -6.8, 2.9, "tNetShipLabel", 0.24, True, anchor=3),
            button("ShipButton", 1.9, 2.9, 7.2, [call(name, "OnSelectShip")], "", False, 0.22),
            button("Cargo", 6.6, 2.9, 1.6, [call(name, "OnSelectCargoShop")], "tNetCargoShopButton")]
    kids += stepped_option(name, "PlayersCount", 1.9, "tNetPlayersCountOption", "OnScrollPlayersCount")
    kids += stepped_option(name, "GameType", 1.0, "tNetGameTypeOption", "OnScrollGameType")
    kids += stepped_option(name, "TimeLimit", 0.1, "tNetTimeLimitOption", "OnScrollTimeLimit")
    # Local network only and reserved are never offered together: they share a place.
    kids += [checkbox("LanOnly", -6.5, -0.9, name, "OnSwitchLanOnlyGame", "tNetLanOnlyOption"),
             checkbox("Reserved", -6.5, -0.9, name, "OnSwitchReservedGame", "tNetReservedOption"),
             checkbox("ClansOnly", 0.6, -0.9, name, "OnSwitchClansOnlyGame", "tNetClansOnlyOption"),
             checkbox("Mortars", -6.5, -1.8, name, "OnSwitchUseMortars", "tNetMortarsOption", True),
             back_button(name),
             button("Start", 4.6, -3.7, 4.4, [call(name, "OnStartGame")], "tNetStartGame", size=0.26)]
    return screen("StartGame", component, "tNetSetupFormTitle", kids)


# ---- The session room ----

def room_line(room, i):
    y = 2.2 - i * 0.95
    name = text("Name%d" % i, -7.2, y + 0.18, "", 0.22, anchor=3, fit=[8.6, 0.4], rich=False)
    name["components"].append(PULSE)
    return [name,
            text("Ships%d" % i, -7.2, y - 0.2, "", 0.17, anchor=3, fit=[8.6, 0.36], rich=False),
            text("Ping%d" % i, 1.6, y, "", 0.2, anchor=3),
            button("TeamA%d" % i, 4.5, y, 1.9, [call(room, "OnClickTeamA", i)], "tNetTeamA", extra=[PULSE]),
            button("TeamB%d" % i, 4.5, y, 1.9, [call(room, "OnClickTeamB", i)], "tNetTeamB", extra=[PULSE]),
            button("Kill%d" % i, 6.5, y, 1.6, [call(room, "OnClickKill", i)], "tNetRemovePlayerButton")]


def kill_confirm(room):
    window = room + "/KillConfirm"
    hide = show_hide([], [window])
    return {"name": "KillConfirm", "active": False, "layer": MUI_LAYER, "position": [0, 0, -2],
            "children": [quad("Darken", 0, 0, 1.5, 40, 20, "UI_Darken", collider=True),
                         quad("Frame", 0, 0, 1.2, 9, 4.4, "UI_Panel"),
                         text("Text", 0, 1.1, "", 0.24, fit=[8.2, 1.2]),
                         checkbox("Ban", -3.6, -0.2, None, None, "tNetBanPlayerLabel"),
                         button("OK", -2, -1.4, 2.8, [call(room, "OnConfirmKillPlayer"), hide], "tOK"),
                         button("Cancel", 2, -1.4, 2.8, [hide], "tCancel", extra=[{"type": "MUI_backButton"}])]}


def session_screen():
    name = "Screens/Session"
    p = lambda path, c=None: ref(name + "/" + path, c)
    lines = range(ROOM_LINES)
    component = {"type": "MultiplayerManualLaunchSessionScreen", "session": ref(LOBBY, LOBBY),
                 "playersTexts": [p("Name%d" % i, "TextMesh") for i in lines],
                 "playersShipsTexts": [p("Ships%d" % i, "TextMesh") for i in lines],
                 "playersPingTexts": [p("Ping%d" % i, "TextMesh") for i in lines],
                 "playersTeamAButtons": [p("TeamA%d" % i) for i in lines],
                 "playersTeamBButtons": [p("TeamB%d" % i) for i in lines],
                 "playersKillButtons": [p("Kill%d" % i) for i in lines],
                 "startButton": p("Start"), "readyCheckbox": p("Ready", "CloudSave_Checkbox"),
                 "buttonScrollPrev": p("ScrollPrev"), "buttonScrollNext": p("ScrollNext"),
                 "gameInfoText": p("GameInfo", "TextMesh"), "gameInfo2Text": p("GameInfo2", "TextMesh"),
                 "showChatButtonItems": [p("Chat/Frame"), p("Chat/Label")],
                 "killPlayerConfirmWindow": p("KillConfirm"),
                 "killPlayerConfirmText": p("KillConfirm/Text", "TextMesh"),
                 "killPlayerBanCheckBox": p("KillConfirm/Ban", "CloudSave_Checkbox"),
                 "shopButton": p("Cargo")}
    kids = [text("GameInfo", 0, 3.35, "", 0.22, fit=[15, 0.4]), text("GameInfo2", 0, 2.95, "", 0.2, fit=[15, 0.4])]
    for i in lines:
        kids += room_line(name, i)
    ready = checkbox("Ready", -3.2, -3.7, name, "OnReady", "tNetReadyLabel")
    ready["components"].append(PULSE)
    kids += [button("ScrollPrev", 7.4, 2.2, 0.6, [call(name, "OnScrollPrev")], "^", False, 0.3),
             button("ScrollNext", 7.4, 2.2 - (ROOM_LINES - 1) * 0.95, 0.6, [call(name, "OnScrollNext")], "v",
                    False, 0.3),
             back_button(name),
             ready,
             button("Chat", 0.4, -3.7, 1.8, [call(name, "OnShowSessionChat")], "tNetSessionChatButton"),
             button("Cargo", 2.6, -3.7, 1.8, [call(name, "OnSelectCargoShop")], "tNetCargoShopButton"),
             button("Start", 5.6, -3.7, 3.6, [call(name, "OnStart")], "tNetStartMatchButton", size=0.26),
             kill_confirm(name)]
    return screen("Session", component, "tNetSessionRoomTitle", kids)


# ---- The match ship's choice ----

# The values of a ship's line, in the order the fleet list fills them.
SHIP_VALUES = ["Name", "Type", "Hull", "Sails", "Crew", "Guns", "Cargo", "Speed", "Speed2", "Steam", "Tier"]
SHIP_LINE_H = 1.0


def ships_screen():
    name = "Screens/Ships"
    line_path = name + "/Scroll/Line"
    p = lambda path, c=None: ref(line_path + "/" + path, c)
    line_component = {"type": "Ship_UI_ShipLine", "text": [p(t, "TextMesh") for t in SHIP_VALUES],
                      "bkg": p("Bkg", "MeshRenderer")}
    # The name and the type take two columns each; the tier and the select button end the line.
    columns = [("Name", -6.9, 2.3), ("Type", -4.5, 1.4), ("Hull", -3.0, 1.2), ("Sails", -1.7, 1.2),
               ("Crew", -0.4, 0.8), ("Guns", 0.5, 1.0), ("Cargo", 1.6, 1.1), ("Speed", 2.8, 1.0),
               ("Speed2", 3.9, 0.6), ("Steam", 4.6, 0.6), ("Tier", 5.3, 0.9)]
    kids = [quad("Bkg", 0, 0, 0.1, 14.8, SHIP_LINE_H * 0.9, "UI_Frame")]
    for value, x, w in columns:
        kids.append(text(value, x, 0, "", 0.17, anchor=3, fit=[w * 0.95, 0.4], rich=False))
    kids.append(button("Select", 6.7, 0, 1.3, [call(line_path, "Center")], "tSelectShip", size=0.2))
    line = {"name": "Line", "layer": MUI_LAYER, "active": False, "position": [0, 2.6, -0.2],
            "components": [line_component], "children": kids}
    scroll = {"name": "Scroll", "layer": MUI_LAYER, "components": [{"type": "MUI_Scroll"}], "children": [line]}
    component = {"type": "Ship_UI_Ships", "height": SHIP_LINE_H, "linePrefab": ref(line_path),
                 "linesParent": ref(name + "/Scroll", "Transform"), "scrollerObject": ref(name + "/Scroll")}
    back = button("Back", -5.6, -3.7, 2.6, [call(name, "OnBack")], "tBack", extra=[{"type": "MUI_backButton"}])
    return screen("Ships", component, "tNetShipLabel", [scroll, back])


# ---- The sessions list ----

LIST_FIRST_Y = 3.15
LIST_LINE_H = 0.8
LIST_LINES = 8
LIST_TEXT_STEP = 0.22


def session_line(screen_name):
    """The template line: three texts on a frame, a click that names the line's index."""
    p = lambda path, c=None: ref(screen_name + "/FirstLine/" + path, c)
    texts = [text("Line%d" % (i + 1), -6.8, LIST_TEXT_STEP * (1 - i), "", 0.17, anchor=3, fit=[13.4, 0.22],
                  color=LIGHT, rich=False) for i in range(3)]
    return {"name": "FirstLine", "layer": MUI_LAYER, "position": [-0.3, LIST_FIRST_Y, 0],
            "components": [{"type": "BoxCollider", "size": [14.2, LIST_LINE_H * 0.95, 0.2]},
                           {"type": "MUI_click_Effect"}, call(screen_name, "OnClickLine", 0),
                           {"type": "MultiplayerManualSessionLine", "line1": p("Line1", "TextMesh"),
                            "line2": p("Line2", "TextMesh"), "line3": p("Line3", "TextMesh")}],
            "children": [quad("Frame", 0, 0, 0.05, 14.2, LIST_LINE_H * 0.92, "UI_Frame")] + texts}


def sessions_list_screen():
    name = "Screens/SessionsList"
    p = lambda path, c=None: ref(name + "/" + path, c)
    component = {"type": "MultiplayerManualSessionsListScreen", "session": ref(LOBBY, LOBBY),
                 "firstLine": p("FirstLine"), "nextLine": p("NextLine"), "maxLinesCount": LIST_LINES,
                 "getMaxSessionsCount": 10, "buttonScrollUp": p("ScrollUp"), "buttonScrollDown": p("ScrollDown"),
                 "infoNoSession": p("NoSession"), "buttonSearchAgain": p("SearchAgain")}
    # Where the second line's first text stands.
    next_line = {"name": "NextLine", "layer": MUI_LAYER,
                 "position": [0, LIST_FIRST_Y + LIST_TEXT_STEP - LIST_LINE_H, 0]}
    last_y = LIST_FIRST_Y - (LIST_LINES - 1) * LIST_LINE_H
    kids = [session_line(name), next_line,
            button("ScrollUp", 7.35, LIST_FIRST_Y, 0.6, [], "^", False, 0.3),
            button("ScrollDown", 7.35, last_y, 0.6, [], "v", False, 0.3),
            text("NoSession", 0, 0.6, "tNetNoSessionsFound", 0.26, True, fit=[12, 0.8]),
            button("SearchAgain", 0, -0.6, 4.4, [call(name, "OnSearchAgain")], "tNetSearchAgainButton"),
            back_button(name)]
    return screen("SessionsList", component, "tNetSessionsList", kids)


# ---- The quick-play waiting screen ----

OTHER_SESSION_BUTTONS = 3


def wait_for_quick_start_screen():
    name = "Screens/WaitForQuickStart"
    p = lambda path, c=None: ref(name + "/" + path, c)
    buttons = range(OTHER_SESSION_BUTTONS)
    component = {"type": "MultiplayerWaitForQuickStartScreen", "session": ref(LOBBY, LOBBY),
                 "textSession": p("Text", "TextMesh"), "textTips": p("Tips", "TextMesh"),
                 "sessionsButtonsTexts": [p("OtherSession%d/Label" % i, "TextMesh") for i in buttons],
                 "gameInfoText": p("GameInfo", "TextMesh"),
                 "showChatButtonItems": [p("Chat/Frame"), p("Chat/Label")]}
    kids = [text("GameInfo", 0, 3.35, "", 0.22, fit=[15, 0.4]),
            text("Text", 0, 1.5, "", 0.24, fit=[14, 2.8], rich=False)]
    kids += [button("OtherSession%d" % i, 0, -0.6 - i * 0.7, 12, [call(name, "OnJoinOtherSession", 0)], "", False,
                    0.2) for i in buttons]
    kids += [text("Tips", 0, -2.8, "tNetQuickPlayTips", 0.2, True, fit=[14, 0.5]),
             back_button(name),
             button("Chat", 5.6, -3.7, 2.4, [call(name, "OnShowSessionChat")], "tNetSessionChatButton")]
    return screen("WaitForQuickStart", component, "tNetQuickPlayWaitTitle", kids)


def lobby_scene(scene):
    screens = next(o for o in scene["objects"] if o["name"] == "Screens")
    made = {"Start": start_screen(), "StartGame": start_game_screen(), "Session": session_screen(),
            "SessionsList": sessions_list_screen(), "WaitForQuickStart": wait_for_quick_start_screen(),
            "Ships": ships_screen(), "Info": info_screen()}
    # Screens the scene has are replaced where they stand; new ones go at the end.
    present = [c["name"] for c in screens["children"]]
    screens["children"] = [made.get(c["name"], c) for c in screens["children"]]
    screens["children"] += [made[name] for name in made if name not in present]
    lobby = next(o for o in scene["objects"] if o["name"] == LOBBY)
    controller = next(c for c in lobby["components"] if c["type"] == LOBBY)
    controller["selectShipsScreen"] = ref("Screens/Ships")
    return scene


def main():
    path = os.path.join(content_args.parse(__doc__).out, "Scenes", "MultiStart.scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(lobby_scene(scene), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
