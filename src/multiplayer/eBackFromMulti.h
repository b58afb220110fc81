#pragma once
// How the player leaves a match or its lobby; Player::BackFromMulti carries the state
// back to the campaign by it.
#include <cstdint>

enum class eBackFromMulti : int32_t {
    Victory = 0,
    Defeat = 1,
    Draw = 2,
    Disconnected = 3,
    Exit = 4,
    BackFromSessionMenu = 5,
};
