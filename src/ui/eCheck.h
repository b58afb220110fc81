#pragma once
// The stored on/off settings of the settings record, numbered by their place in it (the
// settings screens bind their check boxes to these numbers). Values kept by MUI_data.
#include <cstdint>

enum class eCheck : int32_t {
    soundInterface = 0,
    soundBattle = 1,
    music = 2,
    smoke = 3,
    rain = 4,
    controlAcc = 5,
    sailOptimal = 6,
    allFlags = 7,
    autoFire_unused = 8,
    showKbdSteeringWheel = 9,
    showMouseTooltips = 10,
    showScreenshotButtonInPorts = 11,
    showHelpers = 12,
    autoFPS = 13,
    showMerchantsAutoInfo = 14,
    soundVoice = 15,
    soundNature = 16,
    wheelControlButtons = 17,
    sailsManualControl = 18,
    autoSailSymbols = 19,
    disableFortLvl6Protection = 20,
    disableAllTownsProtection = 21,
    highFPS = 22,
    num = 23,
};
