#!/usr/bin/env python3
"""Writes the cloud scene (assets/Scenes/CloudSave.scene.json: the controller and its screens:
the cloud offer twice, the manual and the automatic login, the terms of use, the account
menu, its settings, the password change and reset, the account deletion, the redeem code
and the message box) and the main menu's cloud parts (assets/Scenes/mainmenu.scene.json:
the Cloud button, the status line "MUI_Camera/MainScreen/Anchor Center/Cloud_Status_Text"
and the conflict box "MUI_Camera/CloudConflictMessage"), and the main menu's games promotion: the
rotating icon "Main/GamesPromoIcon" that opens the list "GamesPromo", and the detail screen
"GamePromo"; the challenge of the day's window and its leaderboard
(assets/Screens/ChallangeOfTheDay.prefab.json) with the sea HUD's button that opens them
("MUI_Camera/HUD/ChallangeButton", and the template under "MUI_Camera/HUD/ChallangeOfTheDay"
in assets/Scenes/sea.scene.json).

    tools/content/cloud_screens.py [--out DIR]
"""
import json
import os

import content_args

MUI_LAYER = 8
WIDTH = 4
HEIGHT = 0.7


# The on-screen keyboard of the cloud scene, closed until a field's link opens it.
SCREEN_KEYBOARD = "ScreenKeyboard"

def text(name, key, x, y, size=0.25, anchor=4, translate=True, active=True):
    components = [{"type": "TextMesh", "text": key, "characterSize": size, "anchor": anchor,
                   "alignment": 1 if anchor == 4 else 0}, {"type": "MeshRenderer"}]
    if translate:
        components.append({"type": "CloudSave_Translate"})
    node = {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "components": components}
    if not active:
        node["active"] = False
    return node


def frame(width=WIDTH, height=HEIGHT, material="Materials/UI_Button"):
    return {"name": "Frame", "layer": MUI_LAYER, "position": [0, 0, 0.05], "scale": [width, height, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": [material]}]}


def button(name, key, x, y, target, function, width=WIDTH, extra=()):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, HEIGHT, 0.2]}, {"type": "MUI_click_Effect"},
                           {"type": "MUI_click_CallFunction", "objectToCall": {"ref": target},
                            "functionToCall": function}] + list(extra),
            "children": [frame(width), text("Label", key, 0, 0, 0.25)]}


def checkbox(name, x, y, target, function, checked=False):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [0.5, 0.5, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOn"]},
                           {"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
                           dict({"type": "CloudSave_Checkbox", "isCheckedVal": checked,
                                 "materialOff": "Materials/UI_CheckOff"},
                                **({"objectToCall": {"ref": target}, "functionToCall": function} if target else {}))]}


def field(parent, name, y, password=False, keyboard_label=None):
    """A text field; with a keyboard label, a touch device types into it on the scene's
    on-screen keyboard, which opens in place of the field's screen under that label."""
    input_text = {"type": "MUI_InputText", "textMesh": {"ref": parent + "/" + name + "/Text", "component": "TextMesh"},
                  "passwordInput": password}
    children = [frame(6, HEIGHT, "Materials/UI_Frame"), text("Text", "", -2.9, 0, 0.25, 3, False)]
    if keyboard_label:
        input_text["onlySoftwareKeyboard"] = True
        children.append({"name": "ShowKeyboard", "layer": MUI_LAYER, "components": [{
            "type": "MUI_Show_ScreenKeyboard", "keyboard": ref(SCREEN_KEYBOARD, "MUI_ScreenKeyboard"),
            "inputField": ref(parent + "/" + name, "MUI_InputText"), "inputLabel": keyboard_label,
            "hideScreen": ref(parent)}]})
    return {"name": name, "layer": MUI_LAYER, "position": [0, y, 0],
            "components": [{"type": "BoxCollider", "size": [6, HEIGHT, 0.2]}, input_text], "children": children}


def info_line(screen, y=-3.5):
    return {"name": "Info", "layer": MUI_LAYER, "position": [0, y, 0],
            "components": [{"type": "CloudSave_InfoMessage", "text": {"ref": screen + "/Info/Text", "component": "TextMesh"},
                            "warningIcon": {"ref": screen + "/Info/Warning"}}],
            "children": [text("Text", "", 0, 0, 0.22, 4, False),
                         {"name": "Warning", "layer": MUI_LAYER, "position": [-5, 0, 0], "scale": [0.4, 0.4, 1],
                          "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                         {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOff"]}]}]}


