// The quest-held switches of the map button, the sea monster and boarding, and the HUD
// and ship-control refreshes they ask for.
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"

void QuestsManager::LockMapUI(bool hidden, bool locked) {
    hiddenMapUI = hidden ? 1 : 0;
    lockedMapUI = locked ? 1 : 0;
    if (Mission_UI* ui = Mission_UI::Instance()) ui->UpdateShowMap();
}

void QuestsManager::BlockKrakenUse(bool blocked) {
    blockedKrakenUse = blocked ? 1 : 0;
    if (ShipControl* c = ShipControl::instance.get()) c->UpdateAmmoText();
}

void QuestsManager::DisableBoarding(bool disabled) { disabledBoarding = disabled ? 1 : 0; }
