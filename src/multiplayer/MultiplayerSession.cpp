/*
 * Drives the multiplayer menu from the choice of a game to the moment the match object takes over.
 * StartGame either hosts at once or, in quick play, first searches the LAN or the master server,
 * and the answers arrive as library events that lead to JoinToSession or CreateSession. Both of
 * these end in MakeMatchObject, which hands the session's configuration to MultiplayerGame.
 * currSessionState says which step is under way, and event handlers test it so that late answers
 * do nothing. Work that must wait, such as a login, a network restart or the start countdown, is
 * left in flags and finished by Update.
 */
#include "multiplayer/MultiplayerSession.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "multiplayer/JoinRefusalSnapshot.h"
#include "multiplayer/LobbyRoomEvents.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerWaitForQuickStartScreen.h"
#include "multiplayer/eBackFromMulti.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetLANDiscoveryParams.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/QorNet.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "ui/MUI_Fade.h"

REGISTER_COMPONENT(MultiplayerSession, Component)

namespace {

// The library's levels up to Notice reach the developer console.
constexpr int32_t consoleLogLevel = 3;
// Seconds between the moment all quick play players are ready and the start of the match.
constexpr float quickPlayStartDelay = 1.0f;
constexpr float backFromStartScreenSeconds = 1.0f;

// A diagnostic line of the lobby: the engine's log and the developer console.
void NetLog(const std::string& line) {
    Log::Info(line);
    DevConsole::Log(line);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// ---- Engine ----

void MultiplayerSession::Describe(TypeBuilder<MultiplayerSession>& type) {
    // Each entry pairs a string with a member. The string is independent of the C++ identifier, so
    // renaming a member here leaves the registered name as it was.
    type
        .Field("infoScreen", &MultiplayerSession::infoScreen)
        .Field("startScreen", &MultiplayerSession::startScreen)
        .Field("playerScoreScreen", &MultiplayerSession::playerScoreScreen)
        .Field("leaderboardsScreen", &MultiplayerSession::leaderboardsScreen)
        .Field("tournamentsScreen", &MultiplayerSession::tournamentsScreen)
        .Field("settingsScreen", &MultiplayerSession::settingsScreen)
        .Field("startGameScreen", &MultiplayerSession::startGameScreen)
        .Field("waitForQuickStartScreen", &MultiplayerSession::waitForQuickStartScreen)
        .Field("manualLaunchSessionScreen", &MultiplayerSession::manualLaunchSessionScreen)
        .Field("manualSessionsListScreen", &MultiplayerSession::manualSessionsListScreen)
        .Field("selectShipsScreen", &MultiplayerSession::selectShipsScreen)
        .Field("shopWindow", &MultiplayerSession::shopWindow)
        .Field("globalChat", &MultiplayerSession::globalChat)
        .Field("sessionChatKeyboard", &MultiplayerSession::sessionChatKeyboard)
        .Field("sessionChatInputKeyboard", &MultiplayerSession::sessionChatInputKeyboard)
        .Field("gameRulesScreen", &MultiplayerSession::gameRulesScreen)
        .Field("clanSetupScreen", &MultiplayerSession::clanSetupScreen)
        .Field("clanMainScreen", &MultiplayerSession::clanMainScreen)
        .Field("clanMembersScreen", &MultiplayerSession::clanMembersScreen)
        .Field("clanRulesScreen", &MultiplayerSession::clanRulesScreen)
        .Field("clanInviteScreen", &MultiplayerSession::clanInviteScreen)
        .Field("messageBoxScreen", &MultiplayerSession::messageBoxScreen)
        .Field("messageBoxText", &MultiplayerSession::messageBoxText)
        .Field("messageBoxTextOK", &MultiplayerSession::messageBoxTextOK)
        .Field("messageBoxTextCancel", &MultiplayerSession::messageBoxTextCancel)
        .Field("messageBoxTextClose", &MultiplayerSession::messageBoxTextClose)
        .Field("infoBoxScreen", &MultiplayerSession::infoBoxScreen)
        .Field("infoBoxText", &MultiplayerSession::infoBoxText)
        .Field("multiplayerGameTemplate", &MultiplayerSession::multiplayerGameTemplate)
        .Message("OnQuickPlayGameFromStartScreen", &MultiplayerSession::OnQuickPlayGameFromStartScreen)
        .Message("OnCreateSessionFromStartScreen", &MultiplayerSession::OnCreateSessionFromStartScreen)
        .Message("OnJoinSessionFromStartScreen", &MultiplayerSession::OnJoinSessionFromStartScreen)
        .Message("OnShowPlayerScoreScreen", &MultiplayerSession::OnShowPlayerScoreScreen)
        .Message("OnShowLeaderboardsScreen", &MultiplayerSession::OnShowLeaderboardsScreen)
        .Message("OnShowTournamentsScreen", &MultiplayerSession::OnShowTournamentsScreen)
        .Message("OnShowSettingsScreen", &MultiplayerSession::OnShowSettingsScreen)
        .Message("OnShowGameRulesScreen", &MultiplayerSession::OnShowGameRulesScreen)
        .Message("OnOpenGlobalChat", &MultiplayerSession::OnOpenGlobalChat)
        .Message("OnBackFromGlobalChat", &MultiplayerSession::OnBackFromGlobalChat)
        .Message("OnShowClanScreen", &MultiplayerSession::OnShowClanScreen)
        .Message("OnBackFromStartScreen", &MultiplayerSession::OnBackFromStartScreen)
        .Message("OnBackToStartScreen", &MultiplayerSession::OnBackToStartScreen)
        .Message("OnBackFromStartGameScreen", &MultiplayerSession::OnBackFromStartGameScreen)
        .Message("OnBackFromManualLaunchSessionScreen", &MultiplayerSession::OnBackFromManualLaunchSessionScreen)
        .Message("OnBackFromManualSessionListScreen", &MultiplayerSession::OnBackFromManualSessionListScreen)
        .Message("OnBackFromWaitForQuickStartScreen", &MultiplayerSession::OnBackFromWaitForQuickStartScreen)
        .Message("OnOpenSessionChat", &MultiplayerSession::OnOpenSessionChat)
        .Message("OnBackFromSessionChat", &MultiplayerSession::OnBackFromSessionChat)
        .Message("OnBackFromSettingsNoPlayerName", &MultiplayerSession::OnBackFromSettingsNoPlayerName)
        .Message("OnBackFromInfoScreen", &MultiplayerSession::OnBackFromInfoScreen)
        .Message("OnShowSetupClanScreen", &MultiplayerSession::OnShowSetupClanScreen)
        .Message("OnShowClanRulesScreen", &MultiplayerSession::OnShowClanRulesScreen)
        .Message("OnSelectShip", &MultiplayerSession::OnSelectShip)
        .Message("OnBackFromSelectShipsScreen", &MultiplayerSession::OnBackFromSelectShipsScreen)
        .Message("OnSelectCargoShop", &MultiplayerSession::OnSelectCargoShop)
        .Message("OnBackFromCargoShop", &MultiplayerSession::OnBackFromCargoShop)
        .Message("OnMessageBoxOK", &MultiplayerSession::OnMessageBoxOK)
        .Message("OnMessageBoxCancel", &MultiplayerSession::OnMessageBoxCancel)
        .Message("OnApplicationQuit", &MultiplayerSession::OnApplicationQuit);
}

// The first object becomes the instance. A later one destroys its own game object and leaves the
// pointer alone, and OnDestroy compares before clearing it, so a duplicate going away does not
// unset the first.
void MultiplayerSession::Awake() {
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

// Chooses the first screen. A return from a quick play match goes back to the start game screen, a
// return from another match to the start screen, and a fresh opening goes through the player name
// check first.
void MultiplayerSession::Start() {
    Player::StepMultiplayerFairnessRating();
    MultiplayerConfig::SetupVelmoraConfig();
    if (isComingBackFromMultiplayerMission) {
        // Cleared on use, so the return path is taken for one opening only.
        isComingBackFromMultiplayerMission = false;
        if (isComingBackFromQuickStartGameMode) {
            SwitchToStartGameScreen(true, false);
            return;
        }
    } else {
        // The name comes with the account's login; a login still out answers in a few frames.
        if (CloudSave_Controller::IsLoggingIn()) {
            // Update polls the login and calls OpenByPlayerName once it is over, whether it
            // succeeded or not.
            waitingForLogin = true;
            return;
        }
        OpenByPlayerName();
        return;
    }
    SwitchToStartScreen(false);
}

void MultiplayerSession::OpenByPlayerName() {
    // A null result means the name can be used. Anything else is the text to show, and the start
    // screen stays closed.
    if (const char* problem = PlayerNameProblem(CloudSave_UserSession::logged_player_name)) {
        ShowInfoPlayerNameMessage(problem);
        return;
    }
    SwitchToStartScreen(false);
}

// Makes a later StopNetwork destroy the library instance directly instead of going through the
// match's shutdown.
void MultiplayerSession::OnApplicationQuit() { applicationIsQuiting = true; }

void MultiplayerSession::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    // With a match object alive the network belongs to the match and must keep running. Passing
    // true keeps StopNetwork from hooking the log to this object while it is being destroyed.
    if (!MultiplayerGame::instance) StopNetwork(true);
    // The handlers go in every case: with a match the session stays with the match object,
    // and a graceful shutdown still fires session events after this object is gone.
    UnregisterEvents();
    // The log handler has its own id and is not in unregisterEvents, so it needs its own removal.
    RemoveLogHandler();
}

// ---- Networking ----

void MultiplayerSession::CreateNetworking() {
    // Can be called before each network step: StartGame calls it for the search, and CreateSession
    // or JoinToSession calls it again for the session. Handlers are registered when CreateInstance
    // returns true or when none are in place, so repeated calls do not double them. The protocol
    // version is set up before the instance is created.
    Player::StepMultiplayerFairnessRating();
    MultiplayerConfig::SetupVelmoraProtocolVersion();
    if (Velmora::QorNet::CreateInstance(true) || !registeredEvents) RegisterEvents();
}

void MultiplayerSession::RegisterEvents() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    // Returns with registeredEvents still false, so the next CreateNetworking tries again.
    if (!facade) return;
    // Drops the earlier handlers so that no event reaches this object twice. It must come before
    // the flag is set, because UnregisterEvents clears that flag.
    UnregisterEvents();
    registeredEvents = true;
    // The handlers capture this reference instead of a raw pointer and test it before calling in,
    // since the library can fire events after this object is gone.
    Ref<MultiplayerSession> self = this;
    // Adds a handler to one library event and stores the matching removal in unregisterEvents, so
    // that adding an event here needs no second edit in UnregisterEvents.
    auto join = [this, facade](auto& event, auto handler) {
        const int32_t id = event.Add(std::move(handler));
        unregisterEvents.push_back([&event, id, facade] {
            // The event is a member of the library instance and is captured by reference. If that
            // instance has been destroyed or replaced, the reference is no longer valid, so the
            // removal is skipped.
            if (Velmora::QorNet::instance.load() == facade) event.Remove(id);
        });
    };
    join(facade->destroyingNetworking, [self] {
        if (self) self->Event_destroyingNetworking();
    });
    join(facade->destroyedNetworking, [self] {
        if (self) self->Event_destroyedNetworking();
    });
    join(facade->destroyedSession, [self](Velmora::NetSession* s, Velmora::SessionDestroyCause c, int32_t p) {
        if (self) self->Event_destroyedSession(s, c, p);
    });
    join(facade->joinSessionCompleted, [self](Velmora::NetSession* s) {
        if (self) self->Event_joinSessionCompleted(s);
    });
    join(facade->playerJoined, [self](Velmora::NetSession* s, int16_t id) {
        if (self) self->Event_playerJoined(s, id);
    });
    join(facade->failedRegisterSessionInMasterServer, [self](Velmora::NetSession* s) {
        if (self) self->Event_failedRegisterSessionInMasterServer(s);
    });
    join(facade->masterServerInvalidProtocolVersion, [self](Velmora::NetSession* s, int32_t v) {
        if (self) self->Event_masterServerInvalidProtocolVersion(s, v);
    });
    join(facade->receivedMasterServerSession, [self](const Velmora::NetSessionInfo& info) {
        if (self) self->Event_receivedMasterServerSession(info);
    });
    join(facade->finishedReceiveMasterServerSessions, [self](bool timeout, bool more, int32_t v) {
        if (self) self->Event_finishedReceiveMasterServerSessions(timeout, more, v);
    });
    join(facade->lanDiscoveryFound, [self](const Velmora::NetSessionInfo& info) {
        if (self) self->Event_lanDiscoveryFound(info);
    });
    join(facade->lanDiscoveryTimeout, [self](int32_t version, bool filtered) {
        if (self) self->Event_lanDiscoveryTimeout(version, filtered);
    });
    AddLogHandler();
}

void MultiplayerSession::UnregisterEvents() {
    // The list is moved out and the state reset before the removals run, so the object already
    // counts as unregistered while they do. The clear is needed because a moved-from vector has no
    // guaranteed content.
    auto removers = std::move(unregisterEvents);
    unregisterEvents.clear();
    registeredEvents = false;
    for (auto& remove : removers) remove();
}

// Kept apart from the other events because the log handler has a shorter life: MakeMatchObject
// removes it while the rest stay registered, and StopNetwork puts it back.
void MultiplayerSession::AddLogHandler() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    // An id of 0 means that no handler is hooked; any other value stops a second one, which would
    // print each line twice.
    if (!facade || logHandlerId != 0) return;
    Ref<MultiplayerSession> self = this;
    logHandlerId = facade->customLog.Add([self](int32_t level, const std::string& text) {
        if (self) self->Event_customLog(level, text);
    });
}

