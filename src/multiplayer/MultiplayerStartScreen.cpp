/*
 * Turns the menu's button messages into calls on the lobby controller. The plain handlers differ
 * only in the member function they pass to Call, which gets the controller from Lobby. OnBack gets
 * it the same way, then sets the exiting flag and starts the controller's leaving routine. Since
 * both paths go through Lobby, that one flag shuts off all the buttons together.
 */
#include "multiplayer/MultiplayerStartScreen.h"

#include "multiplayer/MultiplayerSession.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MultiplayerStartScreen, Component)

void MultiplayerStartScreen::Describe(TypeBuilder<MultiplayerStartScreen>& type) {
    // The strings are the names the members are registered under, so renaming a method in C++
    // leaves its message name as it was. The exiting flag is not registered.
    type.Field("session", &MultiplayerStartScreen::session)
        .Message("OnQuickPlayGame", &MultiplayerStartScreen::OnQuickPlayGame)
        .Message("OnCreateSession", &MultiplayerStartScreen::OnCreateSession)
        .Message("OnJoinSession", &MultiplayerStartScreen::OnJoinSession)
        .Message("OnShowPlayerScore", &MultiplayerStartScreen::OnShowPlayerScore)
        .Message("OnShowLeaderboards", &MultiplayerStartScreen::OnShowLeaderboards)
        .Message("OnShowTournaments", &MultiplayerStartScreen::OnShowTournaments)
        .Message("OnShowSettings", &MultiplayerStartScreen::OnShowSettings)
        .Message("OnOpenGlobalChat", &MultiplayerStartScreen::OnOpenGlobalChat)
        .Message("OnShowGameRulesScreen", &MultiplayerStartScreen::OnShowGameRulesScreen)
        .Message("OnShowClan", &MultiplayerStartScreen::OnShowClan)
        .Message("OnBack", &MultiplayerStartScreen::OnBack);
}

// Gives none once exiting is set, even while session still refers to a controller, so callers need
// a single null test for both cases.
MultiplayerSession* MultiplayerStartScreen::Lobby() const { return exiting ? nullptr : session.get(); }

void MultiplayerStartScreen::Call(void (MultiplayerSession::*operation)()) {
    if (MultiplayerSession* lobby = Lobby()) (lobby->*operation)();
}

void MultiplayerStartScreen::OnQuickPlayGame() { Call(&MultiplayerSession::OnQuickPlayGameFromStartScreen); }
void MultiplayerStartScreen::OnCreateSession() { Call(&MultiplayerSession::OnCreateSessionFromStartScreen); }
void MultiplayerStartScreen::OnJoinSession() { Call(&MultiplayerSession::OnJoinSessionFromStartScreen); }
void MultiplayerStartScreen::OnShowPlayerScore() { Call(&MultiplayerSession::OnShowPlayerScoreScreen); }
void MultiplayerStartScreen::OnShowLeaderboards() { Call(&MultiplayerSession::OnShowLeaderboardsScreen); }
void MultiplayerStartScreen::OnShowTournaments() { Call(&MultiplayerSession::OnShowTournamentsScreen); }
void MultiplayerStartScreen::OnShowSettings() { Call(&MultiplayerSession::OnShowSettingsScreen); }
void MultiplayerStartScreen::OnOpenGlobalChat() { Call(&MultiplayerSession::OnOpenGlobalChat); }
void MultiplayerStartScreen::OnShowGameRulesScreen() { Call(&MultiplayerSession::OnShowGameRulesScreen); }
void MultiplayerStartScreen::OnShowClan() { Call(&MultiplayerSession::OnShowClanScreen); }

void MultiplayerStartScreen::OnBack() {
    MultiplayerSession* lobby = Lobby();
    if (!lobby) return;
    // Set before the routine starts, so a second press of Back finds no controller and cannot
    // start it again. The controller has to be fetched above this line, because Lobby returns none
    // from here on.
    exiting = true;
    StartCoroutine(lobby->OnBackFromStartScreenYielded());
}
