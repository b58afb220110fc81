// The sea encounters of the open-world generator: on timers run each frame after the
// origin check, other ships in a few slots ahead of the player, groups of reefs, one
// floating crate and one survivor boat kept ahead, a wreck beside a shore, other ships
// aground removed, and the player's ships left far behind sent to a town. Everything is
// placed relative to the active ship and found free by the free-point search. Each
// placement leaves one log line naming its kind (and slot), so a voyage can be followed
// from the log.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "quests/Mission.h"
#include "quests/SideQuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/eCargo.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eCaptain.h"
#include "state/eManifest.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/OpenWorldGenerator.h"
#include "world/Reef.h"

namespace {

// The timers' pauses (game seconds).
constexpr float waveRetry = 12.2f;
constexpr float reefCrateStep = 44.2f;
constexpr float wreckStep = 300;
constexpr float shipCheckStep = 2.31f;
constexpr float survivorStep = 1200, survivorStepVarnholt = 600;

// Ranges (scene units).
constexpr float waveAreaRange = 1500;      // no wave with the area object this near the origin
constexpr float otherShipStrayed = 1300;   // a slot's ship beyond this from the origin is let go
constexpr float lootAreaRange = 1200;      // no reef, crate or survivor this near the area object
constexpr float reefLeftBehind = 1500;
constexpr float reefAreaClearance = 1000;
constexpr float crateLeftBehind = 1200;
constexpr float survivorLeftBehind = 1100;
constexpr float wreckLeftBehind = 2500;
constexpr float playerShipLeftBehind = 1500;
// Where a crate or survivor waits until it is first moved ahead.
const Vector3 farAway{9000, 0, 0};

// The wreck search: 1400 out along a bearing, just under the surface, then a thin sphere
// cast across it both ways.
constexpr float wreckOut = 1400, wreckDepth = -3, wreckCast = 555, wreckCastRadius = 0.5f;
// How far along the cast a wreck is set from the point where the cast met something.
constexpr float wreckBack = 10;

// Any town of the world map will do for a ship left behind (miles).
constexpr float anyTownRange = 100000;

bool Live(const Ref<GameObject>& o) { return static_cast<bool>(o); }

// Compares squares, which spares the root; a distance of exactly the range doesn't count as
// farther.
bool Farther(const Vector3& a, const Vector3& b, float range) { return (a - b).sqrMagnitude() > range * range; }

// For log lines: the two ground axes rounded to whole units, with the height left out.
std::string At(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.z);
    return text;
}

const char* SoundName(eSoundFX sound) {
    switch (sound) {
        case eSoundFX::ship_horizon: return "ship_horizon";
        case eSoundFX::enemy_horizon: return "enemy_horizon";
        case eSoundFX::wreckage_horizon: return "wreckage_horizon";
        case eSoundFX::survivor_horizon: return "survivor_horizon";
        case eSoundFX::check_out: return "check_out";
        default: return "other";
    }
}

// The free-point search's answer is taken as "nothing found" when it lies at the origin, here
// within 0.00001 of it. Each user of PlaceAhead tests for this before placing anything.
bool NoPoint(const Vector3& p) { return p.sqrMagnitude() < 1e-10f; }

bool Restricted() { return SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission(); }

// A ship without a manifest, or a manifest without captains, counts as not having him.
bool HasVarnholt(const Ship& s) {
    return s.manifest && s.manifest->captains && s.manifest->captains->HasCaptain(ToInt(eCaptain::Varnholt));
}

GameObject* PlaceCopy(GameObject* original, const Vector3& at) {
    if (original == nullptr) return nullptr;
    GameObject* go = Object::Instantiate(*original, at, Quaternion::identity);
    if (go != nullptr) go->SetActive(true);
    return go;
}

}  // namespace

int OpenWorldGenerator::BoundOtherShipCount(int configured) { return std::clamp(configured, 0, maxOtherShips); }

