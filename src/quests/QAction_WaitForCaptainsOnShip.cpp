/*
 * Start reads the captain list once, and Step tests either the active ship or each of the player's
 * manifests against it.
 */
#include "quests/QAction_WaitForCaptainsOnShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"

void QAction_WaitForCaptainsOnShip::Start(const Qorquest::ProjectItem* item) {
    data = item;
    captains = data->EnumValues<eCaptain>(param_Captain);
}

bool QAction_WaitForCaptainsOnShip::CheckShip(const Manifest& m) const {
    // An empty list asks for nobody, so a ship passes even without a captains object.
    if (captains.empty()) return true;
    if (!m.captains) return false;
    for (eCaptain c : captains)
        if (!m.captains->HasCaptain(static_cast<int>(c))) return false;
    return true;
}

bool QAction_WaitForCaptainsOnShip::Step() {
    if (data->BoolValue(param_OnlyActiveShip)) {
        Ship* active = ShipControl::GetShip();
        return active && active->manifest && CheckShip(*active->manifest);
    }
    if (!Player::manifest) return false;
    // The captains must share a ship: with two listed and each on a different ship, no manifest
    // passes and the wait goes on.
    for (const auto& m : *Player::manifest)
        if (m && m->captains && m->ship && CheckShip(*m)) return true;
    return false;
}
