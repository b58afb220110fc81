// The ship pilot. Geometry of a step, with P the ship's position, R and F its right and
// forward axes and T the target's position: dist = |T − P|, d = (T − P) / dist, side = d · R
// (positive: the target lies to starboard), ahead = d · F (positive: ahead), wf = wind · F
// (below −deadAngleCos the ship heads into the wind's dead angle). The per-frame step only
// takes dot products; target search, collision probes and the leash run on timers, and the
// first waits are drawn at random so that ships spawned together spread their work.
#include "ships/ShipAI.h"

#include <cmath>

#include "frame/MusicManager.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCargo.h"
#include "world/Map.h"

// Binds message names to handlers, so code that holds only the game object can send these orders
// by name. A renamed method must keep its string here.
void ShipAI::Describe(TypeBuilder<ShipAI>& type) {
    type.Message("SetBehaviour", &ShipAI::SetBehaviour)
        .Message("StartFight", &ShipAI::StartFight)
        .Message("EndFight", &ShipAI::EndFight)
        .Message("OnOffsetPositions", &ShipAI::OnOffsetPositions);
}

REGISTER_COMPONENT(ShipAI, Component)

namespace {

// Battery indices, handed to CanFire, GetBattery and Ship::Fire. CastFire's range check relies on
// rightSide being the lowest and backSide the highest.
constexpr int rightSide = 0, leftEdge = 1, frontSide = 2, backSide = 3;
// The probe's reach for a side without a battery.
constexpr float probeReachWithoutBattery = 130;
// Sweeps of the collision probe that hit nothing count as this far.
constexpr float clearAhead = 100;

bool IsPlayerParty(const Ship& s) { return s.party == playerParty; }

// A type whose class falls outside the tier table counts as tier 0, so in CheckEscape every ship
// of a positive tier outranks it.
int TierOf(int typeID) {
    const int c = static_cast<int>(ShipData::GetTypeByID(typeID));
    return c >= 0 && c < ShipData::classCount ? ShipData::tier[static_cast<size_t>(c)] : 0;
}

bool MapScreenOpen() { return Map::instance && Map::instance->gameObject()->activeInHierarchy(); }

}  // namespace

void ShipAI::ResetForTests() { holdFire = false; }

// ---- Life -----------------------------------------------------------------------------------

void ShipAI::Awake() {
    ship = GetComponent<Ship>();
    holdFire = false;
}

void ShipAI::Start() { StartCoroutine(StartRoutine()); }

// Sets up the anchor, the timed checks and the extra cargo one second after Start. Until the last
// line sets ready, IsOnDuty is false and the pilot gives no steering orders.
Routine ShipAI::StartRoutine() {
    co_await WaitForSeconds{1};
    Ship* s = ship.get();
    if (s == nullptr) co_return;
    // A root object, so that the floating origin moves the anchor with the world.
    GameObject* anchor = GameObject::Create("Start Point for " + gameObject()->name());
    // The anchor marks where the ship is now, after the wait. The leash is measured from here
    // until an escape order moves it.
    anchor->transform()->SetPosition(s->transform()->position());
    startPoint = anchor->transform();
    StartCoroutine(CheckCollision());
    StartCoroutine(CheckTarget());
    StartCoroutine(CheckDistanceFromStartPoint());
    Manifest* m = s->manifest.get();
    // After day 60, crewed ships outside the player's party that are set to escape get a random
    // load of powder and oil, the two goods DropBarrels needs. Ships ordered to carry cargo
    // qualify too, because SetBehaviour stores that order as escape.
    if (GetBehaviour() == eAI::escape && m != nullptr && m->GetCrew() > 0 && !IsPlayerParty(*s) && Player::day > 60 &&
        m->hold) {
        const int powder = Random::Range(0, 7);
        m->hold->Add(ToInt(eCargo::powder), powder);
        const int oil = Random::Range(0, 3);
        m->hold->Add(ToInt(eCargo::oil), oil);
    }
    ready = true;
}

