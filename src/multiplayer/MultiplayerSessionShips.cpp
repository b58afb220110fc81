// The lobby's side of the match ship: the tier rule, the fleet list's questions and picks
// (answered by the set-up form without a tier limit, by the lobby's own record with one),
// and the cargo shop of the chosen ship.
#include "multiplayer/LobbyRoomEvents.h"
#include "multiplayer/LobbyShipChoice.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "platform/core/GameObject.h"
#include "screens/ship/Ship_UI_Ships.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

namespace {
// Only classes of this tier can count as civil in IsCivilTier.
constexpr int civilClassTier = 3;
}  // namespace

bool MultiplayerSession::IsCivilTier(int id) {
    const ShipDataElement* e = ShipData::GetOrNull(id);
    if (!e) return false;
    const int cls = static_cast<int>(e->type);
    // The range test must come first, as the class number is used as an index into the tier table.
    if (cls < 0 || cls >= ShipData::classCount || ShipData::tier[size_t(cls)] != civilClassTier) return false;
    return e->purpose == eShipPurpose::civil || e->type == eShipType::flute;
}

// The tier used for matching: the class tier, plus civilTierOffset for civil ships. A warship of
// class tier 3 therefore stays at 3, while a civil ship of that class tier gets 3 plus the offset.
// An unknown id gives 0.
int MultiplayerSession::GetSessionTier(int id) {
    const ShipDataElement* e = ShipData::GetOrNull(id);
    const int cls = e ? static_cast<int>(e->type) : -1;
    const int classTier = cls >= 0 && cls < ShipData::classCount ? ShipData::tier[size_t(cls)] : 0;
    return classTier + (IsCivilTier(id) ? civilTierOffset : 0);
}

// Null when there is no set-up screen or it carries no such component, so callers test the result.
LobbyShipChoice* MultiplayerSession::ShipChoice() const {
    return startGameScreen ? startGameScreen->GetComponent<LobbyShipChoice>() : nullptr;
}

void MultiplayerSession::SetShipsTierLimits(int32_t minTier, int32_t maxTier) {
    selectShipsTierMin = minTier;
    selectShipsTierMax = maxTier;
    // Cleared with each new limit, so that OnBackFromSelectShipsScreen can tell whether a ship was
    // picked since then.
    selectedShipInShipsScreen = false;
    if (selectShipsScreen)
        if (auto* list = selectShipsScreen->GetComponent<Ship_UI_Ships>()) list->SetMultiplayerMatchingTiers(minTier, maxTier);
}

void MultiplayerSession::OnSelectShip() {
    // Dropping the limits makes the set-up form answer the list's questions. It is done before the
    // screen is shown, so the list opens with the right tiers.
    SetShipsTierLimits(-1, -1);
    ShowScreen(selectShipsScreen.get());
}

bool MultiplayerSession::IsShipSelected(int id, int localIndex) const {
    if (!HasTierLimit()) {
        const LobbyShipChoice* form = ShipChoice();
        return form && form->IsShipSelected(id, localIndex);
    }
    const auto& ship = gameConfig.localPlayerShip;
    // Type and index must both match, as the player may own several ships of one type.
    return haveGameConfig && ship && ship->id == id && ship->localIndex == localIndex;
}

void MultiplayerSession::SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& m, int idx) {
    // Only a pick sets the flag; unpicking does not take it back.
    if (selected) selectedShipInShipsScreen = true;
    if (!HasTierLimit()) {
        if (LobbyShipChoice* form = ShipChoice()) form->SetSelectedShip(selected, m, idx);
        return;
    }
    // Unpicking with a limit keeps the record: the session needs a ship.
    if (!selected || !m || !haveGameConfig || !gameConfig.localPlayerShip) return;
    MultiplayerShipInfo& ship = *gameConfig.localPlayerShip;
    // The four fields are written together, so that id, index, uid and record line describe the
    // same ship.
    ship.id = m->typeID;
    ship.localIndex = idx;
    ship.uid = m->uid;
    ship.save = m->GetSaveString();
}

// Where the player returns to depends on how the list was opened. Without a limit it is the set-up
// form; with one it is the session's waiting or launch screen. Only a manual session without a
// pick is left altogether.
void MultiplayerSession::OnBackFromSelectShipsScreen() {
    if (!HasTierLimit()) {
        ShowScreen(startGameScreen.get());
        return;
    }
    if (selectedShipInShipsScreen) {
        if (MultiplayerGame* game = MultiplayerGame::instance.get(); game && gameConfig.localPlayerShip) {
            const MultiplayerShipInfo& ship = *gameConfig.localPlayerShip;
            // The match receives the ship before the next screen is shown and the room is told of
            // the change.
            game->SetLocalPlayerSelectedShip(ship.id, ship.localIndex, ship.uid, ship.save);
        }
        if (isCurrQuickStartGameMode) {
            ShowScreen(waitForQuickStartScreen.get(), UIState::waitForQuickStartScreen);
            RefreshWaitingScreen();
        } else {
            ShowScreen(manualLaunchSessionScreen.get(), UIState::manualLaunchSessionScreen);
            if (LobbyRoomEvents* room = Room()) room->OnGameChangedPlayers();
        }
        return;
    }
    // A quick game goes on without a new pick, so the player just returns to the waiting screen.
    if (isCurrQuickStartGameMode) {
        ShowScreen(waitForQuickStartScreen.get(), UIState::waitForQuickStartScreen);
        RefreshWaitingScreen();
        return;
    }
    // Nothing picked for the session: it is left, and the list waits for a new search.
    SwitchToStartScreen(true);
    // Called after SwitchToStartScreen, so that the list is the last screen asked for.
    ShowScreen(manualSessionsListScreen.get());
}

void MultiplayerSession::OnSelectCargoShop(int) { ShowScreen(shopWindow.get()); }

void MultiplayerSession::OnBackFromCargoShop() {
    // Without a match the shop was opened from the set-up form; otherwise the player returns to
    // the launch screen and the room is told.
    if (!MultiplayerGame::instance) {
        ShowScreen(startGameScreen.get());
        return;
    }
    ShowScreen(manualLaunchSessionScreen.get());
    if (LobbyRoomEvents* room = Room()) room->OnBackFromCargoShop();
}

std::shared_ptr<Manifest> MultiplayerSession::GetSelectedShipManifestForShop() const {
    // In a session joined from the list the lobby keeps the ship, not the form.
    if (HasTierLimit()) {
        const auto& ship = gameConfig.localPlayerShip;
        // After ClearLocalPlayerShip the uid is -1, so the shop gets no ship until one is picked.
        return ship && ship->uid > 0 ? Player::FindManifestByUID(ship->uid) : nullptr;
    }
    const LobbyShipChoice* form = ShipChoice();
    return form ? form->GetSelectedShipManifestForShop() : nullptr;
}
