#include "quests/Mission.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/text/Invariant.h"
#include "ships/ShipSpawner.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// The object template that runs a mission of the kind; empty for kinds without one.
const char* MissionObject(eMission type) {
    switch (type) {
        case eMission::intercept: return "Area/Mission_Intercept";
        case eMission::fight: return "Area/Mission_kill_all";
        case eMission::convoy:
        case eMission::taxShip: return "Area/Mission_Convoy";
        case eMission::fightForBase: return "Area/Mission_attack_base";
        case eMission::meetPirates: return "Area/Mission_meet_pirates";
        case eMission::attackTown: return "Area/Mission_attack_town";
        case eMission::smuggler: return "Area/Mission_Smuggler";
        case eMission::cargo: return "Area/Mission_Cargo";
        case eMission::multiplayer: return "Area/Mission_Multiplayer";
        case eMission::helpMerchant: return "Area/Mission_helpMerchant";
        case eMission::killPirates: return "Area/Mission_kill_pirates";
        case eMission::siege: return "Area/Mission_siege";
        case eMission::meetPatrol: return "Area/Mission_meet_patrol";
        case eMission::protectTown: return "Area/Mission_protect_town";
        case eMission::slaveShip: return "Area/Mission_SlaveShip";
        case eMission::captureShip: return "Area/Mission_captureShip";
        default: return "";
    }
}

// x and z of one object tagged `tag`, picked uniformly; (200, 0, 200) without any.
Vector3 StartPoint(const char* tag) {
    std::vector<GameObject*> points = GameObject::FindGameObjectsWithTag(tag);
    if (points.empty()) return Vector3(200, 0, 200);
    const Vector3 p = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))]
                          ->transform()
                          ->position();
    return Vector3(p.x, 0, p.z);
}

}  // namespace

// One table of warship colours serves the missions and the fleet spawner.
int Mission::GetMilitaryColor(int party) { return ShipSpawner::GetMilitaryColor(party); }
int Mission::GetMilitaryColor(int party, int rand) { return ShipSpawner::GetMilitaryColor(party, rand); }

void Mission::Generate(int a, eMission t) {
    type = t;
    area = a;
    // Locations carry no name of their own in this build, so the destination name stays
    // empty; only mission descriptions would show it.
    destinationName.clear();
    if (type != eMission::attackTown) return;
    const Location* loc = Map::GetLocation(area);
    if (!loc) {
        Log::Error("Mission.Generate - no location for area " + Invariant::ToString(area));
        return;
    }
    ships.emplace();
    const int count = area % 4 + 2;
    for (int i = 0; i < count; ++i) ships->push_back(ShipData::GetEscortMilitaryShip(Player::maxShipClass));
    party = loc->party;
}

void Mission::StartMission() {
    if (ships)
        Log::Info("StartMission: " + Invariant::ToString(area) + " ships: " +
                  Invariant::ToString(static_cast<int>(ships->size())));
    else
        Log::Info("StartMission: " + Invariant::ToString(area) + " no ships");

    // The draws are made whether or not ships follow, so that the global random sequence
    // advances the same way for every kind.
    [[maybe_unused]] const Vector3 enemyPoint = StartPoint("Start_Enemy");
    [[maybe_unused]] const Vector3 cargoPoint = StartPoint("Start_Cargo");
    [[maybe_unused]] const int side = Random::Range(0, 2);
    [[maybe_unused]] const int pirateParty = Party::GetRandomPirateParty();
    if (ships && !ships->empty())
        // Only the match mission (without ships) is started in this build; the encounter
        // ships of the other kinds are not set out.
        Log::Error("Mission.StartMission - mission ships are not set out in this build");

    const std::string path = MissionObject(type);
    if (path.empty() || !Resources::Resolve(path, {".prefab.json"})) return;
    if (GameObject* original = Templates::Get(path)) Object::Instantiate(*original);
}
