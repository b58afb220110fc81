// ShipControl: the account's gifts from other players, taken at sea once the HUD is free.
// Each group of gifts is asked about; what is taken is given and saved (with the ids of
// the gifts taken) before the service is told, so that a gift is given once even when the
// service is not reached; refused gifts go back to their givers.
#include <memory>
#include <vector>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_UserSession.h"
#include "online/GiftsFromPlayer.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Routine.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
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
        while (!*answered && Mission_UI::Instance()) co_await NextFrame{};
        if (acceptGiftResult) {
            group.Give();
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
        playersGiftsIdsStr, [ids](bool ok) { if (ok) GiftsFromPlayer::ForgetTaken(ids); },
        [](MultiplayerWWWErrorCode) {});
}

void ShipControl::AcceptGiftResultCallback(bool accept) { acceptGiftResult = accept; }
