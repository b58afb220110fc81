#pragma once
// One side's row of cannons on a ship (right, left, front or back): it chooses the
// ammunition and takes it from the ship's hold, counts the reload down each frame, fires
// every loaded cannon after its own small delay so that a broadside ripples along the
// side, replays a broadside a match peer reported, loses cannons to hits and gets them back
// by repairs. A component on a child of the ship's model; the ship (ShipWeapons.cpp) finds
// the batteries, mirrors the left one from the right one and calls Init.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Cannon;
class GameObject;
class Ship;
template <class T> class TypeBuilder;

class CannonBattery : public Component {
public:
    // The ball templates "Ball", "Ball_Chain", "Ball_Crew", "Ball_Expl" by ammunition kind.
    static const std::array<Ref<GameObject>, 4>& GetAmmoTemplates();
    // The ammunition kind of a ball template, -1 for none of the four.
    static int AmmoKindOf(const GameObject* ballTemplate);
    // The four kinds are the first four goods of the hold.
    static bool IsAmmoKind(int kind) { return kind >= 0 && kind < 4; }

    Ship* GetShip() const { return ship.get(); }
    // Turns a copy of the right battery into the left one.
    void FlipX();
    void Init(Ship* s, int count, bool load, int ammo, bool dbl);
    void Load();
    void LoadIfNeeded();
    void Unload();
    // The reload has run out and some cannon holds a ball.
    bool Ready() const;
    float LoadPercent() const { return 1 - delay / maxDelay; }
    bool NoAmmo() const { return noAmmo; }
    int GetAmmo() const { return ammoType; }
    bool IsDouble() const { return doubleAmmo && ammoType == 0; }
    void SetAmmo(int a);
    void SetDouble(bool val);
    void NextAmmo();
    int CountLoadedAmmo(int t) const;
    // The cannons that the last load filled and that still hold their ball.
    int GetCannonsCount() const { return cannonsCount; }
    int GetExistingCannons() const;
    bool HasDamagedCannons() const;
    void RemoveOneCannon();
    bool HealCannon();
    void HealAllCannons();
    // Knocks one cannon out (idx < 0: a random one); its index, or -1.
    int Hit(int idx);
    // The broadside: the indices of the cannons fired (an empty list while reloading) in a
    // match, none outside one.
    std::optional<std::vector<int>> Fire();
    void NetFire(const std::vector<int>& firedCannons, int ammoT, bool doubleA, bool onlyRemoveAmmo,
                 int fireAtTargetId, int fireAtTargetParty, float fireAtTargetRelAngle);
    void FireAsMortar() {}
    float GetRange() const;
    float GetAngleOffset() const { return size * 0.2f; }
    Routine CreateFireSmokes();
    const std::vector<Ref<Cannon>>& GetCannons() const { return cannon; }
    // Elevation of the shot in degrees by row (dir) and ammunition (4: double shot).
    float GetElevation() const;

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<CannonBattery>& type);
    static void ResetForTests();

    int dir = 0;
    Ref<Ship> ship;
    int ammoType = 0;
    std::vector<Ref<Cannon>> cannon;
    float size = 6;
    float center = 0;
    bool doubleAmmo = false;
    bool dontMergeMesh = false;
    float maxDelay = 10;
    float delay = 3;
    // Counts only cannons that a load filled: a battery starts empty, so it is neither
    // ready nor labelled with cannons it does not have loaded.
    int cannonsCount = 0;
    bool noAmmo = false;
    float time = 0;
    int batteryMode = 0;

    static constexpr std::array<std::array<float, 5>, 4> angle{{
        {4.2f, 14, 1.5f, 2, -1.3f},
        {4.2f, 14, 1.5f, 2, -1.3f},
        {5, 16, 1.8f, 2.5f, -1},
        {5, 16, 1.8f, 2.5f, -1},
    }};
    static inline Ref<GameObject> bigSmoke;

private:
    void CollectCannons();
    // Stores the choice of ammunition in the ship's record.
    void StoreAmmo();
    void MergeMeshes();
    int BallsPerCannon() const { return IsDouble() ? 2 : 1; }
    void LoadCannon(Cannon& c, int p);
};