def screen(name, kind, fields, children, info=True):
    components = dict(type=kind, **fields)
    if info:
        components["infoMessage"] = {"ref": name + "/Info", "component": "CloudSave_InfoMessage"}
        children = children + [info_line(name)]
    return {"name": name, "active": False, "components": [components], "children": children}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def cloud_info(name):
    dots = [{"name": "Dot%d" % i, "layer": MUI_LAYER, "position": [-1 + i, 1, 0], "scale": [0.2, 0.2, 1],
             "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                            {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOn"]}]} for i in range(3)]
    big = {"name": "DotBig", "layer": MUI_LAYER, "position": [0, 1, 0], "scale": [0.35, 0.35, 1]}
    return screen(name, "CloudSave_Screen_CloudInfo",
                  {"animDots": [ref("%s/Dot%d" % (name, i)) for i in range(3)], "animDotBig": ref(name + "/DotBig")},
                  [text("Title", "tCloudInfoTitle", 0, 3.4, 0.4), text("Body", "tCloudInfoText", 0, 2.3, 0.22)] + dots +
                  [big, button("Yes", "tCloudInfoYes", 0, -0.5, name, "OnClickYes"),
                   button("No", "tCloudInfoNo", 0, -1.5, name, "OnClickNo")], info=False)


def login(name, auto):
    p = name + "/"
    if auto:
        return screen(name, "CloudSave_Screen_Login", {},
                      [text("Title", "tCloudAutoLoginTitle", 0, 3.4, 0.4)])
    fields = {
        "switchLoginButtonCheckbox": ref(p + "TabLogin", "CloudSave_Checkbox"),
        "switchRegisterButtonCheckbox": ref(p + "TabRegister", "CloudSave_Checkbox"),
        "loginButtonText": ref(p + "Login/Label", "TextMesh"),
        "emailField": ref(p + "Email", "MUI_InputText"),
        "passwordField": ref(p + "Password", "MUI_InputText"),
        "repeatPasswordField": ref(p + "Repeat", "MUI_InputText"),
        "toggleShowPassword1": ref(p + "ShowPassword1", "CloudSave_Checkbox"),
        "toggleShowPassword2": ref(p + "ShowPassword2", "CloudSave_Checkbox"),
        "newsletterToggle": ref(p + "Newsletter", "CloudSave_Checkbox"),
        "newsletterInfoButton": ref(p + "NewsletterLabel"),
    }
    children = [
        text("Title", "tCloudLoginTitle", 0, 3.8, 0.4),
        checkbox("TabLogin", -2.5, 3.0, name, "OnClickSwitchLogin"),
        text("TabLoginLabel", "tCloudTabLogin", -2.1, 3.0, 0.25, 3),
        checkbox("TabRegister", 1, 3.0, name, "OnClickSwitchRegister"),
        text("TabRegisterLabel", "tCloudTabRegister", 1.4, 3.0, 0.25, 3),
        text("EmailLabel", "tCloudEmail", -3, 2.35, 0.2, 3),
        field(name, "Email", 1.85, keyboard_label="tCloudEmail"),
        text("PasswordLabel", "tCloudPassword", -3, 1.25, 0.2, 3),
        field(name, "Password", 0.75, True, "tCloudPassword"),
        checkbox("ShowPassword1", 3.5, 0.75, name, "OnSwitchShowPassword1"),
        text("RepeatLabel", "tCloudRepeatPassword", -3, 0.15, 0.2, 3),
        field(name, "Repeat", -0.35, True, "tCloudRepeatPassword"),
        checkbox("ShowPassword2", 3.5, -0.35, name, "OnSwitchShowPassword2"),
        checkbox("Newsletter", -3, -1.1, None, None),
        text("NewsletterLabel", "tCloudNewsletter", -2.6, -1.1, 0.2, 3),
        button("Login", "tCloudButtonLogin", 0, -1.9, name, "OnClickLogin"),
        button("About", "tCloudInfoButton", -4.5, -2.7, name, "OnClickShowInfo", 2.5),
        button("ResetPassword", "tCloudForgotPassword", 0, -2.7, name, "OnClickResetPassword", 4),
        button("Back", "tBack", 4.5, -2.7, name, "OnClickBack", 2.5),
    ]
    return screen(name, "CloudSave_Screen_Login", fields, children)


