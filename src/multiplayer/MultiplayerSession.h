#pragma once
// The match lobby's controller in scene "MultiStart": creates the networking facade on
// demand, creates, finds (local network, master server) and joins one session, runs quick
// play and hands the session to the match object. Reached through the static `instance`;
// one per lobby scene, game thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/MultiplayerGameConfig.h"
#include "net/NetSessionInfo.h"
#include "online/ClanInfo.h"
#include "online/PlayerMessage.h"
#include "online/WWWReplyResult.h"
#include "platform/text/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Velmora {
class NetSession;
enum class SessionDestroyCause : int32_t;
}
class GameObject;
class JoinRefusalSnapshot;
class LobbyRoomEvents;
class LobbyShipChoice;
class Manifest;
class MultiplayerWWW;
template <class T> class TypeBuilder;

// Why a host refuses a joining player, passed back to it as the custom parameter of the
// refused session's end.
enum class JoinCustomRefuse : int32_t { None = 0, PlayerBanned = 1, ClansOnlyGameFull = 2 };

class MultiplayerSession : public Component {
public:
    // What the lobby waits for from the network.
    enum class MultiSessionState : int32_t {
        nothing = 0,
        searchingLanSession = 1,
        waitingForSessionsListFromMaster = 2,
        creatingSession = 3,
        createdSession = 4,
        joiningToSession = 5,
        joinedSession = 6,
        restarting = 7,
    };
    // The screen the lobby considers current.
    enum class UIState : int32_t {
        failedInfo = 0,
        failedInfoRegisterServer = 1,
        failedInfoInvalidMasterServerVersion = 2,
        infoLanFoundFilteredSession = 3,
        infoChangePlayerName = 4,
        waitingForSessionsListInfo = 5,
        joiningToSession = 6,
        startScreen = 7,
        playerScoreScreen = 8,
        leaderboardsScreen = 9,
        tournamentsScreen = 10,
        settingsScreen = 11,
        startGameScreen = 12,
        waitForQuickStartScreen = 13,
        manualLaunchSessionScreen = 14,
        manualSessionsListScreen = 15,
        globalChat = 16,
        gameRulesScreen = 17,
        clanSetupScreen = 18,
        clanMainScreen = 19,
        clanMembersScreen = 20,
        clanRulesScreen = 21,
        clanInviteScreen = 22,
    };

    // Civil ships of class tier 3 are matched only with each other: their session tier is
    // the class tier plus this offset.
    static constexpr int civilTierOffset = 10;

    // False without a ship type of that id; else whether its class tier is 3 and it is a
    // civil type or a flute.
    static bool IsCivilTier(int id);
    // The session tier of a ship type: its class's tier, plus the offset for civil tier-3
    // ships.
    static int GetSessionTier(int id);
    // The plain tier of a session tier.
    static int GetTierFromSessionTier(int tier) { return tier > civilTierOffset ? tier - civilTierOffset : tier; }

    // ---- What a session advertises: host name, description, host account, barred accounts ----
    // The fifteen comma-separated fields describing the match of `gameConfig`; field 8 is
    // the quick-play flag.
    static std::string GetSessionCustomParams(const MultiplayerGameConfig& gameConfig, bool quickStart);
    // The filter text of a manual search: -1 for any value, the player's ship tiers, clan id
    // and tag.
    static std::string GetSessionManualSearchCustomParams();
    // The match settings a description gives; the defaults (logged) below four fields.
    static MultiplayerGameConfig GetSessionConfigFromCustomParams(const std::string& parameters);
    // Whether a session fits a filter text (players count, game type, time limit, clans,
    // mortars and the host ship's session tier). Reads only the ship types, so the LAN
    // discovery may call it from its receive thread.
    static bool FilterSession(const Velmora::NetSessionInfo& session, const std::string& filter);
    // The player's own barred accounts joined by ';'.
    static std::string GetBannedPlayersCustomParamsList();
    static bool IsPlayerUIDOnBannedPlayersCustomParamsList(const std::string& bannedList, uint32_t uid);
    // Joining side: the host is barred by the player, or the session bars the player.
    static bool IsSessionBannedFromJoin(const Velmora::NetSessionInfo& sessionInfo);
    // Host side, for every join request: the refusal code. Runs on the session's socket
    // thread, so it reads the match only through `match`, its published copy (none before
    // the match object is made).
    static int32_t CheckCustomRefuseJoiningPlayer(const Velmora::NetSessionInfo& sessionInfo, uint32_t playerUID,
                                                  uint32_t playerClanId, const JoinRefusalSnapshot* match = nullptr);
    // The refusal callback of a hosted session, reading `match`.
    static std::function<int32_t(const Velmora::NetSessionInfo&, uint32_t, uint32_t)> JoinRefusalCallback(
        std::shared_ptr<const JoinRefusalSnapshot> match);
    // The record registered on the master server: the barred list cut to its first ids.
    static Velmora::NetSessionInfo GetSessionInfoForMasterServer(const Velmora::NetSessionInfo& sessionInfo);