// Keys missing from the configuration leave the present values standing. It has to run before the
// first wave, because it sizes the slots that OtherShip fills.
void OpenWorldGenerator::ReadEncounterConfig() {
    auto readInt = [](const std::string& key, int& field) {
        if (GameConfig::HaveConfigValue(key)) field = GameConfig::GetConfigValueAsInt(key);
    };
    // Read into a local first, so that otherShipCount itself only receives the bounded number.
    int count = otherShipCount;
    readInt("OW_OtherShipCount", count);
    for (size_t i = 0; i < otherShipChance.size(); ++i)
        readInt("OW_OtherShipChance_" + std::to_string(i), otherShipChance[i]);
    if (GameConfig::HaveConfigValue("OW_OtherShipNextDelay"))
        otherShipNextDelay = GameConfig::GetConfigValueAsFloat("OW_OtherShipNextDelay");
    readInt("OW_OtherShipCivilChance", otherShipCivilChance);
    // The count comes from a downloaded configuration and sizes the slots.
    otherShipCount = BoundOtherShipCount(count);
    if (otherShipCount != count)
        Log::Warning("OpenWorld: other-ship count " + std::to_string(count) + " is out of 0.." +
                     std::to_string(maxOtherShips) + "; " + std::to_string(otherShipCount) + " slots are used");
    // Empties all slots; ships they held are forgotten here, not destroyed.
    otherShipArr.assign(static_cast<size_t>(otherShipCount), nullptr);
}

// Each timer holds the game time at which its step falls due, not a remaining duration.
void OpenWorldGenerator::StartEncounterTimers() {
    const float now = Time::time();
    sTime = now + float(Random::Range(20, 100));
    // Already due, so reefs and the crate are tried at once, while the other steps wait for their
    // first time.
    gTime = 0;
    suTime = now + float(Random::Range(180, 360));
    wTime = now + float(Random::Range(50, 250));
    checkShipTime = now + shipCheckStep;
    ghostShipCounter = Random::Range(4, 9);
}

// The fixed steps set their next time before doing their work, so an attempt that places nothing
// still waits a full pause. ShipWave and GenerateSurvivors set their own times.
void OpenWorldGenerator::UpdateEncounters() {
    const float now = Time::time();
    // While the interface is hidden a due wave stays due and comes once it is visible again.
    if (sTime < now && IngameUI::IsVisible()) ShipWave();
    if (gTime < now) {
        gTime = now + reefCrateStep;
        GenerateReef();
        GenerateFloatingCrate();
    }
    if (suTime < now) GenerateSurvivors();
    if (wTime < now) {
        wTime = now + wreckStep;
        GenerateWreck();
    }
    if (checkShipTime < now) {
        checkShipTime = now + shipCheckStep;
        CheckShips();
        CheckPlayerShips();
    }
}

void OpenWorldGenerator::ShipWave() {
    const float now = Time::time();
    // The short retry holds if the wave is refused below; a wave that goes ahead replaces it with
    // the configured delay.
    sTime = now + waveRetry;
    if (AreaObjectWithin(waveAreaRange) || !ShipsManager::CanOpenMap()) return;
    sTime = now + otherShipNextDelay;
    for (int i = 0; i < otherShipCount; ++i) {
        // Slots past the fifth share its chance: slot 6 uses entry 4. A chance of 30 passes on
        // rolls 0 to 29, and one of 100 or more needs no roll.
        const int c = otherShipChance[static_cast<size_t>(std::min(i, 4))];
        if (c > 99 || Random::Range(0, 100) < c) OtherShip(i);
    }
}

// Measured from the scene origin, not from the ship; without an area object the answer is false.
bool OpenWorldGenerator::AreaObjectWithin(float range) const {
    return locationGO && locationGO->transform()->position().sqrMagnitude() < range * range;
}

// Offsets follow the ship's own axes, so "ahead" turns with it. The result may be the empty point
// that NoPoint recognises.
Vector3 OpenWorldGenerator::PlaceAhead(const Ship& s, float forward, float right, float searchRadius, float sphere) {
    const Transform* t = s.transform();
    const Vector3 p = t->position() + t->forward() * forward + t->right() * right;
    return GetFreeRandomPointAround(p, searchRadius, sphere);
}

