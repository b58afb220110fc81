#!/usr/bin/env python3
"""Writes the template of the port screens of the sea HUD (assets/Screens/Port.prefab.json):
the sailing root with the nearby-locations window (anchor, dig and the two dock buttons),
the port root with its sign and port buttons, and the screens the port buttons open over it
(cargo shop with its amount picker, shipyard buy and sell windows, repair window, cargo
exchange, cannibals' trade, upgrade tree, fleet list, fleet orders, repaint, rename, skills,
skill-point exchange, tavern and skip-day window). Each
screen locks the game's keys and camera while it is open, its close button answers the back
key, and closing it shows the port root again.

It also writes the picture of every ship upgrade (upgrade_icons.py) and the looks of the
upgrade buttons (assets/Upgrades/).

    tools/content/port_screens.py [--out DIR]
"""
import json
import os

import content_args
from look_textures import write_png
from upgrade_icons import upgrade_picture
from cargo_icons import SIZE

MUI_LAYER = 8
ROOT = "Port"
TEXT = [1, 0.95, 0.85, 1]
# Text on the screens' light panels.
INK = [0.18, 0.11, 0.05, 1]


def ref(path, component=None):
    r = {"ref": ROOT + "/" + path}
    if component:
        r["component"] = component
    return r


def quad(name, x, y, z, w, h, material):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, z], "scale": [w, h, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/" + material]}]}


def text(name, x, y, key="", size=0.2, translate=False, fit=None, anchor=4, alignment=1, color=None):
    comps = [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor, "alignment": alignment,
              "color": color or INK},
             {"type": "MeshRenderer"}]
    if translate:
        comps.append({"type": "Translate"})
    if fit:
        comps.append({"type": "MUI_setup_TextArea", "W": fit[0], "H": fit[1]})
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, -0.1], "components": comps}


def button(name, x, y, w, h, click, label_key="", translate=True, extra=(), children=()):
    kids = [quad("Frame", 0, 0, 0.05, w, h, "UI_Button")]
    if label_key is not None:
        kids.append(text("Label", 0, 0, label_key, 0.22, translate, fit=[w * 0.9, h * 0.8], color=TEXT))
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [w, h, 0.2]}, {"type": "MUI_click_Effect"}, click]
            + list(extra),
            "children": kids + list(children)}


def call(path, function):
    return {"type": "MUI_click_CallFunction", "objectToCall": ref(path), "functionToCall": function}


def call_int(path, function, param):
    return {"type": "MUI_click_CallFunction_Int", "objectToCall": ref(path), "functionToCall": function,
            "param": param}


def show_hide(show, hide):
    return {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref(p) for p in show],
            "objectToHide": [ref(p) for p in hide]}


# The depth of a screen's darkening layer and frame behind its own contents: the screens
# hang under the HUD a little nearer the camera, so that the layer still lies in front of
# every HUD control, marker and notice (drawn dimmed under it, out of reach of clicks
# and hovers) while the screen's own parts lie in front of the layer.
DARKEN_Z = 0.7
FRAME_Z = 0.6


def screen(name, component, children, title, height=8):
    """A port screen: a darkening layer that takes every click behind it, a frame (`height`
    tall), a title and a close button (the back key) that shows the port root again."""
    top = height / 2 - 0.7
    close = button("Close", 6.2, top, 1.6, 0.6, show_hide(["Harbour"], [name]), "tClose",
                   extra=[{"type": "MUI_backButton"}])
    return {"name": name, "layer": MUI_LAYER, "active": False, "position": [0, 0, -1],
            "components": [component, {"type": "LockGameInput", "lockInputKeys": True, "lockCamera": True,
                                       "pauseGame": False}],
            "children": [quad("Darken", 0, 0, DARKEN_Z, 40, 20, "UI_Darken") | {
                "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                               {"type": "MeshRenderer", "materials": ["Materials/UI_Darken"]},
                               {"type": "BoxCollider", "size": [1, 1, 0.1]}]},
                         quad("Frame", 0, 0, FRAME_Z, 14.4, height, "UI_Panel"),
                         text("Title", 0, top, title, 0.3, bool(title)),
                         close] + children}


def sailing():
    window = {"type": "Window_OpenWorldLocations",
              "button": ref("Sailing/NearbyLocations/Anchor"),
              "buttonTreasureIsland": ref("Sailing/NearbyLocations/Dig"),
              "text": ref("Sailing/NearbyLocations/Anchor/Label", "TextMesh"),
              "buttonSideQuestBase_mission": ref("Sailing/NearbyLocations/DockMission"),
              "sideQuestBaseText_mission": ref("Sailing/NearbyLocations/DockMission/Label", "TextMesh"),
              "sideQuestBaseIcon_mission": ref("Sailing/NearbyLocations/DockMission/Icon", "MeshRenderer"),
              "buttonSideQuestBase_town": ref("Sailing/NearbyLocations/DockTown"),
              "sideQuestBaseText_town": ref("Sailing/NearbyLocations/DockTown/Label", "TextMesh"),
              "sideQuestBaseIcon_town": ref("Sailing/NearbyLocations/DockTown/Icon", "MeshRenderer")}
    near = "Sailing/NearbyLocations"
    icon = quad("Icon", -1.5, 0, -0.05, 0.6, 0.6, "UI_Frame")
    return {"name": "Sailing", "layer": MUI_LAYER, "active": False, "components": [{"type": "ShipInterface"}],
            "children": [{"name": "NearbyLocations", "layer": MUI_LAYER, "position": [0, -3.4, 0],
                          "components": [window],
                          "children": [
                              button("Anchor", 0, 0, 3.6, 0.8, show_hide(["Harbour"], ["Sailing"]), "", False),
                              button("Dig", 0, 0, 3.6, 0.8, call(near, "DockOnTreasureIsland"), "tDigTreasure"),
                              button("DockMission", 0, 1, 3.6, 0.8, call(near, "OnClickOnSideQuestGiverBase"), "",
                                     False, children=[icon]),
                              button("DockTown", 0, 1, 3.6, 0.8, call(near, "OnClickOnSideQuestGiverBase"), "",
                                     False, children=[icon])]}]}


def harbour():
    buttons = [("SetSail", ["Sailing"], "tPortSetSail"), ("Ship", ["ShipInfo"], "tPortShipInfo"),
               ("Trade", ["Shop"], "tPortShop"),
               ("Shipyard", ["BuyShip"], "tPortShipyard"), ("SellShip", ["SellShip"], "tPortSellShip"),
               ("Repairs", ["Repairs"], "tPortRepairs")]
    kids = [{"name": "Sign", "layer": MUI_LAYER, "position": [0, 3.7, 0],
             "components": [{"type": "PortName", "text": ref("Harbour/Sign/Text", "TextMesh"),
                             "bkg": ref("Harbour/Sign/Bkg")}],
             "children": [quad("Bkg", 0, 0, 0.05, 5, 1.1, "UI_Panel"), text("Text", 0, 0, "", 0.2, fit=[4.8, 1])]}]
    for i, (name, show, key) in enumerate(buttons):
        kids.append(button(name, -6.3, 2.2 - i * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key))
    fleet = [("Exchange", ["CargoExchange"], "tPortExchange"), ("Upgrades", ["Upgrades"], "tPortUpgrades"),
             ("Fleet", ["Fleet"], "tPortFleet"), ("Orders", ["Orders"], "tPortOrders"),
             ("Cannibals", ["Cannibals"], "tPortCannibals")]
    for i, (name, show, key) in enumerate(fleet):
        kids.append(button(name, -3.4, 2.2 - i * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key))
    # The ship's looks and the captain's skills: a third column.
    ship_buttons = [("Repaint", ["Repaint"], "tPortRepaint"), ("Rename", ["Rename"], "tPortRename"),
                    ("Skills", ["Skills"], "tPortSkills"), ("ChangeSP", ["ChangeSP"], "tPortChangeSP"),
                    ("GiftGold", ["GiftGold"], "tPortGiftGold")]
    for i, (name, show, key) in enumerate(ship_buttons):
        kids.append(button(name, -0.5, 2.2 - i * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key))
    kids += crew_and_captain_buttons()
    kids += town_building_buttons()
    kids += ship_book_buttons()
    kids.append(progress_button())
    # The town's tavern and the wait in port: a column at the right.
    town_buttons = [("Tavern", ["Tavern"], "tTavern"), ("SkipDay", ["SkipDay"], "tPortSkipDay")]
    for i, (name, show, key) in enumerate(town_buttons):
        kids.append(button(name, 5.3, 2.2 - i * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key))
    kids += ship_plans_buttons()
    h = lambda n: ref("Harbour/" + n)
    return {"name": "Harbour", "layer": MUI_LAYER, "active": False,
            "components": [{"type": "PotrInterface",
                            # Smugglers trade and sell ships but do not mend them; the
                            # cannibals' village has only its shipyard's sloop.
                            "hideInSmugglers": [h("Repairs"), h("SellShip"), h("Cannibals")],
                            "hideInCannibal": [h("Trade"), h("Repairs"), h("SellShip"), h("Tavern")],
                            "hideInRegularPort": [h("Cannibals")]}],
            "children": kids}


def shop():
    s = lambda p, c=None: ref("Shop/" + p, c)
    component = {"type": "Ship_UI_Shop", "noSpaceWondow": s("NoSpace"), "noShopText": s("NoShop", "TextMesh"),
                 "nextButton": [s("Next"), s("Prev")], "shipName": s("ShipName", "TextMesh"),
                 "cargo1": s("Cargo1", "Transform"), "cargo2": s("Cargo2", "Transform"), "helper": s("Helper"),
                 "sliderText": s("Helper/Amount", "TextMesh"), "sliderWeightText": s("Helper/Weight", "TextMesh"),
                 "goldText": s("Helper/Gold", "TextMesh"), "weightText": s("Load", "TextMesh"),
                 "description": s("Helper/Description", "TextMesh"),
                 "button": [s("Helper/Sell"), s("Helper/Buy"), s("Helper/Icon")],
                 "cargoButton": []}
    helper = picker("Shop", [("Sell", "ProceedSell", "tShopSell"), ("Buy", "ProceedBuy", "tShopBuy")],
                    [text("Amount", -0.5, 1.0, "", 0.22), text("Gold", 2.6, 1.0, "", 0.22),
                     text("Weight", 2.6, 0.5, "", 0.18), text("Description", 0, 0.3, "", 0.15, fit=[8, 0.6])], -0.4)
    children = [text("ShipName", -3.6, 2.75, "", 0.24, fit=[4, 0.4]), text("Load", 0.2, 2.75, "", 0.2),
                {"name": "Cargo1", "layer": MUI_LAYER, "position": [-4.5, 1.72, -0.2]},
                {"name": "Cargo2", "layer": MUI_LAYER, "position": [-4.5, -1.52, -0.2]},
                text("NoShop", 0, -1.8, "", 0.2, fit=[10, 1]),
                button("Prev", -6.3, 2.75, 0.8, 0.5, call("Shop", "PrevManifest"), "<", False),
                button("Next", -1.3, 2.75, 0.8, 0.5, call("Shop", "NextManifest"), ">", False),
                helper, no_space("Shop"),
                # To the exchange while another of the player's records lies in this town.
                button("Exchange", 3.9, 2.75, 2.2, 0.5, show_hide(["CargoExchange"], ["Shop"]), "tPortExchange",
                       extra=[{"type": "ShowGameCondition", "showInPlayerTown": True, "showInOtherTown": True,
                               "showInMission": True, "showOnlyIfCallbackObject": ref("Shop"),
                               "showOnlyIfCallbackFunction": "GameCondition_CanShowSwitchToCargoExchange"}])]
    return screen("Shop", component, children, "tPortShop")


