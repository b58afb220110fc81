#pragma once
// One entry of the ship book's catalogue: a ship type as the book lists it in its group.
#include <string>

#include "state/eShipType.h"

struct ShipBookItem {
    int id = 0;
    eShipType type = eShipType::cargo;
    // The type is sold in the shop.
    bool premium = false;
    std::string name;
};
