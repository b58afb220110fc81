// The ship's damage model: every hit of a ball, shell, fort shot, barrel, collision, fire
// or fight becomes whole points taken from a hull side, a sail group or the crew of the
// record, with the fractions carried from hit to hit; hits knock cannons out, a crew at its
// minimum strikes the flag and a hull side at 0 loses the ship. In a match, damage to a
// ship simulated elsewhere is only collected for its owner. The side, group and battery of
// a hit come from CannonBall::hitPos, which whoever deals the hit writes just before.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/SoundManager.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "online/ChallangeOfTheDay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "quests/QuestsManager.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipEffects.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/eParty.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/Upgrade.h"
#include "ui/game/IngameUI.h"
#include "world/Fleet.h"

namespace {


// The alarm of the player's active ship, still afloat, losing points to anyone but the
// player's own party or nobody.
void AlarmUnderAttack(const Ship& ship, int w, int byParty) {
    // w counts whole points, so a hit that merely adds to the carried fraction sounds no alarm.
    if (w > 0 && ShipControl::GetShip() == &ship && ship.IsAlive() && byParty != playerParty &&
        byParty != noParty)
        SoundManager::Play(eSoundFX::under_attack);
}

bool InMatch() { return static_cast<bool>(MultiplayerGame::instance); }

// Adds the carried fraction to the amount and splits off the whole points (toward zero);
// the rest is carried on. Amounts beyond the range of the points are cut to it.
int WholePoints(float amount, float& fraction) {
    // Three hits of 0.4 give 0, 0 and 1 point, with about 0.2 left in the fraction for the next
    // hit. The caller must pass the same fraction for the same target each time, or small hits
    // would be lost.
    double v = double(amount) + double(fraction);
    // NaN fails v > 0 and so counts as no damage, as does negative infinity; positive infinity
    // becomes the largest int.
    if (!std::isfinite(v)) v = v > 0 ? double(std::numeric_limits<int>::max()) : 0.0;
    // The cut comes before the cast because converting a double outside the range of int is
    // undefined. What lies beyond the range is dropped, not carried.
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    double w = std::trunc(v);
    fraction = static_cast<float>(v - w);
    return static_cast<int>(w);
}

// The chance in percent that a hull hit knocks out a cannon of a match ship.
int HitCannonsChance() {
    // A configured value takes precedence over the built-in default.
    const char* key = "MultiplayerHitCannonsChance";
    return GameConfig::HaveConfigValue(key) ? GameConfig::GetConfigValueAsInt(key) : MultiplayerConfig::hitCannonsChance;
}

}  // namespace

// ---- Geometry of the last hit -------------------------------------------------------------

bool Ship::HitRightSide() const {
    Vector3 d = CannonBall::hitPos - transform()->position();
    float len = d.magnitude();
    // A hit closer than 1e-5 to the ship's position has no usable direction. The zero vector then
    // makes the dot product 0, which counts as left.
    d = len > 1e-5f ? d / len : Vector3();
    // A hit exactly amidships counts as left.
    return Vector3::Dot(d, transform()->right()) > 0;
}

// Picks the battery facing the hit: 2 ahead, 3 astern, 0 to the right, 1 to the left. With a unit
// vector, 0.9 is the cosine of about 26 degrees, so bow and stern each own a narrow cone and the
// sides take the rest. A hit at the ship's very position falls through to 1.
int Ship::HitBattery() const {
    Vector3 d = CannonBall::hitPos - transform()->position();
    float len = d.magnitude();
    d = len > 1e-5f ? d / len : Vector3();
    float f = Vector3::Dot(d, transform()->forward());
    if (f > 0.9f) return 2;
    if (f < -0.9f) return 3;
    return Vector3::Dot(d, transform()->right()) > 0 ? 0 : 1;
}