void MultiplayerSession::RemoveLogHandler() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (facade && logHandlerId != 0) facade->customLog.Remove(logHandlerId);
    // Reset even when there is no library instance, so that AddLogHandler can hook a later one.
    logHandlerId = 0;
}

// ---- Creating, joining, searching ----

std::vector<std::string> MultiplayerSession::GetSessionCustomParamsList(const MultiplayerGameConfig& config,
                                                                        bool quickStart) {
    // The order is part of the protocol between host and searchers: host name, configuration text,
    // account id, banned players. OnRestartAndJoinOtherSession reads the configuration back from
    // index 1, so a new entry belongs at the end.
    return {config.localPlayerName, GetSessionCustomParams(config, quickStart),
            std::to_string(static_cast<uint32_t>(CloudSave_UserSession::logged_account_id)),
            GetBannedPlayersCustomParamsList()};
}

// Built by the same function as the configuration text a quick play host announces, so a change of
// that format reaches both the announcement and the search.
std::string MultiplayerSession::QuickPlayFilter() const { return GetSessionCustomParams(gameConfig, true); }

void MultiplayerSession::CreateSession() {
    currSessionState = MultiSessionState::creatingSession;
    if (isCurrQuickStartGameMode) RefreshWaitingScreen();
    // A session left from an earlier attempt is destroyed first, so that this object holds one
    // session at a time.
    if (session) {
        session->Destroy();
        session.reset();
    }
    CreateNetworking();
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    Velmora::NetCreateSessionParams params;
    params.sessionInfo.maxPlayersCount = static_cast<uint8_t>(gameConfig.playersCount);
    params.localPlayerName = gameConfig.localPlayerName;
    params.localPlayerAccountUID = static_cast<uint32_t>(CloudSave_UserSession::logged_account_id);
    params.localPlayerClanId = static_cast<uint32_t>(CloudSave_UserSession::logged_clan_id);
    params.localPlayerClanTag = CloudSave_UserSession::logged_clan_tag;
    params.sessionInfo.customParams = GetSessionCustomParamsList(gameConfig, isCurrQuickStartGameMode);
    // The library asks on its socket thread: the callback reads the match's published copy.
    joinRefusal = std::make_shared<JoinRefusalSnapshot>();
    params.checkCustomRefuseJoiningPlayerCallback = JoinRefusalCallback(joinRefusal);
    params.getSessionInfoForMasterServerCallback = &MultiplayerSession::GetSessionInfoForMasterServer;
    params.broadcastSessionOnLAN = gameConfig.onlyLANSession;
    // A LAN game is announced by broadcast and needs no router port, public address or master
    // server entry. With onlyLANSession true the broadcast is on and these three are off; with
    // false it is the other way round.
    params.openUPnP = params.getPublicAddress = params.registerOnMasterServer = !gameConfig.onlyLANSession;
    // A missing library instance is handled like a failed creation: both leave session null and
    // end in the same message.
    session = facade ? facade->CreateSession(params) : nullptr;
    if (!session) {
        ShowInfo(UIState::failedInfo, "tNetError_StartServerFailed");
        currSessionState = MultiSessionState::nothing;
        return;
    }
    NetLog("Net: created session");
    // Needs the session in place, because MakeMatchObject asks it whether this peer is the host.
    MakeMatchObject();
    currSessionState = MultiSessionState::createdSession;
    if (isCurrQuickStartGameMode)
        RefreshWaitingScreen();
    else
        ShowScreen(manualLaunchSessionScreen.get(), UIState::manualLaunchSessionScreen);
}

