/*
 * Shows the player's spawned ships as a list of order lines and passes orders to all of them
 * together. OnEnable starts Build, which waits for the ships and makes one line for each from the
 * template. SetAIType and SetAmmo then send their value to each line. OnDisable destroys the
 * lines, so the next showing builds them again from the ships of that moment.
 */
#include "screens/ship/Ship_UI_AI_Control.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "screens/ship/ShipLineList.h"
#include "screens/ship/Ship_UI_AI_ShipLine.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "state/Player.h"

namespace {
// From this many lines on the list scrolls.
constexpr int scrollFromLines = 3;
}  // namespace

void Ship_UI_AI_Control::Describe(TypeBuilder<Ship_UI_AI_Control>& type) {
    type.Field("height", &Ship_UI_AI_Control::height)
        .Field("linePrefab", &Ship_UI_AI_Control::linePrefab)
        .Field("linesParent", &Ship_UI_AI_Control::linesParent)
        .Message("SetAIType", &Ship_UI_AI_Control::SetAIType)
        .Message("SetAmmo", &Ship_UI_AI_Control::SetAmmo)
        .Message("OnBack", &Ship_UI_AI_Control::OnBack);
}
REGISTER_COMPONENT(Ship_UI_AI_Control, Component)

void Ship_UI_AI_Control::OnEnable() {
    // Camera movement is off while the list is shown; OnDisable must turn it on again.
    CameraMovement::moveEnabled = false;
    StartCoroutine(Build());
}

void Ship_UI_AI_Control::OnDisable() {
    ShipLineList::DestroyLines(line);
    CameraMovement::moveEnabled = true;
}

Routine Ship_UI_AI_Control::Build() {
    co_await NextFrame{};
    if (linePrefab) linePrefab->SetActive(false);
    auto ships = Player::GetSpawnedShips();
    // Waits for as long as there is no list at all. An empty list ends the wait and gives no
    // lines.
    while (!ships) {
        co_await NextFrame{};
        ships = Player::GetSpawnedShips();
    }
    GameObject* prefab = linePrefab.get();
    if (!prefab) co_return;
    const int n = static_cast<int>(ships->size());
    // With height 2, three lines give a scroll size of 4, while two lines give 0.
    ShipLineList::SetScroll(gameObject(), n >= scrollFromLines ? height * static_cast<float>(n - 1) : 0.0f);
    // Without a parent of their own, the lines hang under this object.
    Transform* parent = linesParent ? linesParent.get() : transform();
    for (int i = 0; i < n; ++i) {
        GameObject* copy = ShipLineList::MakeLine(*prefab, i, height, parent);
        if (auto* l = copy->GetComponent<Ship_UI_AI_ShipLine>()) l->Init((*ships)[static_cast<size_t>(i)]->manifest, 0, false);
        // Kept even when the copy has no line component, so that OnDisable destroys it too.
        line.emplace_back(copy);
    }
}

void Ship_UI_AI_Control::SetAIType(int i) {
    for (const Ref<GameObject>& l : line)
        if (l) l->SendMessage("SetAIType", i, SendMessageOptions::DontRequireReceiver);
}

void Ship_UI_AI_Control::SetAmmo(int i) {
    for (const Ref<GameObject>& l : line)
        if (l) l->SendMessage("SetAmmo", i, SendMessageOptions::DontRequireReceiver);
}
