#pragma once
// The generator of a mission place's area scene: builds the area's island seeded by the
// area number (the same island on every visit), reseeds the random generator from the
// clock, and past day 10 lays the area's reefs in open water west of the island. A
// component of the area template's root.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class GameObject;
template <class T> class TypeBuilder;

class Location_GenerateIsland : public Component {
public:
    void Awake() override;

    // pos plus a random horizontal direction (each axis' sign drawn) times radius.
    static Vector3 GetRandomPointAround(const Vector3& pos, float radius);
    // Open water at growing distance from pos along one random direction and its three
    // turns; none (with the error logged) when every point up to 3000 is blocked.
    static std::optional<Vector3> GetFreeRandomPointAround(const Vector3& pos, float searchRadius, float sphereRadius);

    static void Describe(TypeBuilder<Location_GenerateIsland>& type);

    // The island object (its IslandGenerator answers "SetSeed" and "InitRandom"); may be none.
    Ref<GameObject> island;
    // Reefs by area number mod 9.
    std::vector<int32_t> reefNum{0, 1, 1, 2, 0, 3, 4, 2, 5};

private:
    Routine LayReefs();
};
