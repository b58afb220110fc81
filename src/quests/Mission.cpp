/*
 * A mission gets its content from Generate or from a saved record through LoadFromString, and
 * StartMission then puts it into the scene. There the start points and a pirate party are drawn,
 * cargo ships go to ShipSpawner and warships to SpawnWarship, and last the object that runs the
 * mission is instantiated. The mission kind selects each ship's behaviour, colours and hold as
 * well as that object. GetSaveString and LoadFromString must keep the same field order.
 */
#include "platform/core/ToInt.h"
#include "quests/Mission.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "state/eParty.h"
#include "state/eRadarColor.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Kind, area, party and the count, before the ship type ids.
constexpr size_t recordHead = 4;
// Scene units between warships in line abreast.
constexpr float lineSpacing = 40.0f;

// The object template that runs a mission of the kind; empty for kinds without one.
const char* MissionObject(eMission type) {
    // These paths are resource names, so they must match the prefabs exactly. An empty result
    // makes StartMission skip the object.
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
    // This fallback makes no random draw, so the number of draws depends on whether the scene has
    // tagged objects.
    if (points.empty()) return Vector3(200, 0, 200);
    // The size serves as an exclusive upper bound, which keeps the index inside the list.
    const Vector3 p = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))]
                          ->transform()
                          ->position();
    return Vector3(p.x, 0, p.z);
}

void SetBehaviour(Ship& ship, eAI ai) {
    // Sent as a message with the behaviour as an int; a ship object without a receiver for it is
    // accepted.
    ship.gameObject()->SendMessage("SetBehaviour", ToInt(ai), SendMessageOptions::DontRequireReceiver);
}

// The mission's warship set to fight: behaviour, the military colour of the mission's party
// (also for a ship turned pirate), military hold.
void Fight(Ship& ship, Manifest& m, eAI ai, int missionParty) {
    SetBehaviour(ship, ai);
    // The colour comes from the party passed in, not from the ship, as callers may already have
    // given the ship a pirate party.
    ship.SetColor(Mission::GetMilitaryColor(missionParty));
    if (m.hold) m.hold->FillMilitary();
}

// The mission's ship set to sail as a merchant under the radar colour.
void Merchant(Ship& ship, eRadarColor radar) {
    ship.radarColor = radar;
    SetBehaviour(ship, eAI::cargo);
}

}  // namespace

// One table of warship colours serves the missions and the fleet spawner.
int Mission::GetMilitaryColor(int party) { return ShipSpawner::GetMilitaryColor(party); }
int Mission::GetMilitaryColor(int party, int rand) { return ShipSpawner::GetMilitaryColor(party, rand); }

// Only attackTown gets its ships and party here; for other kinds both stay as they were. If the
// area has no location, type and area are already set but no ships are added.
void Mission::Generate(int a, eMission t) {
    type = t;
    area = a;
    // The match area has no location: its name stays empty.
    destinationName = Map::GetLocationName(area);
    if (type != eMission::attackTown) return;
    const Location* loc = Map::GetLocation(area);
    if (!loc) {
        Log::Error("Mission.Generate - no location for area " + Invariant::ToString(area));
        return;
    }
    ships.emplace();
    // Gives 2 to 5 escorts, fixed by the area: area 7 has 7 % 4 + 2 = 5, area 8 has 2.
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
    const Vector3 enemyPoint = StartPoint("Start_Enemy");
    const Vector3 cargoPoint = StartPoint("Start_Cargo");
    const int side = Random::Range(0, 2);
    const int pirateParty = Party::GetRandomPirateParty();
    // The side is 0 or 1, so ships face 0 or 180 degrees; attackTown always uses 0 although its
    // side was drawn too.
    const float heading = type == eMission::attackTown ? 0.0f : float(side) * 180.0f;
    if (ships) {
        for (size_t i = 0; i < ships->size(); ++i) {
            // The index counts cargo ships and warships together. A cargo ship in the list thus
            // leaves a gap in the warships' line, and if it stands first, no warship is treated as
            // the first ship.
            const int t = (*ships)[i];
            if (ShipData::IsCargo(t))
                ShipSpawner::SpawnPrize(t, cargoPoint, static_cast<int>(i));
            else
                SpawnWarship(t, static_cast<int>(i), enemyPoint, heading, pirateParty);
        }
    }

    const std::string path = MissionObject(type);
    // The prefab is looked up before the template is requested, so a kind whose prefab does not
    // exist ends quietly, with its ships already spawned.
    if (path.empty() || !Resources::Resolve(path, {".prefab.json"})) return;
    if (GameObject* original = Templates::Get(path)) Object::Instantiate(*original);
}

