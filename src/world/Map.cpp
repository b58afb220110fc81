#include "world/Map.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "state/Player.h"
#include "state/eParticleSelection.h"
#include "world/Location.h"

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
    if (l == nullptr || l->IsTown() || !l->treasureIsland || l->sideQuestsGiverBase ||
        l->hiddenByQuests)
        return false;
    if (Player::IsTreasureInArea(l->area)) return false;
    constexpr int noMarker = static_cast<int>(eParticleSelection::num);
    if (QuestsManager::GetLocationSelectionOnMap(l->area) != noMarker ||
        SideQuestsManager::GetLocationSelectionOnMap(l->area) != noMarker)
        return false;
    return l->area != Mission_Smuggler::area;
}

void Map::OnEnable() {
    instance = this;
    // The component belongs to one scene, so its own flag makes the registry once per scene.
    if (!locationsInitialized) {
        InitLocations();
        locationsInitialized = true;
    }
}

void Map::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void Map::ResetForTests() {
    instance = nullptr;
    locations.reset();
}