// Group 1 is hit from behind the ship's position, group 0 from ahead of it or exactly level with
// it. Just the sign matters, so the vector needs no normalising.
int Ship::HitSailGroup() const {
    Vector3 d = CannonBall::hitPos - transform()->position();
    return Vector3::Dot(d, transform()->forward()) < 0 ? 1 : 0;
}

bool Ship::HitRightCrewSide() const {
    Vector3 d = CannonBall::hitPos - transform()->position();
    return Vector3::Dot(d, transform()->right()) > 0;
}

// ---- Immunity -----------------------------------------------------------------------------

bool Ship::IsAllShipsImmuneOn() { return !InMatch() && allShipsImmune != 0; }

// Full immortality comes from the flag, partial immortality from the hull: once either side is
// down to the given percentage, the whole ship counts as immortal, the healthier side included.
// Neither holds in a match.
bool Ship::IsImmortalOn() const {
    if (InMatch()) return false;
    if (immortal != 0) return true;
    if (partialImmortalPercent > 0 && manifest) {
        float p = float(partialImmortalPercent) / 100;
        return HullCondition(*manifest, true) <= p || HullCondition(*manifest, false) <= p;
    }
    return false;
}

// The fog follows useFog and not value, so a caller that ends the immortality passes false to have
// the fog removed.
void Ship::SetImmortal(int value, bool useFog) {
    immortal = value;
    if (useFog) {
        // One fog per ship: a repeated call keeps the one that is there.
        if (immortalFog) return;
        if (GameObject* t = Templates::Get("ShipFogImmune")) {
            GameObject* fog = Object::Instantiate(*t, transform()->position(), transform()->rotation());
            if (fog != nullptr) {
                fog->transform()->SetParent(transform(), true);
                // The local scale is relative to the parent, so it is set after the ship has
                // become the parent. A sizeV of (10, 12, 40) gives (38, 56, 40).
                fog->transform()->SetLocalScale(Vector3(sizeV.x * 3.8f, sizeV.y * 3 + 20, sizeV.z));
                immortalFog = fog;
            }
        }
    } else if (immortalFog) {
        Object::Destroy(immortalFog.get());
        immortalFog = nullptr;
    }
}

// ---- Match routing ----------------------------------------------------------------------

Ship::Route Ship::RouteDamage(int byParty) const {
    // Decides what this device does with a hit: apply it for good, collect it for the owner, apply
    // it to the copy while also recording it as paused damage, or drop it. Without a match each
    // hit is applied.
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (game == nullptr) return Route::apply;
    std::shared_ptr<MultiplayerPlayer> local = game->GetLocalPlayer();
    if (!IsMultiplayerClient()) {
        // The ship is simulated here. If it belongs to a net player, hits by its own party, by
        // nobody and by parties that are not net players are applied at once.
        const int own = OwnParty();
        if (Party::IsNetPlayer(own)) {
            // The other player's shooter sends that damage itself.
            if (byParty != noParty && byParty != own && Party::IsNetPlayer(byParty)) return Route::ignore;
        } else if (Party::IsNetPlayer(byParty) && !(local && local->party == byParty)) {
            // The ship belongs to no net player and the shooter is a net player on another device,
            // whose own report brings the damage. Applying it here too would count it twice.
            return Route::ignore;
        }
        return Route::apply;
    }
    // The ship is a copy: this device answers just for the hits of its local player and leaves the
    // others to the devices they come from.
    if (!local || byParty != local->party) return Route::ignore;
    // The owner applies only an enemy's damage: a friend's shot wounds no copy either.
    if (!game->ArePartiesEnemies(byParty, OwnParty())) return Route::ignore;
    // While paused, the points are taken from the copy at once and also summed in the netPaused
    // fields; otherwise the copy stays untouched and the amounts are summed for the owner.
    return IsMultiplayerClientPaused() ? Route::paused : Route::accumulate;
}

// ---- Dispatch -----------------------------------------------------------------------------

