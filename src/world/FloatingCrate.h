#pragma once
// A floating crate of goods or a boat of survivors: it carries a unique id by which the
// quest line finds it again, and a quest can keep its loot for itself. A component of the
// crate object; `spawnedObjects` lists the live crates of the scene. The pickup check,
// the bobbing and the loot itself come with the sea loot.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class FloatingCrate : public Component {
public:
    // A uid that no live crate uses, drawn from the game time.
    static int GetFreeUID();
    // The first live crate with that uid, or none.
    static FloatingCrate* GetFloatingCrateByUID(int uid);
    int GetUID() const { return uid; }
    // Quest loot only: the pickup circle takes the quest colour.
    void SetOnlyQuestLoot();

    // Registration: a uid of 0 takes a free one; listed unless a live crate has its uid.
    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<FloatingCrate>& type);
    static void ResetForTests() { spawnedObjects.clear(); }

    Ref<GameObject> fx;
    int32_t sailors = 0;
    Ref<GameObject> circle;
    int32_t circleRange = 300;
    int32_t lootRange = 75;
    bool immortal = false;
    int32_t uid = 0;
    bool onlyQuestLoot = false;
    static inline std::vector<Ref<FloatingCrate>> spawnedObjects;
};