def terms(name):
    return screen(name, "CloudSave_Screen_TermsOfUse", {},
                  [text("Title", "tCloudTermsTitle", 0, 3.4, 0.4), text("Body", "tCloudTermsText", 0, 2, 0.22),
                   button("Yes", "tCloudTermsYes", 0, -0.5, name, "OnClickYes"),
                   button("No", "tCloudTermsNo", 0, -1.5, name, "OnClickNo")], info=False)


def menu(name):
    p = name + "/"
    labels = [text("Label%d" % i, "", -4, 1.6 - 0.45 * i, 0.22, 3, False) for i in range(4)]
    fields = {
        "loginInfoText": ref(p + "Email", "TextMesh"),
        "loginInfoText2": ref(p + "PlayerCode", "TextMesh"),
        "previewLabelsText": [ref(p + "Label%d" % i, "TextMesh") for i in range(4)],
        "localSavePreviewText": ref(p + "LocalPreview", "TextMesh"),
        "cloudSavePreviewText": ref(p + "CloudPreview", "TextMesh"),
        "importButton": ref(p + "Import"),
        "importButtonDisabled": ref(p + "ImportDisabled"),
        "exportButton": ref(p + "Export"),
        "exportButtonDisabled": ref(p + "ExportDisabled"),
        "checkboxShowEmail": ref(p + "ShowEmail", "CloudSave_Checkbox"),
    }
    disabled = lambda n, x: {"name": n, "layer": MUI_LAYER, "position": [x, -1, -0.1], "active": False,
                             "children": [frame(3, HEIGHT, "Materials/UI_Frame")]}
    children = [
        text("Title", "tCloudMenuTitle", 0, 3.6, 0.4),
        text("Email", "", 0, 2.9, 0.25, 4, False),
        show_email_box(name),
        text("PlayerCode", "", 0, 2.4, 0.25, 4, False),
    ] + labels + [
        text("LocalTitle", "tCloudLocalSave", -1, 2.0, 0.22),
        text("LocalPreview", "", -1, 1.2, 0.22, 4, False),
        text("CloudTitle", "tCloudCloudSave", 2.5, 2.0, 0.22),
        text("CloudPreview", "", 2.5, 1.2, 0.22, 4, False),
        button("Import", "tCloudImport", -2, -1, name, "OnClickImport", 3),
        disabled("ImportDisabled", -2),
        button("Export", "tCloudExport", 2, -1, name, "OnClickExport", 3),
        disabled("ExportDisabled", 2),
        button("Logout", "tCloudLogout", -4.5, -2.6, name, "OnClickLogout", 2.5),
        button("Settings", "tCloudSettings", 0, -2.6, name, "OnClickSettings", 3),
        button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5),
    ]
    return screen(name, "CloudSave_Screen_Menu", fields, children)


def show_email_box(name):
    """The show-e-mail box, placed right of the login line once the screen has filled it."""
    box = checkbox("ShowEmail", 4.5, 2.9, name, "OnSwitchShowEmail")
    box["components"].append({"type": "CloudSave_AdjustIconToText", "textObject": ref(name + "/Email"),
                              "toRight": True, "margin": 0.3})
    return box


def settings(name):
    p = name + "/"
    return screen(name, "CloudSave_Screen_Settings", {"newsletterToggle": ref(p + "Newsletter", "CloudSave_Checkbox")},
                  [text("Title", "tCloudSettingsTitle", 0, 3.6, 0.4),
                   checkbox("Newsletter", -2.5, 2.6, name, "OnSwitchNewsletter"),
                   text("NewsletterLabel", "tCloudNewsletter", -2.1, 2.6, 0.22, 3),
                   button("ChangePassword", "tCloudChangePassword", 0, 1.6, name, "OnClickChangePassword"),
                   button("ResetPassword", "tCloudResetPassword", 0, 0.7, name, "OnClickResetPassword"),
                   button("RedeemCode", "tCloudRedeemCode", 0, -0.2, name, "OnClickRedeemCode"),
                   button("DeleteAccount", "tCloudDeleteAccount", 0, -1.1, name, "OnClickDeleteAccount"),
                   button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5)])


