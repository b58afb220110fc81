#pragma once
// A live ship of the sea scene, bound to its record (Manifest): its mode and party, and
// the operations on a ship that the fleet records call. It lives as long as its scene
// object; the record outlives it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Manifest;

class Ship : public Component {
public:
    // Binds the ship to the record: a negative crew becomes 0, a hull side of 0 or less
    // becomes min(1, the type's hull), the record keeps a copy of its hold as it is now
    // (holdCopyAtStart), the speed figures are taken, and a ship not of the player's party
    // draws its hidden gold. Called again to refresh after an upgrade is fitted.
    static void AddManifest(Ship* ship, const std::shared_ptr<Manifest>& record);
    // Takes the type's speed figures again with the upgrades the record still has.
    static void UpdateAfterRemovedUpgrades(Ship* ship);
    // Recomputes the captain bonuses from the record's captains and clears their
    // `updateCaptains` mark.
    static void UpdateShipCaptainParams(Ship* ship);
    // Balls of kind 0 to 3 loaded in the ship's guns.
    static int CountLoadedAmmo(Ship* ship, int kind);
    // While the ship is alive, raises hull side `side` (0 right, other left) by the points,
    // capped at the type's maximum hull.
    static void RepairHull(Ship* ship, int side, int points);
    // The ship's party and its record's flag become `party`; the player's party carries no
    // hidden gold.
    static void SetParty(Ship* ship, int party);

    // Both hull sides of the record are above 0.
    bool IsAlive() const;

    void Awake() override;
    void OnDestroy() override;

    // eShipMode: sail 0, guns 1, cargo 2.
    int mode = 0;
    // The ship's eParty number.
    int party = 0;
    // The ship's record; none until bound.
    std::shared_ptr<Manifest> manifest;
    // Speed figures of the type raised by the record's upgrades (x and y the two sail
    // groups, z the steering).
    Vector3 speed;
    // Gold found when the ship is taken.
    int hiddenGold = 0;
    // Captain bonuses: speed change (a fraction), explosive shots, and the multipliers of
    // hits taken, ramming, repairs and cannon damage; the dead-angle factor.
    float captainAddSpeedPercent = 0;
    int captainFireExplode = 0;
    float captainHitMul = 1;
    float captainRamMul = 1;
    float captainRepairMul = 1;
    float captainFireMul = 1;
    float captainDeadAngleFactor = 1;

private:
    void TakeSpeed();
};