void Ship::Hit(float damage, hpType t, int byParty) {
    if (IsAllShipsImmuneOn() || !IsAlive()) return;
    switch (t) {
        case hpType::expl: HitHull(damage, byParty, byParty); break;
        // Here the hull shields the crew, unlike in the default case below, where the crew's tenth
        // is passed on unreduced.
        case hpType::crew: HitCrew(damage, true, byParty, false); break;
        case hpType::sail: HitSail(damage, byParty); break;
        default:
            // A plain hit of 50 takes 5 from the sails, 5 from the crew and 50 from the hull. The
            // hull comes last, so the other shares are taken before this hit can sink the ship.
            HitSail(damage / 10, byParty);
            HitCrew(damage / 10, false, byParty, false);
            HitHull(damage, byParty, byParty);
            break;
    }
    // The match hears of the hit even if the routing dropped it or merely collected it.
    if (MultiplayerGame* game = MultiplayerGame::instance.get(); game && byParty != noParty)
        game->OnShipHit(this, byParty);
}

// ---- Hull -----------------------------------------------------------------------------------

void Ship::HitHull(float damage, int byParty) { HitHull(damage, byParty, byParty); }

// byParty decides the routing and whom the damage is booked to; hitByParty is blamed for the alarm
// and the sinking. They differ when smugglers burn their own ship: nobody deals the damage, but
// the attacker is credited.
void Ship::HitHull(float damage, int byParty, int hitByParty) {
    if (!manifest || IsAllShipsImmuneOn() || IsImmortalOn()) return;
    // Outside a match, the hulls of the player's party take no damage while the in-game UI is
    // hidden.
    if (!InMatch() && party == playerParty && !IngameUI::IsVisible()) return;
    // Read before any points go, so that the end of the method can tell the hit that loses the
    // ship from later ones.
    const bool wasAlive = IsAlive();
    float a = captainHitMul * damage;
    if (MultiplayerConfig::testStrongAIHit && !Party::IsNetPlayer(party)) a *= 3;
    const bool right = HitRightSide();
    const int bat = HitBattery();
    const Route route = RouteDamage(byParty);
    if (route == Route::ignore) return;
    // Amounts are collected unrounded, so that HitHullNetClient can carry their fractions. The
    // cannon roll is made here but merely counted, because the owner picks the cannon.
    if (route == Route::accumulate) {
        if (battery[bat] && Random::Range(0, 100) < HitCannonsChance()) netClientHitBattery[bat] += 1;
        (right ? netClientDamageHull : netClientDamageHullLeft) += a;
        return;
    }
    Manifest& m = *manifest;
    // Each side carries its own fraction, so scattered small hits do not add up across the sides.
    int w = WholePoints(a, right ? fractionDamageHullRight : fractionDamageHullLeft);
    if (battery[bat]) {
        int r = Random::Range(0, 100);
        int c = isMultiplayer ? HitCannonsChance() : 5;
        // The roll does not depend on w, so even a hit worth less than a point can cost a cannon.
        // A ship whose captainHitMul is 0.9 or less loses none here.
        if (r < c && captainHitMul > 0.9f) {
            const int knocked = HitBatteryCannons(bat);
            if (MultiplayerGame* game = MultiplayerGame::instance.get(); game && knocked >= 0)
                game->OnHitBatteryCannons(this, bat, knocked);
        }
    }
    int& side = right ? m.hull : m.hullLeft;
    const int before = side;
    // Capped at what the side still had: a hit of 50 on a side with 12 points counts as 12.
    if (!isMultiplayer && party != Player::party) Player::AddMissionDamage(std::min(w, before));
    side = std::max(before - w, 0);
    if (partialImmortalPercent > 0) {
        // Lifts the side back to the partial immortality floor. With 25 percent of a 200 point
        // hull, a hit that would leave 40 leaves 50. Rounding down keeps the side from ending
        // above the limit.
        int maxHull = ShipData::GetHull(m);
        float p = float(partialImmortalPercent) / 100;
        if (float(side) / float(maxHull) < p) side = static_cast<int>(std::floor(p * float(maxHull)));
    }
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
        // Measured after the floor and the cut at 0, so the reports hold the points really lost.
        const float taken = float(std::max(before - side, 0));
        if (route == Route::apply) game->AddReceivedHullDamage(this, taken, byParty);
        else game->AddDealtHullDamageOnPaused(this, taken, byParty);
    }
    // Paused losses are kept apart from normal ones, with their own sums and their own flag.
    if (route == Route::paused) {
        (right ? netPausedDamageHull : netPausedDamageHullLeft) += std::max(before - side, 0);
        netSetPausedHP = true;
    } else {
        netHitByParty = byParty;
        netSetHP = true;
    }
    UpdateHullTexture();
    AlarmUnderAttack(*this, w, hitByParty);
    // The loss runs once: a hit on a ship already lost changes nothing more.
    if (wasAlive && !IsAlive()) LoseShip(byParty, hitByParty, route == Route::paused);
}

