/*
 * Draws one upgrade of the active ship and passes taps on to the Ship_UI_Upgrades window. Refresh
 * takes the ship's manifest into m, hides the button when there is no ship or its type blocks the
 * upgrade, and otherwise writes the label and picks the material. Ownership and the look come from
 * m, so Refresh has to run again after the active ship or its upgrades change.
 */
#include "screens/ship/Ship_UI_UpgradeButton.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_Upgrades.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

namespace {
constexpr float titleScale = 1.3f;
// The upgrade window sits this many levels above its buttons.
constexpr int windowLevels = 4;

bool Owns(const Manifest* m, int id) { return m && m->upgrade && m->upgrade->Has(id); }
}  // namespace

void Ship_UI_UpgradeButton::Describe(TypeBuilder<Ship_UI_UpgradeButton>& type) {
    type.Field("id", &Ship_UI_UpgradeButton::id)
        .Field("previous", &Ship_UI_UpgradeButton::previous)
        .Field("price", &Ship_UI_UpgradeButton::price)
        .Field("materialReady", &Ship_UI_UpgradeButton::materialReady)
        .Field("materialOK", &Ship_UI_UpgradeButton::materialOK)
        .Field("materialDisabled", &Ship_UI_UpgradeButton::materialDisabled)
        .Field("title", &Ship_UI_UpgradeButton::title)
        .Field("box", &Ship_UI_UpgradeButton::box)
        .Message("Click", &Ship_UI_UpgradeButton::Click);
}
REGISTER_COMPONENT(Ship_UI_UpgradeButton, Component)

int Ship_UI_UpgradeButton::Price(int basePrice, float priceMul) {
    // The cast drops the fraction: 15 at a multiplier of 0.5 is 7.5 and becomes 7.
    return static_cast<int>(static_cast<float>(basePrice) * priceMul);
}

int Ship_UI_UpgradeButton::Price() const {
    const Manifest* record = m.get();
    if (!record)
        if (Ship* s = ShipControl::GetShip()) record = s->manifest.get();
    return record ? Price(price, record->GetUpgradePriceMul()) : 0;
}

void Ship_UI_UpgradeButton::OnEnable() { Refresh(); }

std::shared_ptr<Material> Ship_UI_UpgradeButton::CurrentMaterial() const {
    if (Owns(m.get(), id)) return materialOK;
    // Unlike in Ship_UI_Skills::Learnt, id 0 gets no special treatment here: the ship's own set
    // must report previous as held.
    const bool ready = Owns(m.get(), previous) && Player::GetGold() >= Price();
    return ready ? materialReady : materialDisabled;
}

void Ship_UI_UpgradeButton::Refresh() {
    Ship* active = ShipControl::GetShip();
    m = active ? active->manifest : nullptr;
    if (!title)
        if (Transform* c = transform()->Find("Text")) title = c->gameObject()->GetComponent<TextMesh>();
    if (TextMesh* t = title.get()) {
        t->SetAnchor(TextAnchor::MiddleCenter);
        t->SetAlignment(TextAlignment::Center);
        // Cleared before the early return below, so a hidden button keeps no label from an earlier
        // ship.
        t->SetText("");
    }
    Collider* click = box ? box.get() : gameObject()->GetComponent<Collider>();
    Renderer* look = gameObject()->GetComponent<Renderer>();
    // A type that ShipData does not know blocks nothing, so the button stays visible.
    const ShipDataElement* type = m ? ShipData::GetOrNull(m->typeID) : nullptr;
    const bool blocked = type && type->HasBlockedUpgrade(static_cast<eUpgrade>(id));
    if (look) look->SetEnabled(!blocked && m);
    // The collider goes with the renderer, so an unseen button takes no taps.
    if (click) click->SetEnabled(!blocked && m);
    if (blocked || !m) return;
    if (TextMesh* t = title.get()) {
        t->transform()->SetLocalScale(Vector3{titleScale, titleScale, titleScale});
        const std::string name = Ship_UI_Upgrades::UpgradeName(id);
        t->SetText(Owns(m.get(), id) ? name : name + "\n" + std::to_string(Price()));
    }
    if (look) look->SetSharedMaterial(CurrentMaterial());
}

void Ship_UI_UpgradeButton::Click() {
    Transform* up = transform();
    // The loop stops early at the root of a short hierarchy, leaving up null, and the error below
    // reports it.
    for (int i = 0; i < windowLevels && up; ++i) up = up->parent();
    Ship_UI_Upgrades* window = up ? up->gameObject()->GetComponent<Ship_UI_Upgrades>() : nullptr;
    if (!window) {
        Log::Error("Ship_UI_UpgradeButton: no upgrade window four levels above " + gameObject()->name());
        return;
    }
    // The multiplied price is passed, not the base price; the window keeps it and charges that
    // amount.
    window->OpenDescripion(id, previous, Price(), CurrentMaterial());
}