SLOT_TEXTS = ["Name", "Type", "Hull", "Sails", "Crew", "Cargo", "Speed", "Speed2", "DeadAngle", "Cannons", "Price"]
SLOT_LABELS = {"Hull": "tHull", "Sails": "tSail", "Crew": "tCrew", "Cargo": "tCargoE", "Speed": "tSpeed",
               "Speed2": "tShipBookSideSpeed", "DeadAngle": "tShipBookDeadAngle", "Cannons": "tGunsE",
               "Price": "tPrice"}


def buy_ship():
    slots = []
    fields = {("text" + t): [] for t in SLOT_TEXTS}
    for i in range(3):
        x = -4.6 + i * 4.6
        kids = []
        for j, t in enumerate(SLOT_TEXTS):
            y = 2.4 - j * 0.42
            if t in SLOT_LABELS:
                kids.append(text("Label" + t, -1.2, y, SLOT_LABELS[t], 0.14, True))
                kids.append(text(t, 1.0, y, "", 0.15, fit=[2.2, 0.4]))
            else:
                kids.append(text(t, 0, y, "", 0.17, fit=[4, 0.4]))
            fields["text" + t].append(ref("BuyShip/Slot%d/%s" % (i, t), "TextMesh"))
        kids.append(button("Buy", 0, -2.3, 2.2, 0.6, call_int("BuyShip", "OnBuyShip", i), "tBuyShip"))
        slots.append({"name": "Slot%d" % i, "layer": MUI_LAYER, "position": [x, -0.5, -0.2], "children": kids})
    component = {"type": "Ship_UI_BuyShip", "shipSlot": [ref("BuyShip/Slot%d" % i) for i in range(3)],
                 "buttonBuy": [ref("BuyShip/Slot%d/Buy" % i) for i in range(3)],
                 "buttonClose": ref("BuyShip/Close"), "buttonOpenWindow": ref("Harbour/Shipyard")}
    component.update(fields)
    return screen("BuyShip", component, slots, "tPortShipyard")


def sell_ship():
    component = {"type": "Ship_UI_SellShip", "textName": ref("SellShip/Name", "TextMesh"),
                 "textPrice": ref("SellShip/Price", "TextMesh"), "textInfo": ref("SellShip/Info", "TextMesh"),
                 "buttonClose": ref("SellShip/Close")}
    children = [text("Name", 0, 1.8, "", 0.26, fit=[12, 0.6]), text("Price", 0, 1.0, "", 0.24),
                text("Info", 0, -0.2, "", 0.17, fit=[12, 1.4]),
                button("Sell", 0, -2.4, 2.6, 0.7, call("SellShip", "OnSellShip"), "tSellShip")]
    return screen("SellShip", component, children, "tPortSellShip")


def repairs():
    r = lambda p, c=None: ref("Repairs/" + p, c)
    component = {"type": "Ship_UI_Repairs", "shipName": r("ShipName", "TextMesh"),
                 "statusHull": r("StatusHull", "TextMesh"), "statusSail": r("StatusSail", "TextMesh"),
                 "statusGuns": r("StatusGuns", "TextMesh"), "buttonRepairHull": r("RepairHull"),
                 "buttonRepairSails": r("RepairSails"), "buttonRepairGuns": r("RepairGuns"),
                 "buttonFullRepair": r("FullRepair"), "pricePerPoint": 2, "pricePerCannon": 10}
    children = [text("ShipName", 0, 2.5, "", 0.26, fit=[12, 0.6])]
    for i, (status, rep, key, fun) in enumerate([("StatusHull", "RepairHull", "tRepairHull", "OnRepairHull"),
                                                 ("StatusSail", "RepairSails", "tRepairSails", "OnRepairSails"),
                                                 ("StatusGuns", "RepairGuns", "tRepairGuns", "OnRepairGuns")]):
        y = 1.3 - i * 1.3
        children.append(text(status, -2.2, y, "", 0.2, fit=[6, 1], anchor=3, alignment=0))
        children.append(button(rep, 3.6, y, 3.2, 0.7, call("Repairs", fun), key))
    children.append(button("FullRepair", -2, -2.7, 3.2, 0.7, call("Repairs", "OnFullRepair"), "tFullRepair"))
    children.append(button("FreeRepair", 2.2, -2.7, 3.2, 0.7, call("Repairs", "OnFreeRepairForVideoAd"),
                           "tFullRepair", extra=[{"type": "ShowGameCondition", "showInPlayerTown": True,
                                                  "showInOtherTown": True, "showInMission": True,
                                                  "showOnlyIfCallbackObject": ref("Repairs"),
                                                  "showOnlyIfCallbackFunction":
                                                      "GameCondition_CanShowFreeRepairForVideo"}]))
    return screen("Repairs", component, children, "tPortRepairs")


def ship_info():
    i = lambda p, c="TextMesh": ref("ShipInfo/" + p, c)
    component = {"type": "Ship_Info", "nextButton": ref("ShipInfo/Next"), "prevButton": ref("ShipInfo/Prev"),
                 "cargoAnchor": ref("ShipInfo/Cargo", "Transform"), "title": i("Title"),
                 "textCaptains": i("Captains"), "buttonNoCaptains": ref("ShipInfo/NoCaptains"),
                 "textType": i("Type"), "weight": i("Load"), "text": i("SailsHull"), "text2": i("CrewGuns"),
                 "text3": i("DeadAngle"), "text3b": i("DeadAngle"), "text4": i("Reaching"), "text4b": i("Reaching"),
                 "text5": i("Running"), "text5b": i("Running"), "textOpis": i("Description"),
                 "textHelpDeadAngle": i("LabelDeadAngle/Text"),
                 "button": [ref("ShipInfo/Orders/" + o) for o in ("Stay", "Escape", "Attack", "Follow", "NoCrew")]}
    labels = [("LabelSailsHull", -5.6, 1.7, "tSail", "tHull"), ("LabelCrewGuns", -0.6, 1.7, "tCrew", "tGunsE")]
    children = [text("Type", 0, 2.7, "", 0.2),
                text("Load", 4.6, 2.7, "", 0.2),
                button("Prev", -6.3, 2.7, 0.8, 0.5, call("ShipInfo", "PrevManifest"), "<", False),
                button("Next", -4.9, 2.7, 0.8, 0.5, call("ShipInfo", "NextManifest"), ">", False)]
    for name, x, y, a, b in labels:
        children.append(text(name + "A", x, y + 0.2, a, 0.18, True, anchor=5, alignment=2))
        children.append(text(name + "B", x, y - 0.2, b, 0.18, True, anchor=5, alignment=2))
    children += [text("SailsHull", -4.2, 1.7, "", 0.18), text("CrewGuns", 0.8, 1.7, "", 0.18),
                 text("LabelSpeed", 3.6, 2.0, "tSpeed", 0.18, True), text("Running", 5.4, 2.0, "", 0.18),
                 text("Reaching", 5.4, 1.6, "", 0.18),
                 {"name": "LabelDeadAngle", "layer": MUI_LAYER, "position": [3.6, 1.2, 0],
                  "children": [text("Text", 0, 0, "", 0.16)]},
                 text("DeadAngle", 5.4, 1.2, "", 0.18),
                 text("Captains", 0, 0.5, "", 0.18),
                 {"name": "NoCaptains", "layer": MUI_LAYER, "position": [0, 0.5, 0]},
                 {"name": "Cargo", "layer": MUI_LAYER, "position": [-4.5, -0.4, -0.2]},
                 text("Description", 0, -3.0, "", 0.16, fit=[12, 0.8]),
                 {"name": "Orders", "layer": MUI_LAYER, "position": [0, -3.6, 0],
                  "children": [text(o, 0, 0, "tOrder" + o, 0.18, True)
                               for o in ("Stay", "Escape", "Attack", "Follow", "NoCrew")]}]
    gift_ship_parts(component, children)
    return screen("ShipInfo", component, children, "")


# The ship screen's gift of the shown ship to another player: the button hands the ship to
# the gift window and opens it.
def gift_ship_parts(component, children):
    component["windowGiftGiver"] = ref("GiftGiver", "Window_GiftGiver")
    children.append(button("GiftShip", 5.6, -3.6, 2.2, 0.5, call("ShipInfo", "OnShowGiftGiverWindow"), "tGiftShip",
                           extra=[show_hide(["GiftGiver"], ["ShipInfo"])]))


def picker(root, confirms, texts, slider_y):
    """The amount picker of a screen: its texts, its slider, the confirm control of each
    direction (name, handler, label), the good's icon and the cancel control."""
    r = lambda p, c=None: ref(root + "/" + p, c)
    return {"name": "Helper", "layer": MUI_LAYER, "active": False, "position": [0, -2.2, -0.5],
            "children": [quad("Bkg", 0, 0, 0.1, 9, 3, "UI_Panel") | {
                "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                               {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]},
                               {"type": "BoxCollider", "size": [1, 1, 0.1]}]},
                quad("Icon", -3.8, 0.8, 0, 0.8, 0.8, "UI_Frame")] + texts + [
                {"name": "Slider", "layer": MUI_LAYER, "position": [0, slider_y, 0], "scale": [7, 0.5, 1],
                 "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                                {"type": "MUI_Slider", "val": 4, "square": r("Helper/Slider/Knob", "Transform")}],
                 "children": [quad("Track", 0, 0, 0.05, 1, 0.2, "UI_Frame"),
                              quad("Knob", 0, 0, -0.05, 0.05, 1, "UI_Button")]}] +
                [button(name, 2.5, -1.1, 2.2, 0.6, call(root, handler), label) for name, handler, label in confirms] +
                [button("Cancel", -2.5, -1.1, 2.2, 0.6, show_hide([], [root + "/Helper"]), "tBack")]}


def no_space(root):
    return {"name": "NoSpace", "layer": MUI_LAYER, "active": False, "position": [0, 0, -0.6],
            "children": [quad("Bkg", 0, 0, 0.1, 7, 2, "UI_Panel"),
                         text("Text", 0, 0.35, "tNoSpaceInHold", 0.22, True, fit=[6.5, 0.8]),
                         button("OK", 0, -0.5, 1.8, 0.6, show_hide([], [root + "/NoSpace"]), "tOK")]}


