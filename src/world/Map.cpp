#include "world/Map.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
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
