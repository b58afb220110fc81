#include "world/Fleet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "frame/Trl.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

REGISTER_COMPONENT(Fleet, Component)

namespace {

constexpr size_t kGrowBy = 8;

// Fixed fields of one fleet in the save field, before its ship types.
constexpr size_t kFleetFixedFields = 8;

float ParseFloatOrZero(const std::string& s) {
    float v = 0;
    return Invariant::TryParseFloatAny(s, v) ? v : 0.0f;
}

}  // namespace

void Fleet::Register(Fleet* f) {
    if (!f) return;
    if (!fleets) fleets.emplace(kGrowBy);
    for (const auto& slot : *fleets)
        if (slot.get() == f) return;
    for (auto& slot : *fleets) {
        if (!slot) {
            slot = f;
            return;
        }
    }
    const size_t first = fleets->size();
    fleets->resize(first + kGrowBy);
    (*fleets)[first] = f;
}

void Fleet::RemoveFleet(Fleet* f) {
    if (!f || !fleets) return;
    auto& list = *fleets;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != f) continue;
        list[i] = list.back();
        list.pop_back();
        Object::Destroy(f->gameObject());
        return;
    }
}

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

Fleet* Fleet::GetFleetHeadingTo(int area) {
    if (!fleets) return nullptr;
    for (const auto& f : *fleets)
        if (f && f->destinationArea == area) return f.get();
    return nullptr;
}

Fleet* Fleet::GetFleetInTown(int area) {
    if (!fleets) return nullptr;
    for (const auto& f : *fleets)
        if (f && f->destinationArea == area && f->arrivedDay > 0) return f.get();
    return nullptr;
}

namespace {
float MapDistance2D(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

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
    spawned = true;
    if (!made) return;
    for (Ship* s : *made)
        if (s != nullptr) s->fleet = this;
}

bool Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(int /*destArea*/) {
    // A fleet sets out from the route node next to its town. The world's places carry no
    // nodes of the sea navigation graph yet, and without a node there is no start to
    // intercept from: false, as for a town without one.
    return false;
}

int Fleet::HoursToDestination() const {
    const Location* dest = Map::GetLocation(destinationArea);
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
    if (arrivedDay > 0) return;
    const int h = interceptTime > 0 ? static_cast<int>(interceptTime) : hours;
    interceptTime = -1.0f;
    const Location* dest = Map::GetLocation(destinationArea);
    if (dest == nullptr) return;
    const float step = Map::Miles2Map(speed * static_cast<float>(h));
    const Vector3 target = dest->Pos();
    const Vector3 toTarget = target - mapPos;
    const float dist = toTarget.magnitude();
    if (dist < step) {
        SetPos(target);
        Arrived();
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
    const int count = GetCount();
    if (count == 0) return "0";
    std::string s = Invariant::ToString(static_cast<int32_t>(count)) + ",";
    auto add = [&s](const std::string& v) {
        s += v;
        s += ',';
    };
    for (const auto& ref : *fleets) {
        const Fleet* f = ref.get();
        if (!f) continue;
        add(Invariant::ToString(f->destinationArea));
        add(Invariant::ToString(f->party));
        add(Invariant::ToString(f->mapPos.x));
        add(Invariant::ToString(f->mapPos.y));
        add(f->military ? "1" : "0");
        add(Invariant::ToString(f->uid));
        add(Invariant::ToString(f->arrivedDay));
        if (!f->ships.type) {
            add("0");
            continue;
        }
        add(Invariant::ToString(static_cast<int32_t>(f->ships.type->size())));
        for (int32_t t : *f->ships.type) add(Invariant::ToString(t));
    }
    return s;
}

Fleet* Fleet::CreateMarker(bool military) {
    // The map's marker templates "Fleet" and "FleetCivil" are not authored yet: a plain
    // object carrying the component stands in for them (it has no look on the map).
    GameObject* go = GameObject::Create(military ? "Fleet" : "FleetCivil");
    go->SetActive(false);
    Fleet* f = go->AddComponent<Fleet>();
    f->military = military;
    Object::DontDestroyOnLoad(go);
    return f;
}

void Fleet::LoadFromString(const std::string& s) {
    ClearAllFleets();
    std::vector<std::string> items = StringUtil::Split(s, ',');
    // Every value is closed by ',': the empty item after the last one is no value.
    if (items.size() > 1 && items.back().empty()) items.pop_back();
    if (items.empty() || items[0] == "0") return;
    const int32_t n = Invariant::ParseIntOr(items[0], 0);
    if (n <= 0) return;

    // A damaged field (fewer items than its counts announce) loads the fleets that are
    // whole and, of a fleet cut inside its ship types, the types that are there; reading
    // stops at the end of the items. Fields that are not numbers read as 0.
    size_t i = 1;
    for (int32_t f = 0; f < n; ++f) {
        if (i + kFleetFixedFields > items.size()) {
            Log::Warning("Fleet.LoadFromString: record ends before fleet " +
                         std::to_string(f + 1) + " of " + std::to_string(n));
            return;
        }
        const bool military = items[i + 4] == "1";
        Fleet* fleet = CreateMarker(military);
        fleet->destinationArea = Invariant::ParseIntOr(items[i], 0);
        fleet->party = Invariant::ParseIntOr(items[i + 1], 0);
        fleet->mapPos = Vector3(ParseFloatOrZero(items[i + 2]), ParseFloatOrZero(items[i + 3]), 0);
        fleet->transform()->SetLocalPosition(fleet->mapPos);
        fleet->uid = Invariant::ParseIntOr(items[i + 5], 0);
        fleet->arrivedDay = Invariant::ParseIntOr(items[i + 6], 0);
        int32_t k = std::max(0, Invariant::ParseIntOr(items[i + 7], 0));
        i += kFleetFixedFields;
        const size_t available = items.size() - i;
        bool cut = false;
        if (static_cast<size_t>(k) > available) {
            k = static_cast<int32_t>(available);
            cut = true;
        }
        fleet->ships.Init(k, static_cast<eParty>(fleet->party),
                          military ? eAI::attack : eAI::cargo);
        for (size_t j = 0; j < static_cast<size_t>(k); ++j)
            (*fleet->ships.type)[j] = Invariant::ParseIntOr(items[i + j], 0);
        i += static_cast<size_t>(k);
        Register(fleet);
        if (cut) {
            Log::Warning("Fleet.LoadFromString: record ends inside the ships of fleet " +
                         std::to_string(fleet->uid));
            return;
        }
    }
}

void Fleet::ResetForTests() {
    ClearAllFleets();
    fleets.reset();
    speed = 3.0f;
}

void Fleet::RemoveShip(int typeId) {
    if (ships.Count() < 2) RemoveFleet(this);
    else ships.RemoveShip(typeId);
}
