/*
 * Polls the active ship's repair mode and swaps the button's shared material to match.
 */
#include "screens/hud/RepairModeButton.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

void RepairModeButton::Describe(TypeBuilder<RepairModeButton>& type) {
    type.Field("on", &RepairModeButton::on).Field("off", &RepairModeButton::off).Field("r", &RepairModeButton::r);
}
REGISTER_COMPONENT(RepairModeButton, Component)

void RepairModeButton::Awake() { r = GetComponent<Renderer>(); }

void RepairModeButton::Update() {
    if (Time::time() < time) return;
    // Moved on before the tests below, so a missing ship is also looked for only every half
    // second.
    time = Time::time() + checkPeriod;
    const Ship* ship = ShipControl::GetShip();
    if (ship == nullptr || !r) return;
    const std::shared_ptr<Material>& look = ship->IsRepairMode() ? on : off;
    // An unset material leaves the button's present look.
    if (look && r->sharedMaterial() != look) r->SetSharedMaterial(look);
}