// During the quiet start neither the sound nor its log line appears.
void OpenWorldGenerator::PlayHorizon(eSoundFX sound) const {
    if (!PastQuietStart()) return;
    // Logged like the land-ho call, so that a run can be followed without sound.
    Log::Info(std::string("OpenWorld: sound ") + SoundName(sound));
    SoundManager::Play(sound);
}

// Handles one slot per call: a held ship is kept, or destroyed if it has strayed, and only an
// empty slot gets a new one.
void OpenWorldGenerator::OtherShip(int slot) {
    Ship* active = ShipControl::GetShip();
    if (active == nullptr || slot < 0 || slot >= static_cast<int>(otherShipArr.size())) return;
    Ref<Ship>& held = otherShipArr[static_cast<size_t>(slot)];
    if (held) {
        // The slot isn't refilled in the same call; a later wave does that.
        if (Farther(held->transform()->position(), Vector3::zero, otherShipStrayed)) Object::Destroy(held->gameObject());
        return;
    }
    // Checked after the release above, so strayed ships are still removed while new ones are
    // barred.
    if (Restricted()) return;

    // Counts down to the next whaler. From 3, two turns are ordinary and the third reaches 0,
    // brings the whaler and draws a new count.
    whalerCounter -= 1;
    const bool ordinary = whalerCounter > 0;
    bool civil = false;
    int type = 0;
    int party = 0;
    eSoundFX sound = eSoundFX::ship_horizon;
    eAI behaviour = eAI::escape;
    if (ordinary) {
        civil = Random::Range(0, 100) > otherShipCivilChance;
        if (civil) {
            type = ShipData::GetCivilShip(Player::maxShipClass);
        } else {
            type = ShipData::GetMilitaryShip(Player::maxShipClass);
            sound = eSoundFX::enemy_horizon;
            behaviour = eAI::attackWeaker;
        }
        party = Party::GetRandomParty();
    } else {
        whalerCounter = Random::Range(5, 14);
        type = ShipData::GetWhalerShip();
        party = Party::GetRandomParty();
    }

    // Aimed 900 ahead and up to 300 to either side, before the free-point search.
    const Vector3 point = PlaceAhead(*active, 900, Random::Range(-300.0f, 300.0f), 350, 40);
    if (NoPoint(point)) return;
    if (ordinary && civil && ghostShipCounter <= 0) party = Party::GetRandomEnemyParty();

    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, type, party);
    // Every ship that found a point counts, whalers and warships included, but only a merchant can
    // become the ghost ship. A count that runs out on a warship therefore stays at or below zero
    // until the next merchant.
    ghostShipCounter -= 1;
    const bool ghost = ordinary && civil && ghostShipCounter <= 0;
    if (ghost) {
        ghostShipCounter = Random::Range(6, 11);
        record->SetHull(Random::Range(2, 8));
        record->SetHullLeft(Random::Range(2, 8));
        // No sail and no crew, and further down the behaviour is set to stay, so the ghost ship is
        // a hulk to be found rather than an opponent under way.
        record->SetSail(0);
        record->SetSailBack(0);
        record->SetCrew(0);
        // A fifth of the broadside at most; no bow or stern guns.
        for (int side = 0; side < 2; ++side) record->SetGuns(side, Random::Range(0, record->GetGunsCount(side) / 5));
        record->SetGuns(2, 0);
        record->SetGuns(3, 0);
        if (record->hold) {
            record->hold->Clear();
            // Two draws that may pick the same good, and a draw of 0 adds nothing, so the hold can
            // stay empty.
            for (int i = 0; i < 2; ++i) {
                const int good = Random::Range(0, goodsCount);
                record->hold->Add(good, Random::Range(0, 3));
            }
        }
        Mission_UI::MessageBox("tGhostShipOnHorizon", eCaptain::Bosun);
        sound = eSoundFX::check_out;
        behaviour = eAI::stay;
    }

    Ship* s = record->SpawnShip(point.x, 0, point.z, 0);
    if (s == nullptr) {
        Log::Error("OpenWorld: the ship of type " + std::to_string(type) + " for slot " + std::to_string(slot) +
                   " could not be spawned");
        // The slot is still empty, so a later wave can try it again.
        return;
    }
    Ship::SetParty(s, party);
    record->flag = party;
    s->gameObject()->SendMessage("SetBehaviour", ToInt(behaviour), SendMessageOptions::DontRequireReceiver);
    s->SetColor(Mission::GetMilitaryColor(party));
    s->isGhostShip = ghost;
    // held refers into otherShipArr, so this fills the slot and keeps later waves from placing a
    // second ship there.
    held = s;
    // The ghost ship is tested first because it is also a merchant by civil.
    const char* kind = ghost ? "ghost ship" : !ordinary ? "whaler" : civil ? "merchant" : "warship";
    Log::Info(std::string("OpenWorld: placed ") + kind + " in slot " + std::to_string(slot) + " at " + At(point) +
              ", type " + std::to_string(type) + ", party " + std::to_string(party));
    PlayHorizon(sound);
}

