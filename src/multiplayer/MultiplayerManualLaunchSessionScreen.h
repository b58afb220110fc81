#pragma once
// The lobby's session room: the session's players with their ships, tiers, ready state,
// team and ping, a team pick per line, the local player's ready box, the host's start and,
// in a reserved session, the host's removal of a player with or without a permanent ban;
// the chat button blinks when a session chat line arrives. Every change goes through the
// match object; the lobby controller shows the room and tells it when the players changed.
// Lives with the lobby scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/ChatButtonBlink.h"
#include "multiplayer/LobbyRoomEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

class CloudSave_Checkbox;
class GameObject;
class MultiplayerPlayer;
class MultiplayerSession;
class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerManualLaunchSessionScreen : public Component, public LobbyRoomEvents {
public:
    // ---- Controls ----
    void OnReady();
    void OnStart();
    // A line's team button asks for the other team.
    void OnClickTeamA(int line);
    void OnClickTeamB(int line);
    void OnClickKill(int line);
    void OnConfirmKillPlayer();
    void OnScrollPrev();
    void OnScrollNext();
    void OnShowSessionChat();
    void OnSelectCargoShop();
    void OnBack();
    // For the layout: ticks the ready box after a moment.
    void SwitchReadyOnStart();

    // ---- Called by the lobby controller ----
    void OnGameChangedPlayers() override;
    void BlinkChatButton() override;
    void OnBackFromCargoShop() override;

    // The session's barred accounts after the host removed the account `uid`: with a ban
    // the player's permanent list, which takes the account; without, the permanent list and
    // this account alone, so that an earlier removal without ban is no longer barred.
    static std::string BannedPlayersAfterRemoval(uint32_t uid, const std::string& name, bool ban);

    void UpdateGameInfo();
    void UpdatePlayers();
    void UpdatePlayersPing();
    void StepBlinkChatButton();
    // The chat button's blinking when a chat line arrives.
    ChatButtonBlink chatBlink;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<MultiplayerManualLaunchSessionScreen>& type);

    Ref<MultiplayerSession> session;
    std::vector<Ref<TextMesh>> playersTexts, playersShipsTexts, playersPingTexts;
    std::vector<Ref<GameObject>> playersTeamAButtons, playersTeamBButtons, playersKillButtons;
    Ref<GameObject> startButton;
    Ref<CloudSave_Checkbox> readyCheckbox;
    Ref<GameObject> buttonScrollPrev, buttonScrollNext;
    Ref<TextMesh> gameInfoText, gameInfo2Text;
    std::vector<Ref<GameObject>> showChatButtonItems;
    Ref<GameObject> killPlayerConfirmWindow;
    Ref<TextMesh> killPlayerConfirmText;
    Ref<CloudSave_Checkbox> killPlayerBanCheckBox;
    Color pingColorLow{0, 0.7f, 0, 1};
    Color pingColorMedium{0.86f, 0.86f, 0, 1};
    Color pingColorHigh{1, 0, 0, 1};
    Ref<GameObject> shopButton;
    float notReadyBlinkTime = 3.0f;

    bool noTeamsMode = false;
    int firstVisibleIndex = 0;
    std::vector<std::shared_ptr<MultiplayerPlayer>> currPlayers;
    int32_t killPlayerNetworkNum = 0;
    int pingDisplayLow = 0, pingDisplayMedium = 0;
    float lastUpdatePingTime = 0;

private:
    int LinesCount() const { return int(playersTexts.size()); }
    void UpdatePlayer(int line, const MultiplayerPlayer* player);
    void UpdatePlayerPing(int line, const MultiplayerPlayer* player);
    std::string ShipsText(const MultiplayerPlayer& player) const;
    void OnSetTeam(int line, int32_t team);
    // The widget the player must change blinks for notReadyBlinkTime.
    void Blink(GameObject* widget) const;
    void BlinkReadyBox() const;
    Routine SwitchReadyOnStartYielded();
};
