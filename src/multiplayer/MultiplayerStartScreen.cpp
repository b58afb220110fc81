#include "multiplayer/MultiplayerStartScreen.h"

#include "multiplayer/MultiplayerSession.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MultiplayerStartScreen, Component)

void MultiplayerStartScreen::Describe(TypeBuilder<MultiplayerStartScreen>& type) {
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

MultiplayerSession* MultiplayerStartScreen::Lobby() const { return exiting ? nullptr : session.get(); }

void MultiplayerStartScreen::OnQuickPlayGame() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnQuickPlayGameFromStartScreen();
}

void MultiplayerStartScreen::OnCreateSession() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnCreateSessionFromStartScreen();
}

void MultiplayerStartScreen::OnJoinSession() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnJoinSessionFromStartScreen();
}

void MultiplayerStartScreen::OnShowPlayerScore() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowPlayerScoreScreen();
}

void MultiplayerStartScreen::OnShowLeaderboards() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowLeaderboardsScreen();
}

void MultiplayerStartScreen::OnShowTournaments() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowTournamentsScreen();
}

void MultiplayerStartScreen::OnShowSettings() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowSettingsScreen();
}

void MultiplayerStartScreen::OnOpenGlobalChat() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnOpenGlobalChat();
}

void MultiplayerStartScreen::OnShowGameRulesScreen() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowGameRulesScreen();
}

void MultiplayerStartScreen::OnShowClan() {
    if (MultiplayerSession* lobby = Lobby()) lobby->OnShowClanScreen();
}

void MultiplayerStartScreen::OnBack() {
    MultiplayerSession* lobby = Lobby();
    if (!lobby) return;
    exiting = true;
    StartCoroutine(lobby->OnBackFromStartScreenYielded());
}
