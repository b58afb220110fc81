#pragma once
// The named keyboard commands of the game. The member names are stored text: they name
// the members of the "shortcuts" preference document and are part of the rebinding
// screen's translation keys. Bindings are kept by KeyboardShortcuts.
#include <cstdint>
#include <string>

enum class KbdShortcut : int32_t {
    None = 0, KeyboardHelp = 1, Back = 2, NextShip = 3, ZoomOnOff = 4, ThrowBarrel = 5,
    Fire = 6, ShowHideBatteries = 7, FireMortar = 8, MoveMortar = 9, LeftRightBatteries = 10,
    FrontBackBatteries = 11, SelectBombs = 12, SelectChainballs = 13, SelectGrapeshots = 14,
    SelectCannonballs = 15, SelectDouble = 16, SailsUp = 17, SailsDown = 18,
    ShowShipInfo = 19, ShowShipsList = 20, ShowCargoShop = 21, ShowMap = 22,
    ShowMultiplayerChat = 23, Pause = 24, SteerLeft = 25, SteerRight = 26,
    SetGameSpeed = 27, ShowCompass = 28, FreeCameraLeft = 29, FreeCameraRight = 30,
    FreeCameraForward = 31, FreeCameraBackward = 32, FreeCameraUp = 33, FreeCameraDown = 34,
    FreeCameraFast1 = 35, FreeCameraFast2 = 36, Testing_FreeCamera = 37,
    Testing_UpdatePalmMesh = 38, Testing_ReloadTrl = 39, Testing_HitCannons = 40,
    Testing_NextResolution = 41, Testing_TakeScreenshot = 42, Testing_ShowHideUI = 43,
    Testing_TakeScreenshotAllRes = 44, Testing_NextHour = 45, Testing_SlowMotion = 46,
    Testing_ShipMove1 = 47, Testing_ShipMove2 = 48, Testing_GodMode = 49,
    Testing_ImmortalMode = 50, Testing_MobileScaling = 51, ZoomIn = 52, ZoomOut = 53,
    TopView = 54,
};

// The member name ("Fire", "Testing_GodMode"); the decimal number for a value that is
// not a member.
std::string KbdShortcutName(KbdShortcut shortcut);