// Used by the host after creating a session and by a client after joining one. Whatever the
// template lacks is filled in: without a template a bare object is created, and without the
// component one is added, so the match object exists in every case.
void MultiplayerSession::MakeMatchObject() {
    // From here on this object no longer prints the library's log lines; StopNetwork hooks the
    // handler again if the match object still exists.
    RemoveLogHandler();
    GameObject* made = nullptr;
    if (GameObject* templ = Templates::Get(multiplayerGameTemplate))
        made = Object::Instantiate(*templ, Vector3(), Quaternion::identity);
    else
        Log::Error("Net: no match object template \"" + multiplayerGameTemplate + "\"");
    if (!made) made = GameObject::Create("MultiplayerGame");
    MultiplayerGame* game = made->GetComponent<MultiplayerGame>();
    if (!game) game = made->AddComponent<MultiplayerGame>();
    // joinRefusal can be left over from a session hosted earlier, so a client must not pass it on;
    // only the host answers join requests.
    if (joinRefusal && session && session->IsServer()) game->SetJoinRefusalSnapshot(joinRefusal);
    game->Init(gameConfig, isCurrQuickStartGameMode);
}

void MultiplayerSession::JoinToSession(const Velmora::NetSessionInfo& info) {
    NetLog("Net: JoinToSession " + info.hostAddress.ToString());
    // Set before the join is requested, because Event_joinSessionCompleted ignores a completed
    // join in any other state.
    currSessionState = MultiSessionState::joiningToSession;
    CreateNetworking();
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    Velmora::NetJoinSessionParams params(info);
    params.localPlayerName = gameConfig.localPlayerName;
    // As when hosting, a LAN game does without the router port and the public address.
    params.openUPnP = params.getPublicAddress = !gameConfig.onlyLANSession;
    params.localPlayerAccountUID = static_cast<uint32_t>(CloudSave_UserSession::logged_account_id);
    params.localPlayerClanId = static_cast<uint32_t>(CloudSave_UserSession::logged_clan_id);
    params.localPlayerClanTag = CloudSave_UserSession::logged_clan_tag;
    session = facade ? facade->JoinSession(params) : nullptr;
    if (!session) {
        KeepListAfterFailedJoin();
        ShowInfo(UIState::failedInfo, "tNetError_FailedJoinServer");
        currSessionState = MultiSessionState::nothing;
        return;
    }
    NetLog("Net: connecting to: " + info.hostAddress.ToString());
    if (isCurrQuickStartGameMode) {
        RefreshWaitingScreen();
    } else {
        ShowInfo(UIState::joiningToSession, "tNetConnectingServer");
        // Set again after ShowInfo, so that the state is right for Event_joinSessionCompleted
        // whatever the info screen did to it.
        currSessionState = MultiSessionState::joiningToSession;
    }
}