void OpenWorldGenerator::GenerateReef() {
    Ship* active = ShipControl::GetShip();
    // Slot 0 stands for the whole group: its distance decides when all go, and its presence blocks
    // a new group.
    if (Live(reef[0]) && active != nullptr &&
        Farther(reef[0]->transform()->position(), active->transform()->position(), reefLeftBehind)) {
        for (Ref<GameObject>& r : reef)
            if (r) Object::Destroy(r.get());
    }
    // A destroyed group leaves at the end of the frame; the next group comes at a later step.
    if (Live(reef[0])) return;
    if (AreaObjectWithin(lootAreaRange) || active == nullptr) return;
    Vector3 point = PlaceAhead(*active, 1000, float(Random::Range(-150, 150)), 200, 20);
    if (NoPoint(point)) return;
    // A point too near the area object is given up, and the next reef step tries a new one.
    if (locationGO && !Farther(point, locationGO->transform()->position(), reefAreaClearance)) return;
    // A reef that could not be made leaves its slot empty and no log line.
    auto place = [this](size_t slot, const Vector3& at) {
        reef[slot] = Reef::Create(at);
        if (reef[slot])
            Log::Info("OpenWorld: placed reef in slot " + std::to_string(slot) + " at " + At(at));
    };
    place(0, point);
    if (Random::Range(0, 2) == 1) {
        // Changes point itself, so a third reef is set off from the second when there is one. From
        // (0, 0), steps of 150 and 120 give (150, 0) and (150, 120); without the second reef the
        // third stands at (0, 120).
        point.x += float(Random::Range(100, 200));
        place(1, point);
    }
    if (Random::Range(0, 2) == 1) place(2, Vector3(point.x, point.y, point.z + float(Random::Range(100, 200))));
}

void OpenWorldGenerator::GenerateFloatingCrate() {
    if (Restricted() || AreaObjectWithin(lootAreaRange)) return;
    if (!floatingCrateTemplate) floatingCrateTemplate = Templates::Get("FloatingCrate");
    // One crate is reused and moved along; a new one is made only when the held one is gone. At
    // its waiting place it counts as left behind, so the call below can bring it ahead at once.
    if (!floatingCrate) floatingCrate = PlaceCopy(floatingCrateTemplate.get(), farAway);
    Ship* active = ShipControl::GetShip();
    if (active == nullptr || !floatingCrate) return;
    KeepAhead(*floatingCrate, *active, crateLeftBehind, 1000, 350, "crate", eSoundFX::wreckage_horizon);
}

// Leaves the object alone while it is within leftBehind of the ship, and otherwise moves it to a
// free point ahead. If none is found it stays where it is until the caller's next step.
void OpenWorldGenerator::KeepAhead(GameObject& object, const Ship& s, float leftBehind, float forward, int aside,
                                   const char* kind, eSoundFX sound) const {
    if (!Farther(object.transform()->position(), s.transform()->position(), leftBehind)) return;
    const Vector3 p = PlaceAhead(s, forward, float(Random::Range(-aside, aside)), 200, 20);
    // Only something that was placed ahead is announced.
    if (NoPoint(p)) return;
    object.transform()->SetPosition(p);
    Log::Info(std::string("OpenWorld: placed ") + kind + " at " + At(p));
    PlayHorizon(sound);
}

