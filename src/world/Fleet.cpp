/*
 * Keeps the world map's AI fleets in one static registry and takes them from creation through
 * sailing to arrival and removal. A fleet gets its marker, uid, position and ships before Register
 * lets the lookups find it. MoveFleets then advances mapPos until a civil fleet is removed or a
 * military one stores its arrival day, and that day is what tells sailing from standing in a town.
 * Click plans a meeting through interceptTime, which the next Move uses up. Removal reorders the
 * registry, so loops that may remove fleets run backward or over a copy.
 */
#include "world/Fleet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/RecordFields.h"
#include "platform/text/StringUtil.h"
#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "state/eParticleSelection.h"
#include "state/ShipData.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/Waynode.h"

void Fleet::Describe(TypeBuilder<Fleet>& type) { type.Message("Click", &Fleet::Click); }
REGISTER_COMPONENT(Fleet, Component)

namespace {

// The registry grows in blocks, so empty slots are normal and loops over it must test a Ref before
// using it.
constexpr size_t growBy = 8;

// Fields of one fleet in the save field up to its ship count: a fleet with fewer left is
// not read.
constexpr size_t fleetFixedFields = 8;

// Damaged values read as 0: a fleet's numbers only place it on the map.
constexpr RecordFields::Rules fleetRecordRules{.record = "Fleet.LoadFromString",
                                               .separator = ',',
                                               .badNumber = RecordFields::BadNumber::readsZero};

// One fleet of the save field, between the registry and the text.
struct FleetRecord {
    int32_t destinationArea = 0;
    int32_t party = 0;
    float x = 0, y = 0;
    bool military = false;
    int32_t uid = 0;
    int32_t arrivedDay = 0;
    // Optional because ShipsList holds its types that way: GetSaveString copies the member
    // unchanged, and LoadFromString takes an absent list as no ships.
    std::optional<std::vector<int32_t>> types;
};

// The fleets' field, closed by ',', in order: the count, then each fleet's fields and its
// ship types; the one list both the writer and the reader follow.
template <class F>
void FleetRecordFields(F& f, std::vector<FleetRecord>& records) {
    // The order of these calls is the save format, so moving, adding or dropping one makes
    // existing texts read into the wrong fields. A fleet of two ships takes ten items: seven plain
    // fields, the count 2 and two types. A change to the plain fields must also change
    // fleetFixedFields, which is those seven plus the ship count.
    f.List("fleets", records,
           [](auto& g, FleetRecord& r) {
               g.Int("destination", r.destinationArea);
               g.Int("party", r.party);
               g.Float("map x", r.x);
               g.Float("map y", r.y);
               g.Bool("military switch", r.military);
               g.Int("uid", r.uid);
               g.Int("arrival day", r.arrivedDay);
               g.List("ship types", r.types, [](auto& h, int32_t& type) { h.Int("ship type", type); },
                      {.maxKept = Fleet::maxSavedShips});
           },
           {.maxKept = Fleet::maxSavedFleets, .itemFields = fleetFixedFields});
}

// The route node on a place's marker, or none.
Waynode* NodeOf(const Location* l) { return l != nullptr ? l->gameObject()->GetComponent<Waynode>() : nullptr; }

float MapDistance2D(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The unit vector from a toward b on the map (zero when they meet).
Vector3 MapDirection(const Vector3& a, const Vector3& b) {
    const float d = MapDistance2D(a, b);
    // The test on d avoids a division by zero; with a zero direction, a meeting point computed
    // from it stays at its starting position.
    return d > 0 ? Vector3((b.x - a.x) / d, (b.y - a.y) / d, 0) : Vector3(0, 0, 0);
}

// The chart the world map's markers hang under (its scroll): the parent of the registered
// places' markers while the map screen exists; none otherwise.
Transform* MapChart() {
    if (!Map::instance || !Map::locations) return nullptr;
    // The first live marker stands for all of them, so this relies on the places' markers sharing
    // one parent.
    for (const auto& l : *Map::locations)
        if (l) return l->transform()->parent();
    return nullptr;
}

// The name search runs again once the cached object has been destroyed, because its Ref then
// counts as empty; otherwise the search is skipped.
GameObject* FindOnce(Ref<GameObject>& cached, const char* name) {
    if (!cached) cached = GameObject::Find(name);
    return cached.get();
}

}  // namespace

void Fleet::Register(Fleet* f) {
    if (!f) return;
    if (!fleets) fleets.emplace(growBy);
    // The whole list is searched for f before a slot is filled, since an empty slot may come ahead
    // of the one that already holds f.
    for (const auto& slot : *fleets)
        if (slot.get() == f) return;
    for (auto& slot : *fleets) {
        if (!slot) {
            slot = f;
            return;
        }
    }
    // With every slot taken, the old size is the index of the first new one: 8 full slots become
    // 16, f goes into slot 8, and slots 9 to 15 stay empty.
    const size_t first = fleets->size();
    fleets->resize(first + growBy);
    (*fleets)[first] = f;
}

void Fleet::RemoveFleet(Fleet* f) {
    if (!f || !fleets) return;
    auto& list = *fleets;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != f) continue;
        // Filling the gap from the end avoids shifting the list but changes the slot order, so an
        // index kept across a removal may name another fleet. When f is in the last slot it is
        // copied onto itself and then dropped.
        list[i] = list.back();
        list.pop_back();
        Object::Destroy(f->gameObject());
        return;
    }
}