// Starts from the chosen settings. An ordinary game is hosted at once; quick play looks for an
// existing session first and hosts its own only when the search ends without one.
void MultiplayerSession::StartGame(const MultiplayerGameConfig& config) {
    // The stored configuration is reset before the copy, so the argument must not be gameConfig
    // itself: its values would be wiped before they were read. Update passes a copy for this
    // reason.
    gameConfig = MultiplayerGameConfig();
    gameConfig.Copy(config);
    haveGameConfig = true;
    if (!isCurrQuickStartGameMode) {
        CreateSession();
        return;
    }
    ShowScreen(waitForQuickStartScreen.get(), UIState::waitForQuickStartScreen);
    if (gameConfig.onlyLANSession) {
        currSessionState = MultiSessionState::searchingLanSession;
        CreateNetworking();
        if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) {
            // The filter text is fixed when the search begins. The library holds it through the
            // shared pointer, so the callback depends neither on this object nor on later changes
            // of gameConfig.
            auto filter = std::make_shared<std::string>(QuickPlayFilter());
            facade->DiscoverSessionOnLAN(
                Velmora::NetLANDiscoveryParams(),
                [](const Velmora::NetSessionInfo& info, const std::shared_ptr<void>& param) {
                    // The parameter arrives untyped; the cast must name the type created by
                    // make_shared above.
                    return FilterSession(info, *static_cast<const std::string*>(param.get()));
                },
                filter);
        }
    } else {
        // Results of an earlier search are dropped. An unset list means that no session has been
        // accepted yet, which Update distinguishes from a list that exists.
        listHostsFromMaster.reset();
        haveMoreHostsFromMaster = false;
        isGettingHostsFromMaster = true;
        // Set before the request goes out, since the handlers of the master server's replies act
        // only in this state.
        currSessionState = MultiSessionState::waitingForSessionsListFromMaster;
        CreateNetworking();
        AskMasterServerSessions(QuickPlayFilter(), 0, MultiplayerConfig::getMaxSessionsFromMaster);
        NetLog("Net: StartRequestList from masterServer");
    }
    RefreshWaitingScreen();
}

