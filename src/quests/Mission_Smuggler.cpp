/*
 * Plays out a meeting with a smuggler, from choosing the island to the sale or the fight. Generate
 * picks the area and cargo, and LoadLocation creates the scene object when that area is entered.
 * Start then runs three routines: one spawns the smuggler, one watches for damage or for the
 * player coming alongside, and one sends a patrol later. They work together through smuggler,
 * fight and dealDone, where either flag rules out a further deal. The free water search at the end
 * places all these ships and also serves other missions.
 */
#include "platform/core/ToInt.h"
#include "quests/Mission_Smuggler.h"

#include <cmath>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "quests/Mission.h"
#include "screens/Mission_UI.h"
#include "shop/GameAnalytics.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eCaptain.h"
#include "state/eManifest.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "state/Cargo.h"

namespace {

constexpr int freePointTries = 100;
// The smuggler spawns this far from the player, with this clearance.
constexpr float smugglerDistance = 200.0f;
constexpr float smugglerClearance = 40.0f;
constexpr float patrolDistance1 = 400.0f;
constexpr float patrolDistance2 = 500.0f;
constexpr float patrolClearance = 60.0f;
constexpr float watchPeriod = 0.1f;
// Alongside: closer than 50 units and slower than 40 knots.
constexpr float dealSqrDistance = 2500.0f;
constexpr float dealSpeedKnots = 40.0f;
// Both hull sides and the sails whole: any damage takes the sum below this.
constexpr float undamagedCondition = 3.0f;
constexpr int minDealUnits = 5;
constexpr int patrolDelayUnit = 20;
// The sphere drops from this far above its own radius, over its radius and this.
constexpr float freePointCastHeight = 500.0f;
constexpr float freePointCastLength = 600.0f;

}  // namespace

REGISTER_COMPONENT(Mission_Smuggler, Component)

namespace {

void Say(const std::string& keyOrText) { Mission_UI::MessageBox(keyOrText, eCaptain::Bosun); }

void SetBehaviour(Ship* ship, eAI ai) {
    if (ship)
        ship->gameObject()->SendMessage("SetBehaviour", ToInt(ai), SendMessageOptions::DontRequireReceiver);
}

}  // namespace

// Returns null when there is no active ship, no free water or no spawned ship. The record is
// handed out only on success, so callers must test the ship before they use it.
Ship* Mission_Smuggler::SpawnShipAroundPlayer(int typeId, int party, float distance, float clearance, const char* who,
                                              std::shared_ptr<Manifest>* record) {
    Ship* player = ShipControl::GetShip();
    if (!player) return nullptr;
    const auto at = FindFreePointAround(player->transform()->position(), distance, clearance);
    if (!at) {
        Log::Warning(std::string(who) + ": no free water for a ship; not spawned");
        return nullptr;
    }
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, typeId, party);
    Ship* ship = m->SpawnShip(at->x, 0, at->z, 0);
    if (!ship) return nullptr;
    ship->SetParty(party);
    if (record) *record = m;
    return ship;
}

void Mission_Smuggler::Describe(TypeBuilder<Mission_Smuggler>& type) {
    type.Field("circle", &Mission_Smuggler::circle);
}

void Mission_Smuggler::Generate() {
    // Clearing first means that a failed search for an island leaves no earlier cargo behind.
    Clear();
    area = Map::GetRandomTreasureIslandLocationAround(Map::GetRandomKnownTown());
    if (area < 0) return;
    Player::UncoverLocation(area);
    cargo = static_cast<eCargo>(Cargo::GetSmugglerCargo());
}

void Mission_Smuggler::Awake() {
    if (circle) {
        // The circle stays hidden until SmugglerRoutine has a ship to attach it to. Its renderer
        // is kept so that WatchRoutine can switch it with the helpers option.
        cr = circle->GetComponent<Renderer>();
        circle->SetActive(false);
    }
}

void Mission_Smuggler::Start() {
    // The reset must come before SetFriend, or it would wipe out the friendship just made.
    // StartFight later ends that friendship with the same reset.
    Party::ResetFriends();
    Party::SetFriend(playerParty, smugglersParty);
    StartCoroutine(SmugglerRoutine());
    StartCoroutine(WatchRoutine());
    StartCoroutine(PatrolRoutine());
    Say("tMeetSmuggler");
}

void Mission_Smuggler::OnDestroy() { RemoveCircle(); }

void Mission_Smuggler::RemoveCircle() {
    if (circle) Object::Destroy(circle.get());
    circle = nullptr;
    // Dropped together with the circle, because WatchRoutine goes on using cr whenever it is set.
    cr = nullptr;
}