def cargo_exchange():
    x = lambda p, c=None: ref("CargoExchange/" + p, c)
    component = {"type": "Ship_UI_CargoExchange", "noSpaceWondow": x("NoSpace"),
                 "nextButton": [x(n) for n in ("Prev1", "Next1", "Prev2", "Next2")],
                 "selectWarehouse1": x("Warehouse1"), "selectWarehouse2": x("Warehouse2"),
                 "helper": x("Helper"), "sliderText": x("Helper/Amount", "TextMesh"),
                 "sliderWeightText": x("Helper/Weight", "TextMesh"),
                 "button": [x("Helper/Down"), x("Helper/Up"), x("Helper/Icon")],
                 "cargo1": x("Cargo1", "Transform"), "cargo2": x("Cargo2", "Transform")}
    children = []
    # Each record: its texts over its grid on the left, its controls in the right column
    # (the grids reach x = 5).
    for k, y, right in ((1, 3.0, 2.3), (2, -0.6, -0.6)):
        for field, name, px in (("name", "Name", -3.6), ("weight", "Weight", 0.2), ("crew", "Crew", 2.6),
                                ("cannon", "Cannon", 4.0)):
            component[field + str(k)] = x(name + str(k), "TextMesh")
            children.append(text(name + str(k), px, y, "", 0.22 if name == "Name" else 0.2,
                                 fit=[4, 0.4] if name == "Name" else None))
        children += [
            {"name": "Cargo%d" % k, "layer": MUI_LAYER, "position": [-4.5, y - 0.95, -0.2]},
            button("Prev%d" % k, 5.6, right, 0.8, 0.5, call_int("CargoExchange", "PrevManifest", k), "<", False),
            button("Next%d" % k, 6.6, right, 0.8, 0.5, call_int("CargoExchange", "NextManifest", k), ">", False),
            button("MoveCrew%d" % k, 6.1, right - 0.7, 1.8, 0.55, call("CargoExchange", "MoveCrew%d" % k),
                   "tMoveCrew%d" % k),
            button("Warehouse%d" % k, 6.1, right - 1.4, 1.8, 0.55, call("CargoExchange", "SelectWarehouse%d" % k),
                   "tWarehouse")]
    children += [picker("CargoExchange", [("Down", "ProceedMove", "tMoveDown"), ("Up", "ProceedMove", "tMoveUp")],
                        [text("Amount", -0.5, 1.0, "", 0.22), text("Weight", 2.6, 1.0, "", 0.18)], -0.2),
                 no_space("CargoExchange")]
    # Two records of two rows of goods each: a taller frame, its title above the first.
    return screen("CargoExchange", component, children, "tExchangeCargo", height=8.9)


def cannibals():
    component = {"type": "WindowCannibals", "text": ref("Cannibals/Offer", "TextMesh"),
                 "buyButton": ref("Cannibals/Trade")}
    children = [text("Offer", 0, 0.8, "", 0.22, fit=[12, 2]),
                button("Trade", 0, -1.5, 3.2, 0.7, call("Cannibals", "Trade"), "tCannibalsTrade")]
    return screen("Cannibals", component, children, "tPortCannibals")


def tavern():
    component = {"type": "WindowTavern", "text": ref("Tavern/Offer", "TextMesh"), "buyButton": ref("Tavern/Buy")}
    children = [text("Offer", 0, 0.8, "", 0.22, fit=[12, 2.4]),
                button("Buy", 0, -1.5, 3.2, 0.7, call("Tavern", "BuyABear"), "tTavernBuy")]
    return screen("Tavern", component, children, "tTavern")


# The waits on offer in port, in days.
SKIP_DAYS = [1, 3, 7]


def skip_day():
    component = {"type": "Ship_UI_SkipDay", "text": ref("SkipDay/Info", "TextMesh"),
                 "closeButton": ref("SkipDay/Close")}
    children = [text("Info", 0, 1.0, "", 0.2, fit=[12, 2.2])]
    for i, days in enumerate(SKIP_DAYS):
        children.append(button("Skip%d" % days, -3.6 + i * 3.6, -1.5, 3.2, 0.7, call_int("SkipDay", "Skip", days),
                               "tSkipDay%d" % days))
    return screen("SkipDay", component, children, "tSkipDayTitle")


# The upgrade tree, one column a branch: (upgrade, prerequisite, base price) from the top.
UPGRADE_NAMES = ["none", "hp1", "hp2", "cargo1", "cargo2", "crew1", "crew2", "sail1", "sail2", "fold",
                 "yard_Sail", "stay_Sail", "speed", "steer", "stop", "dam1", "dam2", "reload", "ram", "unused",
                 "weapon1", "weapon2", "falconet1", "falconet2", "mortar1", "mortar2", "cannonFront",
                 "cannonBack", "deadAngle1", "deadAngle2"]
UPGRADE_TREE = [
    [("hp1", "none", 150), ("hp2", "hp1", 300), ("ram", "hp1", 150)],
    [("cargo1", "none", 100), ("cargo2", "cargo1", 200), ("crew1", "none", 100), ("crew2", "crew1", 200)],
    [("sail1", "none", 100), ("sail2", "sail1", 200), ("fold", "sail1", 100)],
    [("speed", "none", 150), ("yard_Sail", "speed", 200), ("stay_Sail", "speed", 200)],
    [("steer", "none", 100), ("stop", "steer", 100), ("deadAngle1", "steer", 150), ("deadAngle2", "deadAngle1", 250)],
    [("dam1", "none", 150), ("dam2", "dam1", 300), ("reload", "dam1", 200)],
    [("cannonFront", "none", 150), ("cannonBack", "cannonFront", 150), ("mortar1", "none", 250),
     ("mortar2", "mortar1", 350)],
    [("weapon1", "none", 100), ("weapon2", "weapon1", 200), ("falconet1", "none", 100),
     ("falconet2", "falconet1", 200)],
]
# The icon colour of each family of upgrades.
UPGRADE_FAMILY_COLOURS = {"hp": [0.55, 0.33, 0.18], "ram": [0.45, 0.25, 0.15], "cargo": [0.75, 0.6, 0.3],
                          "crew": [0.8, 0.55, 0.45], "sail": [0.42, 0.58, 0.78], "fold": [0.5, 0.55, 0.7],
                          "yard_Sail": [0.6, 0.75, 0.9], "stay_Sail": [0.5, 0.7, 0.85], "speed": [0.35, 0.6, 0.9],
                          "steer": [0.4, 0.7, 0.5], "stop": [0.7, 0.3, 0.3], "deadAngle": [0.3, 0.6, 0.6],
                          "dam": [0.85, 0.35, 0.2], "reload": [0.9, 0.6, 0.2], "cannon": [0.3, 0.3, 0.32],
                          "mortar": [0.25, 0.25, 0.2], "weapon": [0.65, 0.65, 0.7], "falconet": [0.5, 0.5, 0.55],
                          "unused": [0.5, 0.5, 0.5], "none": [0.5, 0.5, 0.5]}
UPGRADE_LOOKS = {"Ready": [0.35, 0.55, 0.3, 1], "OK": [0.75, 0.6, 0.25, 1], "Disabled": [0.35, 0.32, 0.3, 1]}


def upgrade_colour(name):
    for family in sorted(UPGRADE_FAMILY_COLOURS, key=len, reverse=True):
        if name.startswith(family):
            return UPGRADE_FAMILY_COLOURS[family]
    return UPGRADE_FAMILY_COLOURS["none"]


def upgrade_button(name, previous, price, x, y):
    n = UPGRADE_NAMES.index(name)
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [1, 1, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Upgrades/UpgradeReady"]},
                           {"type": "BoxCollider", "size": [1.6, 0.8, 0.2]},
                           {"type": "Ship_UI_UpgradeButton", "id": n, "previous": UPGRADE_NAMES.index(previous),
                            "price": price, "materialReady": "Upgrades/UpgradeReady",
                            "materialOK": "Upgrades/UpgradeOK", "materialDisabled": "Upgrades/UpgradeDisabled"}],
            "children": [{"name": "Icon", "layer": MUI_LAYER, "position": [-0.52, 0, -0.05], "scale": [0.5, 0.5, 1],
                          "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                         {"type": "MeshRenderer", "materials": ["Upgrades/Upgrade%d" % n]}]},
                         text("Text", 0.27, 0, "", 0.09, fit=[1.0, 0.7], color=TEXT)]}


def upgrades():
    u = lambda p, c=None: ref("Upgrades/" + p, c)
    component = {"type": "Ship_UI_Upgrades", "title": u("Title", "TextMesh"), "buttons": u("Buttons"),
                 "descriptionWindow": u("Description"), "descriptionTitle": u("Description/Title", "TextMesh"),
                 "descriptionText": u("Description/Text", "TextMesh"), "upgradeButton": u("Description/Upgrade"),
                 "removeButton": u("Description/Remove"), "icon": u("Description/Icon", "MeshRenderer")}
    branches = []
    for k, column in enumerate(UPGRADE_TREE):
        x = -6.1 + k * 1.75
        branches.append({"name": "Branch%d" % k, "layer": MUI_LAYER, "position": [x, 0, 0],
                         "children": [upgrade_button(name, prev, price, 0, 2.1 - j * 1.0)
                                      for j, (name, prev, price) in enumerate(column)]})
    group = {"name": "Buttons", "layer": MUI_LAYER, "position": [0, -0.3, 0],
             "children": [{"name": "Tree", "layer": MUI_LAYER, "children": branches}]}
    description = {"name": "Description", "layer": MUI_LAYER, "active": False, "position": [0, 0, -0.5],
                   "children": [quad("Bkg", 0, 0, 0.1, 10, 5.5, "UI_Panel") | {
                       "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                      {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]},
                                      {"type": "BoxCollider", "size": [1, 1, 0.1]}]},
                       quad("Icon", -4.2, 2.1, 0, 0.8, 0.8, "UI_Frame"),
                       text("Title", 0, 2.1, "", 0.26, fit=[7, 0.6]),
                       text("Text", 0, 0.4, "", 0.17, fit=[9, 2.6]),
                       button("Upgrade", -2.8, -2.1, 2.4, 0.6, call("Upgrades", "UpgradeNow"), "tUpgradeNow"),
                       button("Remove", 0, -2.1, 2.4, 0.6, call("Upgrades", "RemoveUpgrade"), "tRemoveUpgrade"),
                       button("FreeUpgrade", 0, -1.4, 2.4, 0.6, call("Upgrades", "OnFreeUpgradeForVideoAd"),
                              "tFreeUpgrade", extra=[{"type": "ShowGameCondition", "showInPlayerTown": True,
                                                      "showInOtherTown": True, "showInMission": True,
                                                      "showOnlyIfCallbackObject": ref("Upgrades"),
                                                      "showOnlyIfCallbackFunction":
                                                          "GameCondition_CanShowFreeUpgradeForVideo"}]),
                       button("Back", 2.8, -2.1, 2.4, 0.6, call("Upgrades", "CloseDescription"), "tBack")]}
    children = [group, description,
                button("PrevShip", -6.3, 3.3, 0.8, 0.5, call_int("Upgrades", "NextShip", -1), "<", False),
                button("NextShip", -5.3, 3.3, 0.8, 0.5, call_int("Upgrades", "NextShip", 1), ">", False)]
    return screen("Upgrades", component, children, "")


ORDERS = [("Stay", 0), ("Escape", 2), ("Attack", 1), ("Follow", 5)]
AMMO = [("Balls", 0, "ball"), ("Chain", 1, "chainball"), ("Crew", 2, "crewball"), ("Explosive", 3, "explball"),
        ("Double", -1, "ball")]


def ship_line(root, component_type, texts, line_path, extra_buttons=(), ammo=False):
    """A line template of the fleet screens: its texts, order controls (each with its marker),
    the select control and, on the orders screen, the ammunition controls."""
    lp = root + "/" + line_path
    l = lambda p, c=None: ref(lp + "/" + p, c)
    component = {"type": component_type,
                 "text": [l(t, "TextMesh") for t in texts],
                 "button": [l("Order%s/Marker" % o) for o, _ in ORDERS] + [l(b) for b in extra_buttons],
                 "bkg": l("Bkg", "MeshRenderer")}
    kids = [quad("Bkg", 0, 0, 0.1, 13.6, 0.9, "UI_Panel") | {
        "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                       {"type": "MeshRenderer", "materials": ["Materials/UI_Panel"]}]}]
    for i, t in enumerate(texts):
        kids.append(text(t, -6.2 + i * 1.25, 0.15, "", 0.12, fit=[1.2, 0.4], anchor=3, alignment=0))
    for i, (o, value) in enumerate(ORDERS):
        kids.append(button("Order" + o, -6.0 + i * 1.1, -0.25, 1.0, 0.35, call_int(lp, "SetAIType", value),
                           "tOrderShort" + o,
                           children=[quad("Marker", 0, 0.22, -0.05, 0.9, 0.06, "UI_CheckOn")]))
    kids.append(button("Select", -1.4, -0.25, 1.2, 0.35, call(lp, "Center"), "tSelectShip"))
    if ammo:
        component["ammoButton"] = [l("Ammo" + a) for a, _, _ in AMMO]
        for i, (a, value, icon) in enumerate(AMMO):
            kids.append({"name": "Ammo" + a, "layer": MUI_LAYER, "position": [0.2 + i * 0.6, -0.25, 0],
                         "scale": [0.25, 0.25, 0.1],
                         "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                        {"type": "MeshRenderer", "materials": ["cargo/" + icon]},
                                        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "MUI_click_Effect"},
                                        call_int(lp, "SetAmmo", value)]})
    return component, kids