void Fleet::RemoveFleetsWithDestination(int area) {
    if (!fleets) return;
    // Going backward means that the entry moved into slot i has already been looked at. With
    // destinations 3, 5, 3 and area 3, slot 2 goes first, slot 1 stays, then slot 0 is removed and
    // the fleet bound for 5 moves there, needing no second look.
    for (size_t i = fleets->size(); i-- > 0;) {
        if (i >= fleets->size()) continue;
        Fleet* f = (*fleets)[i].get();
        if (f != nullptr && f->destinationArea == area) RemoveFleet(f);
    }
}

// Empty slots are left in place and the registry itself stays, unlike in ResetForTests, which
// drops it.
void Fleet::ClearAllFleets() {
    if (!fleets) return;
    for (size_t i = fleets->size(); i-- > 0;) {
        if (i >= fleets->size()) continue;
        if (Fleet* f = (*fleets)[i].get()) RemoveFleet(f);
    }
}

void Fleet::ClearAllMembers() { ClearAllFleets(); }

int Fleet::GetCount() {
    if (!fleets) return 0;
    return static_cast<int>(std::count_if(fleets->begin(), fleets->end(),
                                          [](const Ref<Fleet>& f) { return f != nullptr; }));
}

int Fleet::GetMilitaryCount() {
    if (!fleets) return 0;
    return static_cast<int>(std::count_if(fleets->begin(), fleets->end(),
                                          [](const Ref<Fleet>& f) { return f && f->military; }));
}

Fleet* Fleet::GetFleetByUID(int uid) {
    if (!fleets) return nullptr;
    for (const auto& f : *fleets)
        if (f && f->uid == uid) return f.get();
    return nullptr;
}

// Arrival is not tested, so a fleet already standing in the town is found too. FleetManager relies
// on this to pass over a town that has a fleet on its way or at its walls.
Fleet* Fleet::GetFleetHeadingTo(int area) {
    if (!fleets) return nullptr;
    for (const auto& f : *fleets)
        if (f && f->destinationArea == area) return f.get();
    return nullptr;
}

Fleet* Fleet::GetFleetInTown(int area) {
    if (!fleets) return nullptr;
    for (const auto& f : *fleets)
        if (f && f->destinationArea == area && f->IsInTown()) return f.get();
    return nullptr;
}

