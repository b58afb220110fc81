#pragma once
// One sail of a spawned ship that can carry a symbol: its rig element, its uid (its
// place in the ship's list of paintable sails), whether it is painted automatically, its
// path below the ship and its order (level + segment * 256). Made by
// ShipCustomizationData::InitPaintSailsElements.
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

class RigElement;

class SailElementInfo {
public:
    Ref<RigElement> rig;
    int32_t uid = -1;
    bool canAutoPaint = false;
    std::string path;
    int32_t prior = 0;
};
