#pragma once
// A keyboard of the global chat room: its lines are the room's, entered lines go to the
// room, and it shows how many players are in the room. A component of the two global chat
// keyboards.
#include <string>
#include <vector>

#include "multiplayer/ChatScreenKeyboard.h"
#include "platform/core/Ref.h"

class MultiplayerGlobalChat;
class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerGlobalChatScreenKeyboard : public ChatScreenKeyboard {
public:
    void OnEnable() override;
    void SendChat(const std::string& text) override;
    const std::vector<std::string>* GetChatLines() const override;
    const std::vector<bool>* GetChatLinesForTeamOnly() const override;
    // The head count text, from the room's count.
    void UpdatePlayersCount();

    Ref<MultiplayerGlobalChat> globalChat;
    Ref<TextMesh> playersCount;

    static void Describe(TypeBuilder<MultiplayerGlobalChatScreenKeyboard>& type);
};
