/*
 * Lets a player in a match choose whether chat goes to everyone or only to the own team, on top of
 * the base chat screen. The choice is stored in the match object as sendChatToAll; the two boxes
 * only mirror it, and OnEnable reads it again whenever the screen is enabled. Sending and the chat
 * lines pass through to the match object, which is looked up anew on each call because it may be
 * absent. Leaving the chat goes through the session instead.
 */
#include "multiplayer/MultiplayerGameChatScreenKeyboard.h"

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace {
// The ticked box stays in view this long before the choice closes.
constexpr float closeSelectTargetSeconds = 0.7f;

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MultiplayerGameChatScreenKeyboard::Describe(TypeBuilder<MultiplayerGameChatScreenKeyboard>& type) {
    using K = MultiplayerGameChatScreenKeyboard;
    type.Field("buttonSwitchSelectTarget", &K::buttonSwitchSelectTarget)
        .Field("selectTargetWindow", &K::selectTargetWindow)
        .Field("switchAll", &K::switchAll)
        .Field("switchTeam", &K::switchTeam)
        .Message("ShowSelectTarget", &K::ShowSelectTarget)
        .Message("OnChatTargetAll", &K::OnChatTargetAll)
        .Message("OnChatTargetTeam", &K::OnChatTargetTeam)
        .Message("CloseChat", &K::CloseChat);
}
REGISTER_COMPONENT(MultiplayerGameChatScreenKeyboard, ChatScreenKeyboard)

void MultiplayerGameChatScreenKeyboard::OnEnable() {
    ChatScreenKeyboard::OnEnable();
    MultiplayerGame* game = MultiplayerGame::instance.get();
    const bool toAll = !game || game->sendChatToAll;
    const auto local = game ? game->GetLocalPlayer() : nullptr;
    // A team count of 1 offers no choice, a count of 2 in PvP does.
    const bool teamChoice = local && game->GetGameConfig().gameType == eMultiGameType::eMultiGameTypePvP &&
                            game->CountPlayersInTeam(local->team) > 1;
    if (teamChoice) {
        SetShown(buttonSwitchSelectTarget.get(), true);
        SetTargetBoxes(toAll);
    } else {
        // Clears an earlier team choice, which would otherwise stay in force with its switch
        // button hidden.
        if (game) game->sendChatToAll = true;
        SetShown(buttonSwitchSelectTarget.get(), false);
    }
    SetShown(selectTargetWindow.get(), false);
}

void MultiplayerGameChatScreenKeyboard::SendChat(const std::string& text) {
    // The flag is inverted: sendChatToAll true passes false.
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->SendChat(text, !game->sendChatToAll);
}

const std::vector<std::string>* MultiplayerGameChatScreenKeyboard::GetChatLines() const {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    // Points at the match object's own list, so it must not be kept beyond that object's life.
    return game ? &game->GetChatLines() : nullptr;
}

const std::vector<bool>* MultiplayerGameChatScreenKeyboard::GetChatLinesForTeamOnly() const {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    return game ? &game->GetChatLinesForTeamOnly() : nullptr;
}

void MultiplayerGameChatScreenKeyboard::ShowSelectTarget() {
    if (GameObject* window = selectTargetWindow.get()) window->SetActive(!window->activeSelf());
}

void MultiplayerGameChatScreenKeyboard::CloseChat() {
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnBackFromSessionChat();
}

void MultiplayerGameChatScreenKeyboard::SetTargetBoxes(bool toAll) {
    // Exactly one box ends up ticked: toAll false clears switchAll and ticks switchTeam.
    if (CloudSave_Checkbox* box = switchAll.get()) box->SetIsChecked(toAll);
    if (CloudSave_Checkbox* box = switchTeam.get()) box->SetIsChecked(!toAll);
}

Routine MultiplayerGameChatScreenKeyboard::OnChatTargetYielded(bool toAll) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) co_return;
    // The choice applies before the wait, so a message sent during the delay already uses the new
    // target.
    game->SetChatSendToAll(toAll);
    SetTargetBoxes(toAll);
    co_await WaitForSeconds{closeSelectTargetSeconds};
    SetShown(selectTargetWindow.get(), false);
}
