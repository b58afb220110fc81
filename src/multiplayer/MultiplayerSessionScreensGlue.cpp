// Navigation the lobby screens need before the controller has its own (see the header).
#include "multiplayer/MultiplayerSessionScreensGlue.h"

#include <string>
#include <utility>

#include "frame/DevConsole.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace MultiplayerSessionScreensGlue {

namespace {

using UI = MultiplayerSession::UIState;

// Shows the screen of `state` alone among the lobby's screens and records the states.
void Show(MultiplayerSession& lobby, UI state) {
    lobby.currUIState = state;
    lobby.currSessionState = MultiplayerSession::MultiSessionState::nothing;
    const std::pair<Ref<GameObject>*, bool> screens[] = {
        {&lobby.infoScreen, false},
        {&lobby.startScreen, state == UI::startScreen},
        {&lobby.startGameScreen, state == UI::startGameScreen},
        {&lobby.waitForQuickStartScreen, false},
        {&lobby.manualLaunchSessionScreen, false},
        {&lobby.manualSessionsListScreen, false},
    };
    // Hide first, so that the shown screen's activation sees the others gone.
    for (const auto& [screen, shown] : screens)
        if (*screen && !shown) (*screen)->SetActive(false);
    for (const auto& [screen, shown] : screens)
        if (*screen && shown) (*screen)->SetActive(true);
}

}  // namespace

void SwitchToStartGameScreen(MultiplayerSession& lobby, bool quickMode) {
    lobby.StopNetwork();
    lobby.isCurrQuickStartGameMode = quickMode;
    Show(lobby, UI::startGameScreen);
}

void SwitchToStartScreen(MultiplayerSession& lobby, bool stopNetwork) {
    if (stopNetwork) lobby.StopNetwork();
    Show(lobby, UI::startScreen);
}

void ScreenNotInThisLobby(const char* operation) {
    const std::string line = std::string("Net: ") + operation + ": that screen is not in this lobby";
    Log::Warning(line);
    DevConsole::Log(line);
}

}  // namespace MultiplayerSessionScreensGlue