// Switches to another session from the master server's list. The library is shut down first, and
// Update makes the join once the old instance is gone. Returns false, with nothing changed, when
// there is no list or it lacks the given id.
bool MultiplayerSession::OnRestartAndJoinOtherSession(int32_t uid, bool resetOtherSessions) {
    if (!listHostsFromMaster) return false;
    auto& list = *listHostsFromMaster;
    auto it = std::find_if(list.begin(), list.end(), [uid](const auto& s) { return s.localUID == uid; });
    if (it == list.end()) return false;
    // With the other sessions dropped, a failed quick play join finds no further candidate and
    // goes back to a new search instead of trying the rest.
    if (resetOtherSessions && list.size() > 1) {
        std::list<Velmora::NetSessionInfo> only;
        only.push_back(*it);
        // The copy takes a new local id; the chosen one keeps its own.
        only.back().localUID = uid;
        list = std::move(only);
        // The old iterator pointed into the content just replaced, so it is taken again from the
        // new list.
        it = list.begin();
    }
    // The configuration text is entry 1, so at least two entries are needed; a shorter list leaves
    // gameConfig as it was.
    if (haveGameConfig && it->customParams.size() >= 2) {
        const MultiplayerGameConfig read = GetSessionConfigFromCustomParams(it->customParams[1]);
        const MultiplayerGameConfig defaults;
        // The match must run with the host's settings, not those searched for. If the player asked
        // for 4 players and the chosen session announces 2, playersCount becomes 2, and
        // AreAllPlayersReadyToStart then waits for 2. The hour, storm and LAN settings return to
        // their defaults, while the local player's name and ship are not touched.
        gameConfig.map = read.map;
        gameConfig.hour = defaults.hour;
        gameConfig.allowStorm = defaults.allowStorm;
        gameConfig.playersCount = read.playersCount;
        gameConfig.gameType = read.gameType;
        gameConfig.onlyLANSession = defaults.onlyLANSession;
        gameConfig.reservedGame = read.reservedGame;
        gameConfig.timeLimit = read.timeLimit;
        gameConfig.clansOnlyGame = read.clansOnlyGame;
        gameConfig.useMortars = read.useMortars;
    }
    // StopNetwork discards the list, so it is moved aside and put back afterwards. This is also
    // why the session is remembered by id and not by iterator.
    auto kept = std::move(listHostsFromMaster);
    StopNetwork();
    listHostsFromMaster = std::move(kept);
    joinSessionAfterRestartingUID = uid;
    currSessionState = MultiSessionState::restarting;
    ShowScreen(waitForQuickStartScreen.get());
    RefreshWaitingScreen();
    return true;
}

// Forgets the search results and ends the network. The shutdown may outlast this call, so code
// that wants to start again sets the restarting state and lets Update wait until the library
// instance is gone.
void MultiplayerSession::StopNetwork(bool fromDestroy) {
    listHostsFromMaster.reset();
    haveMoreHostsFromMaster = false;
    // True stands for no answer yet: Update opens the session list when a list exists or when this
    // turns false.
    isGettingHostsFromMaster = true;
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (!facade) return;
    if (applicationIsQuiting) {
        facade->Destroy();
        return;
    }
    // MakeMatchObject took the log handler away; it is hooked again here so that the shutdown
    // still shows in the console.
    if (!fromDestroy && MultiplayerGame::instance) AddLogHandler();
    MultiplayerGame::ShutdownNetwork();
}

bool MultiplayerSession::AreAllPlayersReadyToStart() const {
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    // The count must match exactly: with playersCount 4, three ready players are not enough. A
    // negative count is raised to 0 first, because converting it to size_t would give a huge
    // number.
    if (!game || game->GetPlayers().size() != size_t(std::max(gameConfig.playersCount, 0))) return false;
    // Each player needs both the ready flag and at least one ship; an empty entry counts as not
    // ready.
    for (const auto& p : game->GetPlayers())
        if (!p || !p->isReady || p->selectedShips.empty()) return false;
    return true;
}