// Runs the consequences of a lost hull in a fixed order: fleet, the player's list and pirate flags
// first, then the reports, and the sinking last. HitHull and HitHullNetClient call it when a hit
// turns a living ship into a lost one.
void Ship::LoseShip(int byParty, int hitByParty, bool paused) {
    Manifest& m = *manifest;
    if (!InMatch() && ShipData::IsWhaler(m.typeID)) SpawnFireOnWater();
    LeaveFleet();
    if (!sinking && ShipControl::GetShip() == this) {
        // The sound plays when the player has at least two spawned ships.
        const auto spawned = Player::GetSpawnedShips();
        if (spawned && spawned->size() >= 2) SoundManager::Play(eSoundFX::ship_damage_0);
    }
    if (Party::IsPlayer(party)) RemovePlayerShip();
    if (!InMatch() && Party::IsPirate(party) && Player::pirateFlags) Player::pirateFlags->AddFlag(party);
    // Cargo is removed on the spot, with no sinking, no sunk sound and no report to the match or
    // the challenge.
    if (ShipData::IsCargo(m.typeID)) {
        Remove();
        return;
    }
    // A ship already going down is not announced or counted a second time.
    if (!sinking) {
        if (byParty == playerParty && party != playerParty) SoundManager::Play(eSoundFX::enemy_sunk, false);
        if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnShipSunk(this, hitByParty);
        if (ChallangeOfTheDay* challenge = ChallangeOfTheDay::Instance()) challenge->OnShipSunk(this, hitByParty);
    }
    // Remembers that the ship was lost during the pause, which the paused point sums alone do not
    // say.
    if (paused) {
        DevConsole::Log("netPausedSink = true");
        netPausedSink = true;
    }
    Sink();
}

// Takes one ship of this type off the fleet's count and then drops the link, so a second call does
// nothing. That matters when a surrender leads on to the loss of the ship.
void Ship::LeaveFleet() {
    if (Fleet* f = fleet.get()) {
        if (manifest) f->RemoveShip(manifest->typeID);
        fleet = nullptr;
    }
}

void Ship::SpawnFireOnWater() {
    if (GameObject* t = ShipEffects::Load(fireOnWater, "FireOnWater")) {
        // The fire is placed in the world and not attached to the ship, so it stays when the ship
        // sinks or is removed.
        if (GameObject* fire = Object::Instantiate(*t, transform()->position(), Quaternion::identity))
            fire->SetActive(true);
    }
}

// ---- Sails --------------------------------------------------------------------------------