    // The four custom parameters of a session hosted with `gameConfig`.
    static std::vector<std::string> GetSessionCustomParamsList(const MultiplayerGameConfig& gameConfig, bool quickStart);

    // ---- Operations of the lobby screens ----
    // Quick play searches (local network or master server); otherwise creates a session.
    void StartGame(const MultiplayerGameConfig& config);
    void CreateSession();
    void JoinToSession(const Velmora::NetSessionInfo& info);
    // Leaves the current session and joins the received session `uid` once the networking
    // is gone; false when no received session has that id.
    bool OnRestartAndJoinOtherSession(int32_t uid, bool resetOtherSessions);
    void StopNetwork(bool fromDestroy = false);
    bool AreAllPlayersReadyToStart() const;
    // The match layer: a player joined, left or changed.
    void OnGameChangedPlayers();
    // The sea scene's way back after a match, before it loads the lobby scene.
    static void SetIsComingBackFromMultiplayerMission(bool quickStartGameMode);
    // Leaves the lobby for the sea scene (once at a time).
    void OnBackFromStartScreen();
    // The leaving routine itself, for a screen that runs it as its own routine.
    Routine OnBackFromStartScreenYielded();
    std::shared_ptr<Velmora::NetSession> GetNetSession() const { return session; }
    const MultiplayerGameConfig& GetGameConfig() const { return gameConfig; }
    MultiSessionState GetCurrentSessionState() const { return currSessionState; }
    UIState GetCurrentUIState() const { return currUIState; }
    bool IsCurrQuickStartGameMode() const { return isCurrQuickStartGameMode; }
    void OnRestartingRevenge() {}
    // The translation key of the last info text shown ("" when none).
    const std::string& GetInfoTextKey() const { return infoTextKey; }

    // ---- Screens (MultiplayerSessionNavigation.cpp) ----
    // Hides every lobby screen but `screen` and both session chat keyboards, then shows
    // `screen` (none: only hides). The states stay.
    void ShowScreen(GameObject* screen);
    void ShowScreen(GameObject* screen, UIState stateUI);
    void ShowScreen(GameObject* screen, UIState stateUI, MultiSessionState stateSession);
    // The info screen with the translation of `info`.
    void SwitchToInfoScreen(UIState stateUI, const std::string& info);
    void SwitchToInfoScreen(UIState stateUI, const std::string& info, MultiSessionState stateSession);
    // The start screen (networking stopped first when asked), then the player messages
    // when a fetch is due.
    void SwitchToStartScreen(bool stopNetwork = true);
    void SwitchToStartGameScreen(bool quickMode, bool stopNetwork = true);
    void ShowInfoPlayerNameMessage(const std::string& text);