def change_password(name):
    p = name + "/"
    fields = {
        "emailText": ref(p + "Email", "TextMesh"),
        "oldPasswordField": ref(p + "Old", "MUI_InputText"),
        "newPasswordField": ref(p + "New", "MUI_InputText"),
        "repeatNewPasswordField": ref(p + "Repeat", "MUI_InputText"),
        "toggleShowOldPassword": ref(p + "ShowOld", "CloudSave_Checkbox"),
        "toggleShowNewPassword": ref(p + "ShowNew", "CloudSave_Checkbox"),
        "toggleShowRepeatPassword": ref(p + "ShowRepeat", "CloudSave_Checkbox"),
    }
    children = [text("Title", "tCloudChangePassword", 0, 3.8, 0.4), text("Email", "", 0, 3.1, 0.25, 4, False)]
    for i, (node, label, box, call) in enumerate([("Old", "tCloudOldPassword", "ShowOld", "OnSwitchShowOldPassword"),
                                                  ("New", "tCloudNewPassword", "ShowNew", "OnSwitchShowNewPassword"),
                                                  ("Repeat", "tCloudRepeatPassword", "ShowRepeat",
                                                   "OnSwitchShowRepeatPassword")]):
        y = 2.0 - 1.1 * i
        children += [text(node + "Label", label, -3, y + 0.5, 0.2, 3), field(name, node, y, True),
                     checkbox(box, 3.5, y, name, call)]
    children += [button("Change", "tCloudChangePasswordButton", 0, -1.6, name, "OnClickChangePassword"),
                 button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5)]
    return screen(name, "CloudSave_Screen_ChangePassword", fields, children)


def reset_password(name):
    p = name + "/"
    return screen(name, "CloudSave_Screen_ResetPassword", {"emailField": ref(p + "Email", "MUI_InputText")},
                  [text("Title", "tCloudResetPassword", 0, 3.6, 0.4), text("Body", "tCloudResetPasswordText", 0, 2.7, 0.22),
                   text("EmailLabel", "tCloudEmail", -3, 1.75, 0.2, 3), field(name, "Email", 1.25),
                   button("Send", "tCloudResetPasswordButton", 0, -0.2, name, "OnClickResetPassword"),
                   button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5)])


def delete_account(name):
    p = name + "/"
    return screen(name, "CloudSave_Screen_DeleteAccount",
                  {"passwordField": ref(p + "Password", "MUI_InputText"),
                   "toggleShowPassword": ref(p + "ShowPassword", "CloudSave_Checkbox")},
                  [text("Title", "tCloudDeleteAccount", 0, 3.6, 0.4), text("Body", "tCloudDeleteAccountText", 0, 2.7, 0.22),
                   text("PasswordLabel", "tCloudPassword", -3, 1.75, 0.2, 3), field(name, "Password", 1.25, True),
                   checkbox("ShowPassword", 3.5, 1.25, name, "OnSwitchShowPassword"),
                   button("Delete", "tCloudDeleteAccountButton", 0, -0.2, name, "OnClickDelete"),
                   button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5)])


def redeem_code(name):
    p = name + "/"
    result = {"name": "Result", "layer": MUI_LAYER, "position": [0, -1.2, -0.2], "active": False,
              "children": [frame(8, 1.6, "Materials/UI_Frame"), text("Text", "", 0, 0.3, 0.22, 4, False),
                           {"name": "Close", "layer": MUI_LAYER, "position": [0, -0.4, 0],
                            "components": [{"type": "BoxCollider", "size": [2.5, HEIGHT, 0.2]},
                                           {"type": "MUI_click_Effect"},
                                           {"type": "MUI_click_ShowHideObjects",
                                            "objectToHide": [ref(p + "Result")]}],
                            "children": [frame(2.5), text("Label", "tClose", 0, 0, 0.25)]}]}
    return screen(name, "CloudSave_Screen_RedeemCode",
                  {"codeField": ref(p + "Code", "MUI_InputText"), "messageWnd": ref(p + "Result"),
                   "messageText": ref(p + "Result/Text", "TextMesh")},
                  [text("Title", "tCloudRedeemCode", 0, 3.6, 0.4),
                   text("CodeLabel", "tCloudRedeemCodeLabel", -3, 2.25, 0.2, 3), field(name, "Code", 1.75),
                   button("Redeem", "tCloudRedeemCodeButton", 0, 0.5, name, "OnClickRedeemCode"),
                   result, button("Back", "tBack", 4.5, -2.6, name, "OnClickBack", 2.5)])


