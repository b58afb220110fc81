#include "multiplayer/MultiplayerStartScreen.h"

#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerSessionScreensGlue.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MultiplayerStartScreen, Component)

namespace Glue = MultiplayerSessionScreensGlue;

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
    if (MultiplayerSession* lobby = Lobby()) Glue::SwitchToStartGameScreen(*lobby, true);
}

void MultiplayerStartScreen::OnCreateSession() {
    if (MultiplayerSession* lobby = Lobby()) Glue::SwitchToStartGameScreen(*lobby, false);
}

void MultiplayerStartScreen::OnJoinSession() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnJoinSessionFromStartScreen");
}

void MultiplayerStartScreen::OnShowPlayerScore() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowPlayerScoreScreen");
}

void MultiplayerStartScreen::OnShowLeaderboards() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowLeaderboardsScreen");
}

void MultiplayerStartScreen::OnShowTournaments() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowTournamentsScreen");
}

void MultiplayerStartScreen::OnShowSettings() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowSettingsScreen");
}

void MultiplayerStartScreen::OnOpenGlobalChat() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnOpenGlobalChat");
}

void MultiplayerStartScreen::OnShowGameRulesScreen() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowGameRulesScreen");
}

void MultiplayerStartScreen::OnShowClan() {
    if (Lobby()) Glue::ScreenNotInThisLobby("OnShowClanScreen");
}

void MultiplayerStartScreen::OnBack() {
    MultiplayerSession* lobby = Lobby();
    if (!lobby) return;
    exiting = true;
    lobby->OnBackFromStartScreen();
}