// The anchor has no parent, so it would outlive the ship unless destroyed here. Once startPoint is
// null, SailBackToStartPoint returns 0 and the leash check does nothing.
void ShipAI::OnDisable() {
    if (Transform* anchor = startPoint.get()) Object::Destroy(anchor->gameObject());
    startPoint = nullptr;
}

// ---- Orders ---------------------------------------------------------------------------------

eAI ShipAI::GetBehaviour() const {
    // The behaviour lives in the manifest, not in this component. A ship without a manifest reads
    // as stay, which also keeps it off duty.
    const Ship* s = ship.get();
    return s != nullptr && s->manifest ? s->manifest->aiType : eAI::stay;
}

// Translates an order into the behaviour the manifest stores plus side settings. Cargo becomes
// escape in cargo mode, attackWeaker becomes attack with CheckEscape running, and attackPlayer
// becomes attack with attackOnlyPlayer set. The steering code therefore sees only the stored
// value.
void ShipAI::SetBehaviour(int t) {
    if (t < ToInt(eAI::stay) || t > ToInt(eAI::attackPlayer)) {
        Log::Error("ShipAI.SetBehaviour: no behaviour " + std::to_string(t) + " for " + gameObject()->name());
        return;
    }
    Ship* s = ship.get();
    // An order can arrive before Awake has filled in ship, so it is looked up here as well.
    if (s == nullptr) s = ship = GetComponent<Ship>();
    if (s == nullptr) return;
    const eAI asked = static_cast<eAI>(t);
    // Assigned on every valid order, so any later order other than attackPlayer lifts the
    // restriction in CheckTarget.
    attackOnlyPlayer = asked == eAI::attackPlayer;
    eAI stored = asked;
    if (asked == eAI::cargo) {
        s->mode = eShipMode::cargo;
        stored = eAI::escape;
    } else {
        if (asked == eAI::attackWeaker) {
            // One escape check at a time, however often the order is repeated.
            if (!escapeCheck_.isRunning()) escapeCheck_ = StartCoroutine(CheckEscape());
            stored = eAI::attack;
        } else if (asked == eAI::attackPlayer) {
            stored = eAI::attack;
        }
        // Steer leaves a ship in cargo mode out of its switching between guns and sail, so any
        // order other than cargo has to release that mode here.
        if (s->mode == eShipMode::cargo) s->mode = eShipMode::sail;
    }
    Manifest* m = s->manifest.get();
    if (m != nullptr) m->aiType = stored;
    // Fleeing ships are leashed to the anchor, so it moves to where the order was given. Otherwise
    // a ship already far from its old anchor would turn back instead of fleeing.
    if (stored == eAI::escape && startPoint) startPoint->SetPosition(s->transform()->position());
    if (stored == eAI::stay) s->Stop();
    // Only a staying ship is tied to its manifest's area; -1 means no area.
    s->aiStayAtArea = stored == eAI::stay && m != nullptr ? m->area : -1;
    // Forgetting the followed uid makes Steer treat the next leader with a uid other than -1 as
    // new and decide afresh whether to wait for it.
    if (stored == eAI::follow) {
        waitTillFollowTargetMoves = false;
        currFollowTargetUID = -1;
    }
}

// The common gate for Update and the timed checks. The timers keep running while it is false and
// simply do nothing, so the pilot resumes by itself once the conditions hold again.
bool ShipAI::IsOnDuty() const {
    const Ship* s = ship.get();
    if (s == nullptr || Player::IsInTown() || s->IsMultiplayerClient() || abordageFight) return false;
    if (MultiplayerGame::instance && !MultiplayerGame::instance->IsGameStarted()) return false;
    if (!ready || GetBehaviour() == eAI::stay || IsWhiteFlag(s->party)) return false;
    // The ship held by ShipControl is steered from there, so the pilot must not give it rival
    // orders.
    return ShipControl::GetShip() != s;
}