    // The buttons of the lobby screens.
    void OnQuickPlayGameFromStartScreen();
    void OnCreateSessionFromStartScreen();
    // Asks the master server for the first page of sessions; the session list follows.
    void OnJoinSessionFromStartScreen();
    void OnShowPlayerScoreScreen();
    void OnShowLeaderboardsScreen();
    void OnShowTournamentsScreen();
    void OnShowSettingsScreen();
    void OnShowGameRulesScreen();
    void OnOpenGlobalChat();
    void OnBackFromGlobalChat();
    void OnShowClanScreen();
    void OnBackToStartScreen();
    void OnBackFromStartGameScreen();
    void OnBackFromManualLaunchSessionScreen();
    void OnBackFromManualSessionListScreen();
    void OnBackFromWaitForQuickStartScreen();
    void OnOpenSessionChat();
    void OnBackFromSessionChat();
    void OnBackFromSettingsNoPlayerName();
    void OnBackFromInfoScreen();
    // The host removed this player: the network stops and the info screen says so.
    void OnRemoveFromSessionByHost();
    void ShowClanMainScreen(uint32_t clan_id, std::shared_ptr<ClanInfo> clanInfo, UIState backToScreen);
    void OnShowSetupClanScreen();
    void OnBackFromClanMainScreen(UIState backToScreen);
    void ShowClanMembersListScreen(std::shared_ptr<ClanInfo> clanInfo, UIState backToScreen);
    void OnShowClanRulesScreen();
    void ShowInviteToClanScreen(UIState backToScreen);
    void OnBackFromClanInviteScreen(UIState backToScreen);
    // A chat line of the session: the open session chat gets it, the room's or the
    // waiting screen's chat button blinks.
    void OnReceivedSessionChat(const std::string& chat);
    static const char* UIStateName(UIState state);
    // The translation key of what is wrong with a player name (empty, or holding a clan
    // mark); null when it may be used.
    static const char* PlayerNameProblem(const std::string& name);

    // ---- Manual session search (MultiplayerSessionSearch.cpp) ----
    // A new search: the first page of the master server's sessions.
    void RequestManualSessionsList();
    // The next page, after the last received session.
    void RequestMoreManualHostsFromMaster();
    const std::optional<std::list<Velmora::NetSessionInfo>>& GetListHostsFromMaster() const {
        return listHostsFromMaster;
    }
    bool HaveMoreHostsFromMaster() const { return haveMoreHostsFromMaster; }
    bool IsGettingHostsFromMaster() const { return isGettingHostsFromMaster; }
    // Index of the received session with that local id; -1 without one.
    int32_t GetIndexOfHostFromMasterFromUID(int32_t uid) const;
    // The list screen's click on a session: its settings, then joining it.
    void OnSelectedManualHost(int32_t uid);
    // Joins a received session with a ship to be chosen from its tier range.
    void JoinSessionAndSelectShip(int32_t uid);
    // Sessions per page of the manual list when its screen gives none, and the most one
    // query may ask for.
    static constexpr int32_t defaultListPageSize = 10;
    static constexpr int32_t maxListPageSize = 255;