def fleet():
    texts = ["Name", "Type", "Hull", "Sails", "Crew", "Guns", "Cargo", "Speed", "Speed2", "Steam", "Tier"]
    component, kids = ship_line("Fleet", "Ship_UI_ShipLine", texts, "Scroll/Line", ["MoveUp", "NoCrew"])
    kids.append(button("MoveUp", 1.0, -0.25, 1.4, 0.35, call("Fleet/Scroll/Line", "ChangeShipOrder"), "tMoveUp"))
    kids.append(text("NoCrew", 3.5, -0.25, "tOrderNoCrew", 0.12, True))
    line = {"name": "Line", "layer": MUI_LAYER, "active": False, "position": [0, 2.3, -0.2],
            "components": [component], "children": kids}
    scroll = {"name": "Scroll", "layer": MUI_LAYER, "components": [{"type": "MUI_Scroll"}], "children": [line]}
    list_component = {"type": "Ship_UI_Ships", "height": 1, "linePrefab": ref("Fleet/Scroll/Line"),
                      "linesParent": ref("Fleet/Scroll", "Transform"), "scrollerObject": ref("Fleet/Scroll")}
    return screen("Fleet", list_component, [scroll], "tPortFleet")


def orders():
    texts = ["Name", "Type", "Crew", "Guns", "Cargo"]
    component, kids = ship_line("Orders", "Ship_UI_AI_ShipLine", texts, "Line", ["NoCrew"], ammo=True)
    kids.append(text("NoCrew", 3.8, 0.15, "tOrderNoCrew", 0.12, True))
    line = {"name": "Line", "layer": MUI_LAYER, "active": False, "position": [0, 2.3, -0.2],
            "components": [component], "children": kids}
    row = []
    for i, (o, value) in enumerate(ORDERS):
        row.append(button("All" + o, -5.4 + i * 1.9, -3.3, 1.8, 0.5, call_int("Orders", "SetAIType", value),
                          "tOrderShort" + o))
    for i, (a, value, _) in enumerate(AMMO):
        row.append(button("AllAmmo" + a, 2.4 + i * 0.95, -3.3, 0.9, 0.5, call_int("Orders", "SetAmmo", value),
                          "tAmmo" + a))
    component_screen = {"type": "Ship_UI_AI_Control", "height": 1, "linePrefab": ref("Orders/Line")}
    return screen("Orders", component_screen, [line] + row, "tPortOrders")


def upgrade_materials(assets):
    folder = os.path.join(assets, "Upgrades")
    os.makedirs(folder, exist_ok=True)
    for n, name in enumerate(UPGRADE_NAMES):
        picture = "Upgrade%d" % n
        write_png(os.path.join(folder, picture + ".png"), SIZE, SIZE, upgrade_picture(name, upgrade_colour(name)))
        with open(os.path.join(folder, picture + ".mat.json"), "w") as f:
            json.dump({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Upgrades/" + picture}}}, f)
            f.write("\n")
    for look, colour in UPGRADE_LOOKS.items():
        write_material(os.path.join(folder, "Upgrade%s.mat.json" % look), colour)


def write_material(path, colour):
    with open(path, "w") as f:
        json.dump({"shader": "Galeborn/UI", "colors": {"_Color": colour}}, f)
        f.write("\n")


def pickup_cargo():
    """The pickup notice over the sea HUD: a good's icon and its amount."""
    return {"name": "PickupCargo", "layer": MUI_LAYER, "position": [0, 2.9, -0.3],
            "components": [{"type": "Window_PickupCargo", "icon": ref("PickupCargo/Icon"),
                            "text": ref("PickupCargo/Icon/Text", "TextMesh")},
                           {"type": "AudioSource", "clip": "Sounds/UI/confirm",
                            "playOnAwake": False}],
            "children": [quad("Icon", 0, 0, 0, 0.7, 0.7, "UI_Frame") | {
                "children": [text("Text", 1.0, 0, "", 0.3, anchor=3, alignment=0, color=TEXT)]}]}


def call_object(path, function, param):
    return {"type": "MUI_click_CallFunction_Object", "objectToCall": ref(path), "functionToCall": function,
            "param": ref(param)}


def swatch(screen_name, holder, x, y, function, size=0.55):
    """A colour button in a holder with its "Selection" mark (hidden until it matches)."""
    path = screen_name + "/" + holder
    mark = quad("Selection", 0, 0, 0.1, size + 0.15, size + 0.15, "UI_Button") | {"active": False}
    return {"name": holder.split("/")[-1], "layer": MUI_LAYER, "position": [x, y, 0],
            "children": [mark, {"name": "Button", "layer": MUI_LAYER, "position": [0, 0, 0], "scale": [size, size, 1],
                                "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                               {"type": "MeshRenderer", "materials": ["Materials/UI_Frame"]},
                                               {"type": "BoxCollider", "size": [1, 1, 0.2]},
                                               {"type": "MUI_click_Effect"},
                                               call_object(screen_name, function, path + "/Button"),
                                               {"type": "Ship_UI_Repaint_Color"}]}]}


SWATCHES = 10
FREE_SLOTS = 8
# The player's own colour slots as a new game starts them.
FREE_DEFAULTS = [[1, 1, 1, 1], [0, 0, 0, 1], [0.8, 0.1, 0.1, 1], [0.1, 0.3, 0.8, 1], [0.1, 0.55, 0.2, 1],
                 [0.95, 0.8, 0.2, 1], [0.45, 0.25, 0.1, 1], [0.5, 0.15, 0.6, 1]]
SAIL_COLORS = [[1, 1, 1, 1], [0.93, 0.88, 0.75, 1], [0.8, 0.72, 0.55, 1], [0.3, 0.3, 0.3, 1], [0.7, 0.15, 0.12, 1],
               [0.2, 0.3, 0.6, 1], [0.25, 0.45, 0.25, 1], [0.1, 0.1, 0.1, 1]]


def repaint():
    r = lambda q, c=None: ref("Repaint/" + q, c)
    presets = lambda kind: ["Materials/%s_%d" % (kind, n) for n in range(SWATCHES)]
    component = {"type": "Ship_UI_Repaint",
                 "mainPanel": r("Main"), "repaintPanel": r("Paint"), "colorPalettePanel": r("Picker"),
                 "sailSymbolsPanel": r("Symbols"), "galionPanel": r("Galion"), "backToScreen": ref("Harbour"),
                 "shipNameText": r("Main/ShipName", "TextMesh"), "shipNextButton": r("Main/NextShip"),
                 "shipPrevButton": r("Main/PrevShip"),
                 "buttonModeRepaint": r("Main/ModeRepaint"), "buttonModeRepaint_Inactive": r("Main/ModeRepaintOff"),
                 "buttonModeSailSymbols": r("Main/ModeSymbols"),
                 "buttonModeSailSymbols_Inactive": r("Main/ModeSymbolsOff"),
                 "buttonModeGalion": r("Main/ModeGalion"), "buttonModeGalion_Inactive": r("Main/ModeGalionOff"),
                 "buttonAccept": r("Main/Accept"), "buttonClose": r("Close"),
                 "typeText": r("Paint/Type", "TextMesh"), "buttonPrevType": r("Paint/PrevType"),
                 "buttonNextType": r("Paint/NextType"),
                 "colorButtons": [r("Paint/Swatches/S%d/Button" % i, "Ship_UI_Repaint_Color") for i in range(SWATCHES)],
                 "hullMaterials": presets("Hull"), "extraCabinMaterials": presets("Cabin"),
                 "extraCabinMaterials2": presets("Cabin"), "rigMaterials": presets("Hull"),
                 "sailColors": SAIL_COLORS,
                 "colorCustomizedButtons": [r("Picker/F%d/Button" % i, "Ship_UI_Repaint_Color")
                                            for i in range(FREE_SLOTS)],
                 "defaultCustomizedColors": FREE_DEFAULTS,
                 "currCustomButtonSelection": r("Picker/Current", "Transform"),
                 "customizePaletteColor": r("Picker/Palette", "MeshRenderer"),
                 "customizeGradientColor": r("Picker/Gradient", "MeshRenderer"),
                 "customizeGradientMarker": r("Picker/Gradient/Marker", "Transform"),
                 "symbolsManualSailsLabel": r("Symbols/Sail", "TextMesh"),
                 "symbolsManualSailsPrev": r("Symbols/PrevSail"), "symbolsManualSailsNext": r("Symbols/NextSail"),
                 "symbolsSymbolTexture": r("Symbols/Icon", "MeshRenderer"),
                 "symbolsColor1button": r("Symbols/C1/Button", "Ship_UI_Repaint_Color"),
                 "symbolsColor2button": r("Symbols/C2/Button", "Ship_UI_Repaint_Color"),
                 "symbolsNoneSelectedInfo": r("Symbols/None"),
                 "galionObject": r("Galion/Preview", "Transform"), "galionNoneSelectedInfo": r("Galion/None")}
    for channel in "RGB":
        component["customize%sSlider" % channel] = r("Picker/%s" % channel, "MUI_Slider")
        component["customize%sColor" % channel] = r("Picker/%s/Track" % channel, "MeshRenderer")
    main = {"name": "Main", "layer": MUI_LAYER, "children": [
        text("ShipName", 0, 2.5, "", 0.26, fit=[8, 0.6]),
        button("PrevShip", -4.8, 2.5, 0.8, 0.5, call("Repaint", "OnClickPrevShip"), "<", False),
        button("NextShip", 4.8, 2.5, 0.8, 0.5, call("Repaint", "OnClickNextShip"), ">", False),
        button("ModeRepaint", -3.6, 0.8, 3.2, 0.8, call("Repaint", "OnClickRepaintMode"), "tRepaintModeColors"),
        button("ModeSymbols", 0, 0.8, 3.2, 0.8, call("Repaint", "OnClickSailSymbolsMode"), "tRepaintModeSymbols"),
        button("ModeGalion", 3.6, 0.8, 3.2, 0.8, call("Repaint", "OnClickGalionMode"), "tRepaintModeGalion"),
        quad("ModeRepaintOff", -3.6, 0.8, 0, 3.2, 0.8, "UI_Darken"),
        quad("ModeSymbolsOff", 0, 0.8, 0, 3.2, 0.8, "UI_Darken"),
        quad("ModeGalionOff", 3.6, 0.8, 0, 3.2, 0.8, "UI_Darken"),
        button("Accept", 0, -2.6, 3.2, 0.8, call("Repaint", "OnAccept"), "tRepaintAccept")]}
    swatches = {"name": "Swatches", "layer": MUI_LAYER, "position": [0, 0.9, 0],
                "children": [swatch("Repaint", "Paint/Swatches/S%d" % i, -4.5 + i * 1.0, 0, "OnSetColor")
                             for i in range(SWATCHES)]}
    paint = {"name": "Paint", "layer": MUI_LAYER, "active": False, "children": [
        text("Type", 0, 2.5, "", 0.24, fit=[6, 0.6]),
        button("PrevType", -3.6, 2.5, 0.8, 0.5, call("Repaint", "OnPrevColorType"), "<", False),
        button("NextType", 3.6, 2.5, 0.8, 0.5, call("Repaint", "OnNextColorType"), ">", False),
        button("Back", -5.8, -3.2, 2.2, 0.6, call("Repaint", "OnBackFromMode"), "tRepaintBack"),
        swatches]}
    free = [swatch("Repaint", "Picker/F%d" % i, -3.5 + i * 1.0, -0.6, "OnSetCustomColor") for i in range(FREE_SLOTS)]
    palette = quad("Palette", -3.2, -2.1, 0, 5.6, 1.4, "UI_Palette")
    palette["components"] += [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
                              call("Repaint", "OnClickCustomizedPaletteColor")]
    # The gradient square of the slot's hue: white on the left, the hue on the right, black at
    # the bottom; its marker shows where the slot's colour lies on it.
    gradient = quad("Gradient", 1.0, -2.1, 0, 1.4, 1.4, "UI_GradientSquare")
    gradient["components"] += [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                               call("Repaint", "OnClickCustomizedGradientColor")]
    gradient["children"] = [quad("Marker", 0.5, 0.5, -0.1, 0.1, 0.1, "UI_Button")]
    # The red, green and blue sliders, each over the gradient of its channel.
    sliders = [{"name": channel, "layer": MUI_LAYER, "position": [4.6, -1.55 - 0.55 * i, 0], "scale": [2.8, 0.35, 1],
                "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                               {"type": "MUI_Slider", "isCustom": True, "margin": 0.05,
                                "square": r("Picker/%s/Knob" % channel, "Transform")}],
                "children": [quad("Track", 0, 0, 0.05, 1, 0.6, "UI_ColorGradient"),
                             quad("Knob", 0, 0, -0.05, 0.04, 1.2, "UI_Button")]}
               for i, channel in enumerate("RGB")]
    picker = {"name": "Picker", "layer": MUI_LAYER, "active": False,
              "children": free + [{"name": "Current", "layer": MUI_LAYER, "position": [-3.5, -0.6, -0.05]}, palette,
                                  gradient] + sliders}
    c1 = swatch("Repaint", "Symbols/C1", 2.6, 1.8, "OnSetColor")
    c2 = swatch("Repaint", "Symbols/C2", 3.6, 1.8, "OnSetColor")
    for holder, num in ((c1, 1), (c2, 2)):
        holder["children"][1]["components"][4] = call_int("Repaint", "OnSetSailSymbolColor", num)
    symbols = {"name": "Symbols", "layer": MUI_LAYER, "active": False, "position": [0, 0, 0], "children": [
        text("Sail", 0, 2.5, "tSailSymbolsSail", 0.22, True),
        button("PrevSail", -2.2, 2.5, 0.8, 0.5, call("Repaint", "OnPrevSailWithSymbol"), "<", False),
        button("NextSail", 2.2, 2.5, 0.8, 0.5, call("Repaint", "OnNextSailWithSymbol"), ">", False),
        button("PrevSymbol", -2.2, 1.8, 0.8, 0.5, call("Repaint", "OnPrevSailSymbol"), "<", False),
        button("NextSymbol", 2.2, 1.8, 0.8, 0.5, call("Repaint", "OnNextSailSymbol"), ">", False),
        quad("Icon", 0, 1.8, 0, 0.9, 0.9, "SailSymbolSquare"),
        text("None", 0, 1.8, "tSailSymbolsNone", 0.18, True), c1, c2]}
    galion = {"name": "Galion", "layer": MUI_LAYER, "active": False, "children": [
        button("PrevGalion", -2.2, 2.0, 0.8, 0.5, call("Repaint", "OnPrevGalion"), "<", False),
        button("NextGalion", 2.2, 2.0, 0.8, 0.5, call("Repaint", "OnNextGalion"), ">", False),
        {"name": "Preview", "layer": MUI_LAYER, "position": [0, 2.0, -0.3], "scale": [0.5, 0.5, 0.5]},
        text("None", 0, 2.0, "tGalionNone", 0.18, True)]}
    sc = screen("Repaint", component, [main, paint, picker, symbols, galion], "tRepaintTitle")
    close = sc["children"][3]
    close["components"] = [close["components"][0], close["components"][1], call("Repaint", "OnClickClose"),
                           {"type": "MUI_backButton"}]
    return sc