void ShipAI::OnOffsetPositions(const Vector3& offset) {
    // The stored position is a plain vector that the floating origin does not move. Without this
    // shift, a move of the origin by more than 150 would look like the leader setting sail and end
    // the wait.
    if (waitTillFollowTargetMoves) currFollowTargetStartPos = currFollowTargetStartPos + offset;
}

// ---- The frame's step -------------------------------------------------------------------------

void ShipAI::Update() {
    // Works down a list of priorities, and each case that applies ends the step: halting a staying
    // ship, duty, collision avoidance, the leash, the multiplayer area, and last the target.
    Ship* s = ship.get();
    if (s == nullptr || s->IsMultiplayerClient()) return;
    const float dt = Time::deltaTime();
    const eAI behaviour = GetBehaviour();
    // Must come before the duty check, because a staying ship is off duty and would otherwise
    // never be halted here. The speed limit avoids repeating Stop once the ship has almost come to
    // rest.
    if (behaviour == eAI::stay && s->currentSpeed > 1 && ShipControl::GetShip() != s) {
        s->Stop();
        return;
    }
    if (!IsOnDuty()) {
        if (Player::IsInTown()) s->Stop();
        setSailModeDelay = 0;
        return;
    }
    // The sign gives the direction and the size gives the seconds left. CheckCollision sets 1 or
    // -1, so the ship turns for about 0.9 s, until 0.1 is reached, and ignores its target
    // meanwhile.
    if (std::fabs(emergencyTurn) > 0.1f) {
        if (emergencyTurn > 0) {
            s->SternRight();
            emergencyTurn -= dt;
        } else {
            s->SternLeft();
            emergencyTurn += dt;
        }
        if (std::fabs(emergencyTurn) <= 0.1f) {
            emergencyTurn = 0;
            s->FullSail();
        }
        return;
    }
    // CheckDistanceFromStartPoint sets the flag for any ship on duty, but only fleeing ones obey
    // it. Attackers and followers may go as far as their target leads them.
    if ((behaviour == eAI::escape || behaviour == eAI::sailAway) && backToStartPoint) {
        SailBackToStartPoint();
        return;
    }
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
        const Vector3 p = s->transform()->position();
        // The return, once begun, is tested with a margin of ten times sizeV.z, for example 300
        // for a size of 30, so that the ship does not flip state at the border. Coming within
        // three sizes of the anchor also ends it, as does a missing anchor, for which the distance
        // is 0.
        if (multiBackToAllowedArea) {
            const float margin = 10 * s->sizeV.z;
            if (game->IsPointOutsideAllowedArea(p, Vector3(margin, 0, margin))) {
                if (SailBackToStartPoint() < 3 * s->sizeV.z) multiBackToAllowedArea = false;
            } else {
                multiBackToAllowedArea = false;
            }
            return;
        }
        if (game->IsPointOutsideAllowedArea(p)) {
            multiBackToAllowedArea = true;
            return;
        }
    }
    // Without a target there is nothing to steer by; CheckTarget has already called Stop when its
    // search came up empty.
    if (!target) return;
    Steer(*s, behaviour, dt);
}

