/*
 * Turns a shortcut value into its stable text name through a table indexed by the enum's numeric
 * value. KeyboardShortcuts uses that text as a JSON member name when it loads and saves bindings,
 * so renaming an entry here makes a binding stored under the old name go unread.
 */
#include "frame/KbdShortcut.h"

#include <array>

namespace {
// Entry order must follow the enum's numbers: index 6 is "Fire" because Fire = 6. A new member
// needs its name at the same index and a larger array size.
constexpr std::array<const char*, 55> shortcutNames = {
    "None", "KeyboardHelp", "Back", "NextShip", "ZoomOnOff", "ThrowBarrel", "Fire",
    "ShowHideBatteries", "FireMortar", "MoveMortar", "LeftRightBatteries",
    "FrontBackBatteries", "SelectBombs", "SelectChainballs", "SelectGrapeshots",
    "SelectCannonballs", "SelectDouble", "SailsUp", "SailsDown", "ShowShipInfo",
    "ShowShipsList", "ShowCargoShop", "ShowMap", "ShowMultiplayerChat", "Pause", "SteerLeft",
    "SteerRight", "SetGameSpeed", "ShowCompass", "FreeCameraLeft", "FreeCameraRight",
    "FreeCameraForward", "FreeCameraBackward", "FreeCameraUp", "FreeCameraDown",
    "FreeCameraFast1", "FreeCameraFast2", "Testing_FreeCamera", "Testing_UpdatePalmMesh",
    "Testing_ReloadTrl", "Testing_HitCannons", "Testing_NextResolution",
    "Testing_TakeScreenshot", "Testing_ShowHideUI", "Testing_TakeScreenshotAllRes",
    "Testing_NextHour", "Testing_SlowMotion", "Testing_ShipMove1", "Testing_ShipMove2",
    "Testing_GodMode", "Testing_ImmortalMode", "Testing_MobileScaling", "ZoomIn", "ZoomOut",
    "TopView",
};
}  // namespace

std::string KbdShortcutName(KbdShortcut shortcut) {
    auto value = static_cast<int32_t>(shortcut);
    // Both bounds are checked before indexing, so -1 gives "-1" and 55 gives "55", while 54 still
    // gives "TopView".
    if (value < 0 || value >= static_cast<int32_t>(shortcutNames.size())) return std::to_string(value);
    return shortcutNames[static_cast<size_t>(value)];
}
