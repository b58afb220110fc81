#pragma once
// The on/off settings that the settings record never stores: the camera's free mode and
// auto-fire (which the save record keeps instead). Values kept by MUI_data.
#include <cstdint>

enum class eCheckNotSaved : int32_t {
    none = 0,
    freeCamera = 1,
    autoFire = 2,
    num = 3,
};