// Turns the geometry of one step into rudder, sail and gun orders. It needs a live target, which
// Update checks. The follow and sailAway cases return early, so they never reach the firing at the
// end.
void ShipAI::Steer(Ship& s, eAI behaviour, float dt) {
    Ship& t = *target;
    const Transform* me = s.transform();
    const Vector3 P = me->position(), R = me->right(), F = me->forward(), T = t.transform()->position();
    const Vector3 toTarget = T - P;
    const float dist = toTarget.magnitude();
    // Two ships at the same point give a zero direction instead of a division by zero; side and
    // ahead then are 0 too.
    const Vector3 d = dist > 0 ? toTarget / dist : Vector3();
    const float side = Vector3::Dot(d, R), ahead = Vector3::Dot(d, F);
    const float wf = Vector3::Dot(Weather::windDir, F);

    if (behaviour == eAI::follow) {
        const int uid = t.manifest ? t.manifest->uid : -1;
        if (uid != currFollowTargetUID) {
            currFollowTargetUID = uid;
            currFollowTargetStartPos = T;
            // When both ships lie without sails in the same party, the follower stays put until
            // the leader has gone more than 150 from this spot. A leader already under way is
            // followed at once.
            waitTillFollowTargetMoves =
                t.sailState == eSailState::none && t.party == s.party && s.sailState == eSailState::none;
        }
        if (waitTillFollowTargetMoves) {
            if ((T - currFollowTargetStartPos).sqrMagnitude() > 150.0f * 150.0f) {
                waitTillFollowTargetMoves = false;
            } else {
                s.Stop();
                return;
            }
        }
    } else if (IsWhiteFlag(t.party) || t.party == s.party) {
        // The target has struck its flag or joined this ship's party. The ship then sails on
        // without steering until the next CheckTarget, up to 7 s later.
        target = nullptr;
        return;
    }

    // Guns within 290 of an enemy; back to sail mode 5 s (accumulated) after leaving 320.
    if (s.mode != eShipMode::cargo) {
        // Between 290 and 320 the mode stays as it is, which stops it flickering at one limit.
        if (dist < 290 && s.mode != eShipMode::guns && t.party != s.party) {
            s.mode = eShipMode::guns;
        } else if (s.mode != eShipMode::sail && (dist > 320 || t.party == s.party)) {
            // The delay is not cleared when the distance drops again: 3 s beyond 320, a spell at
            // 300 and 2 s more beyond 320 add up to the switch. Going off duty clears it.
            if (setSailModeDelay < 5) setSailModeDelay += dt;
            if (setSailModeDelay >= 5) {
                setSailModeDelay = 0;
                s.mode = eShipMode::sail;
            }
        }
    }

    // In the dead angle the ship keeps turning the way its rudder points.
    if (wf < -s.deadAngleCos) {
        // Keeping to one direction carries the ship through the dead angle, where steering by the
        // target could reverse the turn from frame to frame. A centred rudder turns to port.
        // Neither sail orders nor firing are reached from here.
        if (s.stern > 0) s.SternRight();
        else s.SternLeft();
        return;
    }

    s.FullSail();
    switch (behaviour) {
        case eAI::follow:
            // Beyond 250 the follower steers for the leader, from 150 to 250 it holds its course
            // under sail, and below 150 Stop overrides the FullSail just given.
            if (dist <= 250) {
                if (dist < 150) s.Stop();
            } else {
                SteerToward(s, d, side, ahead);
            }
            return;
        case eAI::attack:
            // The bias keeps a ship that has begun to circle from breaking off at once. With an
            // attackDistance of 59 it starts turning abeam below 59 and goes back to closing in
            // only at 99.
            if (dist < attackDistance + attackDistBias) {
                attackDistBias = 40;
                TurnAbeam(s, side, ahead);
            } else {
                attackDistBias = 0;
                SteerToward(s, d, side, ahead);
            }
            break;
        case eAI::escape:
            // A fleeing ship shows its side only when the target is near, the starboard battery
            // can fire and the heading is not too close to the wind. Otherwise it runs.
            if (dist < attackDistance + 20 && wf > -0.7f && s.CanFire(rightSide)) {
                TurnAbeam(s, side, ahead);
            } else {
                // Leaving cargo mode here also opens the ship to the mode switching above, so it
                // later falls back to sail, not to cargo.
                if (dist < 70 && Player::GetLevel() >= 4 && s.mode == eShipMode::cargo) s.mode = eShipMode::guns;
                // Near the dead angle the wind decides instead of the target. With a deadAngleCos
                // of 0.8 this starts at a wf of -0.56. If the wind then blows towards starboard at
                // 0.9, pick is -0.9 and TurnAway turns to starboard, off the wind.
                const float pick = wf > -0.7f * s.deadAngleCos ? side : -Vector3::Dot(Weather::windDir, R);
                TurnAway(s, pick, ahead);
                DropBarrels(s, dist, ahead);
            }
            break;
        case eAI::sailAway: {
            const float pick = wf <= -0.7f * s.deadAngleCos ? -Vector3::Dot(Weather::windDir, R) : side;
            TurnAway(s, pick, ahead);
            return;
        }
        default:
            break;
    }
    if (dist < 100 && !holdFire) FireAt(s, side, ahead);
}

