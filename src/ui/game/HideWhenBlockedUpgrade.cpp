/*
 * Sets the mark's renderer once per enabling, so a change of the active ship shows only after the
 * object is enabled again.
 */
#include "ui/game/HideWhenBlockedUpgrade.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

void HideWhenBlockedUpgrade::Describe(TypeBuilder<HideWhenBlockedUpgrade>& type) {
    type.Field("upgrade", &HideWhenBlockedUpgrade::upgrade);
}
REGISTER_COMPONENT(HideWhenBlockedUpgrade, Component)

void HideWhenBlockedUpgrade::OnEnable() {
    Ship* ship = ShipControl::GetShip();
    // Without a ship or its manifest the renderer keeps the state it has.
    if (!ship || !ship->manifest) return;
    Renderer* r = GetComponent<Renderer>();
    if (!r) return;
    const ShipDataElement* type = ShipData::Get(ship->manifest->typeID);
    // A type that ShipData does not find blocks nothing, so the mark shows.
    r->SetEnabled(!(type && type->HasBlockedUpgrade(upgrade)));
}