    // ---- The match ship (MultiplayerSessionShips.cpp) ----
    // The set-up form's choose-ship button: the fleet list without tier limits.
    void OnSelectShip();
    // Limits the fleet list to the session tiers [minTier, maxTier] (joining a particular
    // session); -1, -1 lifts the limit. No ship counts as picked afterwards.
    void SetShipsTierLimits(int32_t minTier, int32_t maxTier);
    // Asked by each line of the fleet list.
    bool IsShipSelected(int id, int localIndex) const;
    // A line of the fleet list was picked (`selected`) or unpicked; `idx` is its index.
    void SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& m, int idx);
    static bool CanShipBeSelectedToMultiplayer() { return true; }
    static int GetSelectedShipsCount() { return 1; }
    static int GetMaxSelectShipsCount() { return 1; }
    // The fleet list's back button.
    void OnBackFromSelectShipsScreen();
    // The cargo shop for the chosen ship; `fromLaunchSession` 1 from the session room.
    void OnSelectCargoShop(int fromLaunchSession = 0);
    void OnBackFromCargoShop();
    // The record whose hold the cargo shop trades with: the set-up form's chosen ship.
    std::shared_ptr<Manifest> GetSelectedShipManifestForShop() const;
    bool HasTierLimit() const { return selectShipsTierMin >= 0; }

    // ---- Dialogs, player messages, clan invitations (MultiplayerSessionDialogs.cpp) ----
    enum class MultiMessageBoxButtons : int32_t { OK_Cancel = 0, Yes_No = 1, Close = 2, OK = 3 };
    void ShowMessageBox(const std::string& msg, MultiMessageBoxButtons buttons,
                        std::function<void(bool)> resultCallback = {});
    void OnMessageBoxOK();
    void OnMessageBoxCancel();
    // Shows the notice box with `msg`; the id names this notice for HideInfoBox.
    int32_t ShowInfoBox(const std::string& msg);
    // Hides the notice only when `id` is the last one shown.
    void HideInfoBox(int32_t id);
    // Fetches the player's messages from the online service when due (every 2 minutes).
    void UpdateGetPlayerMessages();
    // Shows the first fetched message once the player is on the start screen, idle.
    void StepShowPlayerMessages();
    void GetPlayerMessagesCallbackResult(std::vector<PlayerMessage> messages);
    void GetPlayerMessagesCallbackError(MultiplayerWWWErrorCode e);
    void SetReceivedPlayerMessageCallbackResult(WWWReplyResult result);
    void SetReceivedPlayerMessageCallbackError(MultiplayerWWWErrorCode e);
    void InviteToClanReceivedMessageCallback(bool ret);
    void InviteToClanReplyCallbackResult(WWWReplyResult result);
    void InviteToClanReplyCallbackError(MultiplayerWWWErrorCode e);
    // The profanity checks of texts typed by players: true when acceptable.
    static bool FilterBadWordPlayerName(const std::string& text);
    static bool FilterBadWordClanTag(const std::string& text);
    static bool FilterBadWordClanName(const std::string& text);
    static bool FilterBadWordClanWWW(const std::string& text);
    // A chat line with every listed word replaced.
    static std::string FilterBadWordChat(const std::string& text);

    // ---- Events of the networking library ----
    void Event_destroyingNetworking();
    void Event_destroyedNetworking();
    void Event_destroyedSession(Velmora::NetSession* destroyedSession, Velmora::SessionDestroyCause cause,
                                int32_t customParam);
    void Event_customLog(int32_t level, const std::string& log);
    void Event_joinSessionCompleted(Velmora::NetSession* joined);
    void Event_playerJoined(Velmora::NetSession* joined, int16_t playerID);
    void Event_failedRegisterSessionInMasterServer(Velmora::NetSession* failed);
    void Event_masterServerInvalidProtocolVersion(Velmora::NetSession* failed, int32_t versionDiff);
    void Event_receivedMasterServerSession(const Velmora::NetSessionInfo& info);
    void Event_finishedReceiveMasterServerSessions(bool timeout, bool haveMoreSessions, int32_t versionDiff);
    void Event_lanDiscoveryFound(const Velmora::NetSessionInfo& info);
    void Event_lanDiscoveryTimeout(int32_t invalidGameVersionOnLAN, bool foundFilteredSession);

    // ---- Engine ----
    void Awake() override;
    void Start() override;
    void Update() override;
    // The first screen of a lobby not coming back from a match: the name check's info, or
    // the start screen.
    void OpenByPlayerName();
    void OnDestroy() override;
    void OnApplicationQuit();

    static void Describe(TypeBuilder<MultiplayerSession>& type);

    static inline Ref<MultiplayerSession> instance;
    static inline bool isComingBackFromMultiplayerMission = false;
    static inline bool isComingBackFromQuickStartGameMode = false;

    // Screens set in the scene (any may be missing); ShowScreen shows one of them alone.
    Ref<GameObject> infoScreen, startScreen, playerScoreScreen, leaderboardsScreen, tournamentsScreen, settingsScreen,
        startGameScreen, waitForQuickStartScreen, manualLaunchSessionScreen, manualSessionsListScreen,
        selectShipsScreen, shopWindow, globalChat, sessionChatKeyboard, sessionChatInputKeyboard, gameRulesScreen,
        clanSetupScreen, clanMainScreen, clanMembersScreen, clanRulesScreen, clanInviteScreen;
    // The message box: its text and the texts of its three buttons (each button is the
    // parent of its text).
    Ref<GameObject> messageBoxScreen, messageBoxText, messageBoxTextOK, messageBoxTextCancel, messageBoxTextClose;
    // The notice box and its text.
    Ref<GameObject> infoBoxScreen, infoBoxText;
    // The template of the match object ("MultiplayerGame" when unset).
    std::string multiplayerGameTemplate = "MultiplayerGame";

    UIState currUIState = UIState::startScreen;
    MultiSessionState currSessionState = MultiSessionState::nothing;
    bool isCurrQuickStartGameMode = false;
    // Sessions received from the master server, in arrival order; none before a query. A
    // list, because a copied record takes a new local id and the lobby names entries by it.
    std::optional<std::list<Velmora::NetSessionInfo>> listHostsFromMaster;
    bool haveMoreHostsFromMaster = false;
    bool isGettingHostsFromMaster = false;
    MultiplayerGameConfig gameConfig;
    // Whether gameConfig came from the set-up form (StartGame) rather than the defaults.
    bool haveGameConfig = false;
    // The session the lobby created or joined, from then until it is destroyed; the match
    // object takes it when it is made.
    std::shared_ptr<Velmora::NetSession> session;
    // The match's state for the join refusal of the hosted session, shared with the
    // session's callback and the match object.
    std::shared_ptr<JoinRefusalSnapshot> joinRefusal;
    bool applicationIsQuiting = false;
    bool changedPlayers = false;
    // Game time of a pending quick-play start; 0 = none.
    float startDelayedTime = 0;
    int32_t joinSessionAfterRestartingUID = 0;
    // The session tiers the fleet list offers while joining a particular session; -1 =
    // no limit (both -1 or both set).
    int32_t selectShipsTierMin = -1, selectShipsTierMax = -1;
    // A ship was picked since the fleet list was opened.
    bool selectedShipInShipsScreen = false;
    std::function<void(bool)> messageBoxResultCallback;
    int32_t currInfoBoxId = 0;
    // Fetched messages not shown yet, in arrival order.
    std::vector<PlayerMessage> playerMessages;
    DateTime lastRequestPlayerMessages;
    // The pending online request (the message fetch or the invitation answer); one at a time.
    Ref<MultiplayerWWW> requestMessages;
    // The invitation being answered and the answer given.
    std::optional<PlayerMessage> inviteToClanMessage;
    bool inviteToClanReply = false;
    // The answer to the stored invitation is out (requestMessages is its request).
    bool sendingInviteToClanReply = false;
    int32_t infoBoxId = -1;
    bool insideBackFromStartScreen = false;
    // The stored account's login was still out when the lobby started: the player name is
    // checked, and the first screen chosen, once it answers.
    bool waitingForLogin = false;
    // What the clan screens are opened with: the clan, its record, the screen to go back to.
    uint32_t clanMainScreenClanId = 0;
    std::shared_ptr<ClanInfo> clanScreenInfo;
    UIState clanMainScreenBackTo = UIState::startScreen, clanMembersScreenBackTo = UIState::startScreen,
            clanInviteScreenBackTo = UIState::startScreen;

    // Creates the networking facade when there is none (the global chat opens it too).
    void CreateNetworking();