void Ship::HitSail(float damage, int byParty) {
    if (!manifest || !manifest->haveSails || IsAllShipsImmuneOn() || IsImmortalOn()) return;
    Manifest& m = *manifest;
    const int maxSail = ShipData::GetSail(m);
    // maxSail is a divisor below, so a ship without sail points leaves here.
    if (maxSail <= 0) return;
    const int g = HitSailGroup();
    int& points = g == 0 ? m.sail : m.sailBack;
    // The test looks at the points before the hit, so one hit may pass the limit and the next is
    // refused. With 20 percent of 100, a hit of 10 takes 25 points to 15, and then the group is
    // closed. The hull is instead lifted back to its floor.
    if (partialImmortalPercent > 0 && float(points) / float(maxSail) < float(partialImmortalPercent) / 100) return;
    const Route route = RouteDamage(byParty);
    if (route == Route::ignore) return;
    // The sail fold is left out of the collected amount because HitSailNetClient applies it on
    // arrival.
    if (route == Route::accumulate) {
        (g == 0 ? netClientDamageSail : netClientDamageSailBack) += captainHitMul * damage;
        return;
    }
    float a = captainHitMul * damage * GetSailFold(g);
    int w = WholePoints(a, g == 0 ? fractionDamageSailFront : fractionDamageSailBack);
    const int before = points;
    if (!isMultiplayer && party != Player::party) Player::AddMissionDamage(std::min(w, before));
    points = std::max(before - w, 0);
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
        if (route == Route::apply) game->AddReceivedSailDamage(this, float(before - points), byParty);
        else game->AddDealtSailDamageOnPaused(this, float(before - points), byParty);
    }
    if (route == Route::paused) (g == 0 ? netPausedDamageSail : netPausedDamageSailBack) += before - points;
    AlarmUnderAttack(*this, w, byParty);
    // Turns points into a number of sails: 30 of 120 points on a group of 8 sails adds 2.
    sailDamage[g] += float(w) / float(maxSail) * float(sailsCount[g]);
    sailDamageSetTime[g] = Time::time();
    if (route == Route::paused) {
        netSetPausedHP = true;
    } else {
        netSetHP = true;
        netHitByParty = byParty;
    }
}

// ---- Crew ---------------------------------------------------------------------------------

