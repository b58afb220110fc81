/*
 * Hands the item's whole-number percentage to the live ship as it stands, without clamping it
 * here.
 */
#include "quests/QAction_SetShipPartialImmortalLevel.h"

#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

void QAction_SetShipPartialImmortalLevel::Modify(const std::shared_ptr<Manifest>& m) {
    m->ship->SetPartialImmortalPercent(data->IntValue(param_PartialImmortalPercent));
}
