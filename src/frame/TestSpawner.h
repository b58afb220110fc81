#pragma once
// A developers' spawner: the B key drops a copy of a test object beside the player's ship
// (to its right), removed after a while when a time is set. Only scenes laid out for
// testing carry it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class TestSpawner : public Component {
public:
    Ref<GameObject> objectToSpawn;
    float destroyTime = -1;  // seconds; not above 0: kept
    float distance = 20;

    void Update() override;

    static void Describe(TypeBuilder<TestSpawner>& type);
};
