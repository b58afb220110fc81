/*
 * Sends gold or a ship to another player and takes it from the giver once the service has accepted
 * it. SetGivingGold or SetGivingShip chooses the gift, OnGive checks the input and sends the
 * request, and one of two callbacks ends it. `mode` says what is being given and picks the texts,
 * while `sending` blocks a second request until the reply. Errors replace the info text for some
 * seconds, after which Update restores it.
 */
#include "online/Window_GiftGiver.h"

#include <algorithm>

#include "frame/Trl.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/MUI_InputText.h"

// How long an error text stays in the window.
constexpr float shortErrorSeconds = 5.0f;
constexpr float longErrorSeconds = 10.0f;

void Window_GiftGiver::Describe(TypeBuilder<Window_GiftGiver>& type) {
    type.Field("infoText", &Window_GiftGiver::infoText)
        .Field("inputEmail", &Window_GiftGiver::inputEmail)
        .Field("inputMessage", &Window_GiftGiver::inputMessage)
        .Field("buttonGive", &Window_GiftGiver::buttonGive)
        .Field("buttonGiveText", &Window_GiftGiver::buttonGiveText)
        .Field("buttonClose1", &Window_GiftGiver::buttonClose1)
        .Field("buttonClose2", &Window_GiftGiver::buttonClose2)
        .Message("OnGive", &Window_GiftGiver::OnGive);
}
REGISTER_COMPONENT(Window_GiftGiver, Component)

void Window_GiftGiver::SetGivingGold(int32_t amount) {
    mode = gold;
    goldValue = amount;
    // A hidden window needs no refresh here, since OnEnable runs UpdateMode when it is shown.
    if (gameObject()->activeInHierarchy()) UpdateMode();
}

void Window_GiftGiver::SetGivingShip(const std::shared_ptr<Manifest>& record) {
    if (!record) return;
    mode = ship;
    manifest = record;
    // The save text and the names are taken now, at the choice; the record itself is kept so that
    // this same ship can be removed after the reply.
    shipSave = CloudSave_Utils::EncodeBase64(record->GetSaveString());
    shipName = record->myName;
    shipTypeName = ShipData::GetTypeName(record->typeID);
    if (gameObject()->activeInHierarchy()) UpdateMode();
}

void Window_GiftGiver::OnEnable() {
    UpdateMode();
    EnableCloseButtons(true);
}

