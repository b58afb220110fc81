#pragma once
// The fourteen goods, numbered as records, ammunition, price events and the save record
// use them (as the int forms below); the first four are the gun ammunition. Values kept
// by CargoHold and Cargo.
#include <cstdint>

#include "platform/core/ToInt.h"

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

// The number of goods, the size of every table indexed by good.
inline constexpr int32_t goodsCount = ToInt(eCargo::num);
// "No good" where a record names one (eCargo::num): no price event, nothing produced.
inline constexpr int32_t noGood = ToInt(eCargo::num);
// The gun ammunition is goods 0 to lastAmmo.
inline constexpr int32_t lastAmmo = ToInt(eCargo::explball);
