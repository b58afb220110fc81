// The lobby's screens: one shown at a time, switched only here, for every button of the
// lobby screens; each switch records the screen state and mostly resets the session state.
#include <array>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/LobbyRoomEvents.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerSession.h"
#include "net/QorNet.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"

namespace {
using UIState = MultiplayerSession::UIState;
using MultiSessionState = MultiplayerSession::MultiSessionState;
}  // namespace

// Returns the translation key of the first problem found, or nullptr when the name can be used.
// Either clan mark anywhere in the name is enough to reject it, since such a name could pass for
// one carrying a clan tag.
const char* MultiplayerSession::PlayerNameProblem(const std::string& name) {
    if (name.empty()) return "tNetInfoDefinePlayerName";
    if (name.find(MultiplayerConfig::clanTagMarkBeg) != std::string::npos ||
        name.find(MultiplayerConfig::clanTagMarkEnd) != std::string::npos)
        return "tNetInfoRemoveClanSignsFromName";
    return nullptr;
}

const char* MultiplayerSession::UIStateName(UIState state) {
    // Indexed by the numeric value of UIState, so the names must follow the enum's order. Raising
    // the size without adding a name would leave a null pointer, which ShowScreen would then
    // append to a string.
    static constexpr std::array<const char*, 23> names = {
        "failedInfo",          "failedInfoRegisterServer", "failedInfoInvalidMasterServerVersion",
        "infoLanFoundFilteredSession", "infoChangePlayerName", "waitingForSessionsListInfo",
        "joiningToSession",    "startScreen",              "playerScoreScreen",
        "leaderboardsScreen",  "tournamentsScreen",        "settingsScreen",
        "startGameScreen",     "waitForQuickStartScreen",  "manualLaunchSessionScreen",
        "manualSessionsListScreen", "globalChat",          "gameRulesScreen",
        "clanSetupScreen",     "clanMainScreen",           "clanMembersScreen",
        "clanRulesScreen",     "clanInviteScreen"};
    // The cast to an unsigned type turns a negative value into a huge one, so the single
    // comparison below covers both ends of the range.
    const auto i = static_cast<size_t>(state);
    return i < names.size() ? names[i] : "unknown";
}

// Several states share the info screen and differ only in its text and in where Back leads, so a
// screen cannot be mapped back to one state. The result may be null, also for a state whose screen
// object is not set.
GameObject* MultiplayerSession::ScreenOf(UIState state) const {
    switch (state) {
        case UIState::failedInfo:
        case UIState::failedInfoRegisterServer:
        case UIState::failedInfoInvalidMasterServerVersion:
        case UIState::infoLanFoundFilteredSession:
        case UIState::infoChangePlayerName:
        case UIState::waitingForSessionsListInfo:
        case UIState::joiningToSession: return infoScreen.get();
        case UIState::startScreen: return startScreen.get();
        case UIState::playerScoreScreen: return playerScoreScreen.get();
        case UIState::leaderboardsScreen: return leaderboardsScreen.get();
        case UIState::tournamentsScreen: return tournamentsScreen.get();
        case UIState::settingsScreen: return settingsScreen.get();
        case UIState::startGameScreen: return startGameScreen.get();
        case UIState::waitForQuickStartScreen: return waitForQuickStartScreen.get();
        case UIState::manualLaunchSessionScreen: return manualLaunchSessionScreen.get();
        case UIState::manualSessionsListScreen: return manualSessionsListScreen.get();
        // The global chat is opened and closed by its own handlers and is not among the objects
        // ShowScreen switches, so there is no screen to return.
        case UIState::globalChat: return nullptr;
        case UIState::gameRulesScreen: return gameRulesScreen.get();
        case UIState::clanSetupScreen: return clanSetupScreen.get();
        case UIState::clanMainScreen: return clanMainScreen.get();
        case UIState::clanMembersScreen: return clanMembersScreen.get();
        case UIState::clanRulesScreen: return clanRulesScreen.get();
        case UIState::clanInviteScreen: return clanInviteScreen.get();
    }
    // Reached only by a value outside the enum's names. The switch has no default, which lets a
    // compiler warn when a new state is not handled.
    return nullptr;
}

// Null both when the room screen is missing and when it lacks the component, so callers must test
// the result.
LobbyRoomEvents* MultiplayerSession::Room() const {
    return manualLaunchSessionScreen ? manualLaunchSessionScreen->GetComponent<LobbyRoomEvents>() : nullptr;
}

// ---- Switching primitives ----