void Ship::HitCrew(float damage, bool reduceByHull, int byParty, bool fromBoarding) {
    if (!manifest || IsAllShipsImmuneOn()) return;
    Manifest& m = *manifest;
    // A boarding hit passes the immortality of a ship that the quest line waits to capture,
    // and then the partial crew floor too, so that the crew can strike its colours.
    const bool immortal = IsImmortalOn();
    if (immortal && !(fromBoarding && QuestsManager::IsWaitingToCaptureShip(this))) return;
    const int minCrew = ShipData::GetMinCrew(m.typeID);
    const int fullCrew = ShipData::GetCrew(m);
    // The share is counted above the minimum crew: with 30 men, a minimum of 20 and a full crew of
    // 120 it is 10 / 100, so a limit of 20 percent refuses the hit. The max keeps the divisor from
    // being 0.
    if (!immortal && partialImmortalPercent > 0 &&
        float(m.crew - minCrew) / float(std::max(fullCrew - minCrew, 1)) < float(partialImmortalPercent) / 100)
        return;
    float a = captainHitMul * damage;
    const bool right = HitRightCrewSide();
    const float hullCondition = HullCondition(m, right);
    const float now = Time::time();
    // An intact hull lets a tenth of the damage through, a ruined one 110 percent: 20 becomes 2 at
    // condition 1 and 12 at 0.5. This value serves the screams alone; the damage itself is reduced
    // further down.
    float e = reduceByHull ? a * (1.1f - hullCondition) : a;
    // Screams come at most twice a second and within 200 units of the camera, compared as squares.
    // They precede the routing, so hits that are dropped or collected here can be heard too.
    if (e > 0.99f && CrewCondition() > 0 && now > soundTime + 0.5f && screams) {
        Transform* cam = CameraMovement::t.get();
        if (cam != nullptr && (cam->position() - transform()->position()).sqrMagnitude() < 40000) {
            soundTime = now;
            ShipEffects::Place(screams.get(), transform()->position(), Quaternion::identity, 2);
        }
    }
    const Route route = RouteDamage(byParty);
    if (route == Route::ignore) return;
    // Shielded damage is summed per side without the hull factor, which HitCrewNetClient works out
    // from the hull it finds on arrival.
    if (route == Route::accumulate) {
        if (!reduceByHull) netClientDamageCrewDirect += a;
        else (right ? netClientDamageCrewReduceRight : netClientDamageCrewReduceLeft) += a;
        return;
    }
    if (reduceByHull) a *= 1.1f - hullCondition;
    if (m.nautilus) {
        const char* key = "NautilusCrewReduceDamageMul";
        a *= GameConfig::HaveConfigValue(key) ? GameConfig::GetConfigValueAsFloat(key) : nautilusCrewReduceDamageMul;
    }
    int w = WholePoints(a, fractionDamageCrew);
    const int before = m.crew;
    if (!isMultiplayer && party != Player::party) Player::AddMissionDamage(std::min(before, w));
    m.crew = std::max(before - w, 0);
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
        if (route == Route::apply) game->AddReceivedCrewDamage(this, float(before - m.crew), byParty);
        else game->AddDealtCrewDamageOnPaused(this, float(before - m.crew), byParty);
    }
    AlarmUnderAttack(*this, w, byParty);
    // On a paused copy the crew may drop to the minimum without striking the flag: this return
    // comes before the surrender.
    if (route == Route::paused) {
        netSetPausedHP = true;
        netPausedDamageCrew += before - m.crew;
        return;
    }
    netHitByParty = byParty;
    netSetHP = true;
    // The test does not need a lost point, so a ship already at its minimum strikes at the next
    // applied hit.
    if (m.crew > minCrew) return;
    Surrender(byParty);
}

// Strikes the flag once the crew is at its minimum. The old party is stored before SetParty
// overwrites it, and the fleet link is dropped first. It may run again for a ship already under
// the white flag, hence the checks below.
void Ship::Surrender(int byParty) {
    Manifest& m = *manifest;
    LeaveFleet();
    if (Party::IsPlayer(party)) {
        partyBeforeWhiteFlag = party;
        SetParty(whiteFlagParty);
        RemovePlayerShip();
    } else {
        // At most a tenth of the remaining crew stays: of 40, between 0 and 4. A ship already
        // under the white flag is not thinned out again.
        if (!IsWhiteFlag(party)) m.crew = static_cast<int>(std::floor(float(m.crew) * Random::Range(0.0f, 0.1f)));
        // This must come before the party changes to the white flag, or the pirate party would no
        // longer be known.
        if (!InMatch() && Party::IsPirate(party) && Player::pirateFlags) Player::pirateFlags->AddFlag(party);
        if (party == smugglersParty) {
            // Smugglers set their ship on fire rather than strike their flag.
            SpawnFireOnWater();
            // The damage is booked to nobody, while byParty still gets the credit for the sinking.
            // The ship never takes the white flag.
            HitHull(10000, noParty, byParty);
            return;
        }
        // A second surrender would otherwise store the white flag as the former party.
        if (!IsWhiteFlag(party)) {
            partyBeforeWhiteFlag = party;
            SetParty(whiteFlagParty);
        }
    }
    Stop();
}

// ---- Explosion and cannons --------------------------------------------------------------

void Ship::HitExplode(float /*explode*/, int hitParty) {
    if (!manifest || !IsAlive()) return;
    // Just a ship whose hit side is below 35 percent can blow up.
    if (HullCondition(*manifest, HitRightSide()) >= 0.35f) return;
    static Ref<GameObject> explTemplate;
    ShipEffects::Place(ShipEffects::Load(explTemplate, "Expl_Ship"), transform()->position(), Quaternion::identity,
                       ShipEffects::ExplosionSeconds());
    // The loss goes through HitHull, so immunity, routing and reports work as for a normal hit.
    HitHull(100000, hitParty, hitParty);
}