def message(name):
    p = name + "/"
    return screen(name, "CloudSave_Screen_Message",
                  {"messageText": ref(p + "Text", "TextMesh"), "textWarning": ref(p + "Warning"),
                   "buttonOK": ref(p + "OK"), "buttonCancel": ref(p + "Cancel"), "buttonClose": ref(p + "Close")},
                  [text("Text", "", 0, 1.5, 0.25, 4, False),
                   {"name": "Warning", "layer": MUI_LAYER, "position": [0, 2.6, 0], "scale": [0.5, 0.5, 1],
                    "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                                   {"type": "MeshRenderer", "materials": ["Materials/UI_CheckOff"]}]},
                   button("OK", "tOK", -2.2, -1, name, "OnClickOK", 3),
                   button("Cancel", "tCancel", 2.2, -1, name, "OnClickCancel", 3),
                   button("Close", "tClose", 0, -1, name, "OnClickClose", 3)], info=False)


def cloud_scene():
    screens = [cloud_info("CloudInfo"), cloud_info("CloudInfoLogin"), login("Login", False),
               login("AutoLogin", True), terms("TermsOfUse"), menu("Menu"), settings("Settings"),
               change_password("ChangePassword"), reset_password("ResetPassword"), delete_account("DeleteAccount"),
               redeem_code("RedeemCode"), message("Message")]
    controller = {"name": "CloudSaveScreens", "components": [{
        "type": "CloudSave_Controller",
        "cloudInfoScreen": ref("CloudInfo", "CloudSave_Screen_CloudInfo"),
        "cloudInfoScreenLogin": ref("CloudInfoLogin", "CloudSave_Screen_CloudInfo"),
        "loginScreen": ref("Login", "CloudSave_Screen_Login"),
        "autoLoginScreen": ref("AutoLogin", "CloudSave_Screen_Login"),
        "menuScreen": ref("Menu", "CloudSave_Screen_Menu"),
        "messageScreen": ref("Message", "CloudSave_Screen_Message"),
        "settingsScreen": ref("Settings", "CloudSave_Screen_Settings"),
        "changePasswordScreen": ref("ChangePassword", "CloudSave_Screen_ChangePassword"),
        "resetPasswordScreen": ref("ResetPassword", "CloudSave_Screen_ResetPassword"),
        "deleteAccountScreen": ref("DeleteAccount", "CloudSave_Screen_DeleteAccount"),
        "redeemCodeScreen": ref("RedeemCode", "CloudSave_Screen_RedeemCode"),
        "termsOfUseScreen": ref("TermsOfUse", "CloudSave_Screen_TermsOfUse")}]}
    camera = {"name": "UICamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "cullingMask": 256,
                              "depth": 1}, {"type": "MUI_Input"}]}
    keyboard = {"name": SCREEN_KEYBOARD, "template": "Screens/ScreenKeyboard", "layer": MUI_LAYER,
                "position": [0, 0, -1]}
    return {"objects": [camera, controller] + screens + [keyboard]}


def main_menu_parts(scene):
    objects = [o for o in scene["objects"] if o["name"] != "MUI_Camera"]
    main = next(o for o in objects if o["name"] == "Main")
    main["children"] = [c for c in main["children"] if c["name"] not in ("Cloud", "CloudLoggedOn", "CloudLoggedOff")]
    # The Cloud button looks like the menu's others: a copy of Exit below it.
    cloud = json.loads(json.dumps(next(c for c in main["children"] if c["name"] == "Exit")))
    cloud["name"] = "Cloud"
    cloud["position"] = [0, -3, 0]
    next(c for c in cloud["components"] if c["type"] == "MUI_click_CallFunction")["functionToCall"] = "OnCloud"
    next(c for c in cloud["children"] if c["name"] == "Label")["components"][0]["text"] = "tMMCloud"
    main["children"].insert(main["children"].index(next(c for c in main["children"] if c["name"] == "Exit")) + 1,
                            cloud)
    # The box's text and the status line can be long sentences: both wrap to the screen.
    conflict_text = text("Text", "tCloudSavesConflictMainMenu", 0, 1.5, 0.25)
    conflict_text["components"].append({"type": "CloudSave_setup_LineBreak", "wantedWidth": 13})
    conflict = {"name": "CloudConflictMessage", "active": False, "children": [
        conflict_text,
        button("OpenCloud", "tMMCloud", -2.2, -0.5, "MainMenu", "OnCloud", 3.5),
        {"name": "Later", "layer": MUI_LAYER, "position": [2.2, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [3.5, HEIGHT, 0.2]}, {"type": "MUI_click_Effect"},
                        {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref("Main")],
                         "objectToHide": [ref("MUI_Camera/CloudConflictMessage")]}],
         "children": [frame(3.5), text("Label", "tCloudLater", 0, 0, 0.25)]}]}
    status_line = text("Cloud_Status_Text", "", 0, -4.4, 0.2, 4, False)
    status_line["components"].append({"type": "CloudSave_setup_LineBreak", "wantedWidth": 15})
    status = {"name": "MainScreen", "children": [{"name": "Anchor Center", "children": [
        status_line]}]}
    objects.append({"name": "MUI_Camera",
                    "components": [{"type": "MUI_setup_ShowHide", "objectToShow": [ref("Main")]}],
                    "children": [status, conflict]})
    scene["objects"] = objects
    return scene