void MultiplayerSession::ShowScreen(GameObject* screen) {
    // The global chat, the message box and the notice box are not in this set.
    const Ref<GameObject>* screens[] = {
        &infoScreen,       &startScreen,      &playerScoreScreen,      &leaderboardsScreen, &tournamentsScreen,
        &settingsScreen,   &startGameScreen,  &waitForQuickStartScreen, &manualLaunchSessionScreen,
        &manualSessionsListScreen, &selectShipsScreen, &shopWindow, &gameRulesScreen, &clanSetupScreen,
        &clanMainScreen,   &clanMembersScreen, &clanRulesScreen,       &clanInviteScreen};
    // The old screens go off before the new one comes on. The target itself is skipped, so showing
    // a screen that is already active does not switch it off and on again.
    for (const Ref<GameObject>* s : screens)
        if (GameObject* go = s->get(); go && go != screen && go->activeSelf()) go->SetActive(false);
    // Both session chat keyboards close on every switch, so OnOpenSessionChat has to show its
    // keyboard after calling ShowScreen.
    ScreenWidgets::Show(sessionChatKeyboard.get(), false);
    ScreenWidgets::Show(sessionChatInputKeyboard.get(), false);
    // A null screen is allowed and simply leaves the whole set hidden; both chats use this to
    // clear the view.
    if (screen && !screen->activeSelf()) screen->SetActive(true);
}

// Records the state even when the screen is null, as for the global chat. The session state is
// left alone; use the overload with three arguments to set it too.
void MultiplayerSession::ShowScreen(GameObject* screen, UIState stateUI) {
    ShowScreen(screen);
    currUIState = stateUI;
    Log::Info(std::string("Lobby: screen ") + UIStateName(stateUI));
}

void MultiplayerSession::ShowScreen(GameObject* screen, UIState stateUI, MultiSessionState stateSession) {
    ShowScreen(screen, stateUI);
    currSessionState = stateSession;
}

// Takes a translation key, not finished text: the key is stored and logged, and translated only
// when printed. The state given here decides what OnBackFromInfoScreen does later.
void MultiplayerSession::SwitchToInfoScreen(UIState stateUI, const std::string& info) {
    infoTextKey = info;
    DevConsole::Log("Net: info " + info);
    Log::Info("Net: info " + info);
    ShowScreen(infoScreen.get(), stateUI);
    // The state has changed by now even if there is no info screen; only the printing is skipped.
    if (!infoScreen) return;
    ScreenWidgets::Print(infoScreen->GetComponentInChildren<TextMesh>(), Trl::Get(info));
}

void MultiplayerSession::SwitchToInfoScreen(UIState stateUI, const std::string& info, MultiSessionState stateSession) {
    SwitchToInfoScreen(stateUI, info);
    currSessionState = stateSession;
}

// Leaves currSessionState as it is, unlike ShowInfoPlayerNameMessage, which resets it.
void MultiplayerSession::ShowInfo(UIState state, const std::string& key) { SwitchToInfoScreen(state, key); }

void MultiplayerSession::SwitchToStartScreen(bool stopNetwork) {
    // Networking is stopped before the switch, so the session state written by ShowScreen below is
    // the one that remains.
    if (stopNetwork) StopNetwork();
    ShowScreen(startScreen.get(), UIState::startScreen, MultiSessionState::nothing);
    // Asked on every return to the start screen. The function has its own interval and in-flight
    // checks, so moving back and forth quickly does not cause a request each time.
    UpdateGetPlayerMessages();
}

void MultiplayerSession::SwitchToStartGameScreen(bool quickMode, bool stopNetwork) {
    if (stopNetwork) StopNetwork();
    // The mode outlives this screen: after a failed server registration OnBackFromInfoScreen reads
    // it to choose between this screen and the start screen.
    isCurrQuickStartGameMode = quickMode;
    ShowScreen(startGameScreen.get(), UIState::startGameScreen, MultiSessionState::nothing);
}

void MultiplayerSession::ShowInfoPlayerNameMessage(const std::string& text) {
    SwitchToInfoScreen(UIState::infoChangePlayerName, text, MultiSessionState::nothing);
}

// ---- The start screen's buttons ----

void MultiplayerSession::OnQuickPlayGameFromStartScreen() { SwitchToStartGameScreen(true); }

void MultiplayerSession::OnCreateSessionFromStartScreen() { SwitchToStartGameScreen(false); }

// No screen is switched here; that is left to the request for the list, whose waiting state is
// handled in OnBackFromInfoScreen.
void MultiplayerSession::OnJoinSessionFromStartScreen() { RequestManualSessionsList(); }

