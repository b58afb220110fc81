#pragma once
// The open-world streaming of the sea scene. So far: the location the player is at now,
// the island test that ships probe ahead of their bows, and the per-frame step that turns
// the floating origin's world offset into the player's movement on the world map. One
// component per sea scene; the statics are process-wide. Game thread only.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Location;
struct Vector3;
template <class T> class TypeBuilder;

class OpenWorldGenerator : public Component {
public:
    // Whether a ray from (p.x, 900, p.z) straight down over 900 units hits the layer
    // "Island"; p.y plays no part.
    static bool IsPointOnIsland(const Vector3& p);

    // When the world was shifted: the player's map position moves by the shift / mapScale
    // (scene x to map x, scene z to map y), the records that sailed along move with it,
    // and the world offset is cleared.
    void Update() override;
    void Awake() override;

    static void Describe(TypeBuilder<OpenWorldGenerator>& type);

    // Scene units per map unit.
    static constexpr float mapScale = 20000;
    static inline Ref<OpenWorldGenerator> instance;
    // The location whose area the player is in, or none at open sea.
    static inline Ref<Location> currentLocation;
    static inline int islandLayerMask = 0;

    static void ResetForTests() {
        instance = nullptr;
        currentLocation = nullptr;
        islandLayerMask = 0;
    }
};
