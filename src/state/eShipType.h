#pragma once
// The 27 classes of ship types; a type id is 100 × class + the type's number in the class.
// The class-wide values are the tables of ShipData.
#include <cstdint>

enum class eShipType : int32_t {
    cargo = 0,
    sloop = 1,
    cutter = 2,
    ketch = 3,
    schooner = 4,
    brigantine = 5,
    brig = 6,
    snow = 7,
    galeon = 8,
    frigate = 9,
    manowar = 10,
    duble = 11,
    triple = 12,
    barque = 13,
    barquentine = 14,
    caravel = 15,
    xebec = 16,
    flute = 17,
    carrack = 18,
    wargalleon = 19,
    corvette = 20,
    steamCorvette = 21,
    sloopOfWar = 22,
    whaler = 23,
    galley = 24,
    submarine = 25,
    bigjunk = 26,
    num = 27,
};
