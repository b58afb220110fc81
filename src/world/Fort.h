#pragma once
// The fort of a town's area scene: a pool of whole hit points and the fort guns among its
// descendants. Mortar shells hit it through the message "Hit"; each hit that leaves it
// standing knocks out one gun at random, and at zero it blows up, loses every gun and
// leaves a column of smoke. `instance` is the fort of the loaded area. Owned by its object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CannonFort;
class GameObject;
template <class T> class TypeBuilder;

class Fort : public Component {
public:
    bool IsAlive() const { return exist; }
    // Hit points left, as a fraction of the full ones.
    float GetHPp() const { return static_cast<float>(HP) / maxHP; }
    // Takes the damage (the result truncated to whole points); nothing once destroyed.
    void Hit(float damage);
    // Whether a gun of this fort would fire at one of the player's ships: never in a town
    // the player holds, in an area without a place, or once the fort's object is gone.
    bool IsTargetingPlayerAsEnemy();

    void Start() override;

    static void Describe(TypeBuilder<Fort>& type);
    static void ResetForTests() { instance = nullptr; }

    // The fort of the loaded area: the last one that started.
    static inline Ref<Fort> instance;

    float maxHP = 200;
    int HP = 200;
    // Removed 1 s after the fort starts.
    std::vector<Ref<GameObject>> removeGO;
    bool exist = true;
    // The guns found among the fort's active descendants 1 s after it starts.
    std::vector<Ref<CannonFort>> cannons;
    // Where the explosion and the smoke appear; its own renderer is hidden.
    Ref<GameObject> explPivot;
    Ref<GameObject> expl;
    Ref<GameObject> smoke;

private:
    Routine StartRoutine();
    Routine DestroyRoutine();
};