private:
    void RegisterEvents();
    void UnregisterEvents();
    void AddLogHandler();
    void RemoveLogHandler();
    // Makes the match object from its template and initialises it with the lobby's settings.
    void MakeMatchObject();
    // The screen object shown for a screen state (the info states share `infoScreen`);
    // none for the global chat.
    GameObject* ScreenOf(UIState state) const;
    // The info screen with a translated text.
    void ShowInfo(UIState state, const std::string& key);
    LobbyShipChoice* ShipChoice() const;
    LobbyRoomEvents* Room() const;
    // Fills the message box's button texts and shows or hides their buttons.
    void SetMessageBoxButton(const Ref<GameObject>& text, const char* key);
    void ShowPlayerMessage(const PlayerMessage& message);
    // The received session with that local id; none without one.
    const Velmora::NetSessionInfo* FindHostFromMaster(int32_t uid) const;
    // The lobby's ship record emptied: no ship chosen.
    void ClearLocalPlayerShip();
    void RefreshWaitingScreen();
    // A join of a listed session failed: the networking stops, the list stays without
    // that session (outside a listed join: everything stops as usual).
    void KeepListAfterFailedJoin();
    // Back from the failure's info: the list again, when a listed join failed.
    bool BackToListAfterFailedJoin();
    // The list screen's page size.
    int32_t ListPageSize() const;
    // One query of the master server's sessions after id `after`, at most `count` of them.
    void AskMasterServerSessions(const std::string& filter, uint32_t after, int32_t count);
    // The filter text of quick play: the lobby's own description, as quick play.
    std::string QuickPlayFilter() const;

    std::string infoTextKey;
    // The listed session being joined from the list screen; 0 = none.
    int32_t joiningListedSessionUID = 0;
    // Sessions the running master-server query may still bring.
    int32_t hostsLeftInPage = 0;
    std::vector<std::function<void()>> unregisterEvents;
    int32_t logHandlerId = 0;
    bool registeredEvents = false;
};
