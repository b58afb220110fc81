/*
 * Copies the item's switch to the live ship; Modify needs a record whose ship exists.
 */
#include "quests/QAction_SetShipDisabledBoarding.h"

#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

void QAction_SetShipDisabledBoarding::Modify(const std::shared_ptr<Manifest>& m) {
    m->ship->SetDisabledBoarding(data->BoolValue(param_DisabledBoarding));
}
