#pragma once
// The session chat: its lines are the match object's, and a line goes to everybody or, in
// a team match whose own team has more than one player, to the own team as chosen with the
// recipients button. A component of the session chat keyboards in the lobby and the HUD.
#include <string>
#include <vector>

#include "multiplayer/ChatScreenKeyboard.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class CloudSave_Checkbox;
class GameObject;
template <class T> class TypeBuilder;

class MultiplayerGameChatScreenKeyboard : public ChatScreenKeyboard {
public:
    void OnEnable() override;
    void SendChat(const std::string& text) override;
    const std::vector<std::string>* GetChatLines() const override;
    const std::vector<bool>* GetChatLinesForTeamOnly() const override;

    // The recipients button: opens or closes the choice.
    void ShowSelectTarget();
    // The two check boxes of the choice.
    void OnChatTargetAll() { StartCoroutine(OnChatTargetYielded(true)); }
    void OnChatTargetTeam() { StartCoroutine(OnChatTargetYielded(false)); }
    // The close button in the lobby: back to the screen the chat was opened from.
    void CloseChat();

    Ref<GameObject> buttonSwitchSelectTarget;
    Ref<GameObject> selectTargetWindow;
    Ref<CloudSave_Checkbox> switchAll;
    Ref<CloudSave_Checkbox> switchTeam;

    static void Describe(TypeBuilder<MultiplayerGameChatScreenKeyboard>& type);

private:
    // Stores the choice, ticks its box and closes the choice a moment later.
    Routine OnChatTargetYielded(bool toAll);
    void SetTargetBoxes(bool toAll);
};
