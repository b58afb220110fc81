#pragma once
// The holder of the sea scene's open-world root object: the area template
// "Area/Area_OpenWorld", made at the scene origin when a mission starts. The root lives
// with the sea scene; `instance` reads as none once the scene is gone. Game thread only.
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class GameObject;

class OpenWorld {
public:
    // Makes the open-world area object from its template at the scene origin without
    // rotation, keeps it in `instance` and activates it. Logged and nothing made when the
    // template is missing.
    static void Initialize();
    // The open-world root exists.
    static bool Active() { return static_cast<bool>(instance); }
    // The map position (x, y) of the location with that area number; (0, 0) when the map
    // has no such location.
    static Vector2 PositionFromLocation(int area);

    static inline Ref<GameObject> instance;

    static void ResetForTests() { instance = nullptr; }
};