def rename():
    r = lambda q, c=None: ref("Rename/" + q, c)
    component = {"type": "Ship_UI_Rename", "infoText": r("Info", "TextMesh"),
                 "inputName": r("Name", "MUI_InputText"), "buttonRename": r("Rename"), "buttonClose": r("Close"),
                 "maxNameLength": 16}
    field = {"name": "Name", "layer": MUI_LAYER, "position": [0, 1.2, 0],
             "components": [{"type": "BoxCollider", "size": [6, 0.7, 0.2]},
                            {"type": "MUI_InputText", "textMesh": r("Name/Text", "TextMesh"),
                             "passwordInput": False, "nameInput": True, "onlySoftwareKeyboard": True}],
             "children": [quad("Frame", 0, 0, 0.05, 6, 0.7, "UI_Frame"),
                          text("Text", -2.9, 0, "", 0.25, anchor=3, alignment=0),
                          show_keyboard(ref("ScreenKeyboard", "MUI_ScreenKeyboard"), r("Name", "MUI_InputText"),
                                        "tRenameTitle", ref("Rename"))]}
    children = [field, text("Info", 0, 0, "", 0.18, fit=[10, 1.2]),
                button("Generate", -2, -1.8, 3.2, 0.7, call("Rename", "OnGenerateShipName"), "tRenameGenerate"),
                button("Rename", 2, -1.8, 3.2, 0.7, call("Rename", "OnRename"), "tRename")]
    return screen("Rename", component, children, "tRenameTitle")


def show_keyboard(keyboard, field, label, hide_screen):
    """The link a field with onlySoftwareKeyboard finds beside it on a touch device: the
    keyboard opens in place of the field's screen."""
    return {"name": "ShowKeyboard", "layer": MUI_LAYER,
            "components": [{"type": "MUI_Show_ScreenKeyboard", "keyboard": keyboard, "inputField": field,
                            "inputLabel": label, "hideScreen": hide_screen}]}


def screen_keyboard():
    """The game's own on-screen keyboard, closed until a field's link opens it."""
    return {"name": "ScreenKeyboard", "template": "Screens/ScreenKeyboard", "layer": MUI_LAYER,
            "position": [0, 0, -1]}


def input_field(root, name, y, width, keyboard_label=None):
    """A text field; with a keyboard label, a touch device types into it on the port's
    on-screen keyboard, which opens in place of the field's screen under that label."""
    input_text = {"type": "MUI_InputText", "textMesh": ref(root + "/" + name + "/Text", "TextMesh"),
                  "passwordInput": False}
    children = [quad("Frame", 0, 0, 0.05, width, 0.7, "UI_Frame"),
                text("Text", -width / 2 + 0.1, 0, "", 0.22, anchor=3, alignment=0)]
    if keyboard_label:
        input_text["onlySoftwareKeyboard"] = True
        children.append(show_keyboard(ref("ScreenKeyboard", "MUI_ScreenKeyboard"),
                                      ref(root + "/" + name, "MUI_InputText"), keyboard_label, ref(root)))
    return {"name": name, "layer": MUI_LAYER, "position": [0, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, 0.7, 0.2]}, input_text], "children": children}


def gift_gold():
    """The gold of a gift: a slider over the player's gold and the amount typed, then on to
    the gift window."""
    g = lambda q, c=None: ref("GiftGold/" + q, c)
    component = {"type": "Window_Gift_SelectGold", "inputValue": g("Amount", "MUI_InputText"),
                 "sliderValue": g("Slider", "MUI_Slider"), "buttonClose": g("Close"),
                 "windowGiftGiver": ref("GiftGiver", "Window_GiftGiver")}
    slider = {"name": "Slider", "layer": MUI_LAYER, "position": [0, 0.2, 0], "scale": [8, 0.5, 1],
              "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                             {"type": "MUI_Slider", "val": 4, "square": g("Slider/Knob", "Transform")}],
              "children": [quad("Track", 0, 0, 0.05, 1, 0.2, "UI_Frame"),
                           quad("Knob", 0, 0, -0.05, 0.05, 1, "UI_Button")]}
    children = [text("Info", 0, 2.2, "tGiftGoldInfo", 0.2, True, fit=[12, 0.8]),
                input_field("GiftGold", "Amount", 1.2, 3), slider,
                button("Next", 0, -1.8, 3.2, 0.7, call("GiftGold", "OnShowGiftGiverWindow"), "tGiftGoldNext")]
    return screen("GiftGold", component, children, "tGiftGoldTitle")


def gift_giver():
    """The gift window: the receiver (e-mail or player code), a message and the give button."""
    g = lambda q, c=None: ref("GiftGiver/" + q, c)
    component = {"type": "Window_GiftGiver", "infoText": g("Info", "TextMesh"),
                 "inputEmail": g("Receiver", "MUI_InputText"), "inputMessage": g("Message", "MUI_InputText"),
                 "buttonGive": g("Give"), "buttonGiveText": g("Give/Label", "TextMesh"),
                 "buttonClose1": g("Close"), "buttonClose2": g("Back")}
    children = [text("Info", 0, 2.3, "", 0.18, fit=[12, 1.0]),
                text("LabelReceiver", -4.6, 1.0, "tGiftReceiverLabel", 0.18, True, anchor=5, alignment=2),
                input_field("GiftGiver", "Receiver", 1.0, 7, "tGiftReceiverLabel"),
                text("LabelMessage", -4.6, 0, "tGiftMessageLabel", 0.18, True, anchor=5, alignment=2),
                input_field("GiftGiver", "Message", 0, 7, "tGiftMessageLabel"),
                button("Give", 2, -1.8, 3.2, 0.7, call("GiftGiver", "OnGive"), "", False),
                button("Back", -2, -1.8, 3.2, 0.7, show_hide(["Harbour"], ["GiftGiver"]), "tBack")]
    return screen("GiftGiver", component, children, "tGiftGiverTitle")


# The skill tree: (skill, prerequisite) in rows of the window.
SKILL_TREE = [[(1, 0), (2, 1), (3, 0), (4, 3), (5, 0), (6, 5)],
              [(7, 0), (8, 7), (9, 0), (10, 9), (11, 0), (12, 11)],
              [(13, 0), (14, 0), (15, 0), (16, 15), (17, 0), (18, 0)],
              [(19, 0), (20, 19), (21, 20), (22, 21), (24, 0), (25, 24)],
              [(23, 14), (27, 23), (26, 0), (28, 9), (29, 28)]]