def quad(name, x, y, sx, sy, material, active=True, extra=()):
    node = {"name": name, "layer": MUI_LAYER, "position": [x, y, 0], "scale": [sx, sy, 1],
            "components": [{"type": "MeshFilter", "mesh": "UI/Quad#Quad"},
                           {"type": "MeshRenderer", "materials": [material]}] + list(extra)}
    if not active:
        node["active"] = False
    return node


def show_hide(name, key, x, y, show, hide, width=2.5):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, HEIGHT, 0.2]}, {"type": "MUI_click_Effect"},
                           {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref(o) for o in show],
                            "objectToHide": [ref(o) for o in hide]}],
            "children": [frame(width), text("Label", key, 0, 0, 0.25)]}


def int_button(name, key, x, y, target, function, width=2.2):
    return {"name": name, "layer": MUI_LAYER, "position": [x, y, 0],
            "components": [{"type": "BoxCollider", "size": [width, 0.55, 0.2]}, {"type": "MUI_click_Effect"},
                           {"type": "MUI_click_CallFunction_Int", "objectToCall": {"ref": target},
                            "functionToCall": function}],
            "children": [frame(width, 0.55), text("Label", key, 0, 0, 0.2)]}


def promo_icon():
    p = "Main/GamesPromoIcon/"
    # The backgrounds take the click: without a promotion both stay hidden and nothing opens.
    opens = [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "MUI_click_Effect"},
             {"type": "MUI_click_ShowHideObjects", "objectToShow": [ref("GamesPromo")], "objectToHide": [ref("Main")]}]
    icon = {"name": "GamesPromoIcon", "layer": MUI_LAYER, "position": [6, 1.5, 0],
            "components": [{"type": "GamesPromoIcon", "bkgNormal": ref(p + "BkgNormal"),
                            "bkgNewGame": ref(p + "BkgNewGame"), "iconGame": ref(p + "Icon"),
                            "objectsUnderIcon": [ref(p + "MoreGames")], "point0": ref(p + "Point0"),
                            "point1": ref(p + "Point1"), "textNewGame": ref(p + "NewGame", "TextMesh"),
                            "pointMaterialNormal": "Materials/UI_CheckOff",
                            "pointMaterialSelected": "Materials/UI_CheckOn",
                            "pointMaterialNewGame": "Materials/UI_Button"}],
            "children": [quad("BkgNormal", 0, 0, 2.4, 2.4, "Materials/UI_Frame", extra=opens),
                         quad("BkgNewGame", 0, 0, 2.4, 2.4, "Materials/UI_Button", extra=opens),
                         quad("Icon", 0, 0.1, 1.8, 1.8, "Materials/UI_Frame"),
                         text("MoreGames", "tGamesPromoMoreGames", 0, 0.1, 0.22),
                         text("NewGame", "", 0, 1.05, 0.18, 4, False),
                         quad("Point0", 0.25, -1.45, 0.15, 0.15, "Materials/UI_CheckOff"),
                         quad("Point1", 0, -1.45, 0.15, 0.15, "Materials/UI_CheckOff")]}
    return icon