Routine Mission_Smuggler::SmugglerRoutine() {
    co_await WaitFrames{3};
    while (!ShipControl::GetShip()) co_await NextFrame{};
    std::shared_ptr<Manifest> m;
    Ship* s = SpawnShipAroundPlayer(ShipData::GetSmugglerShip(), smugglersParty, smugglerDistance, smugglerClearance,
                                    "Mission_Smuggler (the smuggler)", &m);
    if (!s) co_return;
    smuggler = s;
    SetBehaviour(s, eAI::stay);
    // Gives a colour from 0 to 4; a draw of 637, for example, gives 2.
    s->SetColor(Random::Range(0, 1000) % 5);
    // Empties the hold from good 1 upwards and leaves index 0 alone. MakeDeal later sizes the sale
    // by the free space in this hold.
    if (m->hold)
        for (int g = 1; g < goodsCount; ++g) m->hold->ClearCargo(g);
    if (circle) {
        circle->transform()->SetPosition(s->transform()->position());
        // The circle is placed first and then attached with its world position kept, so it sits on
        // the ship and moves along with it.
        circle->transform()->SetParent(s->transform(), true);
        circle->SetActive(true);
    }
}

void Mission_Smuggler::StartFight(const char* key) {
    Say(key);
    // Stops both the damage check and any deal in WatchRoutine, so the fight is not started again
    // on the next pass.
    fight = true;
    Party::ResetFriends();
    SetBehaviour(smuggler.get(), eAI::escape);
    SoundManager::Play(eSoundFX::mission_failed);
}

Routine Mission_Smuggler::WatchRoutine() {
    for (;;) {
        if (!IngameUI::IsVisible()) {
            co_await NextFrame{};
            continue;
        }
        co_await WaitForSeconds{watchPeriod};
        if (!fight && smuggler && smuggler->manifest) {
            const Manifest& r = *smuggler->manifest;
            // Full condition adds up to exactly 3, so sails at 0.98 with a whole hull give 2.98
            // and start the fight. dealDone is not tested, so damage after a completed deal counts
            // as well.
            if (Ship::HullCondition(r, true) + Ship::HullCondition(r, false) + Ship::SailCondition(r) <
                undamagedCondition) {
                Clear();
                StartFight("tSmugglersAttacked");
                RemoveCircle();
            }
        }
        // Read anew on each pass, since the active ship can change or be gone.
        myShip = ShipControl::GetShip();
        // Visibility is tested again because the UI may have closed during the wait. Squared
        // distances avoid a root: offsets of 30 and 40 give 2500, which is not below the limit, so
        // exactly 50 units is still too far.
        if (IngameUI::IsVisible() && !fight && !dealDone && smuggler && myShip &&
            (myShip->transform()->position() - smuggler->transform()->position()).sqrMagnitude() < dealSqrDistance &&
            myShip->GetSpeedKN() < dealSpeedKnots)
            MakeDeal();
        if (cr) cr->SetEnabled(MUI_data::Get(eCheck::showHelpers));
    }
}

void Mission_Smuggler::MakeDeal() {
    if (fight || dealDone) return;
    Ship* me = myShip ? myShip.get() : ShipControl::GetShip();
    if (!me || !me->manifest || !me->manifest->hold || !smuggler || !smuggler->manifest) return;
    // Copied before Clear at the end resets cargo.
    const int good = ToInt(cargo);
    CargoHold& mine = *me->manifest->hold;
    CargoHold* theirs = smuggler->manifest->hold.get();
    // A good outside the valid range counts as none carried, which leads to the fight instead of a
    // bad index.
    const int have = good >= 0 && good < goodsCount ? mine.GetCount(good) : 0;
    if (have <= 0) {
        StartFight("tSmugglersNotHappy");
    } else {
        const int space = theirs ? theirs->GetFreeSpaceFor(good) : 0;
        // Sells up to twice the free space, but at least 5 units if the player has them. With 30
        // carried and space for 8 that is 16; with 3 carried and no space it is 3.
        const int n = std::min(have, std::max(2 * space, minDealUnits));
        const int price = Cargo::SellPriceSmuggler(good);
        Player::AddGold(n * price);
        Player::RaiseChangesCounter();
        mine.Add(good, -n);
        if (theirs) theirs->Add(good, n);
        Log::Info("Mission_Smuggler: deal of " + std::to_string(n) + " of good " + std::to_string(good) + " for " +
                  std::to_string(n * price) + " gold");
        Say(Trl::GetFormat("tSmugglerDeal", std::to_string(n * price)));
        SetBehaviour(smuggler.get(), eAI::sailAway);
        dealDone = true;
        GameAnalytics::LogMissionVictory("ship");
        SoundManager::Play(eSoundFX::mission_succeed);
    }
    // Both outcomes end the mission: with area back at -1, LoadLocation and GetDescription no
    // longer match a real area.
    Clear();
    RemoveCircle();
}

