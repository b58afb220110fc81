/*
 * Copies the item's switch to the live ship, so the record must have one.
 */
#include "quests/QAction_SetShipKrakenResistant.h"

#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

void QAction_SetShipKrakenResistant::Modify(const std::shared_ptr<Manifest>& m) {
    m->ship->SetKrakenResistant(data->BoolValue(param_KrakenResistant));
}