std::optional<std::vector<Fleet*>> Fleet::GetFleetsInTown(int area) {
    if (!fleets) return std::nullopt;
    std::vector<Fleet*> found;
    for (const auto& f : *fleets)
        if (f && f->destinationArea == area && f->IsInTown()) found.push_back(f.get());
    if (found.empty()) return std::nullopt;
    return found;
}

std::optional<std::vector<Fleet*>> Fleet::GetFleetsAtMap(const Vector3& mapPos) {
    if (!fleets) return std::nullopt;
    std::vector<Fleet*> found;
    for (const auto& f : *fleets)
        if (f && MapDistance2D(f->mapPos, mapPos) < 0.1f) found.push_back(f.get());
    if (found.empty()) return std::nullopt;
    return found;
}

bool Fleet::IsFleetAround(const Vector3& mapPos, float range) {
    if (!fleets) return false;
    for (const auto& f : *fleets)
        if (f && MapDistance2D(f->mapPos, mapPos) < range) return true;
    return false;
}

void Fleet::Spawn(const Vector3& scenePos) {
    const auto made = ShipSpawner::Spawn(ships, scenePos);
    // Set even when the spawner returns nothing. From here MoveFleets leaves the fleet where it is
    // until UnspawnFleets clears the flag.
    spawned = true;
    if (!made) return;
    for (Ship* s : *made)
        if (s != nullptr) s->fleet = this;
}

int Fleet::GetFreeUID() {
    const auto inUse = [](int64_t u) {
        if (!fleets) return false;
        for (const auto& f : *fleets)
            if (f && f->uid == u) return true;
        return false;
    };
    // At 12.5 seconds of game time a draw of 0.5 gives 13 * 10000 + 100000 = 230000. The fleet
    // being created is not registered yet, so its own uid plays no part in the test below.
    double u = (Time::timeAsDouble() + Random::Range(0.0f, 1.0f)) * 10000.0 + 100000.0;
    // A retry adds a second draw of up to 1000000, which spreads the candidates far beyond the
    // 10000 values the first draw can reach at a given time.
    while (inUse(static_cast<int64_t>(u)))
        u = Random::Range(0.0f, 1.0f) * 1000000.0 + (Time::timeAsDouble() + Random::Range(0.0f, 1.0f)) * 10000.0 + 100000.0;
    return static_cast<int>(u);
}

Fleet* Fleet::CreateFleetHeadingTo(int destArea, bool military) {
    const Location* loc = Map::GetLocation(destArea);
    if (loc == nullptr) {
        Log::Error("No location: " + std::to_string(destArea));
        return nullptr;
    }
    const Waynode* node = NodeOf(loc);
    if (node == nullptr) {
        Log::Error("No node for location: " + std::to_string(destArea));
        return nullptr;
    }
    const Waynode* start = Waynode::GetConnectedNode(node);
    if (start == nullptr) {
        Log::Error("No start node for location: " + std::to_string(destArea));
        return nullptr;
    }
    // The marker is made after the lookups have passed, because it survives scene loads and a
    // failed call would otherwise leave one behind that no registry entry points to.
    Fleet* f = CreateMarker(military);
    f->uid = GetFreeUID();
    f->SetPos(start->GetLocation()->Pos());
    // Generate reads party for the ship list, so it has to be set first; military is already set
    // by CreateMarker.
    f->party = loc->originalParty;
    f->Generate();
    f->destinationArea = destArea;
    Register(f);
    return f;
}