void OpenWorldGenerator::GenerateSurvivors() {
    // Returns before suTime is set, so survivors stay due and are tried again each frame until the
    // restriction or the nearby area is gone.
    if (Restricted() || AreaObjectWithin(lootAreaRange)) return;
    // The flag makes this a single attempt, even if some templates come back empty.
    if (!survivorTemplatesLoaded) {
        survivorTemplatesLoaded = true;
        const char* names[5] = {"FloatingSailor", "FloatingSailor", "FloatingBoat2", "FloatingBoat3", "FloatingBoat4"};
        for (size_t i = 0; i < survivorTemplates.size(); ++i) survivorTemplates[i] = Templates::Get(names[i]);
    }
    ship = ShipControl::GetShip();
    if (!ship) return;
    const bool varnholt = HasVarnholt(*ship);
    // Set before anything is placed, so a failed placement also waits the full pause, which is
    // half as long with Varnholt aboard.
    suTime = Time::time() + (varnholt ? survivorStepVarnholt : survivorStep);
    const Vector3 at = ship->transform()->position();
    if (!survivor) {
        // The ship's x chooses the kind: -123.7 gives 123, and 123 % 5 is 3, a FloatingBoat3. Two
        // of the five entries are the sailor. The choice holds until this object is gone, since
        // later steps only move it.
        int index = static_cast<int>(std::fabs(at.x)) % 5;
        // The single sailor never comes with Varnholt aboard.
        if (varnholt && index <= 1) index = 3;
        survivor = PlaceCopy(survivorTemplates[static_cast<size_t>(index)].get(), farAway);
    }
    if (survivor) KeepAhead(*survivor, *ship, survivorLeftBehind, 800, 300, "survivors", eSoundFX::survivor_horizon);
}

void OpenWorldGenerator::GenerateWreck() {
    if (Restricted()) return;
    ship = ShipControl::GetShip();
    if (ship) {
        const Vector3 at = ship->transform()->position();
        // A looted wreck is kept until it is far behind and until then blocks a new one just like
        // an unlooted wreck.
        if (lootedWreck && Farther(lootedWreck->transform()->position(), at, wreckLeftBehind))
            Object::Destroy(lootedWreck.get());
        if (wreck && Farther(wreck->transform()->position(), at, wreckLeftBehind)) Object::Destroy(wreck.get());
    }
    // A wreck destroyed above is still there until the frame ends: the new one comes later.
    if (wreck || lootedWreck || !ship) return;
    const float heading = ship->transform()->eulerAngles().y;
    // Tries bearings in pairs to either side of the heading, at 22.5, 45 and so on to 157.5
    // degrees, 14 in all. The first that yields a spot ends the search; dead ahead and dead astern
    // are not tried.
    for (float a = 22.5f; a < 180; a += 22.5f) {
        if (TryCreateAtAngle((heading + a) * Mathf::Deg2Rad)) return;
        if (TryCreateAtAngle((heading - a) * Mathf::Deg2Rad)) return;
    }
}

// Looks for a shore near the point 1400 out on the bearing, given in radians with 0 along z. True
// means a spot was found, which ends the caller's search even if CreateWreck then has no template.
bool OpenWorldGenerator::TryCreateAtAngle(float bearing) {
    if (!ship) return false;
    const float s = std::sin(bearing), c = std::cos(bearing);
    const Vector3 at = ship->transform()->position();
    // A bearing of 90 degrees puts this point 1400 along x, and the two casts then run along z,
    // 555 each way.
    const Vector3 o(at.x + wreckOut * s, wreckDepth, at.z + wreckOut * c);
    // The islands streamed in and the wrecks made so far.
    Physics::SyncTransforms();
    // Across the bearing one way, then the other: beside the first shore met, on its water
    // side.
    for (const Vector3& d : {Vector3(-c, 0, s), Vector3(c, 0, -s)}) {
        RaycastHit hit;
        if (!Physics::SphereCast(o, wreckCastRadius, d, hit, wreckCast, Physics::AllLayers)) continue;
        // Steps back towards where the cast came from. For a hit 300 along, that is 290; if it
        // lies on an island, 310 is tried, and if that does too, the other direction.
        Vector3 q = hit.point - d * wreckBack;
        if (IsPointOnIsland(q)) q = hit.point + d * wreckBack;
        if (IsPointOnIsland(q)) continue;
        CreateWreck(q);
        return true;
    }
    return false;
}

