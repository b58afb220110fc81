#pragma once
// The lobby's menu in scene "MultiStart": quick play, create or join a session, the score,
// leaderboard, tournament, settings, chat, rules and clan screens, and back to the sea.
// Each button calls one operation of the lobby controller, which switches the screens; after
// Back every button does nothing. Lives with the lobby scene.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MultiplayerSession;
template <class T> class TypeBuilder;

class MultiplayerStartScreen : public Component {
public:
    void OnQuickPlayGame();
    void OnCreateSession();
    void OnJoinSession();
    void OnShowPlayerScore();
    void OnShowLeaderboards();
    void OnShowTournaments();
    void OnShowSettings();
    void OnOpenGlobalChat();
    void OnShowGameRulesScreen();
    void OnShowClan();
    // Leaves the lobby for the sea (once).
    void OnBack();

    static void Describe(TypeBuilder<MultiplayerStartScreen>& type);

    Ref<MultiplayerSession> session;
    bool exiting = false;

private:
    // The controller, or none while Back runs or without one.
    MultiplayerSession* Lobby() const;
    // Runs one of the controller's operations, unless Back ran.
    void Call(void (MultiplayerSession::*operation)());
};
