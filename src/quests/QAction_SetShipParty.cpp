/*
 * Changes the party of the live ship first and then brings the player's fleet list into line with
 * it, telling ShipControl after each change of that list.
 */
#include "quests/QAction_SetShipParty.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"

namespace {


// An index below 0 means that the record is not in the fleet.
bool IsPlayersRecord(const std::shared_ptr<Manifest>& m) { return Player::FindManifestIndex(m.get()) >= 0; }

void UpdateControlledShips() {
    if (ShipControl::instance) ShipControl::instance->UpdateShips();
}

}  // namespace

void QAction_SetShipParty::Modify(const std::shared_ptr<Manifest>& m) {
    const int party = static_cast<int>(data->EnumValue<eParty>(param_Party));
    // A ship already of this party is left alone, fleet membership included.
    if (m->ship->GetParty() == party) return;
    m->ship->SetParty(party);
    if (party != playerParty) {
        // Its captains move to the nearest ship of the player first.
        if (IsPlayersRecord(m)) {
            Player::RemoveManifest(m);
            UpdateControlledShips();
        }
        return;
    }
    // Only a ship in the player's current area takes over his map position.
    if (m->area == Player::area) m->MoveTo(Player::mapPos);
    if (!IsPlayersRecord(m)) {
        Player::AddManifest(m);
        UpdateControlledShips();
    }
}