void OpenWorldGenerator::CreateWreck(const Vector3& p) {
    const int index = Random::Range(0, static_cast<int>(wreckTemplates.size()));
    // The bound test covers a list without entries, where no index is valid.
    GameObject* original =
        index < static_cast<int>(wreckTemplates.size()) ? wreckTemplates[static_cast<size_t>(index)].get() : nullptr;
    if (original == nullptr) {
        Log::Warning("OpenWorld: wreck template " + std::to_string(index) + " is empty; no wreck placed");
        return;
    }
    GameObject* go = PlaceCopy(original, p);
    if (go == nullptr) return;
    wreck = go;
    Transform* t = go->transform();
    // Heading, tip and roll are separate turns because their order changes the result: the wreck
    // is first turned level, then tipped by up to 25 degrees and rolled by up to 90.
    t->Rotate(Vector3(0, float(Random::Range(0, 180)), 0));
    t->Rotate(Vector3(float(Random::Range(-25, 25)), 0, 0));
    t->Rotate(Vector3(0, 0, float(Random::Range(-90, 90))));
    Log::Info("OpenWorld: placed wreck at " + At(p));
    PlayHorizon(eSoundFX::wreckage_horizon);
}

void OpenWorldGenerator::LootWreck() {
    // Moving the reference frees `wreck`, while GenerateWreck goes on watching the looted one's
    // distance.
    lootedWreck = wreck;
    wreck = nullptr;
}

void OpenWorldGenerator::CheckShips() {
    for (size_t i = 0; i < otherShipArr.size(); ++i) {
        Ship* s = otherShipArr[i].get();
        // Only ships held in the slots are checked; the player's own are left to CheckPlayerShips.
        if (s == nullptr || !IsPointOnIsland(s->transform()->position())) continue;
        Log::Info("OpenWorld: the ship of slot " + std::to_string(i) + " ran aground and is removed");
        Object::Destroy(s->gameObject());
    }
}

// Sends away at most one ship per call; others left behind wait for the next check.
void OpenWorldGenerator::CheckPlayerShips() {
    if (!IngameUI::IsVisible()) return;
    const auto* ships = ShipControl::GetShips();
    Ship* active = ShipControl::GetShip();
    if (ships == nullptr || !*ships || active == nullptr) return;
    for (const Ref<Ship>& ref : **ships) {
        Ship* s = ref.get();
        // A ship without a manifest has no record that could be moved to a town, so it is passed
        // over.
        if (s == nullptr || s == active || !s->manifest) continue;
        if (!Farther(s->transform()->position(), active->transform()->position(), playerShipLeftBehind)) continue;
        Manifest& record = *s->manifest;
        const bool stays = record.aiType == eAI::stay;
        Location* town = nullptr;
        // A ship told to stay goes back to its own area if that is a town; otherwise the nearest
        // available town serves.
        if (stays && s->aiStayAtArea >= 0)
            if (Location* home = Map::GetLocation(s->aiStayAtArea); home != nullptr && home->IsTown()) town = home;
        if (town == nullptr) town = Map::FindNearesAvailableTownToPlayerPosition(anyTownRange);
        // With no town, or when the town is the current location, the whole check ends and the
        // ship stays in the scene.
        if (town == nullptr || town == currentLocation.get()) return;
        // The record moves to the town first; after that only the ship's object leaves the scene.
        record.MoveTo(town->Pos(), town->area);
        // A staying ship that returns to its own town goes without a message or sound; the log
        // line comes either way.
        if (!stays || s->aiStayAtArea != town->area) {
            Mission_UI::MessageBox(Trl::GetFormat("tShipTooFarAway", record.myName), eCaptain::Bosun);
            SoundManager::Play(eSoundFX::check_out);
        }
        Log::Info("OpenWorld: " + record.myName + " was left behind and sails to area " + std::to_string(town->area));
        Object::Destroy(s->gameObject());
        return;
    }
}
