// The lobby's navigation: every button's operation shows exactly one screen (or none) and
// leaves the screen state and the session state as the lobby's table gives them, stopping
// the network where the table says so. One table of cases, each from a given state.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/MultiplayerSession.h"
#include "net/NetHooks.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"

namespace {

using UI = MultiplayerSession::UIState;
using State = MultiplayerSession::MultiSessionState;
using Lobby = MultiplayerSession;

// The screens are bare objects hung on the lobby's own fields, so a test sees navigation purely as
// which of them are active. One lobby serves the whole table of cases, and whatever a case changes
// on it or in static state lasts until something sets it back.
class LobbyNavigationTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Set before the lobby's first frame, because a lobby that starts without a name opens the
        // name check instead of the start screen.
        CloudSave_UserSession::logged_player_name = "Sailor";
        lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
        // Each ref points at a field of the lobby, so the assignment wires the screen into the
        // lobby itself. This happens before the first frame, so the lobby already has its screens
        // when it chooses the opening one.
        for (auto& [name, ref] : Screens()) {
            *ref = GameObject::Create(name);
            (*ref)->SetActive(false);
        }
        Engine::Get().RunFrame(1.0f / 60);
    }
    void TearDown() override {
        // The instance is null if nothing has created the network facade, hence the check. The
        // order matters: the facade is told to shut down, a frame runs, and only then is the
        // instance removed.
        if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) facade->Destroy();
        Engine::Get().RunFrame(0.02f);
        Velmora::QorNet::DestroyInstance();
        Velmora::NetHooks::ResetForTests();
        // Follows the reset of the hooks, so that later tests in the same process start with the
        // network library initialised again and not with cleared hooks.
        Velmora::VelmoraInitialize::Initialize();
        PlayerFixture::TearDown();
    }
    // Pairs a short name with the address of the lobby's field. SetUp fills the fields through it
    // and Shown reads them back, so a new screen must be added here or it could stay open without
    // any case noticing. The addresses are valid only as long as the lobby exists.
    std::vector<std::pair<std::string, Ref<GameObject>*>> Screens() {
        Lobby& l = *lobby;
        return {{"info", &l.infoScreen},
                {"start", &l.startScreen},
                {"playerScore", &l.playerScoreScreen},
                {"leaderboards", &l.leaderboardsScreen},
                {"tournaments", &l.tournamentsScreen},
                {"settings", &l.settingsScreen},
                {"startGame", &l.startGameScreen},
                {"waiting", &l.waitForQuickStartScreen},
                {"room", &l.manualLaunchSessionScreen},
                {"sessionList", &l.manualSessionsListScreen},
                {"fleetList", &l.selectShipsScreen},
                {"cargoShop", &l.shopWindow},
                {"globalChat", &l.globalChat},
                {"sessionChat", &l.sessionChatKeyboard},
                {"sessionChatInput", &l.sessionChatInputKeyboard},
                {"gameRules", &l.gameRulesScreen},
                {"clanSetup", &l.clanSetupScreen},
                {"clanMain", &l.clanMainScreen},
                {"clanMembers", &l.clanMembersScreen},
                {"clanRules", &l.clanRulesScreen},
                {"clanInvite", &l.clanInviteScreen}};
    }
    // The names of the screens shown, joined by ",".
    std::string Shown() {
        // The names come in the order of Screens, so info and start shown together give
        // "info,start". That fails a case expecting one screen, and "" means that no screen is
        // active.
        std::string out;
        for (auto& [name, ref] : Screens())
            if ((*ref)->activeSelf()) out += (out.empty() ? "" : ",") + name;
        return out;
    }

    MultiplayerSession* lobby = nullptr;
};