Routine Mission_Smuggler::PatrolRoutine() {
    while (!IngameUI::IsVisible()) co_await NextFrame{};
    // The draw runs from 2 to 14, so the patrol comes after 40 to 280 seconds in steps of 20.
    co_await WaitForSeconds{static_cast<float>(patrolDelayUnit * Random::Range(2, 15))};
    while (!IngameUI::IsVisible() || !ShipControl::GetShip()) co_await NextFrame{};
    const int type = ShipData::GetMilitaryShip(Player::maxShipClass);
    const int party = Party::GetRandomParty();
    // Two ships of the same type and party, one at each distance. If one finds no room, the other
    // is still tried.
    for (float distance : {patrolDistance1, patrolDistance2}) {
        std::shared_ptr<Manifest> m;
        Ship* s = SpawnShipAroundPlayer(type, party, distance, patrolClearance, "Mission_Smuggler (the patrol)", &m);
        if (!s) continue;
        m->alwaysAttackPlayer = true;
        SetBehaviour(s, eAI::attack);
        s->SetColor(Mission::GetMilitaryColor(party));
    }
    Say("tSmugglersPatrol");
    // Set even if neither patrol ship could be placed, so no deal is possible from here on. Unlike
    // the other endings this one does not call Clear, and area and cargo keep their values.
    fight = true;
    SetBehaviour(smuggler.get(), eAI::escape);
    RemoveCircle();
}

std::string Mission_Smuggler::GetDescription(int inArea) {
    if (!HasMission() || inArea != area) return std::string();
    const int good = ToInt(cargo);
    return Trl::GetFormat("tSmugglerMission", Cargo::GetName(good), std::to_string(Cargo::SellPriceSmuggler(good)));
}

void Mission_Smuggler::LoadLocation(int inArea) {
    if (!HasMission() || inArea != area) return;
    GameObject* original = Templates::Get("Mission_Smuggler");
    // Templates::Get has logged a missing template.
    if (original == nullptr) return;
    instance = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
}

void Mission_Smuggler::UnloadLocation() {
    // Goes by the instance and not by the area, because a finished mission has already reset its
    // area.
    if (instance) Object::Destroy(instance.get());
    instance = nullptr;
}

Vector3 Mission_Smuggler::GetFreeRandomPointAround(const Vector3& p, float searchRadius, float sphereRadius) {
    // Brings the physics scene up to date with moved transforms, so that the casts meet objects
    // where they are now.
    Physics::SyncTransforms();
    for (int i = 0; i < freePointTries; ++i) {
        float dx = Random::Range(-1.0f, 1.0f);
        float dz = Random::Range(-1.0f, 1.0f);
        // Scaling the draw to length 1 puts each candidate on the circle's edge, not inside it. A
        // draw of 0.3 and 0.4 has length 0.5 and becomes 0.6 and 0.8, which at radius 200 is an
        // offset of 120 and 160.
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.00001f) {
            dx /= len;
            dz /= len;
        } else {
            dx = dz = 0;
        }
        // With a sphere radius of 40 the cast starts at height 540 and runs 640 down, so it passes
        // well below height 0. Any hit on any layer rejects the point.
        const Vector3 at(p.x + dx * searchRadius, sphereRadius + freePointCastHeight, p.z + dz * searchRadius);
        RaycastHit hit;
        if (!Physics::SphereCast(at, sphereRadius, Vector3(0, -1, 0), hit, sphereRadius + freePointCastLength,
                                 Physics::AllLayers))
            return Vector3(at.x, 0, at.z);
    }
    // After 100 failed tries the centre itself comes back as the sign of failure; callers must
    // compare it with what they passed in.
    return p;
}

std::optional<Vector3> Mission_Smuggler::FindFreePointAround(const Vector3& p, float searchRadius, float sphereRadius) {
    const Vector3 at = GetFreeRandomPointAround(p, searchRadius, sphereRadius);
    // Exact comparison is enough here, since a failed search returns p unchanged.
    if (at.x == p.x && at.y == p.y && at.z == p.z) return std::nullopt;
    return at;
}

void Mission_Smuggler::Clear() {
    area = -1;
    cargo = eCargo::num;
}

REGISTER_TEST_RESET(Mission_Smuggler)
