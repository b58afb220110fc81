/*
 * Ties the general chat keyboard to the global chat room by overriding where lines come from and
 * where entered text goes. It keeps no lines or count of its own: everything is read from the
 * linked chat object, and without one it sends nothing and offers no lines.
 */
#include "multiplayer/MultiplayerGlobalChatScreenKeyboard.h"

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGlobalChat.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"

void MultiplayerGlobalChatScreenKeyboard::Describe(TypeBuilder<MultiplayerGlobalChatScreenKeyboard>& type) {
    type.Field("globalChat", &MultiplayerGlobalChatScreenKeyboard::globalChat)
        .Field("playersCount", &MultiplayerGlobalChatScreenKeyboard::playersCount);
}
REGISTER_COMPONENT(MultiplayerGlobalChatScreenKeyboard, ChatScreenKeyboard)

void MultiplayerGlobalChatScreenKeyboard::OnEnable() {
    ChatScreenKeyboard::OnEnable();
    // The count may have changed while the keyboard was hidden, as the chat notifies active
    // keyboards only.
    UpdatePlayersCount();
}

void MultiplayerGlobalChatScreenKeyboard::SendChat(const std::string& text) {
    if (MultiplayerGlobalChat* chat = globalChat.get()) chat->SendChat(text);
}

// Points at the chat object's own list, not at a copy, so it must not be kept beyond that object's
// life.
const std::vector<std::string>* MultiplayerGlobalChatScreenKeyboard::GetChatLines() const {
    const MultiplayerGlobalChat* chat = globalChat.get();
    return chat ? &chat->GetChatLines() : nullptr;
}

const std::vector<bool>* MultiplayerGlobalChatScreenKeyboard::GetChatLinesForTeamOnly() const {
    const MultiplayerGlobalChat* chat = globalChat.get();
    return chat ? &chat->GetChatLinesForTeamOnly() : nullptr;
}

void MultiplayerGlobalChatScreenKeyboard::UpdatePlayersCount() {
    TextMesh* text = playersCount.get();
    const MultiplayerGlobalChat* chat = globalChat.get();
    if (text && chat)
        text->SetText(Trl::GetFormat("tNetPlayersOnChatCountFormat", Invariant::ToString(chat->GetPlayersOnChatCount())));
}