// Gives at most one rudder order towards direction d. SailBackToStartPoint uses it as well, so it
// must not depend on the target.
void ShipAI::SteerToward(Ship& s, const Vector3& d, float side, float ahead) {
    const Vector3 F = s.transform()->forward(), R = s.transform()->right();
    // Slightly inside the dead angle's limit, so the ship bears off before it is caught: a
    // deadAngleCos of 0.8 gives -0.72.
    const float close = -0.9f * s.deadAngleCos;
    if (Vector3::Dot(d, Weather::windDir) < close && Vector3::Dot(Weather::windDir, F) < close) {
        // The point lies upwind and the ship heads close to the wind: turn across it.
        if (Vector3::Dot(Weather::windDir, R) >= 0) s.SternRight();
        else s.SternLeft();
    } else if (side > 0.2f) {
        // Within 0.2 to either side, about 11.5 degrees, a point ahead needs no rudder, which
        // prevents constant small corrections. A point dead astern has the same small side value,
        // so the last branch starts a turn to starboard for it.
        s.SternRight();
    } else if (side < -0.2f) {
        s.SternLeft();
    } else if (ahead < 0) {
        s.SternRight();
    }
}

// Turns so that the target moves onto the beam. At side 0.5 and ahead 0.8 the product is positive
// and the ship turns to port; at side 0.5 and ahead -0.8 it turns to starboard and brings the
// target forward. A product of 0 goes to starboard.
void ShipAI::TurnAbeam(Ship& s, float side, float ahead) {
    if (side * ahead > 0) s.SternLeft();
    else s.SternRight();
}

// Turns away from the side that pick names, by its sign, until it lies within 0.2 of the centre
// line. With the target astern the ship then runs straight; with it ahead, it breaks to starboard.
void ShipAI::TurnAway(Ship& s, float pick, float ahead) {
    if (pick < -0.2f) s.SternRight();
    else if (pick > 0.2f) s.SternLeft();
    else if (ahead > 0) s.SternRight();
}

void ShipAI::DropBarrels(Ship& s, float dist, float ahead) {
    const float now = Time::time();
    // The target must be close and within about 11.5 degrees of dead astern, where something
    // dropped lies in its path.
    if (!(dist < 70 && ahead < -0.98f && barrelTime < now)) return;
    // Set before the draw, so a try that drops nothing still costs 2 s and the draw is not
    // repeated each frame. A real drop replaces it with 7 to 15 s.
    barrelTime = now + 2;
    const CargoHold* hold = s.manifest ? s.manifest->hold.get() : nullptr;
    // The draw picks the kind first. If the hold lacks that kind, the other is not tried until the
    // next attempt.
    if (Random::Range(0, 2) == 0) {
        if (hold != nullptr && hold->GetCount(ToInt(eCargo::powder)) > 0) {
            s.ThrowBarrel();
            barrelTime = now + Random::Range(7.0f, 15.0f);
        }
    } else if (hold != nullptr && hold->GetCount(ToInt(eCargo::oil)) > 0) {
        s.ThrowOil();
        barrelTime = now + Random::Range(7.0f, 15.0f);
    }
}


// ---- Weapons ------------------------------------------------------------------------------------