void Mission::SpawnWarship(int typeId, int i, const Vector3& enemyPoint, float heading, int pirateParty) {
    // The line runs along x around the start point: five ships stand at +80, +40, 0, -40 and -80,
    // four at +80, +40, 0 and -40.
    const int h = static_cast<int>(ships->size()) / 2;
    auto m = std::make_shared<Manifest>();
    // The record is initialised with type and party and given its upgrades before the ship is
    // spawned from it.
    m->Init(eManifest::ship, typeId, party);
    m->AddRandomUpgrades();
    Ship* ship = m->SpawnShip(enemyPoint.x + float(h - i) * lineSpacing, 0, enemyPoint.z, heading);
    if (!ship) return;  // logged by the record
    // The mission's party is the default; the pirate kinds below replace it before they call
    // Fight.
    ship->SetParty(party);
    Manifest& r = *m;
    const bool first = i == 0;
    switch (type) {
        case eMission::intercept:
            Merchant(*ship, eRadarColor::blue);
            if (r.hold) r.hold->FillMerchant();
            break;
        case eMission::fight:
        case eMission::meetPirates: Fight(*ship, r, eAI::attackWeaker, party); break;
        case eMission::fightForBase:
        case eMission::attackTown:
        case eMission::siege:
        case eMission::protectTown: Fight(*ship, r, eAI::attack, party); break;
        // The smuggler only waits: its colours and hold are not touched here.
        case eMission::smuggler: SetBehaviour(*ship, eAI::stay); break;
        case eMission::helpMerchant:
            // The first ship is the merchant in need, marked yellow; all others are its attackers.
            if (first) {
                ship->radarColor = eRadarColor::yellow;
                SetBehaviour(*ship, eAI::cargo);
                if (r.hold) r.hold->FillMerchant();
            } else {
                // Drawn anew for each attacker, so they may belong to different pirate parties and
                // each one advances the random sequence. In killPirates and captureShip the whole
                // group shares the party drawn in StartMission.
                ship->SetParty(Party::GetRandomPirateParty());
                Fight(*ship, r, eAI::attackWeaker, party);
            }
            break;
        case eMission::killPirates:
            ship->SetParty(pirateParty);
            Fight(*ship, r, eAI::attackWeaker, party);
            break;
        case eMission::taxShip:
            // The first ship carries the tax and the rest escort it. Unlike the escorts in the
            // default case, these attack without the restriction to weaker ships.
            if (first) {
                Merchant(*ship, eRadarColor::blue);
                if (r.hold) r.hold->FillTaxShip();
            } else {
                Fight(*ship, r, eAI::attack, party);
            }
            break;
        case eMission::slaveShip:
            Merchant(*ship, eRadarColor::blue);
            if (r.hold) r.hold->FillMerchant();
            ship->SetSlaveShip(true);
            break;
        case eMission::captureShip:
            ship->SetParty(pirateParty);
            Fight(*ship, r, eAI::attackWeaker, party);
            // Fight assigns no radar colour itself, so the ship to capture gets its blue mark
            // here.
            ship->radarColor = eRadarColor::blue;
            break;
        // Convoy, cargo, multiplayer and any kind not listed above: one loaded merchant followed
        // by its escort.
        default:
            if (first) {
                Merchant(*ship, eRadarColor::blue);
                if (r.hold) r.hold->FillEscortedMerchant();
            } else {
                Fight(*ship, r, eAI::attackWeaker, party);
            }
            break;
    }
}

std::string Mission::GetDescription() const {
    // Only intercept missions with ships have a text; callers get an empty string for the rest.
    if (type != eMission::intercept || !ships || ships->empty()) return std::string();
    if (ships->size() == 1)
        return Trl::GetFormat("tMissionInterceptOne", destinationName) + "\n" + Trl::Get("tShip") + ": " +
               ShipData::GetTypeName(ships->front());
    std::string text = Trl::GetFormat("tMissionInterceptGroup", destinationName) + "\n" + Trl::Get("tShips") + ":\n";
    // Every name ends with a line break, the last one too, while the text for a single ship ends
    // without one.
    for (int t : *ships) text += ShipData::GetTypeName(t) + "\n";
    return text;
}

// Writes kind, area, party, ship count and then the ship ids, each followed by a comma. Area 7,
// party 2 and one ship of type 12 give the kind followed by ",7,2,1,12,". A missing ship list and
// an empty one both write count 0.
std::string Mission::GetSaveString() const {
    std::string s;
    auto add = [&s](int32_t v) {
        s += Invariant::ToString(v);
        s += ',';
    };
    add(ToInt(type));
    add(area);
    add(party);
    add(ships ? static_cast<int32_t>(ships->size()) : 0);
    if (ships)
        for (int32_t t : *ships) add(t);
    return s;
}

// All values are parsed and checked before the first field is assigned, so a rejected record
// leaves the mission unchanged.
bool Mission::LoadFromString(const std::string& s) {
    std::vector<std::string> f = StringUtil::Split(s, ',');
    if (!f.empty() && f.back().empty()) f.pop_back();  // the ',' after the last value
    std::vector<int32_t> v(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        if (!Invariant::TryParseInt(f[i], v[i])) {
            Log::Error("Mission.LoadFromString - value " + std::to_string(i) + " is no number: " + s);
            return false;
        }
    }
    // The order of the tests matters: the size is checked before v[3] is read and before the
    // unsigned subtraction, and a negative count is refused before the cast would turn it into a
    // huge one. Values beyond the announced count are ignored.
    if (v.size() < recordHead || v[3] < 0 || v.size() - recordHead < static_cast<size_t>(v[3])) {
        Log::Error("Mission.LoadFromString - record too short: " + s);
        return false;
    }
    // The number is not compared with the known kinds; an unknown one gets no mission object and
    // the default ship setup.
    type = static_cast<eMission>(v[0]);
    area = v[1];
    party = v[2];
    // A count of 0 leaves the ship list as it was, so a new mission stays without one.
    if (v[3] > 0) ships.emplace(v.begin() + recordHead, v.begin() + recordHead + v[3]);
    return true;
}
