#pragma once
// Driver tooling for scenes that test the sea fight through the executable: sets out one
// ship of a type and party at its own place and heading, in guns mode, fires one battery
// whenever it is ready (in place of the pilot, which it orders to lie still), and logs
// what becomes of the ship: when it loses a hull side, where it was when its object went,
// and each floating cargo wreck that appears afterwards with its hold. Not part of the
// game's content.
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;
template <class T> class TypeBuilder;

class SceneShip : public Component {
public:
    int typeID = 801;
    int party = 1;
    float heading = 0;
    // The battery fired when ready (right 0, left 1, front 2, back 3); -1: none.
    int fireBattery = -1;

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<SceneShip>& type);

private:
    Ref<Ship> ship_;
    bool spawned_ = false, lost_ = false, gone_ = false;
    float lastY_ = 0;
    std::set<const Ship*> wrecks_;
};