void ShipAI::FireAt(Ship& s, float side, float ahead) {
    if (s.HaveDirectionalCannon()) {
        // The directional cannon is the back battery: the turret swings to the target's side
        // (or astern) and fires once it points there.
        if (!s.CanFire(backSide)) return;
        int probe = -1;
        // A side value of 0.7 is about 45 degrees off the bow or stern. The turret needs time to
        // swing, so the order is repeated each step and the shot waits until it is within 2
        // degrees.
        if (side > 0.7f) {
            s.SetCannonDirection(-90);
            if (s.cannonCurrDirection < -88) probe = rightSide;
        } else if (side < -0.7f) {
            s.SetCannonDirection(90);
            if (s.cannonCurrDirection > 88) probe = leftEdge;
        } else if (ahead < -0.7f) {
            s.SetCannonDirection(0);
            if (std::fabs(s.cannonCurrDirection) < 2) probe = backSide;
        }
        // The probe looks along the side the turret points to, but the shot is ordered from the
        // back battery, where the gun belongs.
        if (probe >= 0 && CastFire(probe)) Fire(backSide);
        return;
    }
    // Broadside and end guns are tested separately, so both can fire in one step at a target near
    // the diagonal: 0.705 to the side and 0.705 ahead passes both limits.
    if (side > 0.7f && s.CanFire(rightSide) && CastFire(rightSide)) Fire(rightSide);
    else if (side < -0.7f && s.CanFire(leftEdge) && CastFire(leftEdge)) Fire(leftEdge);
    if (ahead > 0.7f && s.CanFire(frontSide) && CastFire(frontSide)) Fire(frontSide);
    else if (ahead < -0.7f && s.CanFire(backSide) && CastFire(backSide)) Fire(backSide);
}

// Tells whether the first ship collider met straight out from the given side belongs to the
// target. Another ship in between makes it false, so the pilot holds its fire.
bool ShipAI::CastFire(int dir) const {
    const Ship* s = ship.get();
    const Ship* t = target.get();
    if (s == nullptr || t == nullptr || dir < rightSide || dir > backSide) return false;
    const Transform* me = s->transform();
    const Vector3 P = me->position(), R = me->right(), F = me->forward();
    // The added 2 and 1 equal the probe radii, so the sphere's near edge starts at 0.6 of the
    // ship's size from its centre and keeps clear of its own hull. With sizeV.x at 10 the centre
    // lies 8 out and the edge 6.
    const float sideOut = 0.6f * s->sizeV.x + 2, endOut = 0.6f * s->sizeV.z + 1;
    Vector3 origin, along;
    float radius = 2;
    switch (dir) {
        case rightSide: origin = P + R * sideOut, along = R; break;
        case leftEdge: origin = P - R * sideOut, along = -R; break;
        case frontSide: origin = P + F * endOut, along = F, radius = 1; break;
        default: origin = P - F * endOut, along = -F, radius = 1; break;
    }
    const CannonBattery* b = s->GetBattery(dir);
    const float reach = b != nullptr ? b->GetRange() : probeReachWithoutBattery;
    RaycastHit hit;
    if (!Physics::SphereCast(origin, radius, along, hit, reach, layerMaskShip)) return false;
    const Collider* c = hit.collider();
    const Transform* parent = c != nullptr ? c->transform()->parent() : nullptr;
    const Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    // Expects hull colliders exactly two levels below the ship's root object. With a different
    // nesting the probe would not recognise the target and the guns would stay silent.
    return grand != nullptr && grand->gameObject() == t->gameObject();
}

