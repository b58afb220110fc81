#pragma once
// The stored sliders (0 to 1) of the settings record, numbered by their place in it (the
// settings screens bind their sliders to these numbers). Values kept by MUI_data.
#include <cstdint>

enum class eSlider : int32_t {
    volumeInterface = 0,
    volumeBattle = 1,
    volumeMusic = 2,
    scopeZoom = 3,
    // A scratch value that the quantity pickers bind their sliders to.
    tmp = 4,
    graphicsQuality = 5,
    resolution = 6,
    zoomSensitivity = 7,
    accelerometerSensitivity = 8,
    // The player's speed lever.
    shipSpeed = 9,
    volumeVoice = 10,
    volumeNature = 11,
    num = 12,
};
