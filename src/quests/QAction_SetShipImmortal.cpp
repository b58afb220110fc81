/*
 * Turns the item's two switches into one call on the live ship, which must exist.
 */
#include "quests/QAction_SetShipImmortal.h"

#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

void QAction_SetShipImmortal::Modify(const std::shared_ptr<Manifest>& m) {
    m->ship->SetImmortal(data->BoolValue(param_Immortal) ? 1 : 0, data->BoolValue(param_UseImmortalFog));
}
