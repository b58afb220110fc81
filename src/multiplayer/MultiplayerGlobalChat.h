#pragma once
// The global chat room of the lobby: opening it connects, through the networking facade,
// to the first configured chat room as the logged-in player; its lines (name, ": ", text)
// and head count come from the chat server, and closing it leaves the room and goes back
// to the lobby's start screen. A component of the lobby scene's global chat object, which
// also holds the two chat keyboards.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MultiplayerGlobalChatScreenKeyboard;
class MultiplayerSession;
template <class T> class TypeBuilder;

class MultiplayerGlobalChat : public Component {
public:
    void Start() override;

    void OpenChat();
    void CloseChat();
    // Nothing without a facade.
    void SendChat(const std::string& text);
    const std::vector<std::string>& GetChatLines() const { return chatLines; }
    const std::vector<bool>& GetChatLinesForTeamOnly() const { return chatLinesForTeamOnly; }
    int32_t GetPlayersOnChatCount() const { return playersOnChatCount; }

    // The room's events, on the game thread; other ports are ignored.
    void ChatCallback(int32_t port, uint32_t playerID, const std::string& playerName, const std::string& text);
    void ChangedPlayersCallback(int32_t port, int32_t playersCount);

    Ref<MultiplayerSession> session;
    Ref<MultiplayerGlobalChatScreenKeyboard> chatKeyboard;
    Ref<MultiplayerGlobalChatScreenKeyboard> chatInputKeyboard;
    // The room; -1 when no room is configured (the chat then stays empty).
    int32_t currentRoomPort = -1;
    std::vector<std::string> chatLines;
    std::vector<bool> chatLinesForTeamOnly;
    int32_t playersOnChatCount = 0;

    static void Describe(TypeBuilder<MultiplayerGlobalChat>& type);

private:
    // The first configured chat room, when there is one.
    void ChooseRoom();
};
