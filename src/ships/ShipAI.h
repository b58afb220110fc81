#pragma once
// The pilot of every ship the computer steers (escorts, traffic, fleets, quest and match
// ships). It sits beside the ship's Ship component and drives it only through the ship's
// own controls: sails, rudder, mode, batteries and ammunition. It picks a target, minds
// the wind's dead angle, turns away from collisions, keeps to a leash around its start
// point and fires broadsides at a target abeam. The standing order lives in the ship's
// record (Manifest::aiType); the timed checks run as routines, the steering each frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "state/eAI.h"

class Ship;
class Transform;
template <class T> class TypeBuilder;

class ShipAI : public Component {
public:
    // ---- Orders ---------------------------------------------------------------------
    // Sets the order (sent as the message "SetBehaviour"): cargo puts the ship in cargo
    // mode and is kept as escape, attackWeaker and attackPlayer are kept as attack (the
    // first also starts the escape check); a value outside eAI is logged and ignored.
    void SetBehaviour(int behaviour);
    // The order kept in the ship's record; stay without a record.
    eAI GetBehaviour() const;
    // False in a town, for a ship simulated elsewhere, during a boarding fight, before a
    // match has started or the start-up has run, for stay, under the white flag and for
    // the player's active ship.
    bool IsOnDuty() const;
    void StartFight() { abordageFight = true; }
    void EndFight() { abordageFight = false; }

    // ---- Weapons ------------------------------------------------------------------------
    // Fires one battery (right 0, left 1, front 2, back 3) and, for a computer ship with a
    // target, chooses the next ammunition.
    void Fire(int dir);
    // The firing probe of a battery: true when the first ship collider it meets belongs to
    // the target.
    bool CastFire(int dir) const;

    // ---- Leash ---------------------------------------------------------------------------
    // Steers toward the start point; the distance to it, or 0 without one.
    float SailBackToStartPoint();
    // The floating origin moved the scene by the offset: a follower that waits for its
    // target to move off moves the remembered start position with it.
    void OnOffsetPositions(const Vector3& offset);

    // ---- Timed checks (started by the start-up) ------------------------------------------
    Routine CheckTarget();
    Routine CheckCollision();
    Routine CheckDistanceFromStartPoint();
    Routine CheckEscape();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ShipAI>& type);
    static void ResetForTests();

    // ---- Members (in the order of the pilot's record) ---------------------------------------
    Ref<Ship> target;
    Ref<Ship> ship;
    // No pilot fires while set (the boarding fight screen holds fire); each new pilot
    // clears it.
    static inline bool holdFire = false;
    bool ready = false;
    // Physics layers: 14 ships, 16 fire, 17 traps.
    static inline int32_t layerMaskShip = 0x4000;
    static inline int32_t layerMaskShipAndFire = 0x14000;
    static inline int32_t layerMaskShipAndFireAndTrap = 0x34000;
    // Remaining emergency turn in seconds: positive turns right, negative left.
    float emergencyTurn = 0;
    float barrelTime = 0;
    int32_t currFollowTargetUID = -1;
    Vector3 currFollowTargetStartPos;
    bool waitTillFollowTargetMoves = false;
    bool attackOnlyPlayer = false;
    float setSailModeDelay = 0;
    Ref<Transform> startPoint;
    float attackDistance = 50;
    bool backToStartPoint = false;
    bool abordageFight = false;
    float attackDistBias = 0;
    bool multiBackToAllowedArea = false;

private:
    Routine StartRoutine();
    // The frame's step after the checks that need no target (see ShipAI.cpp).
    void Steer(Ship& s, eAI behaviour, float dt);
    void FireAt(Ship& s, float side, float ahead);
    // Steering toward a point in direction d (unit), with side and ahead its dot products
    // with the ship's right and forward axes.
    static void SteerToward(Ship& s, const Vector3& d, float side, float ahead);
    // Turning to bring the target abeam.
    static void TurnAbeam(Ship& s, float side, float ahead);
    // Turning away from the target (escape and sail away): s picks the side.
    static void TurnAway(Ship& s, float pick, float ahead);
    // Drops a barrel or oil astern while fleeing.
    void DropBarrels(Ship& s, float dist, float ahead);

    RoutineHandle escapeCheck_;
};
