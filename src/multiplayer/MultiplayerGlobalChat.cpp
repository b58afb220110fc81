/*
 * Stands between the chat server's events and the two keyboards that show them. OpenChat resets
 * the stored lines and count, shows one keyboard and connects; the events then arrive in two
 * callbacks, which check the port, store the data and notify a keyboard that is active. The
 * keyboards read the data back through the getters and send entered text through SendChat. The
 * room's port is shared by all of these steps, and while it is negative nothing is sent.
 */
#include "multiplayer/MultiplayerGlobalChat.h"

#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGlobalChatScreenKeyboard.h"
#include "multiplayer/MultiplayerSession.h"
#include "net/NetConfig.h"
#include "net/QorNet.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

namespace {
// Between the room member's name and the text of a chat line.
constexpr std::string_view chatNameSeparator = ": ";

// A hidden keyboard needs no notice of a new head count, as it reads the stored one when it is
// enabled.
bool IsActive(const MultiplayerGlobalChatScreenKeyboard* keyboard) {
    return keyboard && keyboard->gameObject()->activeInHierarchy();
}
}  // namespace

void MultiplayerGlobalChat::Describe(TypeBuilder<MultiplayerGlobalChat>& type) {
    type.Field("session", &MultiplayerGlobalChat::session)
        .Field("chatKeyboard", &MultiplayerGlobalChat::chatKeyboard)
        .Field("chatInputKeyboard", &MultiplayerGlobalChat::chatInputKeyboard)
        .Message("OpenChat", &MultiplayerGlobalChat::OpenChat)
        .Message("CloseChat", &MultiplayerGlobalChat::CloseChat);
}
REGISTER_COMPONENT(MultiplayerGlobalChat, Component)

void MultiplayerGlobalChat::Start() { ChooseRoom(); }

void MultiplayerGlobalChat::ChooseRoom() {
    if (!Velmora::NetConfig::chatRoomPorts.empty()) currentRoomPort = Velmora::NetConfig::chatRoomPorts.front();
}

void MultiplayerGlobalChat::OpenChat() {
    // The room is chosen before the first frame; the lobby may open the chat in the frame
    // that made this object.
    if (currentRoomPort < 0) ChooseRoom();
    // Cleared before the keyboard is activated, because its OnEnable reads the head count from
    // here and would show the number of an earlier visit.
    chatLines.clear();
    chatLinesForTeamOnly.clear();
    playersOnChatCount = 0;
    MultiplayerGlobalChatScreenKeyboard* open =
        ChatScreenKeyboard::showInputOnlyKeyboard ? chatInputKeyboard.get() : chatKeyboard.get();
    if (open) open->gameObject()->SetActive(true);
    // The networking is set up before the facade is looked up; without a facade the chat stays
    // open but empty.
    if (MultiplayerSession* lobby = session.get()) lobby->CreateNetworking();
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (!facade) return;
    if (currentRoomPort < 0) {
        Log::Warning("Global chat: no chat room is configured");
        return;
    }
    // The callbacks can outlast this component, so they hold a reference and look it up on each
    // event instead of keeping a bare pointer.
    const Ref<MultiplayerGlobalChat> self(this);
    facade->ConnectToChatRoom(
        currentRoomPort, static_cast<uint32_t>(CloudSave_UserSession::logged_account_id),
        MultiplayerConfig::AddClanToName(CloudSave_UserSession::logged_player_name,
                                         CloudSave_UserSession::logged_clan_tag),
        [self](int32_t port, int32_t count) {
            if (MultiplayerGlobalChat* chat = self.get()) chat->ChangedPlayersCallback(port, count);
        },
        [self](int32_t port, uint32_t playerID, const std::string& name, const std::string& text) {
            if (MultiplayerGlobalChat* chat = self.get()) chat->ChatCallback(port, playerID, name, text);
        });
}

void MultiplayerGlobalChat::CloseChat() {
    for (MultiplayerGlobalChatScreenKeyboard* keyboard : {chatKeyboard.get(), chatInputKeyboard.get()})
        if (IsActive(keyboard)) keyboard->CancelKeyboard();
    if (Velmora::QorNet* facade = Velmora::QorNet::instance.load(); facade && currentRoomPort >= 0)
        facade->DisconnectFromChat(currentRoomPort);
    // The way back to the lobby is taken even if no room was ever joined.
    if (MultiplayerSession* lobby = session.get()) lobby->OnBackFromGlobalChat();
}

void MultiplayerGlobalChat::SendChat(const std::string& text) {
    if (Velmora::QorNet* facade = Velmora::QorNet::instance.load(); facade && currentRoomPort >= 0)
        facade->SendTextToChatRoom(currentRoomPort, text);
}

void MultiplayerGlobalChat::ChatCallback(int32_t port, uint32_t playerID, const std::string& playerName,
                                         const std::string& text) {
    (void)playerID;
    if (port != currentRoomPort) return;
    // The name and text are joined here, so "Ann" and "hi" are stored as "Ann: hi". The line is
    // not marked as one for the team only.
    ChatScreenKeyboard::AppendChatLine(chatLines, chatLinesForTeamOnly,
                                       playerName + std::string(chatNameSeparator) + text, false);
    for (MultiplayerGlobalChatScreenKeyboard* keyboard : {chatKeyboard.get(), chatInputKeyboard.get()})
        if (IsActive(keyboard)) keyboard->OnReceivedMultiplayerChat();
}

void MultiplayerGlobalChat::ChangedPlayersCallback(int32_t port, int32_t playersCount) {
    if (port != currentRoomPort) return;
    // Stored before the keyboards are told, since UpdatePlayersCount reads it back from here.
    playersOnChatCount = playersCount;
    for (MultiplayerGlobalChatScreenKeyboard* keyboard : {chatKeyboard.get(), chatInputKeyboard.get()})
        if (IsActive(keyboard)) keyboard->UpdatePlayersCount();
}