def promo_item(list_name):
    p = list_name + "/Scroller/Item/"
    return {"name": "Item", "layer": MUI_LAYER, "position": [0, 2, 0],
            "components": [{"type": "GamesPromoItem", "bkgNormal": ref(p + "BkgNormal"),
                            "bkgNewGame": ref(p + "BkgNewGame"), "icon": ref(p + "Icon"),
                            "newLabel": ref(p + "NewLabel"), "buttonMore": ref(p + "More"),
                            "buttonLink": ref(p + "Link"), "buttonInstall": ref(p + "Install"),
                            "title": ref(p + "Title", "TextMesh"), "info": ref(p + "Info", "TextMesh")}],
            "children": [quad("BkgNormal", 0, 0, 11, 1.3, "Materials/UI_Frame"),
                         quad("BkgNewGame", 0, 0, 11, 1.3, "Materials/UI_Button"),
                         quad("Icon", -4.8, 0, 1.1, 1.1, "Materials/UI_Frame",
                              extra=[{"type": "MUI_click_CallFunction_Int", "objectToCall": ref(list_name),
                                      "functionToCall": "OnClickMoreInfo"},
                                     {"type": "BoxCollider", "size": [1, 1, 0.2]}]),
                         text("NewLabel", "tGamesPromoNew", -4.8, 0.5, 0.16),
                         text("Title", "", -4, 0.25, 0.25, 3, False),
                         text("Info", "", -4, -0.25, 0.18, 3, False),
                         int_button("More", "tGamesPromoMoreInfo", 2.6, 0, list_name, "OnClickMoreInfo"),
                         int_button("Link", "tGamesPromoLink", 2.6, 0, list_name, "OnClickLink"),
                         int_button("Install", "tGamesPromoInstall", 4.6, 0, list_name, "OnClickInstall", 1.6)]}


def promo_list(name, detail):
    p = name + "/"
    waiting = text("Waiting", "tGamesPromoWaiting", 0, 0.5, 0.25)
    scroller = {"name": "Scroller", "layer": MUI_LAYER, "position": [0, 0, 0],
                "children": [promo_item(name), {"name": "ItemNext", "position": [0, 0.5, 0]}]}
    return {"name": name, "active": False,
            "components": [{"type": "GamesPromoListScreen", "scroller": ref(p + "Scroller"),
                            "initializingInfo": ref(p + "Waiting"), "itemPrefab": ref(p + "Scroller/Item"),
                            "itemPrefabNextPos": ref(p + "Scroller/ItemNext"),
                            "newsletterCheckbox": ref(p + "Newsletter", "CloudSave_Checkbox"),
                            "newsletterCheckboxDisabled": ref(p + "NewsletterDisabled"),
                            "gameScreen": ref(detail, "GamePromoScreen")}],
            "children": [text("Title", "tGamesPromoTitle", 0, 3.6, 0.4), waiting, scroller,
                         checkbox("Newsletter", -5.5, -3.6, name, "OnChangedSignToNewsletterCheckbox"),
                         quad("NewsletterDisabled", -5.5, -3.6, 0.5, 0.5, "Materials/UI_Frame", active=False),
                         text("NewsletterLabel", "tGamesPromoNewsletter", -5.1, -3.6, 0.2, 3),
                         show_hide("Back", "tBack", 5, -3.6, ["Main"], [name])]}


def promo_detail(name, back_to):
    p = name + "/"
    description = text("Description", "", -5.5, 2.6, 0.2, 0, False)
    description["components"].append({"type": "CloudSave_setup_LineBreak", "wantedWidth": 6})
    return {"name": name, "active": False,
            "components": [{"type": "GamePromoScreen", "title": ref(p + "Title", "TextMesh"),
                            "description": ref(p + "Description", "TextMesh"),
                            "screenshotTex": ref(p + "ScreenshotFrame/Screenshot"),
                            "screenshotFrame": ref(p + "ScreenshotFrame"),
                            "buttonInstall": ref(p + "Install"), "buttonLink": ref(p + "Link")}],
            "children": [text("Title", "", 0, 3.6, 0.4, 4, False), description,
                         {"name": "ScreenshotFrame", "layer": MUI_LAYER, "position": [3.2, 1, 0],
                          "children": [quad("Frame", 0, 0, 4.6, 2.8, "Materials/UI_Frame"),
                                       quad("Screenshot", 0, 0, 4.4, 2.6, "Materials/UI_Frame", active=False),
                                       button("Next", "tGamesPromoNextScreenshot", 0, -1.8, name,
                                              "OnNextScreenshot", 2.5)]},
                         button("Install", "tGamesPromoInstall", -3, -1, name, "OnInstall", 3),
                         button("Link", "tGamesPromoLink", -3, -1, name, "OnLink", 3),
                         show_hide("Back", "tBack", 5, -3.6, [back_to], [name])]}