def skills():
    r = lambda q, c=None: ref("Skills/" + q, c)
    component = {"type": "Ship_UI_Skills", "title": r("Level", "TextMesh"), "skillPoints": r("Points", "TextMesh"),
                 "buttons": r("Tree"), "descriptionWindow": r("Description"),
                 "descriptionTitle": r("Description/Name", "TextMesh"),
                 "descriptionText": r("Description/Text", "TextMesh"),
                 "upgradeButton": r("Description/Learn"), "buySPButton": []}
    rows = []
    for j, row in enumerate(SKILL_TREE):
        for i, (skill, prev) in enumerate(row):
            # The skill button answers the click itself.
            b = button("Skill%d" % skill, -5.0 + i * 2.0, 1.8 - j * 0.9, 1.9, 0.75, None, None)
            b["components"].remove(None)
            b["components"].append({"type": "Ship_UI_SkillButton", "id": skill, "previous": prev,
                                    "materialOK": "Materials/UI_CheckOn", "materialReady": "Materials/UI_Button",
                                    "materialDisabled": "Materials/UI_Darken"})
            b["components"].insert(0, {"type": "MeshFilter", "mesh": "UI/Quad#Quad"})
            b["components"].insert(1, {"type": "MeshRenderer", "materials": ["Materials/UI_Button"]})
            b["children"] = [text("Text", 0, 0, "", 0.15, fit=[1.8, 0.6], color=TEXT)]
            b["scale"] = [1, 1, 1]
            rows.append(b)
    description = {"name": "Description", "layer": MUI_LAYER, "active": False, "children": [
        text("Name", 0, 1.8, "", 0.26, fit=[10, 0.6]), text("Text", 0, 0.3, "", 0.17, fit=[11, 2.2]),
        button("Learn", 2, -2.2, 3.0, 0.7, call("Skills", "UpgradeNow"), "tSkillLearn"),
        button("Back", -2, -2.2, 3.0, 0.7, show_hide(["Skills/Tree"], ["Skills/Description"]), "tRepaintBack")]}
    children = [text("Level", -4.0, 2.8, "", 0.18, fit=[5, 0.6]), text("Points", 4.0, 2.8, "", 0.24),
                {"name": "Tree", "layer": MUI_LAYER, "children": rows}, description]
    return screen("Skills", component, children, "tSkillsTitle")


def change_sp():
    r = lambda q: ref("ChangeSP/" + q, "TextMesh")
    component = {"type": "Window_UI_change_SP",
                 "text": [r("Points"), r("Kits"), r("Gold"), r("KitRate"), r("GoldRate")]}
    children = [text("Points", 0, 2.3, "", 0.26), text("Info", 0, 1.5, "tChangeSPInfo", 0.2, True),
                text("Kits", -3, 0.6, "", 0.2), text("Gold", 3, 0.6, "", 0.2),
                text("KitRate", -3, -0.3, "", 0.24), text("GoldRate", 3, -0.3, "", 0.24),
                button("ForKits", -3, -1.5, 3.2, 0.7, call("ChangeSP", "ChangeForRK"), "tChangeSPForRK"),
                button("ForGold", 3, -1.5, 3.2, 0.7, call("ChangeSP", "ChangeForGold"), "tChangeSPForGold")]
    return screen("ChangeSP", component, children, "tChangeSPTitle")


# ---- Crew and captains: the crew window, the captains list, the captain window and its
# ship choice, opened from a fourth column of port buttons.

def crew_and_captain_buttons():
    return [button(name, 2.4, 2.2 - i * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key)
            for i, (name, show, key) in enumerate([("Crew", ["Crew"], "tPortCrew"),
                                                   ("Captains", ["Captains"], "tPortCaptains")])]


def crew():
    r = lambda q: ref("Crew/" + q, "TextMesh")
    steps = [1, 10, 100]
    labels = ["Hire%d/Label" % n for n in steps] + ["Ashore%d/Label" % n for n in steps]
    component = {"type": "Window_Crew", "text": r("CrewLine"), "textCrew": r("Pool"), "textMin": r("Hint"),
                 "textB": [r(l) for l in labels]}
    children = [text("CrewLine", 0, 2.3, "", 0.24), text("Pool", 0, 1.6, "", 0.2),
                text("Hint", 0, -2.6, "", 0.16, fit=[12, 0.6]),
                text("HireTitle", -4.2, 0.6, "tCrewHire", 0.2, True),
                text("AshoreTitle", -4.2, -0.6, "tCrewAshore", 0.2, True)]
    for i, n in enumerate(steps):
        children.append(button("Hire%d" % n, -1.6 + i * 2.4, 0.6, 2.0, 0.7, call_int("Crew", "AddCrew", n), "", False))
        children.append(button("Ashore%d" % n, -1.6 + i * 2.4, -0.6, 2.0, 0.7, call_int("Crew", "AddCrew", -n), "",
                               False))
    return screen("Crew", component, children, "tPortCrew")


# The captains of the roster, in the list's order.
CAPTAINS = [(1, "Varnholt"), (2, "Quessel"), (3, "Morvath"), (4, "Tellquin"), (5, "Brasken"), (6, "Ishwen"),
            (7, "Coldray"), (8, "Duskmar"), (9, "Wrenfold"), (10, "Ulvaric"), (11, "Liraveth"), (12, "Soveen"),
            (13, "Tamsyl"), (17, "Orrick")]