void ShipAI::Fire(int dir) {
    Ship* s = ship.get();
    if (s == nullptr || MapScreenOpen()) return;
    // For the player's party the pilot leaves the choice of ammunition alone and only updates the
    // pirate status after the shot.
    if (Party::IsPlayer(s->party)) {
        s->Fire(dir);
        s->SetPlayerPirateStatusAfterAIFire();
        return;
    }
    s->Fire(dir);
    const Ship* t = target.get();
    if (t == nullptr) return;
    const int chain = ToInt(eCargo::chainball), expl = ToInt(eCargo::explball);
    // Chosen after firing, so it is the load for later shots. A fleeing ship may pick chain while
    // the target's sails are above half; if that draw fails, it goes on to explosive balls, then
    // plain ones. Special ammunition is picked only above 10 rounds.
    if (GetBehaviour() == eAI::escape && s->GetAmmo(chain) > 10 && t->SailCondition() > 0.5f &&
        Random::Range(0, 2) == 1)
        s->SetAmmoAll(chain);
    else if (s->GetAmmo(expl) > 10)
        s->SetAmmoAll(expl);
    else
        s->SetAmmoAll(ToInt(eCargo::ball));
}

// ---- Leash ----------------------------------------------------------------------------------------

float ShipAI::SailBackToStartPoint() {
    // Steers for the anchor and returns the distance to it, which Update uses to end a return to
    // the multiplayer area. Without an anchor it gives no order and returns 0.
    Ship* s = ship.get();
    const Transform* anchor = startPoint.get();
    if (s == nullptr || anchor == nullptr) return 0;
    const Transform* me = s->transform();
    const Vector3 to = anchor->position() - me->position();
    const float dist = to.magnitude();
    const Vector3 d = dist > 0 ? to / dist : Vector3();
    SteerToward(*s, d, Vector3::Dot(d, me->right()), Vector3::Dot(d, me->forward()));
    return dist;
}

// ---- Timed checks -----------------------------------------------------------------------------------

Routine ShipAI::CheckTarget() {
    co_await WaitForSeconds{0.7f};
    if (Ship* s = ship.get(); s != nullptr && IsPlayerParty(*s)) s->radarColor = eRadarColor::white;
    // Followers skip the random wait and look for their leader straight away.
    if (GetBehaviour() != eAI::follow) co_await WaitForSeconds{Random::Range(2.0f, 5.0f)};
    for (;;) {
        // Fetched anew in every round, since the ship may be gone after a wait; the routine then
        // ends.
        Ship* s = ship.get();
        if (s == nullptr) co_return;
        const bool follow = GetBehaviour() == eAI::follow;
        if (IsPlayerParty(*s)) s->radarColor = eRadarColor::white;
        if (IsOnDuty()) {
            const Ship* before = target.get();
            // A follower's leader is whatever ship the player steers now, so a change of ship is
            // picked up within about 3 s.
            target = follow ? ShipControl::GetShip()
                            : ShipsManager::FindNearestShipEnemyParty(s, 900, false, attackOnlyPlayer, false);
            if (const Ship* t = target.get(); t == nullptr) {
                s->Stop();
                if (!IsPlayerParty(*s) && !s->manualRadarColor) s->radarColor = eRadarColor::blue;
            } else {
                if (!IsPlayerParty(*s) && IsPlayerParty(*t)) {
                    // Logged once per new target, so that a run shows who came for the player.
                    if (t != before)
                        Log::Info("ShipAI: " + s->gameObject()->name() + " of party " + std::to_string(s->party) +
                                  " takes the player's ship " + t->gameObject()->name() + " as its target");
                    // Unlike the log line, this is requested again at every check while the
                    // player's ship remains the target.
                    MusicManager::Battle();
                    if (!s->manualRadarColor) s->radarColor = eRadarColor::red;
                }
                // Followers are left out because Steer may be holding them at rest beside their
                // leader.
                if (!follow) s->FullSail();
                // Scales with both ships, so large ones circle further out: sizes 30 and 40 give
                // 70 * 0.7 + 10 = 59.
                attackDistance = (s->sizeV.z + t->sizeV.z) * 0.7f + 10;
            }
        }
        co_await WaitForSeconds{follow ? 3.0f : 7.0f};
    }
}

