#pragma once
// The fourteen goods, numbered as records, ammunition, price events and the save record
// use them; the first four are the gun ammunition. Values kept by CargoHold and Cargo.
#include <cstdint>

enum class eCargo : int32_t {
    ball = 0,
    chainball = 1,
    crewball = 2,
    explball = 3,
    cannon = 4,
    planks = 5,
    sailCloth = 6,
    powder = 7,
    oil = 8,
    rum = 9,
    cotton = 10,
    sugar = 11,
    iron = 12,
    wood = 13,
    num = 14,
};
