#pragma once
// The open sea's small window of what the player can do at the place built near the
// fleet (anchor, dig, dock). So far the place it offers, set by the streaming when it
// builds an area object; the window itself comes with the port screens.
#include "platform/core/Ref.h"

class Location;

class Window_OpenWorldLocations {
public:
    static inline Ref<Location> location;

    static void ResetForTests() { location = nullptr; }
};