void Window_GiftGiver::SetInfo(const std::string& text) {
    if (!infoText) return;
    infoText->SetText(text);
    // Tells components on the text's object that its content changed; none has to be listening.
    infoText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void Window_GiftGiver::UpdateMode() {
    std::string info;
    if (mode == ship) info = Trl::GetFormat("tGiftGiverInfoShip", shipName, shipTypeName);
    else if (mode == gold) info = Trl::GetFormat("tGiftGiverInfoGold", std::to_string(goldValue));
    // With nothing chosen the give button is hidden and only the general second part of the info
    // has content.
    if (buttonGive) buttonGive->SetActive(mode != nothing);
    if (buttonGiveText && mode != nothing)
        buttonGiveText->SetText(Trl::Get(mode == ship ? "tGiftGiverSendShip" : "tGiftGiverSendGold"));
    SetInfo(info + "\n" + Trl::Get("tGiftGiverInfo2"));
}

void Window_GiftGiver::ShowError(const std::string& key, float seconds) {
    SetInfo(Trl::Get(key));
    // A later error simply moves the end time, so the newest text gets its full duration.
    errorMessageEndTime = Time::time() + seconds;
}

void Window_GiftGiver::EnableCloseButtons(bool enabled) {
    // The message says whether to disable, hence the negated flag. Either button may be unset.
    for (GameObject* button : {buttonClose1.get(), buttonClose2.get()})
        if (button) button->SendMessage("DisableClick", !enabled, SendMessageOptions::DontRequireReceiver);
}

void Window_GiftGiver::Update() {
    // Zero means that no error text is waiting to be replaced; resetting it makes the refresh
    // happen once per error.
    if (errorMessageEndTime > 0.0f && Time::time() >= errorMessageEndTime) {
        errorMessageEndTime = 0.0f;
        UpdateMode();
    }
}

void Window_GiftGiver::OnGive() {
    if (sending || mode == nothing) return;
    if (!CloudSave_GameInterface::instance || !CloudSave_UserSession::IsLoggedIn()) {
        ShowError("tGiftGiverErrorNotLoggedIn", longErrorSeconds);
        return;
    }
    std::string receiver = StringUtil::Trim(inputEmail ? inputEmail->GetText() : std::string());
    if (receiver.empty()) {
        ShowError("tGiftGiverErrorNoMail", shortErrorSeconds);
        return;
    }
    // Text without '@' is taken as a player's UID and turned into the account id, sent as decimal
    // digits; text with '@' goes on as typed.
    if (receiver.find('@') == std::string::npos) {
        int32_t id = 0;
        if (!CloudSave_UserSession::GetAccountIDFromStringUID(receiver, id)) {
            ShowError("tGiftGiverErrorInvalidMail", longErrorSeconds);
            return;
        }
        receiver = std::to_string(id);
    }
    // Never more gold than the giver has now (the amount was chosen earlier).
    if (mode == gold) goldValue = std::min(goldValue, Player::GetGold());
    // Checked after the cap above: 500 chosen with 300 owned sends 300, but with none owned the
    // amount drops to 0 and no request is made.
    if (mode == gold && goldValue <= 0) {
        ShowError("tGiftGiverErrorZeroGold", shortErrorSeconds);
        return;
    }
    // Set before the request because the callbacks undo both, and the close buttons stay disabled
    // until one of them runs.
    sending = true;
    EnableCloseButtons(false);
    // The item is a key and a value, such as "gold=300"; a ship's value is its Base64 save text.
    const std::string item = mode == gold ? "gold=" + std::to_string(goldValue) : "ship=" + shipSave;
    const std::string message = CloudSave_Utils::EncodeBase64(inputMessage ? inputMessage->GetText() : std::string());
    // The reply may come after the window is gone, so each callback tests this reference first.
    const Ref<Window_GiftGiver> self(this);
    MultiplayerWWW::AddPlayerGift(
        receiver, item, message, [self](bool ok) { if (self) self->CallbackAddPlayerGiftResult(ok); },
        [self](MultiplayerWWWErrorCode e) { if (self) self->CallbackAddPlayerGiftError(e); });
}

void Window_GiftGiver::CallbackAddPlayerGiftResult(bool ok) {
    sending = false;
    EnableCloseButtons(true);
    // The service answered but refused the gift; `mode` and the record stay, so the player can
    // correct the receiver and try again.
    if (!ok) {
        ShowError("tGiftGiverErrorInvalidMail", longErrorSeconds);
        return;
    }
    Log::Info("Gift: the service took the gift of " + (mode == gold ? std::to_string(goldValue) + " gold" : shipName));
    // Gold may have been spent while the request ran, so the amount is capped again: with 300 sent
    // and 200 left, 200 is taken.
    if (mode == gold) Player::AddGold(-std::min(goldValue, Player::GetGold()));
    else if (mode == ship && manifest) Player::RemoveShip(manifest);
    // Saved at once, so that the loss of the given item is on record soon after the service took
    // it.
    Player::SaveImmediatelyAfterImportantChange();
    // Clearing the choice makes OnGive return early, so the same gift cannot be sent twice; a new
    // one has to be set first.
    mode = nothing;
    manifest.reset();
    if (buttonGive) buttonGive->SetActive(false);
    SetInfo(Trl::Get("tGiftGiverDone"));
}

// Whatever the code, the player sees the connection text. Nothing is taken, and the chosen gift
// stays for another try.
void Window_GiftGiver::CallbackAddPlayerGiftError(MultiplayerWWWErrorCode) {
    sending = false;
    EnableCloseButtons(true);
    ShowError("tGiftGiverErrorConnection", longErrorSeconds);
}
