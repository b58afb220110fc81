// ShipControl: the account's inbox, taken at sea once the HUD is free: gifts from other
// players, delivered and promotion items, the merchant guilds' report, the tournament notice.
// Each group of gifts is asked about; what is taken is given and saved (with the ids of
// the gifts taken) before the service is told, so that a gift is given once even when the
// service is not reached; refused gifts go back to their givers.
#include <memory>
#include <vector>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "online/AccountInbox.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_UserSession.h"
#include "online/GiftsFromPlayer.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Routine.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "screens/Mission_UI.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/MUI_data.h"
#include "ui/game/IngameUI.h"

// Waits before the gifts are looked at, and between two looks at the HUD.
constexpr float giftsFirstWaitSeconds = 2.5f;
constexpr float hudWaitSeconds = 1.0f;

namespace {

std::string GroupLines(const GiftsFromPlayer& group) {
    std::string lines;
    for (const GiftItem& item : group.items) {
        if (!lines.empty()) lines += "\n";
        if (item.mode == 2) {
            lines += Trl::Get("tGiftGiverReceivedGold") + " " + std::to_string(item.goldValue);
        } else if (std::shared_ptr<Manifest> record = GiftsFromPlayer::ReadGiftShip(item.shipSave)) {
            lines += Trl::Get("tGiftGiverReceivedShip") + " " + record->myName + " (" +
                     ShipData::GetTypeName(record->typeID) + ")";
        }
    }
    return lines;
}

}  // namespace

Routine ShipControl::CheckAddPlayerGiftsFromCloud() {
    using Session = CloudSave_UserSession;
    if (!CloudSave_GameInterface::instance || !Session::IsLoggedIn()) co_return;
    GiftsFromPlayer::SendPendingRefusals();
    if (Session::add_player_gifts.empty()) co_return;
    co_await WaitForSeconds{giftsFirstWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudWaitSeconds};
    std::vector<int32_t> ids;
    giftsFromPlayers = GiftsFromPlayer::Parse(Session::add_player_gifts, ids);
    Session::add_player_gifts.clear();
    bool anyTaken = false;
    for (const GiftsFromPlayer& group : giftsFromPlayers) {
        const bool returned = group.message == GiftsFromPlayer::refuseMessage;
        // Every gift is asked about, whatever its message says.
        const std::string message =
            (returned ? Trl::Get(GiftsFromPlayer::refuseMessage) : group.message) + "\n\n" +
            Trl::Get("tGiftGiverReceivedMessageAcceptQuestion");
        // The box may answer after this routine has gone: the flag is shared, not a local.
        const auto answered = std::make_shared<bool>(false);
        acceptGiftResult = false;
        const Ref<ShipControl> self(this);
        Mission_UI::MessageBoxNoTranslate(Trl::GetFormat("tGiftGiverReceivedMessage", GroupLines(group), message), true,
                                          [self, answered](bool yes) {
                                              if (self) self->AcceptGiftResultCallback(yes);
                                              *answered = true;
                                          });
        SoundManager::Play(eSoundFX::check_out);
        Log::Info("Gift: asking about " + std::to_string(group.items.size()) + " gifts of account " +
                  std::to_string(group.giver_id));
        while (!*answered && Mission_UI::Instance()) co_await NextFrame{};
        if (acceptGiftResult) {
            group.Give();
            Log::Info("Gift: taken, gold now " + std::to_string(Player::GetGold()));
            anyTaken = true;
        } else if (!returned) {
            group.Refuse();
        }
        while (!IngameUI::IsVisible()) co_await NextFrame{};
    }
    // The gifts taken are saved, with their ids, before the service is told.
    if (anyTaken) Player::SaveImmediatelyAfterImportantChange();
    giftsFromPlayers.clear();
    playersGiftsIdsStr = GiftsFromPlayer::JoinIds(ids);
    if (ids.empty()) co_return;
    MultiplayerWWW::DonePlayerGift(
        playersGiftsIdsStr,
        [ids](bool ok) {
            if (!ok) return;
            GiftsFromPlayer::ForgetTaken(ids);
            Log::Info("Gift: the service knows that the gifts were taken");
        },
        [](MultiplayerWWWErrorCode) { Log::Error("Gift: the service could not be told that the gifts were taken"); });
}

void ShipControl::AcceptGiftResultCallback(bool accept) { acceptGiftResult = accept; }

// Waits of the other inbox routines before they look at the HUD, and the tournament
// notice's step between two looks.
constexpr float deliveredFirstWaitSeconds = 3.0f;
constexpr float promoFirstWaitSeconds = 0.5f;
constexpr float merchantsFirstWaitSeconds = 2.0f;
constexpr float tournamentFirstWaitSeconds = 3.5f;
constexpr float tournamentHudWaitSeconds = 3.0f;

namespace {

// An inbox message in the HUD's box (OK), with its sound; nothing for an empty text.
void ShowInboxMessage(const std::string& text) {
    if (text.empty()) return;
    Mission_UI::MessageBoxNoTranslate(text, false, {});
    SoundManager::Play(eSoundFX::check_out);
}

}  // namespace

void ShipControl::StartInboxRoutines() {
    if (Player::IsPlayerTown(Player::area)) StartCoroutine(CheckInfoAboutMerchantsAuto());
    StartCoroutine(CheckAddItemsFromCloud());
    StartCoroutine(CheckAddItemsFromPromoSku());
    StartCoroutine(CheckAddPlayerGiftsFromCloud());
    StartCoroutine(CheckActiveTournamentInfo());
}

const GameIAPShop_Callbacks& ShipControl::Shop() {
    if (!iapShopScript) iapShopScript = Ref<GameIAPShop_Callbacks>(gameObject()->AddComponent<GameIAPShop_Callbacks>());
    return *iapShopScript;
}

Routine ShipControl::CheckAddItemsFromCloud() {
    using Session = CloudSave_UserSession;
    if (Session::add_sku_items.empty()) co_return;
    co_await WaitForSeconds{deliveredFirstWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudWaitSeconds};
    const std::string items = Session::add_sku_items;
    Session::add_sku_items.clear();
    const std::string message = AccountInbox::TakeDeliveredItems(items, Shop());
    AccountInbox::ResetDeliveredItems();
    ShowInboxMessage(message);
}

Routine ShipControl::CheckAddItemsFromPromoSku() {
    if (!Prefs::HasKey(AccountInbox::promoSkuKey)) co_return;
    co_await WaitForSeconds{promoFirstWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudWaitSeconds};
    AccountInbox::TakePromoItems(Shop());
}

Routine ShipControl::CheckInfoAboutMerchantsAuto() {
    const std::string text = AccountInbox::TakeMerchantsReport();
    if (text.empty() || !MUI_data::Get(eCheck::showMerchantsAutoInfo)) co_return;
    co_await WaitForSeconds{merchantsFirstWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudWaitSeconds};
    // The report's box first closes the HUD's other windows (as every box of the inbox).
    ShowInboxMessage(text);
}

Routine ShipControl::CheckActiveTournamentInfo() {
    using Session = CloudSave_UserSession;
    if (Session::active_tournament_info.empty()) co_return;
    co_await WaitForSeconds{tournamentFirstWaitSeconds};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{tournamentHudWaitSeconds};
    const std::string block = Session::active_tournament_info;
    Session::active_tournament_info.clear();
    ShowInboxMessage(AccountInbox::TakeTournamentNotice(block));
}