void MultiplayerSession::OnGameChangedPlayers() {
    if (currUIState == UIState::manualLaunchSessionScreen)
        if (LobbyRoomEvents* room = Room()) room->OnGameChangedPlayers();
    if (currUIState == UIState::waitForQuickStartScreen) RefreshWaitingScreen();
    // The screens refresh at once, but the ready and countdown logic waits for the next Update, so
    // several changes in one frame are handled together.
    changedPlayers = true;
}

// Start reads both flags to choose the screen to return to.
void MultiplayerSession::SetIsComingBackFromMultiplayerMission(bool quickStartGameMode) {
    isComingBackFromMultiplayerMission = true;
    isComingBackFromQuickStartGameMode = quickStartGameMode;
}

void MultiplayerSession::OnBackFromStartScreen() { StartCoroutine(OnBackFromStartScreenYielded()); }

Routine MultiplayerSession::OnBackFromStartScreenYielded() {
    // A second press while the fade is running is ignored; otherwise the return would be recorded
    // and the level loaded twice.
    if (insideBackFromStartScreen) co_return;
    insideBackFromStartScreen = true;
    Player::BackFromMulti(ToInt(eBackFromMulti::BackFromSessionMenu));
    MUI_Fade::Out(backFromStartScreenSeconds);
    // Waits as long as the fade lasts, so that the level change begins when the fade is over.
    co_await WaitForSeconds{backFromStartScreenSeconds};
    LoadingLevel::LoadLevel(LoadingLevel::levelGame, true);
    insideBackFromStartScreen = false;
}

// ---- Per frame ----

void MultiplayerSession::Update() {
    if (waitingForLogin) {
        // Nothing else in Update runs until the login has ended.
        if (CloudSave_Controller::IsLoggingIn()) return;
        waitingForLogin = false;
        OpenByPlayerName();
    }
    // Finishes a restart once the old library instance is gone. JoinToSession and StartGame both
    // leave the restarting state, so this runs once for each restart.
    if (currSessionState == MultiSessionState::restarting && !Velmora::QorNet::instance.load()) {
        if (listHostsFromMaster && !listHostsFromMaster->empty()) {
            auto& list = *listHostsFromMaster;
            auto it = std::find_if(list.begin(), list.end(),
                                   [this](const auto& s) { return s.localUID == joinSessionAfterRestartingUID; });
            // If the remembered id is no longer in the list, the first session is tried instead.
            if (it == list.end()) it = list.begin();
            // Copied because the erase below destroys the list's element while the join still
            // needs it.
            Velmora::NetSessionInfo chosen(*it);
            // Quick play uses up each candidate. With three sessions listed, three failed joins
            // empty the list, and the next restart begins a new search instead of trying the same
            // hosts forever. An ordinary join keeps the entry so that the list can be shown again.
            if (isCurrQuickStartGameMode) list.erase(it);
            JoinToSession(chosen);
        } else {
            // StartGame resets gameConfig before copying its argument, so it must be given a
            // separate copy.
            const MultiplayerGameConfig again = gameConfig;
            StartGame(again);
        }
    }
    // The list screen opens with the first session accepted, or with none once the search has
    // ended. Quick play never shows it.
    if (currSessionState == MultiSessionState::waitingForSessionsListFromMaster && !isCurrQuickStartGameMode &&
        (listHostsFromMaster || !isGettingHostsFromMaster)) {
        ShowScreen(manualSessionsListScreen.get(), UIState::manualSessionsListScreen, MultiSessionState::nothing);
    }
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (changedPlayers) {
        changedPlayers = false;
        // Quick play has no ready button to wait for: the local player is marked ready as soon as
        // it has a ship. The host does this at once, a client only after the host's record shows a
        // ship too.
        if (isCurrQuickStartGameMode && session && (session->IsServer() || session->IsConnected()) && game) {
            auto local = game->GetLocalPlayer();
            if (local && !local->isReady && !local->selectedShips.empty()) {
                bool ready = game->IsServer();
                if (!ready) {
                    auto serverNet = session->GetServerPlayer();
                    auto host = serverNet ? game->FindPlayer(serverNet->GetPlayerID()) : nullptr;
                    ready = host && !host->selectedShips.empty();
                }
                if (ready) game->SetLocalPlayerReady(true);
            }
        }
        // Recomputed on every change of players, with 0 meaning no countdown. If all are ready at
        // time 20.0 the start is due at 21.0; a change at 20.5 moves it to 21.5 if all are still
        // ready and cancels it if not. Only the host counts down.
        startDelayedTime = game && game->IsServer() && AreAllPlayersReadyToStart() && isCurrQuickStartGameMode
                               ? Time::time() + quickPlayStartDelay
                               : 0;
    }
    if (startDelayedTime > 0 && Time::time() >= startDelayedTime && isCurrQuickStartGameMode) {
        // Cleared first, so that the start is attempted once.
        startDelayedTime = 0;
        // Checked again because the players may have changed during the delay; if they are no
        // longer all ready, the screen returns to waiting.
        if (game && AreAllPlayersReadyToStart())
            game->StartGame();
        else
            RefreshWaitingScreen();
    }
    StepShowPlayerMessages();
}

