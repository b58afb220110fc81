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
    // Marks the ship as a match ship: `client` for a ship steered on another device, `ai`
    // for a computer-steered match ship.
    static void InitMultiplayer(Ship* ship, bool client, bool ai);
    // Adds `count` balls of kind `kind` (cargo 0 to 3) to the record's hold; returns what
    // did not fit.
    static int AddAmmo(Ship* ship, int kind, int count);
    // Every loaded gun of the four batteries gives its ball back to the hold (two for the
    // double ammunition of the first kind); the batteries are left empty.
    static void UnloadAllAmmo(Ship* ship);
    // Loads the active battery of each of the four sides when it needs loading.
    static void LoadBatteriesIfNeeded(Ship* ship);
    // Furls the sails (sail state none); the remembered sail state is forgotten unless it
    // is the empty mark (back).
    static void Stop(Ship* ship);
    // Readies a player ship just set out at sea: a white flag takes the player's flag, a
    // crew at or below the minimum is raised, and hull and sails below 30 percent of the
    // full values are raised to it.
    static void UpdateSpawnedShip(Ship* ship);
    // Turns the level-of-detail switching of the ship's model off (true) or on again.
    static void DisableLOD(Ship* ship, bool disable);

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
    // eSailState: none 0, front 1, full 2, back 3.
    int sailState = 0;
    // The sail state kept during a hard turn; back (3) stands for an empty save.
    int backupSailState = 3;
    // Match ship marks (InitMultiplayer).
    bool isMultiplayer = false;
    bool isClient = false;
    bool isAiMultiplayer = false;
    bool lodDisabled = false;

private:
    void TakeSpeed();
};
