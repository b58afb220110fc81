#pragma once
// What a ship type is for; the random picks of ShipData choose types by purpose.
#include <cstdint>

enum class eShipPurpose : int32_t {
    cargo = 0,
    civil = 1,
    military = 2,
    premium = 3,
    special = 4,
    smuggler = 5,
    plans = 6,
    num = 7,
};