Routine ShipAI::CheckCollision() {
    co_await WaitForSeconds{Random::Range(1.0f, 3.0f)};
    for (;;) {
        Ship* s = ship.get();
        if (s == nullptr) co_return;
        if (IsOnDuty() && s->GetSailArea() > 0) {
            // Outside multiplayer only the player's party looks out for traps; other ships do not
            // steer around them.
            const int mask = IsPlayerParty(*s) || MultiplayerGame::instance ? layerMaskShipAndFireAndTrap
                                                                            : layerMaskShipAndFire;
            const Transform* me = s->transform();
            const Vector3 P = me->position(), R = me->right(), F = me->forward();
            const float out = 0.6f * s->sizeV.x + 2;
            // Looks further ahead at speed: a size of 30 and a speed of 10 give 45 + 50 = 95.
            const float reach = 1.5f * s->sizeV.z + 5 * s->currentSpeed;
            RaycastHit hit;
            const float dR = Physics::SphereCast(P + R * out, 2, F, hit, reach, mask) ? hit.distance : clearAhead;
            const float dL = Physics::SphereCast(P - R * out, 2, F, hit, reach, mask) ? hit.distance : clearAhead;
            if (dR + dL < 2 * clearAhead) {
                // Turns towards the side with more room. A hit at 40 to starboard and none to port
                // gives 40 against 100, so -1, a turn to port. Equal distances turn to starboard.
                // While the obstacle remains, the check a second later renews the turn.
                emergencyTurn = dR < dL ? -1.0f : 1.0f;
                s->FullSail();
            }
        }
        co_await WaitForSeconds{1};
    }
}

Routine ShipAI::CheckDistanceFromStartPoint() {
    co_await WaitForSeconds{Random::Range(30.0f, 45.0f)};
    for (;;) {
        const Ship* s = ship.get();
        if (s == nullptr) co_return;
        if (IsOnDuty() && startPoint) {
            // Between 550 and the leash the flag keeps its value, so a ship sent back at 710 sails
            // on until it is within 550 instead of turning round at 699. Squared distances save
            // the root.
            const float q = (s->transform()->position() - startPoint->position()).sqrMagnitude();
            const float leash = IsPlayerParty(*s) ? 3000.0f : 700.0f;
            if (q < 550.0f * 550.0f) backToStartPoint = false;
            else if (q > leash * leash) backToStartPoint = true;
        }
        co_await WaitForSeconds{10};
    }
}

// Makes an attacker flee from a player's ship of a higher tier once it is within 200. The routine
// outlives a change of orders and merely idles, which is why SetBehaviour checks for a running
// one. It ends when the ship joins the player's party.
Routine ShipAI::CheckEscape() {
    co_await WaitForSeconds{Random::Range(2.0f, 5.0f)};
    const Ship* own = ship.get();
    if (own == nullptr || !own->manifest) co_return;
    // Read once, after the first wait, and used for the rest of the routine.
    const int ownTier = TierOf(own->manifest->typeID);
    for (;;) {
        const Ship* s = ship.get();
        if (s == nullptr || IsPlayerParty(*s)) co_return;
        const Ship* t = target.get();
        if (IsOnDuty() && GetBehaviour() == eAI::attack && t != nullptr && IsPlayerParty(*t) && t->manifest &&
            (t->transform()->position() - s->transform()->position()).sqrMagnitude() < 200.0f * 200.0f &&
            TierOf(t->manifest->typeID) > ownTier) {
            // Goes through SetBehaviour rather than writing the manifest, so that the anchor moves
            // here as well. Having fled, the ship does not return to attack by itself; a new
            // attackWeaker order starts the check again.
            SetBehaviour(ToInt(eAI::escape));
            co_return;
        }
        co_await WaitForSeconds{10};
    }
}

REGISTER_TEST_RESET(ShipAI)
