#pragma once
// A wreck at sea that the player can search: when the active ship comes near, a circle on
// the water shows the reach, and within the loot range at under 40 knots the ship stops
// and the wreck gives gold, a sailor, perhaps a treasure map or ship plans. It carries a
// unique id by which the quest line finds it again, and a quest can keep its loot for
// itself. A component of the wreck object; `spawnedObjects` lists the live wrecks.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class Ship;
template <class T> class TypeBuilder;

class Wreck : public Component {
public:
    // A uid that no live wreck uses, drawn from the game time.
    static int GetFreeUID();
    // The first live wreck with that uid, or none.
    static Wreck* GetWreckByUID(int uid);
    int GetUID() const { return uid; }
    bool WasLooted() const { return looted; }
    // Quest loot only: the loot circle takes the quest colour.
    void SetOnlyQuestLoot();
    // Searches the wreck with the active ship (the check calls it in reach).
    void Loot();

    // Registration: a uid of 0 takes a free one; listed unless a live wreck has its uid.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Wreck>& type);
    static void ResetForTests() { spawnedObjects.clear(); }

    Ref<GameObject> circle;
    int32_t circleRange = 500;
    int32_t lootRange = 120;
    bool looted = false;
    // Game time of the next check.
    float time = 0;
    Ref<Ship> ship;
    int32_t uid = 0;
    bool onlyQuestLoot = false;
    static inline const Color questCircleColor{188.0f / 255, 164.0f / 255, 69.0f / 255, 0};
    static inline std::vector<Ref<Wreck>> spawnedObjects;
};