// Knocks out one cannon of the battery's choosing and returns its index, or a negative number if
// none was hit. The manifest's gun record is then updated from the battery, so the two agree.
int Ship::HitBatteryCannons(int b) {
    if (manifest && manifest->nautilus) return -1;
    CannonBattery* bat = GetBattery(b);
    if (bat == nullptr) return -1;
    int idx = bat->Hit(-1);
    if (manifest) manifest->SetGuns(b, bat->GetExistingCannons());
    return idx;
}

void Ship::OnRemoteHitBatteryCannons(int b, int cannonIdx) {
    CannonBattery* bat = GetBattery(b);
    // A negative index would knock a random cannon out: no peer means that.
    if (bat == nullptr || cannonIdx < 0) return;
    if (bat->Hit(cannonIdx) >= 0 && manifest) manifest->SetGuns(b, bat->GetExistingCannons());
}

// Passes each side's condition to its own material. It is called after hull points change, since
// nothing here updates the look on its own.
void Ship::UpdateHullTexture() {
    if (!manifest) return;
    if (hullForDestruction)
        if (auto mat = hullForDestruction->material()) mat->SetFloat("_HP", HullCondition(*manifest, true));
    if (hullForDestructionLeft)
        if (auto mat = hullForDestructionLeft->material()) mat->SetFloat("_HP", HullCondition(*manifest, false));
}

// ---- Damage a match peer computed against this ship -----------------------------------
// Every device that holds the ship applies the peer's report to its own instance; only the
// owner books the damage for the reports and knocks out cannons (it tells the copies which
// ones), so that each hit is counted and reported once.

void Ship::HitHullNetClient(int byParty, float damage, float damageLeft) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || !manifest) return;
    Manifest& m = *manifest;
    const bool wasAlive = IsAlive();
    const bool owned = !IsMultiplayerClient();
    // HitHull multiplied the amounts by captainHitMul before collecting them, so that is not
    // repeated. The fractions are shared with hits applied directly.
    const int wr = WholePoints(damage, fractionDamageHullRight);
    const int wl = WholePoints(damageLeft, fractionDamageHullLeft);
    if (wr >= 1) {
        // Booked before the subtraction, while the remaining points still cap the amount.
        if (owned) game->AddReceivedHullDamage(this, float(std::min(wr, m.hull)), byParty);
        m.hull = std::max(m.hull - wr, 0);
    }
    if (wl > 0) {
        if (owned) game->AddReceivedHullDamage(this, float(std::min(wl, m.hullLeft)), byParty);
        m.hullLeft = std::max(m.hullLeft - wl, 0);
    }
    netHitByParty = byParty;
    netSetHP = true;
    UpdateHullTexture();
    AlarmUnderAttack(*this, std::max(wr, wl), byParty);
    if (!wasAlive || IsAlive()) return;
    // The owner runs the whole loss with its reports; a copy just sinks, so the loss is not
    // announced twice.
    if (owned)
        LoseShip(byParty, byParty, false);
    else
        Sink();
}

void Ship::HitSailNetClient(int byParty, float damage, float damageBack) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || !manifest || !manifest->haveSails) return;
    Manifest& m = *manifest;
    const int maxSail = ShipData::GetSail(m);
    if (maxSail <= 0) return;
    const bool owned = !IsMultiplayerClient();
    // The shooter's amounts already hold this ship's hit multiplier: it is not applied
    // a second time here.
    const float amounts[2] = {damage * GetSailFold(0), damageBack * GetSailFold(1)};
    for (int g = 0; g < 2; ++g) {
        const int w = WholePoints(amounts[g], g == 0 ? fractionDamageSailFront : fractionDamageSailBack);
        // Less than a point changes nothing yet, but WholePoints has already kept the fraction for
        // the next report.
        if (w < 1) continue;
        int& points = g == 0 ? m.sail : m.sailBack;
        if (owned) game->AddReceivedSailDamage(this, float(std::min(w, points)), byParty);
        points = std::max(points - w, 0);
        AlarmUnderAttack(*this, w, byParty);
        sailDamage[g] += float(w) / float(maxSail) * float(sailsCount[g]);
        sailDamageSetTime[g] = Time::time();
    }
    netHitByParty = byParty;
    netSetHP = true;
}