def captains():
    rows = []
    for k, (cid, name) in enumerate(CAPTAINS):
        x, y = -4.6 + (k % 3) * 4.6, 2.5 - (k // 3) * 1.2
        path = "Captains/Rows/" + name
        row = {"name": name, "layer": MUI_LAYER, "position": [x, y, -0.2],
               "components": [{"type": "FieldCaptain", "id": cid, "unlockText": "tUnlockText",
                               "portrait": ref(path + "/Portrait", "MeshRenderer"),
                               "buttonUnlock": ref(path + "/Show"),
                               "captainName": ref(path + "/Name", "TextMesh"),
                               "captainShort": ref(path + "/Short", "TextMesh")}],
               # The portrait at the left of its column, the texts beside it and short of
               # the next column's portrait, the unlock button under the name's end.
               "children": [quad("Portrait", -1.8, 0, -0.05, 0.8, 0.8, "UI_Frame"),
                            text("Name", -1.25, 0.3, "", 0.17, fit=[2.3, 0.35], anchor=3, alignment=0),
                            text("Short", -1.25, -0.2, "", 0.11, fit=[3.4, 0.55], anchor=3, alignment=0),
                            button("Show", 1.6, 0.3, 1.0, 0.35, call(path, "OnClickUnlock"), "tShowCaptain")]}
        rows.append(row)
    children = [{"name": "Rows", "layer": MUI_LAYER, "children": rows}]
    sc = screen("Captains", None, children, "tPortCaptains")
    sc["components"] = sc["components"][1:]  # the rows do the work
    return sc


def captain():
    c = lambda q, k="TextMesh": ref("Captain/" + q, k)
    component = {"type": "WindowCaptain", "portrait": c("Portrait", "MeshRenderer"),
                 "buttonChangeShip": ref("Captain/ChangeShip"), "captainName": c("Name"),
                 "captainShort": c("Short"), "descr": c("Description")}
    children = [quad("Portrait", -4.8, 1.4, -0.05, 2.4, 2.4, "UI_Frame"),
                text("Name", -1.2, 2.4, "", 0.26, anchor=3, alignment=0),
                text("Short", -1.2, 1.4, "", 0.16, fit=[7.5, 1.2], anchor=3, alignment=0),
                text("Description", 0, -1.0, "", 0.16, fit=[12, 2.4]),
                button("ChangeShip", 0, -3.0, 4.0, 0.7, show_hide(["CaptainChangeShip"], ["Captain"]),
                       "tCaptainChangeShip")]
    return screen("Captain", component, children, "")


def captain_change_ship():
    # The ship button's own component answers the click; the window makes one per ship.
    prefab = button("ShipButton", 0, 2.0, 5.0, 0.8, {"type": "ButtonCaptainChangeShip"}, None,
                    children=[text("Text", 0, 0, "", 0.22, fit=[4.6, 0.7], color=TEXT)])
    component = {"type": "WindowCaptainChangeShip", "buttonPrefab": ref("CaptainChangeShip/ShipButton")}
    return screen("CaptainChangeShip", component, [prefab], "tCaptainChangeShip")


def crew_and_captain_screens():
    return [crew(), captains(), captain(), captain_change_ship()]


def add_captain_portraits(ship_info_screen):
    """The ship panel's captain portraits: each opens the captain window on its captain (the
    panel sends the portrait its captain's id as the call's parameter)."""
    prefab = button("CaptainButton", -5.6, 0.5, 0.8, 0.8, show_hide(["Captain"], []), None,
                    extra=[call_int("Captain", "Setup", 0)])
    prefab["active"] = False
    ship_info_screen["children"].append(prefab)
    ship_info_screen["components"][0]["captainButtonPrefab"] = ref("ShipInfo/CaptainButton")
    return ship_info_screen


# ---- Town buildings and the towns overview: the buildings screen of an owned town with its
# building window, and the overview of the player's towns, opened from the right-hand column.

BUILDING_KINDS = ["Warehouse", "Shipyard", "Lumbermill", "Farm", "Sailmaker", "Rummaker", "Tavern", "Shop",
                  "Church", "Brothel", "Casino", "Forge", "Fort", "Lighthouse", "MerchantGuild", "ConstructionOffice"]
BUILDING_NAME_KEYS = {"Forge": "tForge2"}
# The goods of the overview's production columns: sail cloth, planks, rum, cannonballs.
OVERVIEW_GOODS = [(6, "tCargo_sailCloth"), (5, "tCargo_planks"), (9, "tCargo_rum"), (0, "tCargo_ball")]


def town_building_buttons():
    only_own_town = {"type": "ShowGameCondition", "showInPlayerTown": True}
    return [button("Buildings", 5.3, 2.2 - 2 * 0.9, 2.8, 0.75, show_hide(["Buildings"], ["Harbour"]),
                   "tPortBuildings", extra=[only_own_town]),
            button("Overview", 5.3, 2.2 - 3 * 0.9, 2.8, 0.75, show_hide(["Overview"], ["Harbour"]), "tPortOverview")]


def building_button(kind, x, y):
    bars = [quad("ProgressEmpty", 0, -0.25, 0.02, 2.6, 0.1, "UI_Frame"),
            quad("Progress", 0, -0.25, 0.01, 2.6, 0.1, "ProgressBar"),
            quad("ProductionProgressEmpty", 0, -0.38, 0.02, 2.6, 0.08, "UI_Frame"),
            quad("ProductionProgress", 0, -0.38, 0.01, 2.6, 0.08, "FortBar")]
    b = button(kind, x, y, 3.0, 0.9, {"type": "MUI_click_CallFunction_SelfName", "objectToCall": ref("Buildings"),
                                      "functionToCall": "OnClickBuilding"},
               BUILDING_NAME_KEYS.get(kind, "t" + kind), children=bars)
    b["children"][1]["position"][1] = 0.12
    return b


def building_window():
    w = lambda p, c=None: ref("Buildings/Building/" + p, c)
    component = {"type": "Ship_UI_Building", "bName": w("Name", "TextMesh"), "bDescr": w("Description", "TextMesh"),
                 "bPrice": w("Price", "TextMesh"), "bLevel": w("Level", "TextMesh"), "bHP": w("HP", "TextMesh"),
                 "buttonText": w("Build/Label", "TextMesh"), "button": w("Build"),
                 "hideWindow": ref("Buildings/Grid"), "hideWindow2": ref("Buildings/Close"),
                 "buttonOpenShop": ref("Buildings/OpenShop"), "windowShopCargo": ref("Shop"),
                 "buttonDemolish": w("Demolish"), "goldValue": w("Gold", "TextMesh"),
                 "rubyValue": w("Rubies", "TextMesh"), "buttonCargo": w("Cargo")}
    auto_merchant = {"type": "ShowGameCondition", "showInPlayerTown": True,
                     "showOnlyIfCallbackObject": ref("Buildings/Building"),
                     "showOnlyIfCallbackFunction": "GameCondition_CanShowSwitchToConfigAutoMerchant"}
    back = button("Back", 6.2, 3.3, 1.6, 0.6, show_hide(["Buildings/Grid", "Buildings/Close"], ["Buildings/Building"]),
                  "tClose", extra=[{"type": "MUI_backButton"}])
    kids = [text("Name", 0, 2.5, "", 0.28, fit=[10, 0.6]),
            text("Level", -3.5, 1.8, "", 0.2), text("HP", 3.5, 1.8, "", 0.2),
            text("Description", 0, 0.3, "", 0.17, fit=[12, 2.4]),
            text("Price", -3.5, -1.6, "", 0.22), text("Gold", 3.5, -1.6, "", 0.2), text("Rubies", 3.5, -1.6, "", 0.2),
            button("Build", -3.6, -2.6, 3.0, 0.7, call("Buildings/Building", "OnBuild"), "tBuild", False),
            button("Demolish", 0, -2.6, 3.0, 0.7, call("Buildings/Building", "OnDemolish"), "tDemolish"),
            button("Cargo", 3.6, -2.6, 3.0, 0.7, show_hide(["Shop"], ["Buildings"]), "tPortShop"),
            button("AutoMerchant", 3.6, -2.6, 3.0, 0.7, call("Buildings/Building", "OnSwitchToConfigAutoMerchant"),
                   "tPortShop", extra=[auto_merchant]),
            back]
    return {"name": "Building", "layer": MUI_LAYER, "position": [0, 0, -0.5], "components": [component],
            "children": [quad("Frame", 0, 0, 0.2, 14.4, 8, "UI_Panel")] + kids}


def buildings():
    grid = [building_button(kind, -5.1 + (i % 4) * 3.4, 2.1 - (i // 4) * 1.25) for i, kind in enumerate(BUILDING_KINDS)]
    component = {"type": "Ship_UI_Buildings", "buildingWindow": ref("Buildings/Building", "Ship_UI_Building"),
                 "buildingButtons": [ref("Buildings/Grid/" + kind) for kind in BUILDING_KINDS]}
    # The way to the trade screen that the guild's automatic sales take: no look, no collider.
    open_shop = {"name": "OpenShop", "layer": MUI_LAYER, "components": [show_hide(["Shop"], ["Buildings"])]}
    children = [{"name": "Grid", "layer": MUI_LAYER, "position": [0, 0, -0.2], "children": grid},
                open_shop, building_window()]
    return screen("Buildings", component, children, "tPortBuildings")


def overview():
    o = lambda p: ref("Overview/Scroll/" + p, "TextMesh")
    columns = [("Names", -6.6, ""), ("Header", -2.6, "")] + [("Prod%d" % i, -0.9 + i * 1.7, key)
                                                             for i, (_, key) in enumerate(OVERVIEW_GOODS)]
    columns += [("Buildings", 5.0, ""), ("Ships", 6.4, "")]
    kids = [quad("Bkg", 0, 1.0, 0.1, 14, 4, "UI_Panel")]
    for name, x, _ in columns:
        kids.append(text(name, x, 2.7, "", 0.16, anchor=0, alignment=0))
    for i, (_, key) in enumerate(OVERVIEW_GOODS):
        kids.append(text("ProdHead%d" % i, -0.9 + i * 1.7, 2.95, key, 0.13, True, anchor=0, alignment=0))
    component = {"type": "Window_Overview", "anchor": ref("Overview"), "anchorTop": ref("Overview/Top", "Transform"),
                 "anchorBottom": ref("Overview/Bottom", "Transform"), "bkg": ref("Overview/Scroll/Bkg", "Transform"),
                 "text": o("Names"), "text2": o("Header"), "text3": o("Ships"), "text4": o("Buildings"),
                 "prod": [o("Prod%d" % i) for i in range(len(OVERVIEW_GOODS))],
                 "prodCargo": [good for good, _ in OVERVIEW_GOODS]}
    scroll = {"name": "Scroll", "layer": MUI_LAYER, "position": [0, 0, -0.2],
              "components": [component, {"type": "MUI_Scroll", "size": [0, 0], "startOffset": [0, 0]}],
              "children": kids}
    children = [{"name": "Top", "layer": MUI_LAYER, "position": [0, 3.0, 0]},
                {"name": "Bottom", "layer": MUI_LAYER, "position": [0, -3.8, 0]}, scroll]
    sc = screen("Overview", None, children, "tPortOverview")
    sc["components"] = sc["components"][1:]  # the scrolling root does the work
    return sc


def town_building_screens():
    return [buildings(), overview()]
# ---- The ship book and the ship-class table, opened from the fourth column of port
# buttons (rows 2 and 3).

def ship_book_buttons():
    return [button(name, 2.4, 2.2 - row * 0.9, 2.8, 0.75, show_hide(show, ["Harbour"]), key)
            for row, (name, show, key) in [(2, ("ShipBook", ["ShipBook"], "tPortShipBook")),
                                           (3, ("ShipTypes", ["ShipTypes"], "tPortShipTypes"))]]


# The book's value rows: (widget field and object name, label).
SHIP_BOOK_VALUES = [("sails", "tSail"), ("hull", "tHull"), ("cargo", "tCargoE"), ("crew", "tCrew"),
                    ("cannons", "tGunsE"), ("speed", "tSpeed"), ("sideSpeed", "tShipBookSideSpeed"),
                    ("deadAngle", "tShipBookDeadAngle"), ("tier", "tShipBookTier")]
SHIP_BOOK_FADE = 0.5


def ship_book():
    b = lambda p, c=None: ref("ShipBook/" + p, c)
    component = {"type": "Window_ShipBook", "fadeTime": SHIP_BOOK_FADE,
                 "textName": b("Name", "TextMesh"), "nameBkg": b("NameBkg"),
                 "currentTypeText": b("Group", "TextMesh"),
                 "itemInfoText": b("ItemInfo", "TextMesh"), "itemInfoBkg": b("ItemInfoBkg"),
                 "buyPremiumButton": b("Buy"), "hiddenFadeCloseButton": ref("ShipBookFadeClose"),
                 "anchorLower": b("AnchorLower", "Transform"),
                 "buyDescription": b("BuyDescription", "IAPItemDescription")}
    # The panel well behind its texts: the interface's transparent items are drawn from
    # the farthest, and texts off the panel's centre lie farther from the eye than it.
    values = [quad("Bkg", 0, -1.55, 1.0, 3.4, 4.3, "UI_Panel")]
    for i, (field, label) in enumerate(SHIP_BOOK_VALUES):
        y = 0.4 - i * 0.45
        values.append(text("Label_" + field, -0.8, y, label, 0.15, True, fit=[1.6, 0.4]))
        values.append(text(field, 0.9, y, "", 0.16, fit=[1.5, 0.4]))
        component[field] = b("Values/" + field, "TextMesh")
    description = {"name": "BuyDescription", "layer": MUI_LAYER, "active": False, "position": [4.6, 1.2, -0.3],
                   "components": [{"type": "IAPItemDescription", "bkg": b("BuyDescription/Bkg"),
                                   "name": b("BuyDescription/Name", "TextMesh"),
                                   "descr": b("BuyDescription/Descr", "TextMesh"),
                                   "price": b("BuyDescription/Price", "TextMesh"),
                                   "button": b("BuyDescription/Confirm")}],
                   "children": [quad("Bkg", 0, -0.6, 1.0, 4.2, 3.0, "UI_Panel"),
                                text("Name", 0, 0.6, "", 0.2, fit=[4, 0.4]),
                                text("Descr", 0, -0.1, "", 0.14, fit=[3.9, 0.4]),
                                text("Price", 0, -0.8, "", 0.17),
                                button("Confirm", -1.0, -1.6, 1.8, 0.6, call("ShipBook", "OnConfirmBuy"), "tIAPBuy"),
                                button("Back", 1.0, -1.6, 1.8, 0.6, call("ShipBook", "OnHideBuyDescription"),
                                       "tShipBookBack")]}
    children = [
        text("Group", 0, 3.3, "", 0.3, color=TEXT),
        button("PrevType", -3.2, 3.3, 0.8, 0.6, call("ShipBook", "OnPrevType"), "<", False),
        button("NextType", 3.2, 3.3, 0.8, 0.6, call("ShipBook", "OnNextType"), ">", False),
        quad("NameBkg", 0, -2.7, 0.05, 3, 0.7, "UI_Panel"),
        text("Name", 0, -2.7, "", 0.24),
        button("PrevShip", -3.2, -2.7, 0.8, 0.6, call("ShipBook", "OnPrevShip"), "<", False),
        button("NextShip", 3.2, -2.7, 0.8, 0.6, call("ShipBook", "OnNextShip"), ">", False),
        {"name": "Values", "layer": MUI_LAYER, "position": [-5.4, 1.6, -0.2], "children": values},
        button("Buy", 5.4, -2.7, 2.4, 0.7, call("ShipBook", "OnShowBuyDescription"), "tShipBookBuy"),
        description,
        {"name": "AnchorLower", "layer": MUI_LAYER, "position": [0, -3.6, 0]},
        quad("ItemInfoBkg", 0, 1.4, 1.0, 8, 1, "UI_Panel") | {"active": False},
        text("ItemInfo", 0, 1.4, "", 0.18, fit=[7.6, 0.8]) | {"active": False}]
    sc = screen("ShipBook", component, children, "")
    # The preview ship stands in the scene behind the book: no darkening layer, no frame,
    # no title of its own (the group's title takes its place).
    sc["children"] = [c for c in sc["children"] if c["name"] not in ("Darken", "Frame", "Title")]
    close = next(c for c in sc["children"] if c["name"] == "Close")
    close["components"] = [close["components"][0], close["components"][1], call("ShipBook", "OnClose"),
                           {"type": "MUI_backButton"}]
    return sc


def ship_book_fade_close():
    """The book's own close: hidden, outside the book (its fade goes on after the book is
    hidden), it swaps the book for the port root behind a fade."""
    return {"name": "ShipBookFadeClose", "layer": MUI_LAYER,
            "components": [{"type": "MUI_click_ShowHideObjects", "fadeTime": SHIP_BOOK_FADE,
                            "objectToShow": [ref("Harbour")], "objectToHide": [ref("ShipBook")]}]}


def ship_types():
    t = lambda p: ref("ShipTypes/" + p, "TextMesh")
    columns = [("nameText", "Names", "tShipTypesClass", -5.2, 0), ("shipsText", "Ships", "tShipTypesShips", -2.6, 2),
               ("sailText", "Sails", "tSail", -1.0, 2), ("hullText", "Hull", "tHull", 0.8, 2),
               ("crewText", "Crew", "tCrew", 2.6, 2), ("cannonText", "Cannons", "tGunsE", 4.4, 2),
               ("cargoText", "Cargo", "tCargoE", 6.4, 2)]
    component = {"type": "Window_ShipTypes"}
    children = []
    for field, name, label, x, alignment in columns:
        anchor = 0 if alignment == 0 else 2
        children.append(text("Label" + name, x, 2.75, label, 0.15, True, anchor=anchor, alignment=alignment))
        children.append(text(name, x, 2.45, "", 0.095, anchor=anchor, alignment=alignment))
        component[field] = t(name)
    return screen("ShipTypes", component, children, "tShipTypesTitle")


def ship_book_screens():
    return [ship_book(), ship_book_fade_close(), ship_types()]
# ---- Ship plans: the blueprints with their ships' values, building a ship from a complete
# plan and developing an incomplete one in the town's construction office; opened from the
# fifth row of the town column.

def ship_plans_buttons():
    return [button("ShipPlans", 5.3, 2.2 - 4 * 0.9, 2.8, 0.75, show_hide(["ShipPlans"], ["Harbour"]),
                   "tPortShipPlans")]


# The columns of a plan's row: (template, x, header key); the price goes in the crew column.
PLAN_COLUMNS = [("Name", -6.4, "tShipPlansColumnShip"), ("Price", -2.6, "tShipPlansColumnPrice"),
                ("Hull", -1.2, "tShipPlansColumnHull"), ("Sail", -1.2, None),
                ("Guns", 0.1, "tShipPlansColumnGuns"), ("Cargo", 1.4, "tShipPlansColumnCargo")]
PLAN_ROW_Y = 1.5
PLAN_CONTROL_X = 3.6


def ship_plans():
    rows = "ShipPlans/Rows/"
    t = lambda n: ref(rows + n, "TextMesh")
    component = {"type": "Window_ShipPlans", "descriptionText": ref("ShipPlans/Description", "TextMesh"),
                 "nameText": t("Name"), "crewText": t("Price"), "hullText": t("Hull"), "sailText": t("Sail"),
                 "cannonText": t("Guns"), "cargoText": t("Cargo"), "shipsText": t("Percent"),
                 "button": ref(rows + "Build"), "buttonStartConstructionOffice": ref(rows + "Develop"),
                 "buttonConstructionOfficeInfo": ref(rows + "Info"), "scroller": ref("ShipPlans/Rows"),
                 "spaceY": 0.9}
    templates = []
    headers = []
    for name, x, header in PLAN_COLUMNS:
        cell = text(name, x, PLAN_ROW_Y, "", 0.16, fit=[1.3 if name != "Name" else 3.6, 0.6], anchor=3,
                    alignment=0)
        cell["active"] = False
        templates.append(cell)
        if header:
            headers.append(text("Header" + name, x, 2.3, header, 0.14, True, anchor=3, alignment=0))
    headers.append(text("HeaderPlan", PLAN_CONTROL_X, 2.3, "tShipPlansColumnPlan", 0.14, True))
    percent = text("Percent", PLAN_CONTROL_X, PLAN_ROW_Y, "", 0.18)
    percent["active"] = False
    controls = [percent,
                button("Build", PLAN_CONTROL_X, PLAN_ROW_Y, 2.0, 0.6, call_int("ShipPlans", "BuildShip", 0),
                       "tShipPlansBuild"),
                button("Develop", PLAN_CONTROL_X, PLAN_ROW_Y, 2.0, 0.6,
                       call_int("ShipPlans", "AddToConstructionOffice", 0), "", False),
                button("Info", PLAN_CONTROL_X + 1.9, PLAN_ROW_Y, 1.4, 0.6,
                       call_int("ShipPlans", "ShowConstructionOfficeInfo", 0), "tShipPlansInfo")]
    for c in controls[1:]:
        c["active"] = False
    scroll = {"name": "Rows", "layer": MUI_LAYER, "components": [{"type": "MUI_Scroll"}],
              "children": templates + controls}
    children = [text("Description", 0, 2.8, "", 0.15, fit=[12.5, 0.6])] + headers + [scroll]
    return screen("ShipPlans", component, children, "tShipPlansTitle")
# ---- Progress and the pirate lords: the progress window (a box per faction with the
# places found and the towns conquered, and the side-quest milestones of each giver) and
# the pirate lords panel it opens; the tutorial's hints and solvers on the port screens.

# Factions whose places are only found, and those whose towns can also be conquered.
PROGRESS_FOUND = [13, 15, 16]
PROGRESS_CONQUERED = list(range(1, 13))
PROGRESS_GIVERS = [(1, "tSideQuestsGiver_Ghost"), (2, "tSideQuestsGiver_Merchant")]
PROGRESS_MILESTONES = 3
PROGRESS_ROW = 0.4
PIRATE_LORDS = 7


def progress_button():
    return button("Progress", 2.4, 2.2 - 4 * 0.9, 2.8, 0.75, show_hide(["Progress"], ["Harbour"]), "tPortProgress")


def progress_bar(name, x, y, w):
    bar = quad(name, x, y, -0.05, w, 0.16, "FortBar")
    return [quad(name + "Bkg", x, y, 0, w, 0.16, "UI_Frame"), bar]


def progress_box(name, y, conquer):
    b = "Progress/" + name
    kids = [text("Title", -6.6, 0, "", 0.13, anchor=3, alignment=0, fit=[2.6, 0.35]),
            text("Found", -3.0, 0, "", 0.12)] + progress_bar("BarF", -1.6, 0, 1.4)
    component = {"type": "ProgressBox", "party": 0, "title": ref(b + "/Title", "TextMesh"),
                 "textFound": ref(b + "/Found", "TextMesh"), "progressF": ref(b + "/BarF", "MeshRenderer")}
    if conquer:
        kids += [text("Conquered", 0.2, 0, "", 0.12)] + progress_bar("BarC", 1.5, 0, 1.4)
        component["textConquered"] = ref(b + "/Conquered", "TextMesh")
        component["progressC"] = ref(b + "/BarC", "MeshRenderer")
    return {"name": name, "layer": MUI_LAYER, "position": [0, y, -0.2], "components": [component], "children": kids}


def progress():
    top = 2.7
    children = [progress_box("BoxC", top, True), progress_box("BoxF", top - PROGRESS_ROW, False)]
    items = []
    for g, (giver, key) in enumerate(PROGRESS_GIVERS):
        y = 2.7 - g * 1.8
        group = "Giver%d" % giver
        kids = [text("Title", 0, 0, key, 0.15, True, fit=[3.8, 0.4])]
        for k in range(PROGRESS_MILESTONES):
            ky = -0.4 - k * 0.4
            kids.append(text("Count%d" % k, -1.0, ky, "", 0.12))
            kids += progress_bar("Bar%d" % k, 1.0, ky, 1.6)
        children.append({"name": group, "layer": MUI_LAYER, "position": [5.0, y, -0.2], "children": kids})
        items.append({"giver": giver,
                      "count": [ref("Progress/%s/Count%d" % (group, k), "TextMesh") for k in range(PROGRESS_MILESTONES)],
                      "progress": [ref("Progress/%s/Bar%d" % (group, k), "MeshRenderer")
                                   for k in range(PROGRESS_MILESTONES)]})
    children.append(button("Pirates", 5.0, -2.9, 3.2, 0.7, show_hide(["Pirates"], ["Progress"]), "tPiratesTitle"))
    component = {"type": "ProgressWindow", "boxF": ref("Progress/BoxF", "ProgressBox"),
                 "boxC": ref("Progress/BoxC", "ProgressBox"), "found": PROGRESS_FOUND,
                 "conquered": PROGRESS_CONQUERED, "sideQuests": items}
    return screen("Progress", component, children, "tProgressTitle")


def pirates():
    lines = []
    for i in range(PIRATE_LORDS):
        y = 2.3 - i * 0.75
        lines.append(quad("Flag%d" % i, -5.6, y, -0.05, 0.6, 0.45, "Flag_Pirate"))
        lines.append(text("Line%d" % i, -5.0, y, "", 0.17, anchor=3, alignment=0, fit=[10.5, 0.5]))
    component = {"type": "Pirates", "text": [ref("Pirates/Line%d" % i, "TextMesh") for i in range(PIRATE_LORDS)],
                 "flag": [ref("Pirates/Flag%d" % i, "MeshRenderer") for i in range(PIRATE_LORDS)]}
    sc = screen("Pirates", component, lines, "tPiratesTitle")
    # Back to the progress window rather than to the port.
    sc["children"][3]["components"][2] = show_hide(["Progress"], ["Pirates"])
    return sc


# The steps the port screens solve when shown, by screen.
TUTORIAL_SOLVE_ON_ENABLE = {"Harbour": 14, "ShipInfo": 15, "BuyShip": 13, "Shop": 18, "Upgrades": 19, "Fleet": 11,
                            "Captains": 9, "Tavern": 25, "Rename": 16}
# The steps their buttons solve when clicked, by path.
TUTORIAL_SOLVE_ON_CLICK = {"Rename/Rename": 17}
# The hint arrows: the path of the control they point at and the steps that show them.
TUTORIAL_HINTS = {"Sailing/NearbyLocations/Anchor": [14], "Harbour/Ship": [15], "Harbour/Shipyard": [13],
                  "Harbour/Trade": [18], "Harbour/Upgrades": [19], "Harbour/Fleet": [11],
                  "Harbour/Captains": [9], "Harbour/Tavern": [25], "Harbour/Rename": [16],
                  "Rename/Rename": [17]}


# The town buildings screen and its port button carry the buildings step where the
# generator writes them.
TUTORIAL_BUILDINGS_SCREEN, TUTORIAL_BUILDINGS_BUTTON, TUTORIAL_OPEN_BUILDINGS = "Buildings", "Harbour/Buildings", 12


def find_child(node, path, optional=False):
    for part in path.split("/"):
        node = next((c for c in node.get("children", []) if c["name"] == part), None)
        if node is None:
            if optional:
                return None
            raise KeyError(path)
    return node


def add_tutorial(root):
    """Puts the tutorial's solvers on the screens and its hint arrows beside their controls."""
    solve_on_enable = dict(TUTORIAL_SOLVE_ON_ENABLE)
    hints = dict(TUTORIAL_HINTS)
    if find_child(root, TUTORIAL_BUILDINGS_SCREEN, True) and find_child(root, TUTORIAL_BUILDINGS_BUTTON, True):
        solve_on_enable[TUTORIAL_BUILDINGS_SCREEN] = TUTORIAL_OPEN_BUILDINGS
        hints[TUTORIAL_BUILDINGS_BUTTON] = [TUTORIAL_OPEN_BUILDINGS]
    for path, step in solve_on_enable.items():
        find_child(root, path)["components"].append({"type": "SolveTutorialOnEnable", "tutorialStep": step})
    for path, step in TUTORIAL_SOLVE_ON_CLICK.items():
        find_child(root, path)["components"].append({"type": "SolveTutorialOnClick", "tutorialStep": step})
    for path, steps in hints.items():
        steps = steps + [0] * (3 - len(steps))
        arrow = quad("TutorialHint", 0, 0.65, -0.3, 0.5, 0.5, "UI_ArrowGreen")
        arrow["components"].append({"type": "ShowWhenTutorial", "step": steps[0], "optStep2": steps[1],
                                    "optStep3": steps[2]})
        find_child(root, path).setdefault("children", []).append(arrow)
    return root


def progress_screens():
    return [progress(), pirates()]


def port():
    return {"object": add_tutorial({"name": ROOT, "layer": MUI_LAYER,
                       "children": [sailing(), harbour(), add_captain_portraits(ship_info()), shop(), buy_ship(),
                                    sell_ship(), repairs(), cargo_exchange(), cannibals(), upgrades(), fleet(), orders(),
                                    pickup_cargo(), repaint(), rename(), skills(), change_sp(),
                                    gift_gold(), gift_giver(), tavern(), skip_day()]
                                   + crew_and_captain_screens()
                                   + town_building_screens()
                                   + ship_book_screens()
                                   + [ship_plans()]
                                   + progress_screens()
                                   + [screen_keyboard()]})}


def main():
    assets = content_args.parse(__doc__).out
    with open(os.path.join(assets, "Screens", ROOT + ".prefab.json"), "w") as f:
        json.dump(port(), f, indent=1)
        f.write("\n")
    upgrade_materials(assets)


if __name__ == "__main__":
    main()