int Fleet::CreateFleet(bool military, int party, int startArea, int destinationArea, const std::vector<int>& shipsIds) {
    const Location* startLoc = Map::GetLocation(startArea);
    if (startLoc == nullptr) {
        Log::Error("No start location: " + std::to_string(startArea));
        return -1;
    }
    const Waynode* startNode = NodeOf(startLoc);
    if (startNode == nullptr) {
        Log::Error("No node for start location: " + std::to_string(startArea));
        return -1;
    }
    // A negative destination skips these checks, as the fleet will stand in its start town and
    // needs no route.
    if (destinationArea >= 0) {
        const Location* dest = Map::GetLocation(destinationArea);
        if (dest == nullptr) {
            Log::Error("No destination location: " + std::to_string(destinationArea));
            return -1;
        }
        const Waynode* destNode = NodeOf(dest);
        if (destNode == nullptr) {
            Log::Error("No node for destination location: " + std::to_string(destinationArea));
            return -1;
        }
        if (!startNode->IsConnectedTo(destNode)) {
            Log::Error("destination location " + std::to_string(destinationArea) +
                       " isn't connected with start location " + std::to_string(startArea));
            return -1;
        }
    }
    Fleet* f = CreateMarker(military);
    f->uid = GetFreeUID();
    f->SetPos(startLoc->Pos());
    f->party = party;
    // Setting the arrival day here makes IsInTown true at once, so Move leaves the fleet alone.
    // Arrived is not called, which is why even a civil fleet stays instead of being removed.
    if (destinationArea < 0) {
        f->destinationArea = startArea;
        f->arrivedDay = Player::day;
    } else {
        f->destinationArea = destinationArea;
    }
    // Init has to come before the loop, which writes into the type list by index and expects one
    // entry per id.
    f->ships.Init(static_cast<int>(shipsIds.size()), static_cast<eParty>(party), military ? eAI::attack : eAI::cargo);
    for (size_t i = 0; i < shipsIds.size(); ++i) {
        // Negative ids are drawn one by one: the list -1, 4, -1 gives a drawn type, type 4 and a
        // second, separate draw.
        int id = shipsIds[i];
        if (id < 0)
            id = military ? ShipData::GetMilitaryShip(Player::maxShipClass) : ShipData::GetMerchantCivilShip(Player::maxShipClass);
        (*f->ships.type)[i] = id;
    }
    Register(f);
    return f->uid;
}

int Fleet::GetMilitaryFleetSiegeDays() {
    return GameConfig::HaveConfigValue("FleetSiegeDays") ? GameConfig::GetConfigValueAsInt("FleetSiegeDays") : 8;
}

void Fleet::Generate() {
    // On day 13 a military fleet gets 13 % 5 + 2 = 5 ships, and on day 15 it is back to 2. The
    // upper bound of the integer draw is not included, so a civil fleet gets 0 + 1 or 1 + 1.
    const int k = military ? Player::day % 5 + 2 : Random::Range(0, 2) + 1;
    ships.Init(k, static_cast<eParty>(party), military ? eAI::attack : eAI::cargo);
    for (int i = 0; i < k; ++i)
        (*ships.type)[static_cast<size_t>(i)] = military ? ShipData::GetMilitaryShip(Player::maxShipClass)
                                                         : ShipData::GetMerchantCivilShip(Player::maxShipClass);
}

bool Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(int destArea) {
    const Location* dest = Map::GetLocation(destArea);
    const Waynode* node = NodeOf(dest);
    // This also covers a missing destination, since NodeOf gives none for it, so dest can be used
    // below without a test of its own.
    if (node == nullptr) return false;
    const Waynode* start = Waynode::GetConnectedNode(node);
    const Location* startLoc = start != nullptr ? start->GetLocation() : nullptr;
    if (startLoc == nullptr) return false;
    const Vector3 S = startLoc->Pos(), D = dest->Pos();
    // Half the player's sailing hours to the start node. At 40 miles and 10 miles per hour t is 2,
    // and a fleet making 3 miles per hour is then expected 6 miles along its way.
    const float t = Map::Map2Miles(MapDistance2D(Player::mapPos, S)) / Player::MapSpeed() * 0.5f;
    const Vector3 P = S + MapDirection(S, D) * Map::Miles2Map(speed * t);
    const int h = Player::TripHours(static_cast<int>(Map::Map2Miles(MapDistance2D(Player::mapPos, P))));
    // Compares the fleet's hours for the whole leg with the player's trip hours to the estimated
    // point; a tie counts as in time. Click applies the same rule to a fleet already at sea.
    return Map::Map2Miles(MapDistance2D(D, S)) / speed >= static_cast<float>(h);
}

