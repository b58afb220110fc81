#pragma once
// A floating crate of goods or a boat of survivors: it bobs on the water, and when the
// active ship comes near outside a match a circle shows the reach; within the loot range
// at under 40 knots the ship stops and takes the goods, or the survivors join the crew
// with their gold and a price rumour. It carries a unique id by which the quest line
// finds it again, and a quest can keep its loot for itself. A component of the crate
// object; `spawnedObjects` lists the live crates of the scene.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Collider;
class GameObject;
class Renderer;
class Ship;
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
    // Takes the loot with the active ship (the check calls it in reach), then goes.
    void Loot();
    // A mortar shell's hit or a contact: a crate that is not immortal goes.
    void Hit();
    void End();

    // Registration: a uid of 0 takes a free one; listed unless a live crate has its uid.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    static void Describe(TypeBuilder<FloatingCrate>& type);
    static void ResetForTests() { spawnedObjects.clear(); }

    Ref<GameObject> fx;
    int32_t sailors = 0;
    Ref<GameObject> circle;
    int32_t circleRange = 300;
    int32_t lootRange = 75;
    bool immortal = false;
    // Game time of the next check.
    float time = 0;
    Ref<Ship> ship;
    // Phase of the bobbing.
    float offset = 5;
    int32_t uid = 0;
    bool onlyQuestLoot = false;
    static inline std::vector<Ref<FloatingCrate>> spawnedObjects;

private:
    Renderer* cr = nullptr;
};
