/*
 * Writes the flag into the ship's record rather than the ship, then requests a flag update.
 */
#include "quests/QAction_SetShipFlag.h"

#include "looks/Flag.h"
#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/eParty.h"

void QAction_SetShipFlag::Modify(const std::shared_ptr<Manifest>& m) {
    const int flag = static_cast<int>(data->EnumValue<eParty>(param_Flag));
    // An unchanged flag returns early, so applying the action again requests nothing.
    if (m->flag == flag) return;
    m->flag = flag;
    Flag::updateFlags = true;
}