// ---- Screens ----

void MultiplayerSession::RefreshWaitingScreen() {
    // Does nothing unless the quick play waiting screen is the current one, so callers need not
    // check which screen is open.
    if (!waitForQuickStartScreen || currUIState != UIState::waitForQuickStartScreen) return;
    if (auto* screen = waitForQuickStartScreen->GetComponent<MultiplayerWaitForQuickStartScreen>()) screen->UpdateInfo();
}

// ---- Events ----

void MultiplayerSession::Event_destroyingNetworking() { NetLog("Net: Session received Event_destroyingNetworking"); }

void MultiplayerSession::Event_destroyedNetworking() { NetLog("Net: Session received Event_destroyedNetworking"); }

void MultiplayerSession::Event_customLog(int32_t level, const std::string& log) {
    // Costs nothing visible while the console is not logging; higher levels are more detailed and
    // are dropped.
    if (DevConsole::IsLogging() && level <= consoleLogLevel) DevConsole::Log(log);
}

void MultiplayerSession::Event_joinSessionCompleted(Velmora::NetSession*) {
    NetLog("Net: Session received Event_joinSessionCompleted");
    // A join that completes after the player has left the joining step must not create a match
    // object.
    if (currSessionState != MultiSessionState::joiningToSession) return;
    joiningListedSessionUID = 0;
    MakeMatchObject();
    currSessionState = MultiSessionState::joinedSession;
    // The match ship is picked from the fleet list, unless quick play already has one.
    const auto& ship = gameConfig.localPlayerShip;
    // In quick play a ship with uid 7 stays on the waiting screen, while one with uid -1 still
    // opens the fleet list.
    if (isCurrQuickStartGameMode && (!ship || ship->uid >= 0)) return;
    ShowScreen(selectShipsScreen.get());
}

void MultiplayerSession::Event_playerJoined(Velmora::NetSession*, int16_t playerID) {
    NetLog("Net Session received Event_playerJoined playerID=" + Invariant::ToString(int32_t{playerID}));
    // While the player is choosing a ship, the waiting screen behind it is left alone.
    const bool choosingShip = selectShipsScreen && selectShipsScreen->activeInHierarchy();
    if (isCurrQuickStartGameMode && !choosingShip) RefreshWaitingScreen();
}

void MultiplayerSession::Event_failedRegisterSessionInMasterServer(Velmora::NetSession*) {
    NetLog("Net: Session received Event_failedRegisterSessionInMasterServer");
    // The failure matters only while the player waits on one of these two screens; elsewhere it is
    // just logged.
    if (currUIState != UIState::waitForQuickStartScreen && currUIState != UIState::manualLaunchSessionScreen) return;
    ShowInfo(UIState::failedInfoRegisterServer, "tNetErrorFailedServerConnectToMasterServer");
    currSessionState = MultiSessionState::nothing;
}

void MultiplayerSession::Event_masterServerInvalidProtocolVersion(Velmora::NetSession*, int32_t versionDiff) {
    NetLog("Net: Session received Event_failedRegisterSessionInMasterServer versionDiff=" +
           Invariant::ToString(versionDiff));
    if (currUIState != UIState::waitForQuickStartScreen && currUIState != UIState::manualLaunchSessionScreen) return;
    const bool hosting = session && session->IsServer();
    // The sign of the difference selects the text: -1 reports an older master server, while 2
    // reports a newer one, worded differently for a host and for a client.
    ShowInfo(UIState::failedInfoInvalidMasterServerVersion,
             versionDiff < 1 ? "tNetErrorSessionServerMasterServerHaveOlderVersion"
             : hosting       ? "tNetErrorSessionServerMasterServerHaveNewerVersion"
                             : "tNetErrorSessionClientMasterServerHaveNewerVersion");
    currSessionState = MultiSessionState::nothing;
}

// Collects the master server's sessions one at a time. In quick play the first suitable moment
// starts a join straight away, and whatever arrives later stays in the list as a fallback.
void MultiplayerSession::Event_receivedMasterServerSession(const Velmora::NetSessionInfo& info) {
    NetLog("Net: Session received Event_receivedMasterServerSession");
    // A reply holds at most the page asked for: a server that sends more does not grow the list.
    if (hostsLeftInPage <= 0) {
        Log::Warning("Net: a session beyond the page asked for from the master server is dropped");
        return;
    }
    // Counted before the ban check, so a banned session also uses up a place in the page.
    --hostsLeftInPage;
    if (IsSessionBannedFromJoin(info)) return;
    // Created with the first accepted session; its existence is what tells Update that there is
    // something to show.
    if (!listHostsFromMaster) listHostsFromMaster.emplace();
    listHostsFromMaster->push_back(info);
    // The copy made by push_back gets a new local id. The original one is restored because
    // sessions are later looked up by it.
    listHostsFromMaster->back().localUID = info.localUID;
    // JoinToSession leaves the waiting state, so the later sessions of the same page stop here and
    // are only stored.
    if (!isCurrQuickStartGameMode || currSessionState != MultiSessionState::waitingForSessionsListFromMaster) return;
    if (haveGameConfig && !FilterSession(info, QuickPlayFilter())) return;
    Velmora::NetSessionInfo first(listHostsFromMaster->front());
    // Removed before the join, so that a failure moves on to the remaining sessions instead of
    // repeating this one.
    listHostsFromMaster->erase(listHostsFromMaster->begin());
    JoinToSession(first);
}