// Each case forces a starting state, presses one button and compares the screens, both states, the
// received list and, where given, the info text.
TEST_F(LobbyNavigationTest, EachButtonShowsItsScreenAndSetsTheStates) {
    // Marks a state the operation must leave alone. The checks then fall back to the starting
    // value: the case's own screen state, or State::joinedSession.
    constexpr auto same = std::nullopt;
    // The press is a function and not just a method pointer, so a case can set static or lobby
    // state around the call and put it back.
    struct Case {
        const char* operation;
        UI from;
        std::function<void(Lobby&)> press;
        const char* shown;
        std::optional<UI> screenState;  // none: left as it was
        std::optional<State> sessionState;
        // Not observed directly: it is judged by whether the received session list is gone after
        // the press.
        bool stopsNetwork;
        // Empty means that the info text is not compared, not that it has to be empty.
        std::string info = "";
    };
    // Opening the session chat leaves the screen state alone, and that is what lets
    // OnBackFromSessionChat find its way: it returns to the waiting screen or the room according
    // to the state, and from any other state, such as settingsScreen, it goes to the start screen
    // and stops the network.
    const Case cases[] = {
        {"OnQuickPlayGameFromStartScreen", UI::startScreen, [](Lobby& l) { l.OnQuickPlayGameFromStartScreen(); },
         "startGame", UI::startGameScreen, State::nothing, true},
        {"OnCreateSessionFromStartScreen", UI::startScreen, [](Lobby& l) { l.OnCreateSessionFromStartScreen(); },
         "startGame", UI::startGameScreen, State::nothing, true},
        {"OnJoinSessionFromStartScreen", UI::startScreen, [](Lobby& l) { l.OnJoinSessionFromStartScreen(); }, "info",
         UI::waitingForSessionsListInfo, State::waitingForSessionsListFromMaster, true, "tNetConnectingToMasterServer"},
        {"OnShowPlayerScoreScreen", UI::startScreen, [](Lobby& l) { l.OnShowPlayerScoreScreen(); }, "playerScore",
         UI::playerScoreScreen, State::nothing, false},
        {"OnShowLeaderboardsScreen", UI::startScreen, [](Lobby& l) { l.OnShowLeaderboardsScreen(); }, "leaderboards",
         UI::leaderboardsScreen, State::nothing, false},
        {"OnShowTournamentsScreen", UI::startScreen, [](Lobby& l) { l.OnShowTournamentsScreen(); }, "tournaments",
         UI::tournamentsScreen, State::nothing, false},
        {"OnShowSettingsScreen", UI::startScreen, [](Lobby& l) { l.OnShowSettingsScreen(); }, "settings",
         UI::settingsScreen, State::nothing, false},
        {"OnShowGameRulesScreen", UI::startScreen, [](Lobby& l) { l.OnShowGameRulesScreen(); }, "gameRules",
         UI::gameRulesScreen, State::nothing, false},
        {"OnOpenGlobalChat", UI::startScreen, [](Lobby& l) { l.OnOpenGlobalChat(); }, "globalChat", UI::globalChat,
         State::nothing, false},
        {"OnBackFromGlobalChat", UI::globalChat, [](Lobby& l) { l.OnBackFromGlobalChat(); }, "start", UI::startScreen,
         State::nothing, false},
        {"OnShowClanScreen without a clan", UI::startScreen, [](Lobby& l) { l.OnShowClanScreen(); }, "clanSetup",
         UI::clanSetupScreen, State::nothing, false},
        {"OnShowClanScreen in a clan", UI::startScreen,
         [](Lobby& l) {
             // Any clan id other than 0 would serve to show the clan's main screen in place of the
             // setup screen. The id is static, so it goes back to 0 for the cases that follow.
             CloudSave_UserSession::logged_clan_id = 12;
             l.OnShowClanScreen();
             CloudSave_UserSession::logged_clan_id = 0;
         },
         "clanMain", UI::clanMainScreen, State::nothing, false},
        {"OnBackToStartScreen", UI::clanSetupScreen, [](Lobby& l) { l.OnBackToStartScreen(); }, "start",
         UI::startScreen, State::nothing, true},
        {"OnBackFromStartGameScreen", UI::startGameScreen, [](Lobby& l) { l.OnBackFromStartGameScreen(); }, "start",
         UI::startScreen, State::nothing, true},
        {"OnBackFromManualLaunchSessionScreen", UI::manualLaunchSessionScreen,
         [](Lobby& l) { l.OnBackFromManualLaunchSessionScreen(); }, "start", UI::startScreen, State::nothing, true},
        {"OnBackFromManualSessionListScreen", UI::manualSessionsListScreen,
         [](Lobby& l) { l.OnBackFromManualSessionListScreen(); }, "start", UI::startScreen, State::nothing, true},
        {"OnBackFromWaitForQuickStartScreen", UI::waitForQuickStartScreen,
         [](Lobby& l) { l.OnBackFromWaitForQuickStartScreen(); }, "startGame", UI::startGameScreen, State::nothing,
         true},
        {"OnOpenSessionChat", UI::manualLaunchSessionScreen, [](Lobby& l) { l.OnOpenSessionChat(); }, "sessionChat",
         same, same, false},
        {"OnOpenSessionChat, input only", UI::waitForQuickStartScreen,
         [](Lobby& l) {
             // The flag decides which of the two session chats opens. It is cleared straight after
             // the press because it is shared by every chat in the process.
             ChatScreenKeyboard::showInputOnlyKeyboard = true;
             l.OnOpenSessionChat();
             ChatScreenKeyboard::showInputOnlyKeyboard = false;
         },
         "sessionChatInput", same, same, false},
        {"OnBackFromSessionChat to the waiting screen", UI::waitForQuickStartScreen,
         [](Lobby& l) { l.OnBackFromSessionChat(); }, "waiting", same, same, false},
        {"OnBackFromSessionChat to the room", UI::manualLaunchSessionScreen,
         [](Lobby& l) { l.OnBackFromSessionChat(); }, "room", same, same, false},
        {"OnBackFromSessionChat elsewhere", UI::settingsScreen, [](Lobby& l) { l.OnBackFromSessionChat(); }, "start",
         UI::startScreen, State::nothing, true},
        {"OnBackFromSettingsNoPlayerName", UI::settingsScreen, [](Lobby& l) { l.OnBackFromSettingsNoPlayerName(); },
         "start", UI::startScreen, State::nothing, false},
        {"OnBackFromSettingsNoPlayerName without a name", UI::settingsScreen,
         [](Lobby& l) {
             // Leaving the settings repeats the name check of a starting lobby, so an empty name
             // leads to the info screen and not to the start screen. The name is restored because
             // the later cases share it.
             CloudSave_UserSession::logged_player_name.clear();
             l.OnBackFromSettingsNoPlayerName();
             CloudSave_UserSession::logged_player_name = "Sailor";
         },
         "info", UI::infoChangePlayerName, State::nothing, false, "tNetInfoDefinePlayerName"},
        {"OnBackFromSettingsNoPlayerName with clan marks", UI::settingsScreen,
         [](Lobby& l) {
             // The marks count wherever they stand in the name: here they lead it, while the lobby
             // controller's test has them in the middle.
             CloudSave_UserSession::logged_player_name = "[X]Sailor";
             l.OnBackFromSettingsNoPlayerName();
             CloudSave_UserSession::logged_player_name = "Sailor";
         },
         "info", UI::infoChangePlayerName, State::nothing, false, "tNetInfoRemoveClanSignsFromName"},
        {"OnRemoveFromSessionByHost", UI::manualLaunchSessionScreen,
         [](Lobby& l) { l.OnRemoveFromSessionByHost(); }, "info", UI::failedInfo, State::nothing, true,
         "tNetInfoRemovedFromSessionByHost"},
        {"ShowClanMainScreen", UI::leaderboardsScreen,
         [](Lobby& l) { l.ShowClanMainScreen(5, nullptr, UI::leaderboardsScreen); }, "clanMain", UI::clanMainScreen,
         State::nothing, false},
        {"OnShowSetupClanScreen", UI::clanMainScreen, [](Lobby& l) { l.OnShowSetupClanScreen(); }, "clanSetup",
         UI::clanSetupScreen, State::nothing, false},
        {"OnBackFromClanMainScreen to the leaderboards", UI::clanMainScreen,
         [](Lobby& l) { l.OnBackFromClanMainScreen(UI::leaderboardsScreen); }, "leaderboards", UI::leaderboardsScreen,
         State::nothing, false},
        {"OnBackFromClanMainScreen to the start", UI::clanMainScreen,
         [](Lobby& l) { l.OnBackFromClanMainScreen(UI::startScreen); }, "start", UI::startScreen, State::nothing,
         true},
        {"OnBackFromClanMainScreen elsewhere", UI::clanMainScreen,
         [](Lobby& l) { l.OnBackFromClanMainScreen(UI::settingsScreen); }, "", same, same, false},
        {"ShowClanMembersListScreen", UI::clanMainScreen,
         [](Lobby& l) { l.ShowClanMembersListScreen(nullptr, UI::clanMainScreen); }, "clanMembers",
         UI::clanMembersScreen, State::nothing, false},
        {"OnShowClanRulesScreen", UI::clanSetupScreen, [](Lobby& l) { l.OnShowClanRulesScreen(); }, "clanRules",
         UI::clanRulesScreen, State::nothing, false},
        {"ShowInviteToClanScreen", UI::clanMembersScreen,
         [](Lobby& l) { l.ShowInviteToClanScreen(UI::clanMembersScreen); }, "clanInvite", UI::clanInviteScreen,
         State::nothing, false},
        {"OnBackFromClanInviteScreen to the members", UI::clanInviteScreen,
         [](Lobby& l) { l.OnBackFromClanInviteScreen(UI::clanMembersScreen); }, "clanMembers", UI::clanMembersScreen,
         State::nothing, false},
        {"OnBackFromClanInviteScreen elsewhere", UI::clanInviteScreen,
         [](Lobby& l) { l.OnBackFromClanInviteScreen(UI::startScreen); }, "", same, same, false},
        {"OnBackFromInfoScreen while the list was fetched", UI::waitingForSessionsListInfo,
         [](Lobby& l) { l.OnBackFromInfoScreen(); }, "start", UI::startScreen, State::nothing, true},
        {"OnBackFromInfoScreen, registering failed in quick play", UI::failedInfoRegisterServer,
         [](Lobby& l) {
             // Quick play sends the player back to the form for starting a game. The mode is a
             // field of the shared lobby, so setting it here can affect the cases below.
             l.isCurrQuickStartGameMode = true;
             l.OnBackFromInfoScreen();
         },
         "startGame", UI::startGameScreen, State::nothing, true},
        {"OnBackFromInfoScreen, another master-server version", UI::failedInfoInvalidMasterServerVersion,
         [](Lobby& l) {
             // Set explicitly so that this case does not depend on the mode the case above leaves
             // behind.
             l.isCurrQuickStartGameMode = false;
             l.OnBackFromInfoScreen();
         },
         "start", UI::startScreen, State::nothing, true},
        {"OnBackFromInfoScreen, the player name", UI::infoChangePlayerName,
         [](Lobby& l) { l.OnBackFromInfoScreen(); }, "settings", UI::settingsScreen, State::nothing, false},
        {"OnBackFromInfoScreen, a failure", UI::failedInfo, [](Lobby& l) { l.OnBackFromInfoScreen(); }, "start",
         UI::startScreen, State::nothing, true},
        {"OnSelectShip", UI::startGameScreen, [](Lobby& l) { l.OnSelectShip(); }, "fleetList", same, same, false},
        {"OnBackFromSelectShipsScreen", UI::startGameScreen, [](Lobby& l) { l.OnBackFromSelectShipsScreen(); },
         "startGame", same, same, false},
        {"OnSelectCargoShop", UI::startGameScreen, [](Lobby& l) { l.OnSelectCargoShop(); }, "cargoShop", same, same,
         false},
        {"OnBackFromCargoShop", UI::startGameScreen, [](Lobby& l) { l.OnBackFromCargoShop(); }, "startGame", same,
         same, false},
    };
    for (const Case& c : cases) {
        // Each case starts on the screen of its state, with a session under way and a
        // received list that only stopping the network drops.
        lobby->ShowScreen(nullptr);
        // Only these three states get their screen shown beforehand. All other cases begin with no
        // screen active, which is why the two clan cases going back "elsewhere" expect "": the
        // operation opens nothing.
        if (c.from == UI::globalChat) lobby->globalChat->SetActive(true);
        else if (c.from == UI::manualLaunchSessionScreen) lobby->manualLaunchSessionScreen->SetActive(true);
        else if (c.from == UI::waitForQuickStartScreen) lobby->waitForQuickStartScreen->SetActive(true);
        // Written directly and not reached by pressing buttons, so a case does not depend on the
        // navigation that would normally lead to its screen.
        lobby->currUIState = c.from;
        // No case expects this state as a new value, so a session state that was left alone can be
        // told from one that was set.
        lobby->currSessionState = State::joinedSession;
        // An empty list is enough, since the check asks only whether a list exists and not what it
        // holds.
        lobby->listHostsFromMaster.emplace();
        // The case that joins from the start screen asks the master server for a list. Clearing
        // the flag keeps such a request from counting as still under way in the cases after it.
        lobby->isGettingHostsFromMaster = false;
        const std::string infoBefore = lobby->GetInfoTextKey();
        // Created after the preparation and anew for each case, so it holds only what is logged
        // from the press onwards.
        LogCapture log;
        c.press(*lobby);
        EXPECT_EQ(Shown(), c.shown) << c.operation;
        EXPECT_EQ(lobby->GetCurrentUIState(), c.screenState.value_or(c.from)) << c.operation;
        EXPECT_EQ(lobby->GetCurrentSessionState(), c.sessionState.value_or(State::joinedSession)) << c.operation;
        // This button requests a new list, so whether a list exists afterwards says nothing about
        // the old one. For the other cases the check works both ways: the list must be gone if the
        // network stops and must still be there if it does not.
        if (std::string(c.operation) != "OnJoinSessionFromStartScreen")
            EXPECT_EQ(!lobby->listHostsFromMaster.has_value(), c.stopsNetwork) << c.operation;
        if (!c.info.empty()) EXPECT_EQ(lobby->GetInfoTextKey(), c.info) << c.operation;
        // An unknown target changes neither screen nor state, so the log is the only trace of it.
        // Comparing the whole list demands exactly one error, with the target's name in it.
        if (std::string(c.operation) == "OnBackFromClanMainScreen elsewhere")
            EXPECT_EQ(log.errors, std::vector<std::string>{"OnBackFromClanMainScreen - unknown backToScreen=settingsScreen"});
        // Hidden by hand, so that a global chat left open by one case cannot turn up among the
        // screens of the next.
        lobby->globalChat->SetActive(false);
    }
    // Quick-play mode was switched on during the table, so this shows that it does not outlast the
    // cases that leave it.
    EXPECT_TRUE(lobby->IsCurrQuickStartGameMode() == false);
}

}  // namespace