void Ship::HitCrewNetClient(int byParty, float damageDirect, float damageReduceRight, float damageReduceLeft) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || !manifest) return;
    Manifest& m = *manifest;
    float a = damageDirect;
    // With 2 direct and 10 shielded from the right at condition 0.6, the crew loses 2 + 0.5 * 10 =
    // 7. The hull as it stands now counts, so hull damage applied before this call lets more
    // through.
    if (damageReduceRight > 0) a += (1.1f - HullCondition(m, true)) * damageReduceRight;
    if (damageReduceLeft > 0) a += (1.1f - HullCondition(m, false)) * damageReduceLeft;
    const int w = WholePoints(a, fractionDamageCrew);
    if (!IsMultiplayerClient()) game->AddReceivedCrewDamage(this, float(std::min(m.crew, w)), byParty);
    m.crew = std::max(m.crew - w, 0);
    netHitByParty = byParty;
    netSetHP = true;
    AlarmUnderAttack(*this, w, byParty);
    // The owner alone decides the surrender; a copy just lowers its crew.
    if (m.crew <= ShipData::GetMinCrew(m.typeID) && !IsMultiplayerClient()) Surrender(byParty);
}

// Takes over the whole points a peer already removed from its copy while paused. Multipliers, sail
// fold and fractions were dealt with there, so the numbers are subtracted as they are, each cut at
// 0.
void Ship::HitFromPausedClient(int fromParty, int damageCrew, int damageHull, int damageHullLeft, int damageSail,
                               int damageSailBack, bool sink) {
    if (!manifest) return;
    Manifest& m = *manifest;
    if (!IsAlive()) {
        // A ship already lost here takes no more points, but a reported sinking is still carried
        // out.
        if (sink) {
            DevConsole::Log("!IsAlive() -> Received sink");
            Sink();
        }
        return;
    }
    m.crew = std::max(m.crew - damageCrew, 0);
    m.hull = std::max(m.hull - damageHull, 0);
    m.hullLeft = std::max(m.hullLeft - damageHullLeft, 0);
    m.sail = std::max(m.sail - damageSail, 0);
    m.sailBack = std::max(m.sailBack - damageSailBack, 0);
    if (MultiplayerGame* game = MultiplayerGame::instance.get(); game && fromParty != noParty)
        game->OnShipHit(this, fromParty);
    UpdateHullTexture();
    if (sink) {
        DevConsole::Log("Received sink");
        // Both sides go to 0 so that the points agree with the sinking, even if the reported
        // damage left some over.
        m.hull = m.hullLeft = 0;
        Sink();
    }
}

void Ship::HitBatteryCannonsClient(int b, int count) {
    CannonBattery* bat = GetBattery(b);
    // The owner picks the cannons and tells the copies; a copy waits for that report.
    if (bat == nullptr || IsMultiplayerClient()) return;
    MultiplayerGame* game = MultiplayerGame::instance.get();
    for (int i = 0; i < count; ++i) {
        // Each pass lets the battery choose a cannon and reports its index, so that the copies
        // lose the same one. A negative index means none was hit and is not sent.
        const int index = bat->Hit(-1);
        if (index >= 0 && game) game->OnHitBatteryCannons(this, b, index);
    }
    if (manifest) manifest->SetGuns(b, bat->GetExistingCannons());
}