Vector3 Fleet::FindInterceptPoint() {
    const float t = Map::Map2Miles(MapDistance2D(Player::mapPos, mapPos)) / Player::MapSpeed() * 0.5f;
    // Stored as a side effect, so calling this just to learn the point also changes how far the
    // next Move carries the fleet. Click takes the plan back when the meeting cannot happen.
    interceptTime = t;
    const Vector3 dest = Map::GetLocationPos(destinationArea);
    const Vector3 p = mapPos + MapDirection(mapPos, dest) * Map::Miles2Map(speed * t);
    return Vector3(p.x, p.y, 0);
}

void Fleet::Click() {
    Map::activeLocation = nullptr;
    Map::activeFleet = this;
    Map::ShowDescriptionWindow();
    GameObject* sail = FindOnce(Location::buttonStart, "Button_SetSailPivot");
    GameObject* switchTown = FindOnce(Location::buttonSwitchToTown, "Button_SwitchToTown");
    if (switchTown != nullptr) switchTown->SetActive(false);
    if (GameObject* name = GameObject::Find("LocationName"))
        if (auto* mesh = name->GetComponent<TextMesh>()) mesh->SetText(GetFleetName());

    std::string text = GetDescription();
    const Vector3 p = FindInterceptPoint();
    const int h = Player::TripHours(static_cast<int>(Map::Map2Miles(MapDistance2D(Player::mapPos, p))));
    // HoursToDestination drops the fraction, which does not alter the outcome because h is whole:
    // 7.9 hours against 8 is too short either way, and 8.2 against 8 is enough.
    if (HoursToDestination() < h) {
        // It would be in its town before the player reaches the meeting point.
        Player::SetDestinationPos(destinationArea, Map::GetLocationPos(destinationArea));
        // FindInterceptPoint has just set a plan. Left in place, it would make the next Move use
        // those hours instead of the hours that really pass on the voyage to the town.
        interceptTime = -1.0f;
        text += "\n\n" + Trl::Get("tCantInterceptBeforeDestination");
    } else {
        Player::SetDestinationPos(-1, p);
    }
    if (sail != nullptr) sail->SetActive(true);
    if (GameObject* description = GameObject::Find("LocationDescription"))
        description->SendMessage("PrepareText", text, SendMessageOptions::DontRequireReceiver);
}

std::string Fleet::GetFleetName() const { return Trl::Get("tFleetParty_" + std::to_string(party)); }

void Fleet::Show() {
    if (!fleets) return;
    Transform* chart = MapChart();
    for (const auto& ref : *fleets) {
        Fleet* f = ref.get();
        if (f == nullptr || f->IsInTown()) continue;  // a fleet in a town shows as its siege
        // The chart becomes the parent before the local position is set, so mapPos is read in the
        // chart's own coordinates. Without a chart the marker is still placed and switched on.
        if (chart != nullptr) f->transform()->SetParent(chart, false);
        f->transform()->SetLocalPosition(f->mapPos);
        f->transform()->SetLocalScale(Vector3(0.25f, 0.25f, 0.25f));
        f->gameObject()->SetActive(true);
        const eParticleSelection mark = QuestsManager::GetFleetSelectionOnMap(f);
        // The value num stands for no mark. New marks are added to particlesOnMap without clearing
        // it, so Hide has to run before the next Show or the old marks stay.
        if (mark == eParticleSelection::num || !Map::instance) continue;
        if (GameObject* effect = Map::instance->PlaceEffect(ToInt(mark), *f->gameObject())) {
            effect->SetActive(true);
            particlesOnMap.emplace_back(effect);
        }
    }
}

