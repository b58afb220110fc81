/*
 * Draws the level and storage bars on a town's building buttons and opens the building window for
 * the one clicked. A button's object name is its link to a building kind, so the names must match
 * the enum's. UpdateButtons finds the bar objects once, lets Player process the buildings and then
 * sets each button's bars from the town's records. It runs on enable and as a message, which the
 * building window sends upwards when it closes. A click also steers the camera through
 * CameraMovement's shared fields.
 */
#include "screens/port/Ship_UI_Buildings.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "screens/ScreenWidgets.h"
#include "screens/port/Ship_UI_Building.h"
#include "ships/CameraMovement.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/eBuilding.h"

namespace {

// Also serves as the answer for an unknown name, being one past the last valid kind.
constexpr int kindCount = ToInt(eBuilding::num);
// The level bar is full at this level (a fort's highest).
constexpr float barLevels = 6;

GameObject* Child(GameObject* button, const char* name) {
    // Null passes through, so an empty button slot or a missing child ends as a null bar, which
    // the callers accept.
    if (!button) return nullptr;
    Transform* t = button->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

Material* MaterialOf(GameObject* go) {
    Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
    return r ? r->material().get() : nullptr;
}

}  // namespace

void Ship_UI_Buildings::Describe(TypeBuilder<Ship_UI_Buildings>& type) {
    type.Field("buildingWindow", &Ship_UI_Buildings::buildingWindow)
        .Field("buildingButtons", &Ship_UI_Buildings::buildingButtons)
        .Message("OnClickBuilding", &Ship_UI_Buildings::OnClickBuilding)
        .Message("UpdateButtons", &Ship_UI_Buildings::UpdateButtons);
}
REGISTER_COMPONENT(Ship_UI_Buildings, Component)

void Ship_UI_Buildings::Awake() { CameraMovement::lookAtBuilding = eBuilding::num; }

void Ship_UI_Buildings::OnEnable() {
    // A wrong name is only reported; its button stays in the list and is drawn without bars.
    for (const Ref<GameObject>& b : buildingButtons)
        if (b && BuildingTypeFromName(b->name()) == kindCount)
            Log::Error("Invalid building name " + b->name() + " - must be name from enum eBuilding");
    UpdateButtons();
}

int Ship_UI_Buildings::BuildingTypeFromName(const std::string& name) {
    // The match is exact, including upper and lower case.
    for (int t = 0; t < kindCount; ++t)
        if (name == eBuildingName(static_cast<eBuilding>(t))) return t;
    return kindCount;
}

GameObject* Ship_UI_Buildings::GetBuildingButton(int type) const {
    for (const Ref<GameObject>& b : buildingButtons)
        if (b && BuildingTypeFromName(b->name()) == type) return b.get();
    return nullptr;
}

void Ship_UI_Buildings::FindBars() {
    // The lists are appended to, so a second run would double them.
    if (barsFound) return;
    barsFound = true;
    // Null entries are kept, so that index i means the same button in all four bar lists and in
    // buildingButtons. Changing the buttons after this point would break that pairing.
    for (const Ref<GameObject>& b : buildingButtons) {
        progressEmpty.emplace_back(Child(b.get(), "ProgressEmpty"));
        progress.emplace_back(Child(b.get(), "Progress"));
        productionProgressEmpty.emplace_back(Child(b.get(), "ProductionProgressEmpty"));
        productionProgress.emplace_back(Child(b.get(), "ProductionProgress"));
    }
}

void Ship_UI_Buildings::UpdateButtons() {
    FindBars();
    // Runs before the records are fetched, so the bars show the state after processing.
    Player::ProcessBuildings();
    const Player::ManifestList records = Player::GetBuildingsInThisBase();
    for (size_t i = 0; i < buildingButtons.size(); ++i) {
        const Ref<GameObject>& b = buildingButtons[i];
        const int type = b ? BuildingTypeFromName(b->name()) : kindCount;
        // Records are indexed by kind, with null for one not built. The range tests keep an empty
        // button slot or an unknown name from reading outside the list.
        const std::shared_ptr<Manifest> m =
            type < kindCount && static_cast<size_t>(type) < records.size() ? records[static_cast<size_t>(type)] : nullptr;
        const bool exists = m != nullptr;

        ScreenWidgets::Show(progressEmpty[i].get(), exists);
        ScreenWidgets::Show(progress[i].get(), exists);
        // Level 3 of 6 gives 0.5, then multiplied by the texture's horizontal scale so that the
        // position fits the scaled texture.
        if (exists)
            if (Material* mat = MaterialOf(progress[i].get()))
                mat->SetFloat("_ProgressPos",
                              static_cast<float>(m->b_level) / barLevels * mat->GetTextureScale("_MainTex").x);

        // Only a built warehouse shows the second bar, its load against its size.
        const bool fill = exists && type == ToInt(eBuilding::Warehouse);
        ScreenWidgets::Show(productionProgressEmpty[i].get(), fill);
        ScreenWidgets::Show(productionProgress[i].get(), fill);
        // A hold of size 0 would divide by zero, so the bar then keeps its last value.
        if (fill && m->hold && m->hold->GetSize() > 0)
            if (Material* mat = MaterialOf(productionProgress[i].get()))
                mat->SetFloat("_progress",
                              static_cast<float>(m->hold->GetTotalWeight()) / static_cast<float>(m->hold->GetSize()));
    }
}

void Ship_UI_Buildings::OnClickBuilding(const std::string& name) {
    const int type = BuildingTypeFromName(name);
    const auto kind = static_cast<eBuilding>(type);
    // The fort and the shipyard get a camera view of their own. Other kinds, and unknown names,
    // reset that view and release the town as the camera's target.
    if (kind == eBuilding::Fort || kind == eBuilding::Shipyard) {
        CameraMovement::lookAtBuilding = kind;
    } else {
        CameraMovement::lookAtBuilding = eBuilding::num;
        CameraMovement::town = nullptr;
    }
    if (!buildingWindow) {
        Log::Warning("Ship_UI_Buildings: no building window");
        return;
    }
    // A null record makes the window offer to build the kind. An existing record is shared with
    // the window, so an upgrade there changes the same object.
    buildingWindow->InitInt(type, type < kindCount ? Player::GetBuildingManifestInThisBase(type) : nullptr);
}
