#pragma once
// The generator of a base's area scene: builds the area's island from a heightmap picked
// by the area number (the same island on every visit), reseeds the random generator from
// the clock, and moves the enemy's and the attack's start points to open water near the
// player's start point. A component of the area template's root.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class GameObject;
class Texture2D;
class Transform;
template <class T> class TypeBuilder;

class Location_GenerateBase : public Component {
public:
    void Awake() override;

    // pos plus a random horizontal direction times radius; the x offset is never negative.
    static Vector3 GetRandomPointAround(const Vector3& pos, float radius);
    // Open water at distances from startRadius up to 1200 (a new direction each try);
    // none when every try is blocked.
    static std::optional<Vector3> GetFreeRandomPointAround(const Vector3& pos, float startRadius, float sphereRadius);
    // Where a small sphere sent from 1000 units away toward pos first touches something
    // (the island's edge); pos after 34 misses.
    static Vector3 GetCrateRandomPointAround(const Vector3& pos);

    static void Describe(TypeBuilder<Location_GenerateBase>& type);

    Ref<GameObject> island;
    Ref<Transform> startPlayer, startEnemy, startPlayerAttack;
    std::vector<std::shared_ptr<Texture2D>> hmap;

private:
    Routine PlaceStarts();
};