def games_promo_parts(scene):
    objects = [o for o in scene["objects"] if o["name"] not in ("GamesPromo", "GamePromo")]
    main = next(o for o in objects if o["name"] == "Main")
    main["children"] = [c for c in main["children"] if c["name"] != "GamesPromoIcon"] + [promo_icon()]
    scene["objects"] = objects + [promo_list("GamesPromo", "GamePromo"), promo_detail("GamePromo", "GamesPromo")]
    return scene


CHALLANGE_ROWS = 10


def challange_screens():
    root = "ChallangeOfTheDay/"
    window = root + "Window/"
    board = root + "Leaderboard/"
    close = lambda name: show_hide("Close", "tClose", 0, -3.6, [], [root + name], 3)
    window_node = {"name": "Window", "active": False,
                   "components": [{"type": "Window_ChallangeOfTheDay", "textInfo": ref(window + "Info", "TextMesh"),
                                   "leaderboardButton": ref(window + "Leaderboard"),
                                   "rubyCountInfo": ref(window + "Rubies", "TextMesh")}],
                   "children": [quad("Bkg", 0, 0, 12, 8.4, "Materials/UI_Frame"),
                                text("Info", "", 0, 2.2, 0.24, 4, False), text("Rubies", "", 0, -1.6, 0.22, 4, False),
                                show_hide("Leaderboard", "tChallangeLeaderboardButton", 0, -2.6,
                                          [root + "Leaderboard"], [root + "Window"], 4),
                                close("Window")]}
    lines = []
    for i in range(CHALLANGE_ROWS):
        y = 2.9 - 0.55 * i
        lines += [text("Position%d" % i, "", -4, y, 0.22, 3, False), text("Name%d" % i, "", -2.5, y, 0.22, 3, False),
                  text("Points%d" % i, "", 4, y, 0.22, 5, False)]
    board_node = {"name": "Leaderboard", "active": False,
                  "components": [{"type": "Window_ChallangeLeaderboard",
                                  "positionsValues": [ref(board + "Position%d" % i, "TextMesh") for i in range(CHALLANGE_ROWS)],
                                  "playerNamesValues": [ref(board + "Name%d" % i, "TextMesh") for i in range(CHALLANGE_ROWS)],
                                  "pointsValues": [ref(board + "Points%d" % i, "TextMesh") for i in range(CHALLANGE_ROWS)]}],
                  "children": [quad("Bkg", 0, 0, 12, 8.4, "Materials/UI_Frame"),
                               text("Title", "tChallangeLeaderboardTitle", 0, 3.6, 0.32)] + lines + [close("Leaderboard")]}
    return {"object": {"name": "ChallangeOfTheDay", "layer": MUI_LAYER, "children": [window_node, board_node]}}


def sea_hud_parts(scene):
    camera = next(o for o in scene["objects"] if o["name"] == "MUI_Camera")
    hud = next(c for c in camera["children"] if c["name"] == "HUD")
    hud["children"] = [c for c in hud["children"] if c["name"] not in ("ChallangeButton", "ChallangeOfTheDay")]
    opener = {"name": "ChallangeButton", "layer": MUI_LAYER, "position": [-8.0, 1.5, 0],
              "components": [{"type": "BoxCollider", "size": [1.6, 0.6, 0.2]}, {"type": "MUI_click_Effect"},
                             {"type": "MUI_click_ShowHideObjects",
                              "objectToShow": [ref("MUI_Camera/HUD/ChallangeOfTheDay/Window")]}],
              "children": [frame(1.6, 0.6), text("Text", "tChallangeButton", 0, 0, 0.2)]}
    hud["children"] += [opener, {"name": "ChallangeOfTheDay", "template": "Screens/ChallangeOfTheDay",
                                 "layer": MUI_LAYER, "position": [0, 0, -1.5]}]
    return scene


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    assets = content_args.parse(__doc__).out
    scenes = os.path.join(assets, "Scenes")
    write(os.path.join(scenes, "CloudSave.scene.json"), cloud_scene())
    menu_path = os.path.join(scenes, "mainmenu.scene.json")
    with open(menu_path, encoding="utf-8") as f:
        scene = json.load(f)
    write(menu_path, games_promo_parts(main_menu_parts(scene)))
    write(os.path.join(assets, "Screens", "ChallangeOfTheDay.prefab.json"), challange_screens())
    sea_path = os.path.join(scenes, "sea.scene.json")
    with open(sea_path, encoding="utf-8") as f:
        sea = json.load(f)
    write(sea_path, sea_hud_parts(sea))


if __name__ == "__main__":
    main()
