// The lobby controller's decisions without a network: which screen a lobby opens with, the
// text of a lost or refused session, and quick play trying the next received session.
#include <gtest/gtest.h>

#include <string>

#include "multiplayer/MultiplayerSession.h"
#include "net/NetSessionInfo.h"
#include "net/SessionDestroyCause.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/PlayerFixture.h"

namespace {

using UI = MultiplayerSession::UIState;
using State = MultiplayerSession::MultiSessionState;
using Cause = Velmora::SessionDestroyCause;

class LobbyControllerTest : public PlayerFixture {
protected:
    // The lobby picks its opening screen by the end of this one frame, so whatever the choice
    // depends on, such as the player name or the mark of a return from a match, must be set before
    // the call.
    MultiplayerSession* Lobby() {
        auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
        Engine::Get().RunFrame(1.0f / 60);
        return lobby;
    }
};

// A return from a match takes precedence over the name check: the last two cases have an empty
// name and still open a normal screen without an info text.
TEST_F(LobbyControllerTest, TheLobbyOpensOnItsStartScreenTheNameCheckOrTheQuickPlayForm) {
    struct Case {
        const char* name;
        std::string playerName;
        bool backFromQuickPlay, backFromOther;
        UI screen;
        std::string info;
    };
    const Case cases[] = {
        {"a fresh lobby", "Sailor", false, false, UI::startScreen, ""},
        {"no player name", "", false, false, UI::infoChangePlayerName, "tNetInfoDefinePlayerName"},
        {"clan marks in the name", "Sa[il]or", false, false, UI::infoChangePlayerName,
         "tNetInfoRemoveClanSignsFromName"},
        {"back from a quick-play match", "", true, false, UI::startGameScreen, ""},
        {"back from another match", "", false, true, UI::startScreen, ""},
    };
    for (const Case& c : cases) {
        Engine::Get().ResetForTests();
        CloudSave_UserSession::logged_player_name = c.playerName;
        // The call itself marks the return, and its argument only tells whether the match was
        // quick play. A fresh lobby must therefore not call it, not even with false.
        if (c.backFromQuickPlay || c.backFromOther) MultiplayerSession::SetIsComingBackFromMultiplayerMission(c.backFromQuickPlay);
        MultiplayerSession* lobby = Lobby();
        EXPECT_EQ(lobby->GetCurrentUIState(), c.screen) << c.name;
        EXPECT_EQ(lobby->GetInfoTextKey(), c.info) << c.name;
        EXPECT_EQ(lobby->IsCurrQuickStartGameMode(), c.backFromQuickPlay) << c.name;
        // The mark is used up by the first lobby that reads it. If it stayed set, a later lobby
        // would skip the name check.
        EXPECT_FALSE(MultiplayerSession::isComingBackFromMultiplayerMission) << c.name;
    }
}

TEST_F(LobbyControllerTest, ALostOrRefusedSessionShowsTheTextOfItsCause) {
    CloudSave_UserSession::logged_player_name = "Sailor";
    MultiplayerSession* lobby = Lobby();
    struct Case {
        Cause cause;
        int param;
        const char* text;
    };
    // For a custom refusal the parameter selects the text: 1 is a banned player and 2 a full
    // clans-only game. An unknown code such as 7 falls back to the general disconnect text.
    for (const Case& c : {Case{Cause::JoinSessionFailedTimeout, 0, "tNetErrorFailedConnectToHost"},
                          Case{Cause::JoinSessionFailedNewPlayersDisabled, 0, "tNetErrorFailedConnectToHost"},
                          Case{Cause::JoinSessionFailedMaxPlayersInSession, 0, "tNetErrorFailedConnectToFullHost"},
                          Case{Cause::JoinSessionFailedCustomRefuse, 1, "tNetErrorFailedConnectPlayerBanned"},
                          Case{Cause::JoinSessionFailedCustomRefuse, 2, "tNetErrorFailedConnectClansOnlyGameFull"},
                          Case{Cause::JoinSessionFailedCustomRefuse, 7, "tNetDisconnectedFromServer"},
                          Case{Cause::ServerDisconnected, 0, "tNetDisconnectedFromServer"}}) {
        // One lobby serves all the cases and each event leaves it at State::nothing, so the
        // joining state is put back every time.
        lobby->currSessionState = State::joiningToSession;
        lobby->Event_destroyedSession(nullptr, c.cause, c.param);
        EXPECT_EQ(lobby->GetInfoTextKey(), c.text);
        EXPECT_EQ(lobby->GetCurrentUIState(), UI::failedInfo);
        EXPECT_EQ(lobby->GetCurrentSessionState(), State::nothing);
    }
}

// In quick play a failure is not shown to the player. The lobby restarts and remembers which
// session to join afterwards.
TEST_F(LobbyControllerTest, QuickPlayTriesTheNextReceivedSessionOrSearchesAgainWithoutAText) {
    CloudSave_UserSession::logged_player_name = "Sailor";
    MultiplayerSession* lobby = Lobby();
    lobby->isCurrQuickStartGameMode = true;
    lobby->listHostsFromMaster.emplace();
    lobby->listHostsFromMaster->emplace_back();
    // The only entry in the list, so its localUID is the one the lobby has to choose, and next +
    // 1000 can match nothing.
    const int32_t next = lobby->listHostsFromMaster->back().localUID;
    lobby->Event_destroyedSession(nullptr, Cause::JoinSessionFailedTimeout, 0);
    EXPECT_EQ(lobby->GetCurrentSessionState(), State::restarting);
    EXPECT_EQ(lobby->joinSessionAfterRestartingUID, next);
    EXPECT_EQ(lobby->GetInfoTextKey(), "");
    EXPECT_FALSE(lobby->OnRestartAndJoinOtherSession(next + 1000, false)) << "no such session";

    // No list at all, as opposed to an empty one. The state is still restarting from the first
    // event, so the UID of 0 is what shows that the earlier choice was dropped.
    lobby->listHostsFromMaster.reset();
    lobby->Event_destroyedSession(nullptr, Cause::ServerDisconnected, 0);
    EXPECT_EQ(lobby->GetCurrentSessionState(), State::restarting);
    EXPECT_EQ(lobby->joinSessionAfterRestartingUID, 0) << "a new search once the network is gone";
}

}  // namespace
