/*
 * Ties a building in a town scene to the player's record of its kind. One frame after Start, a
 * coroutine adds the town's default records if the player has none of that kind here. From then on
 * Update polls the record every 0.3 seconds or so and switches the level models to match, so an
 * upgrade or demolition made elsewhere shows up without any notification. The static functions
 * reach the same records and models for callers that hold no Building.
 */
#include "platform/core/ToInt.h"
#include "world/Building.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/SphereCollider.h"
#include "ships/CameraMovement.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/BData.h"

namespace {
constexpr float refreshSeconds = 0.3f;

// Adds the default buildings of the kind in the current area to the player's records.
Manifest* ConstructDefaults(eBuilding type, bool autoInit) {
    Manifest* made = nullptr;
    for (const auto& d : BData::GetTownParams(Player::area).defaultBuildings) {
        if (d.typeID != type) continue;
        auto m = BData::Construct(ToInt(type), autoInit);
        // The local pointer is released at the end of each pass, so the raw pointer returned below
        // stays usable only while the player's records keep the manifest.
        Player::AddManifest(m);
        while (m->b_level < d.level) BData::Upgrade(*m);
        // With several defaults of one kind, all are added but the first one is returned.
        if (!made) made = m.get();
    }
    return made;
}
}  // namespace

void Building::Describe(TypeBuilder<Building>& type) {
    type.Field("type", &Building::type)
        .Field("buildings", &Building::buildings)
        .Field("showWhenBuild", &Building::showWhenBuild)
        .Message("Hit", &Building::Hit);
}
REGISTER_COMPONENT(Building, Component)

void Building::Awake() { nextRefresh = Time::time() + 0.1f; }

void Building::Start() { StartCoroutine(StartRoutine()); }

Routine Building::StartRoutine() {
    co_await NextFrame{};
    CreateLocationInitBuilding();
    co_await WaitForSeconds{1.0f};
    if (auto* sphere = GetComponent<SphereCollider>()) Object::Destroy(sphere);
}

void Building::Update() {
    // The town view asked for this kind of building: it looks at this one.
    if (CameraMovement::lookAtBuilding == type) CameraMovement::town = transform();
    if (Time::time() >= nextRefresh) {
        nextRefresh = Time::time() + refreshSeconds;
        UpdateCurrentLevelBuilding();
    }
}

void Building::CreateLocationInitBuilding() {
    // Any existing record of the kind ends the call here, so entering the town again does not add
    // the defaults twice.
    if (Player::GetBuildingManifestInThisBase(ToInt(type))) return;
    ConstructDefaults(type, !Player::IsInPlayerTown());
}

bool Building::IsDefaultBuildingInTown(eBuilding type, int area) {
    const auto defaults = BData::GetTownParams(area).defaultBuildings;
    return std::any_of(defaults.begin(), defaults.end(), [type](const auto& d) { return d.typeID == type; });
}

Manifest* Building::PrepareShopInCurrentTown() {
    if (auto shop = Player::GetShopManifestInThisBase()) {
        shop->isAutoInitBuilding = false;
        return shop.get();
    }
    return ConstructDefaults(eBuilding::Shop, false);
}

void Building::UpdateCurrentLevelBuilding() {
    const std::shared_ptr<Manifest> m = Player::GetBuildingManifestInThisBase(ToInt(type));
    const int count = static_cast<int>(buildings.size());
    // Level 1 is index 0, and levels past the last model keep showing it: level 5 with three
    // models gives min(4, 2) = 2. The value -1 matches no index, so every model is switched off;
    // level 0 gives the same result.
    const int shown = m && showWhenBuild && count > 0 ? std::min(m->b_level - 1, count - 1) : -1;
    for (int i = 0; i < count; ++i) {
        GameObject* model = buildings[static_cast<std::size_t>(i)].get();
        if (!model) continue;
        const bool on = i == shown;
        if (model->activeSelf() != on) model->SetActive(on);
    }
}

GameObject* Building::GetCurrentLevelBuilding() {
    // Refreshes first, because the timed refresh in Update can lag behind a level change by up to
    // 0.3 seconds.
    UpdateCurrentLevelBuilding();
    for (const auto& model : buildings)
        if (model && model->activeSelf()) return model.get();
    return nullptr;
}

GameObject* Building::GetCurrentLevelBuildingObject(eBuilding type) {
    const std::string name = eBuildingName(type);
    if (name.empty()) return nullptr;
    GameObject* go = GameObject::Find("building_" + name);
    if (!go) return nullptr;
    auto* b = go->GetComponent<Building>();
    return b ? b->GetCurrentLevelBuilding() : nullptr;
}

void Building::Hit(float) {}
