#include "world/Map.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "state/eParticleSelection.h"
#include "world/Location.h"

namespace {

constexpr float kDefaultMileMul = 55.3f;
// eBackFromMulti: the player left the match lobby's menu.
constexpr int kBackFromSessionMenu = 5;
constexpr const char* kMultiShopHolderName = "Locations from Map for multiplayer shop";

float MileMul() { return Map::instance ? Map::instance->mileMul : kDefaultMileMul; }

}  // namespace

void Map::Describe(TypeBuilder<Map>& type) { type.Field("mileMul", &Map::mileMul); }
REGISTER_COMPONENT(Map, Component)

void Map::InitLocations() {
    std::vector<Ref<Location>> found;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Location"))
        if (auto* loc = go->GetComponent<Location>()) found.emplace_back(loc);
    locations = std::move(found);
}

Location* Map::GetLocation(int area) {
    if (!locations) return nullptr;
    for (const auto& loc : *locations)
        if (loc && loc->area == area) return loc.get();
    return nullptr;
}

std::optional<std::vector<int>> Map::GetTownsForEconomy() {
    if (!locations) return std::nullopt;
    std::vector<int> towns;
    for (const auto& loc : *locations) {
        // A nation town: the player's party 0 or one of the nations 1 to 12.
        if (loc && loc->IsTown() && loc->party <= 12 && Player::IsLocationKnown(loc.get()))
            towns.push_back(loc->area);
    }
    if (towns.empty()) return std::nullopt;
    return towns;
}

int Map::GetRandomFreeIslandArea() {
    if (!locations) return -1;
    std::vector<int> free;
    for (const auto& loc : *locations)
        if (loc && IsLocationFreeIslandArea(loc.get())) free.push_back(loc->area);
    if (free.empty()) return -1;
    return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

bool Map::IsLocationFreeIslandArea(const Location* l) {
    if (l == nullptr || l->IsTown() || !l->treasureIsland || l->IsSideQuestsBase() ||
        l->hiddenByQuests)
        return false;
    if (Player::IsTreasureInArea(l->area)) return false;
    constexpr int noMarker = static_cast<int>(eParticleSelection::num);
    if (QuestsManager::GetLocationSelectionOnMap(l->area) != noMarker ||
        SideQuestsManager::GetLocationSelectionOnMap(l->area) != noMarker)
        return false;
    return l->area != Mission_Smuggler::area;
}

// Without a map screen (outside the sea scene, before its boot) the default factor is
// used, so the voyage and fleet arithmetic never divides by an unset value.
float Map::Map2Miles(float p) { return p * MileMul(); }

float Map::Miles2Map(float p) { return p / MileMul(); }

Location* Map::FindNearestLocationToPlayerPosition(float rangeInMiles) {
    if (!locations) return nullptr;
    // Squared distances, compared strictly: an entry exactly at the range is not found and
    // of two equal distances the earlier one stays.
    const float range = Miles2Map(rangeInMiles);
    float best = range * range;
    Location* found = nullptr;
    for (const auto& loc : *locations) {
        if (!loc) continue;
        const float d = (loc->Pos() - Player::mapPos).sqrMagnitude();
        if (d < best) {
            best = d;
            found = loc.get();
        }
    }
    return found;
}

std::optional<std::vector<int>> Map::GetFreeMissionLocationBetween(int area1, int area2) {
    const Location* l1 = GetLocation(area1);
    const Location* l2 = GetLocation(area2);
    if (l1 == nullptr || l2 == nullptr) return std::nullopt;
    const Vector3 p1 = l1->Pos();
    const Vector3 p2 = l2->Pos();
    const Vector3 centre = (p1 + p2) * 0.5f;
    const float radius = (p2 - p1).magnitude() * 0.5f;
    const float radiusSq = radius * radius;
    std::vector<int> found;
    for (const auto& loc : *locations) {
        if (!loc || !IsLocationFreeIslandArea(loc.get())) continue;
        if ((loc->Pos() - centre).sqrMagnitude() < radiusSq) found.push_back(loc->area);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

void Map::KeepLocationsForMultiShop() {
    if (!locations) return;
    for (const auto& loc : *locations) {
        if (!loc) continue;
        if (!groupLocationsForMultiShop) {
            GameObject* holder = GameObject::Create(kMultiShopHolderName);
            Object::DontDestroyOnLoad(holder);
            holder->SetActive(false);
            groupLocationsForMultiShop = holder;
        }
        // The local values stay, so each location keeps its map position (Pos).
        loc->transform()->SetParent(groupLocationsForMultiShop->transform(), false);
    }
}

void Map::DestroyLocationsForMultiShop() {
    if (locations) {
        for (const auto& loc : *locations)
            if (loc) Object::Destroy(loc->gameObject());
        locations.reset();
    }
    if (groupLocationsForMultiShop) Object::Destroy(groupLocationsForMultiShop.get());
    groupLocationsForMultiShop = nullptr;
}

void Map::BackFromMulti(int result) {
    if (result == kBackFromSessionMenu)
        DestroyLocationsForMultiShop();
    else if (instance)
        KeepLocationsForMultiShop();
}

void Map::OnEnable() {
    instance = this;
    // The component belongs to one scene, so its own flag makes the registry once per scene.
    if (!locationsInitialized) {
        InitLocations();
        locationsInitialized = true;
    }
    timeScaleBeforeMap = Time::timeScale();
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(1.0f);
}

void Map::OnDisable() {
    if (timeScaleBeforeMap < 0) return;
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(timeScaleBeforeMap);
}

void Map::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    // The registry goes with the scene unless its locations were moved aside for the match
    // lobby's shop.
    if (!groupLocationsForMultiShop) locations.reset();
}

void Map::ResetForTests() {
    instance = nullptr;
    locations.reset();
    groupLocationsForMultiShop = nullptr;
}
