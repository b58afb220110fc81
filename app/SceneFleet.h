#pragma once
// Driver tooling for scenes that test fleet fights through the executable: spawns one
// fleet from a spawn list (ship types, one party and one order for all) at its own place
// through the fleet spawner, leaves the fighting to the ships' pilots, and logs what
// becomes of each ship (sunk or struck its flag) and when the whole fleet is finished.
// A scene can also fit the ships out by hand: a heading, upgrades and goods in the hold.
// Not part of the game's content.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;
template <class T> class TypeBuilder;

class SceneFleet : public Component {
public:
    std::vector<int> types;
    int party = 2;
    // The order of every ship (an eAI value).
    int ai = 1;
    // The heading that leaves each ship the spawner's own.
    static constexpr float spawnersHeading = -1000;
    // Heading of every ship in degrees.
    float heading = spawnersHeading;
    // Upgrades (eUpgrade values) given to every ship before its parts start.
    std::vector<int> upgrades;
    // Goods added to every ship's hold: pairs of an eCargo value and a count.
    std::vector<std::vector<int>> cargo;

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<SceneFleet>& type);

private:
    void FitOut(Ship& s) const;

    std::vector<Ref<Ship>> ships_;
    std::vector<bool> ended_;
    bool spawned_ = false, finished_ = false;
};