void Fleet::Hide() {
    // Marks are cleared before the registry test, so they go away even when there is no registry.
    for (const Ref<GameObject>& p : particlesOnMap)
        if (p) Object::Destroy(p.get());
    particlesOnMap.clear();
    if (!fleets) return;
    for (const auto& ref : *fleets) {
        Fleet* f = ref.get();
        if (f == nullptr) continue;
        // Detached from the chart first, so that the marker does not go down with the map screen's
        // objects.
        f->transform()->SetParent(nullptr, false);
        f->gameObject()->SetActive(false);
        Object::DontDestroyOnLoad(f->gameObject());
    }
}

int Fleet::HoursToDestination() const {
    const Location* dest = Map::GetLocation(destinationArea);
    // The large number makes a fleet without a known destination count as far off, so Click does
    // not take it as arriving first.
    if (dest == nullptr) return 10000;
    return static_cast<int>(Map::Map2Miles((dest->Pos() - mapPos).magnitude()) / speed);
}

std::string Fleet::GetDescription() const {
    return Trl::Get(military ? "tMilitaryFleet" : "tCivilFleet") + "\n" + Trl::Get("tDestination") + ": " +
           Map::GetLocationName(destinationArea) + "\n" + Trl::Get("tTimeToDestination") + " " +
           std::to_string(HoursToDestination()) + " hours";
}

void Fleet::UnspawnFleets() {
    if (!fleets) return;
    for (const auto& f : *fleets)
        if (f) f->spawned = false;
}

void Fleet::ClearMapDestination() {
    if (!fleets) return;
    for (const auto& f : *fleets)
        if (f) f->interceptTime = -1.0f;
}

void Fleet::MoveFleets(int hours) {
    if (!fleets) return;
    // Move may remove an arrived civil fleet, which moves the last slot's entry into its
    // slot: walk a copy so that every fleet moves exactly once.
    const std::vector<Ref<Fleet>> snapshot = *fleets;
    for (const auto& f : snapshot)
        if (f && !f->spawned) f->Move(hours);
}

void Fleet::Move(int hours) {
    // An arrived fleet lies at distance 0, which is less than any real step, so without this test
    // it would arrive again and get a new arrival day.
    if (IsInTown()) return;
    // The planned hours lose their fraction: 2.5 becomes 2, and a plan of less than one hour moves
    // the fleet by nothing. The plan is cleared even if the destination turns out to be missing.
    const int h = interceptTime > 0 ? static_cast<int>(interceptTime) : hours;
    interceptTime = -1.0f;
    const Location* dest = Map::GetLocation(destinationArea);
    if (dest == nullptr) return;
    const float step = Map::Miles2Map(speed * static_cast<float>(h));
    const Vector3 target = dest->Pos();
    const Vector3 toTarget = target - mapPos;
    const float dist = toTarget.magnitude();
    // At 3 miles per hour and 4 hours the step is 12 miles: from 10 miles away the fleet is put
    // exactly on the town and arrives, from 30 it covers 12 / 30 of the way. The snap keeps it
    // from sailing past.
    if (dist < step) {
        SetPos(target);
        Arrived();
        // Arrived may have removed this fleet, so nothing here touches it afterwards.
        return;
    }
    // Not within one step: move by the step (nothing when no hour passes).
    if (dist > 0) SetPos(mapPos + toTarget * (step / dist));
}

void Fleet::SetPos(const Vector3& p) {
    mapPos = Vector3(p.x, p.y, 0);
    transform()->SetLocalPosition(mapPos);
}

void Fleet::Arrived() {
    if (!military) {
        RemoveFleet(this);
        return;
    }
    arrivedDay = Player::day;
}

