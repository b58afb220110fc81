/*
 * Looks up the ships of a store each step and hands every record with a live ship to the subclass
 * through Execute and Modify. The result of Step says whether the action is finished.
 */
#include "quests/QActionShipModifier.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QActionShipModifier::Step() {
    if (TreasureIsland::instance) return false;
    const std::string storeId = data->StringValue(param_StoreId);
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(storeId, QActionItemsStore::eType::ship);
    if (!items || items->empty()) {
        Log::Error(std::string(className) + " - store '" + storeId + "' is empty");
        return true;
    }
    // With one ship live here and one stored for another area, position 0 is recorded and Step
    // returns false until the second is changed or its area becomes the player's.
    bool done = true;
    for (size_t i = 0; i < items->size(); ++i) {
        const QActionStoreItem& item = (*items)[i];
        const bool wasChanged = std::find(changed.begin(), changed.end(), i) != changed.end();
        std::shared_ptr<Manifest> m;
        if (Manifest* live = ShipsManager::FindManifestByUID(item.uid)) m = live->shared_from_this();
        if (!m) m = Player::FindManifestByUID(item.uid);
        if (m && m->ship) {
            Execute(m);
            // Recorded once, though Modify runs again on each later step and so must bear
            // repetition.
            if (!wasChanged) changed.push_back(i);
        } else if (item.area != Player::area && !wasChanged) {
            // Only a store entry now: the ship is re-created, and changed, in its area.
            done = false;
        }
        // A ship of this area that is gone (sunk, say) is passed over.
    }
    return done;
}

void QActionShipModifier::Execute(const std::shared_ptr<Manifest>& m) {
    if (m && m->ship) Modify(m);
}