void MultiplayerSession::Event_finishedReceiveMasterServerSessions(bool timeout, bool haveMoreSessions,
                                                                   int32_t versionDiff) {
    NetLog(std::string("Net: Session received Event_finishedReceiveMasterServerSessions timeout=") +
           TrueFalse(timeout) + " haveMoreSessions=" + TrueFalse(haveMoreSessions) +
           " versionDiff=" + Invariant::ToString(versionDiff));
    isGettingHostsFromMaster = false;
    haveMoreHostsFromMaster = haveMoreSessions;
    // If quick play has already begun a join, the state is no longer waiting and the end of the
    // list changes nothing.
    const bool waiting = currSessionState == MultiSessionState::waitingForSessionsListFromMaster;
    if (timeout && !isCurrQuickStartGameMode && waiting) {
        ShowInfo(UIState::failedInfo, "tNetErrorFailedClientConnectToMasterServer");
        currSessionState = MultiSessionState::nothing;
    } else if (isCurrQuickStartGameMode && waiting) {
        // No session was joined, whether the server answered or timed out, so quick play hosts its
        // own and lets others find it.
        CreateSession();
    }
}

void MultiplayerSession::Event_lanDiscoveryFound(const Velmora::NetSessionInfo& info) {
    // One result is enough, so the search stops even if the state has moved on and the result is
    // not used.
    if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) facade->StopSessionOnLANDiscovery();
    if (currSessionState == MultiSessionState::searchingLanSession) JoinToSession(info);
}

// The LAN search ended without a usable session. A host with another game version is reported
// first, then one with different settings; only when neither was seen does the player host a new
// session.
void MultiplayerSession::Event_lanDiscoveryTimeout(int32_t invalidGameVersionOnLAN, bool foundFilteredSession) {
    if (currSessionState != MultiSessionState::searchingLanSession) return;
    if (invalidGameVersionOnLAN != 0) {
        // A negative value means the host found is older than this game, a positive one that it is
        // newer.
        ShowInfo(UIState::failedInfo, invalidGameVersionOnLAN < 0 ? "tNetFoundLANServerHaveOlderVersion"
                                                                  : "tNetFoundLANServerHaveNewerVersion");
        currSessionState = MultiSessionState::nothing;
    } else if (foundFilteredSession) {
        ShowInfo(UIState::infoLanFoundFilteredSession, "tNetFoundLANServerDifferentParams");
        currSessionState = MultiSessionState::nothing;
    } else {
        CreateSession();
    }
}

// The session ended. Deliberate ends need nothing more; quick play silently tries the next
// candidate or a new search, and an ordinary game shows the reason.
void MultiplayerSession::Event_destroyedSession(Velmora::NetSession* destroyedSession, Velmora::SessionDestroyCause cause,
                                                int32_t customParam) {
    using C = Velmora::SessionDestroyCause;
    NetLog("Net: Session received Event_destroyedSession cause=" + Velmora::SessionDestroyCauseName(cause) +
           " customParam=" + Invariant::ToString(customParam));
    if (destroyedSession != session.get()) Log::Error("Net: Session (destroyedSession != session)");
    session.reset();
    // This side asked for the end, so there is no failure to report and nothing to retry.
    if (cause == C::DestroyCalled || cause == C::GracefulDestroyCalled) return;
    if (isCurrQuickStartGameMode) {
        if (listHostsFromMaster && !listHostsFromMaster->empty()) {
            // The id comes from the list itself, so the lookup succeeds. Passing false keeps the
            // other sessions as further fallbacks.
            OnRestartAndJoinOtherSession(listHostsFromMaster->front().localUID, false);
        } else {
            // StopNetwork clears the list, so Update finds no candidate after the restart and
            // calls StartGame for a new search.
            StopNetwork();
            joinSessionAfterRestartingUID = 0;
            currSessionState = MultiSessionState::restarting;
        }
        RefreshWaitingScreen();
        return;
    }
    KeepListAfterFailedJoin();
    // The default covers a connection lost during the game as well as causes without a text of
    // their own.
    const char* text = "tNetDisconnectedFromServer";
    // customParam carries a refusal code only with the custom refuse cause, so the two are tested
    // together; an unknown code keeps the default text.
    if (cause == C::JoinSessionFailedTimeout || cause == C::JoinSessionFailedNewPlayersDisabled)
        text = "tNetErrorFailedConnectToHost";
    else if (cause == C::JoinSessionFailedMaxPlayersInSession)
        text = "tNetErrorFailedConnectToFullHost";
    else if (cause == C::JoinSessionFailedCustomRefuse && customParam == int32_t(JoinCustomRefuse::PlayerBanned))
        text = "tNetErrorFailedConnectPlayerBanned";
    else if (cause == C::JoinSessionFailedCustomRefuse && customParam == int32_t(JoinCustomRefuse::ClansOnlyGameFull))
        text = "tNetErrorFailedConnectClansOnlyGameFull";
    ShowInfo(UIState::failedInfo, text);
    currSessionState = MultiSessionState::nothing;
}