std::string Fleet::GetSaveString() {
    // Besides giving the text for no fleets, this guards the loop below: the count is also 0
    // without a registry, so fleets can be dereferenced.
    if (GetCount() == 0) return "0";
    std::vector<FleetRecord> records;
    for (const auto& ref : *fleets) {
        const Fleet* f = ref.get();
        if (!f) continue;
        records.push_back({f->destinationArea, f->party, f->mapPos.x, f->mapPos.y, f->military, f->uid,
                           f->arrivedDay, f->ships.type});
    }
    RecordFields::Writer w(fleetRecordRules.separator);
    FleetRecordFields(w, records);
    return w.Closed();
}

Fleet* Fleet::CreateMarker(bool military) {
    const char* path = military ? "Fleet" : "FleetCivil";
    GameObject* go = nullptr;
    Fleet* f = nullptr;
    if (const GameObject* original = Templates::Find(path)) {
        go = Object::Instantiate(*original, Vector3(0, 0, 0), Quaternion::identity);
        // A template may already carry the component, and adding one regardless would leave two on
        // the marker.
        f = go->GetComponent<Fleet>();
        if (f == nullptr) f = go->AddComponent<Fleet>();
    }
    if (go == nullptr) {
        // Without its template (content that lacks it, or a test without content) the
        // marker is a plain object carrying the component: it has no look on the map.
        go = GameObject::Create(path);
        f = go->AddComponent<Fleet>();
    }
    go->SetActive(false);
    f->military = military;
    Object::DontDestroyOnLoad(go);
    return f;
}

bool Fleet::LoadFromString(const std::string& s) {
    // The old fleets go before the text is looked at, so a text refused below leaves the map
    // without fleets.
    ClearAllFleets();
    std::vector<std::string_view> fields = RecordFields::Split(s, fleetRecordRules.separator, true);
    // The test for empty text comes first, so an empty save field counts as a good read with no
    // fleets.
    if (s.empty() || fields[0] == "0") return true;
    int32_t n = 0;
    // The count is parsed here just to refuse an unreadable or negative one; the reader below
    // takes it again from the same items.
    if (!Invariant::TryParseInt(fields[0], n) || n < 0) return false;

    // A damaged field (fewer items than its counts announce) loads the fleets that are
    // whole and, of a fleet cut inside its ship types, the types that are there; reading
    // stops at the end of the items.
    std::vector<FleetRecord> records;
    RecordFields::Reader r(std::move(fields), fleetRecordRules);
    FleetRecordFields(r, records);
    for (const FleetRecord& record : records) {
        Fleet* fleet = CreateMarker(record.military);
        fleet->destinationArea = record.destinationArea;
        fleet->party = record.party;
        fleet->mapPos = Vector3(record.x, record.y, 0);
        fleet->transform()->SetLocalPosition(fleet->mapPos);
        fleet->uid = record.uid;
        fleet->arrivedDay = record.arrivedDay;
        const int32_t count = record.types ? static_cast<int32_t>(record.types->size()) : 0;
        // Init makes room for count entries, and the loop then copies the saved types in, so
        // nothing is drawn anew on loading.
        fleet->ships.Init(count, static_cast<eParty>(fleet->party), record.military ? eAI::attack : eAI::cargo);
        for (int32_t j = 0; j < count; ++j) (*fleet->ships.type)[static_cast<size_t>(j)] = (*record.types)[static_cast<size_t>(j)];
        Register(fleet);
    }
    return r.Whole();
}

void Fleet::ResetForTests() {
    // Has to come before the reset, because dropping the registry alone would leave the markers
    // alive with nothing pointing to them.
    ClearAllFleets();
    fleets.reset();
    particlesOnMap.clear();
    // A shared, writable value, so it is put back to its initial 3 lest one test's change carry
    // into the next.
    speed = 3.0f;
}

void Fleet::RemoveShip(int typeId) {
    // With one ship or none the type is not looked at and the whole fleet goes, marker included,
    // so a caller must not use the fleet after this call.
    if (ships.Count() < 2) RemoveFleet(this);
    else ships.RemoveShip(typeId);
}

REGISTER_TEST_RESET(Fleet)