void MultiplayerSession::OnShowPlayerScoreScreen() {
    ShowScreen(playerScoreScreen.get(), UIState::playerScoreScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowLeaderboardsScreen() {
    ShowScreen(leaderboardsScreen.get(), UIState::leaderboardsScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowTournamentsScreen() {
    ShowScreen(tournamentsScreen.get(), UIState::tournamentsScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowSettingsScreen() {
    ShowScreen(settingsScreen.get(), UIState::settingsScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowGameRulesScreen() {
    ShowScreen(gameRulesScreen.get(), UIState::gameRulesScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnOpenGlobalChat() {
    // The null screen hides the whole lobby set. The chat object is not part of that set, so it is
    // activated separately below.
    ShowScreen(nullptr, UIState::globalChat, MultiSessionState::nothing);
    // The chat creates the networking itself when it opens.
    if (globalChat) {
        globalChat->SetActive(true);
        globalChat->SendMessage("OpenChat", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void MultiplayerSession::OnBackFromGlobalChat() {
    // ShowScreen would not hide the chat, so it must be closed here or it would stay on top of the
    // start screen. Passing false then skips StopNetwork.
    ScreenWidgets::Show(globalChat.get(), false);
    SwitchToStartScreen(false);
}

void MultiplayerSession::OnShowClanScreen() {
    // An id of 0 means that the player is in no clan and gets the setup screen. Otherwise the clan
    // screen opens with just the id and a null ClanInfo, and its Back leads to the start screen.
    if (CloudSave_UserSession::logged_clan_id != 0)
        ShowClanMainScreen(static_cast<uint32_t>(CloudSave_UserSession::logged_clan_id), nullptr, UIState::startScreen);
    else
        ShowScreen(clanSetupScreen.get(), UIState::clanSetupScreen, MultiSessionState::nothing);
}

// ---- Backs ----

void MultiplayerSession::OnBackToStartScreen() { SwitchToStartScreen(); }
void MultiplayerSession::OnBackFromStartGameScreen() { SwitchToStartScreen(); }
void MultiplayerSession::OnBackFromManualLaunchSessionScreen() { SwitchToStartScreen(); }
void MultiplayerSession::OnBackFromManualSessionListScreen() { SwitchToStartScreen(); }
// Goes back one step, to the start-game screen, and keeps quick mode on rather than leaving for
// the start screen as the handlers above do.
void MultiplayerSession::OnBackFromWaitForQuickStartScreen() { SwitchToStartGameScreen(true); }

void MultiplayerSession::OnOpenSessionChat() {
    // The overload without a state is used on purpose of the way back: currUIState still names the
    // screen the chat was opened from, and OnBackFromSessionChat reads it.
    ShowScreen(nullptr);
    // The variant the player switched to last, as every chat opens.
    GameObject* keyboard =
        ChatScreenKeyboard::showInputOnlyKeyboard ? sessionChatInputKeyboard.get() : sessionChatKeyboard.get();
    ScreenWidgets::Show(keyboard, true);
}

// The state never changed while the chat was open, so the screen is shown again without recording
// it, and the session state is kept. From any other state the player ends up on the start screen.
void MultiplayerSession::OnBackFromSessionChat() {
    if (currUIState == UIState::waitForQuickStartScreen) {
        ShowScreen(waitForQuickStartScreen.get());
        // The waiting screen was hidden during the chat, so its contents are refreshed once it is
        // visible again.
        RefreshWaitingScreen();
    } else if (currUIState == UIState::manualLaunchSessionScreen) {
        ShowScreen(manualLaunchSessionScreen.get());
    } else {
        SwitchToStartScreen();
    }
}

void MultiplayerSession::OnBackFromSettingsNoPlayerName() {
    // While the stored name has a problem the player cannot leave: the info screen opens in the
    // state infoChangePlayerName, whose Back returns to the settings. An empty name, for example,
    // shows "tNetInfoDefinePlayerName".
    if (const char* problem = PlayerNameProblem(CloudSave_UserSession::logged_player_name)) {
        ShowInfoPlayerNameMessage(problem);
        return;
    }
    SwitchToStartScreen(false);
}

// Back depends on why the info screen was shown, which only currUIState tells. Each new info state
// needs a case here unless the default suits it.
void MultiplayerSession::OnBackFromInfoScreen() {
    switch (currUIState) {
        case UIState::waitingForSessionsListInfo:
            // The pointer is loaded once and tested, since there may be no networking object. The
            // search for sessions is ended before the screen changes.
            if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) facade->StopGettingMasterServerSessions();
            SwitchToStartScreen();
            return;
        case UIState::failedInfoRegisterServer:
        case UIState::failedInfoInvalidMasterServerVersion:
            if (isCurrQuickStartGameMode)
                SwitchToStartGameScreen(true);
            else
                SwitchToStartScreen();
            return;
        case UIState::infoLanFoundFilteredSession:
            // The waiting screen is shown before CreateSession runs, so any screen that call
            // switches to is not covered again. The session state is not reset on this path.
            ShowScreen(waitForQuickStartScreen.get(), UIState::waitForQuickStartScreen);
            CreateSession();
            return;
        case UIState::infoChangePlayerName:
            ShowScreen(settingsScreen.get(), UIState::settingsScreen, MultiSessionState::nothing);
            return;
        default:
            // Covers failedInfo and joiningToSession among others. BackToListAfterFailedJoin is
            // tried first, and the start screen is used only when it returns false.
            if (!BackToListAfterFailedJoin()) SwitchToStartScreen();
    }
}

void MultiplayerSession::OnRemoveFromSessionByHost() {
    // The order matters: this switch performs the usual return to the start screen, and the next
    // line puts the info screen in its place. Reversed, the player would never see the reason.
    SwitchToStartScreen();
    SwitchToInfoScreen(UIState::failedInfo, "tNetInfoRemovedFromSessionByHost", MultiSessionState::nothing);
}

// ---- Clan screens ----

void MultiplayerSession::ShowClanMainScreen(uint32_t clan_id, std::shared_ptr<ClanInfo> clanInfo, UIState backToScreen) {
    // Id, info and return target are stored before the screen is activated, so they are already in
    // place when it comes up.
    clanMainScreenClanId = clan_id;
    clanScreenInfo = std::move(clanInfo);
    clanMainScreenBackTo = backToScreen;
    ShowScreen(clanMainScreen.get(), UIState::clanMainScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowSetupClanScreen() {
    ShowScreen(clanSetupScreen.get(), UIState::clanSetupScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnBackFromClanMainScreen(UIState backToScreen) {
    if (backToScreen == UIState::leaderboardsScreen)
        ShowScreen(leaderboardsScreen.get(), UIState::leaderboardsScreen, MultiSessionState::nothing);
    else if (backToScreen == UIState::startScreen)
        SwitchToStartScreen();
    else
        Log::Error(std::string("OnBackFromClanMainScreen - unknown backToScreen=") + UIStateName(backToScreen));
}

// Overwrites the same clanScreenInfo that ShowClanMainScreen sets, so the two screens share one
// clan's data, while each keeps its own return target.
void MultiplayerSession::ShowClanMembersListScreen(std::shared_ptr<ClanInfo> clanInfo, UIState backToScreen) {
    clanScreenInfo = std::move(clanInfo);
    clanMembersScreenBackTo = backToScreen;
    ShowScreen(clanMembersScreen.get(), UIState::clanMembersScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnShowClanRulesScreen() {
    ShowScreen(clanRulesScreen.get(), UIState::clanRulesScreen, MultiSessionState::nothing);
}

void MultiplayerSession::ShowInviteToClanScreen(UIState backToScreen) {
    // Only the way back is stored here; clanScreenInfo stays as the previous clan screen left it.
    clanInviteScreenBackTo = backToScreen;
    ShowScreen(clanInviteScreen.get(), UIState::clanInviteScreen, MultiSessionState::nothing);
}

void MultiplayerSession::OnBackFromClanInviteScreen(UIState backToScreen) {
    // The members screen is shown again directly, so the clan info and return target given to
    // ShowClanMembersListScreen remain in force. Any other value leaves the current screen as it
    // is.
    if (backToScreen == UIState::clanMembersScreen)
        ShowScreen(clanMembersScreen.get(), UIState::clanMembersScreen, MultiSessionState::nothing);
}

// ---- Chat in the lobby ----

void MultiplayerSession::OnReceivedSessionChat(const std::string& received) {
    // Lines are filtered before they leave a device; the receiver filters them again.
    const std::string chat = FilterBadWordChat(received);
    // Only a keyboard that is visible receives the line, so with the chat closed neither variant
    // gets it.
    for (GameObject* keyboard : {sessionChatKeyboard.get(), sessionChatInputKeyboard.get()})
        if (keyboard && keyboard->activeInHierarchy())
            keyboard->SendMessage("OnReceivedMultiplayerChat", chat, SendMessageOptions::DontRequireReceiver);
    // Opening the chat hides the room and waiting screens, so these two checks hold only while the
    // chat is closed, which is when the button should draw attention to a new line.
    if (manualLaunchSessionScreen && manualLaunchSessionScreen->activeInHierarchy())
        if (LobbyRoomEvents* room = Room()) room->BlinkChatButton();
    if (waitForQuickStartScreen && waitForQuickStartScreen->activeInHierarchy())
        waitForQuickStartScreen->SendMessage("BlinkChatButton", {}, SendMessageOptions::DontRequireReceiver);
}
