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
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Velmora {
class NetSession;
enum class SessionDestroyCause : int32_t;
}
class GameObject;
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
    // Host side, for every join request: the refusal code.
    static int32_t CheckCustomRefuseJoiningPlayer(const Velmora::NetSessionInfo& sessionInfo, uint32_t playerUID,
                                                  uint32_t playerClanId);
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
    // The host removed this player: the network stops and the info screen says so.
    void OnRemoveFromSessionByHost();
    // Leaves the lobby for the sea scene (once at a time).
    void OnBackFromStartScreen();
    std::shared_ptr<Velmora::NetSession> GetNetSession() const { return session; }
    const MultiplayerGameConfig& GetGameConfig() const { return gameConfig; }
    MultiSessionState GetCurrentSessionState() const { return currSessionState; }
    UIState GetCurrentUIState() const { return currUIState; }
    bool IsCurrQuickStartGameMode() const { return isCurrQuickStartGameMode; }
    void OnRestartingRevenge() {}
    // The ship chosen on the lobby's ship list: its type id and its index in that list.
    static bool CanShipBeSelectedToMultiplayer() { return true; }
    bool IsShipSelected(int id, int localIndex) const { return id == selectedShipId && localIndex == selectedShipIdx; }
    void SelectShip(int id, int localIndex) {
        selectedShipId = id;
        selectedShipIdx = localIndex;
    }
    // Back from the ship list to the lobby's previous screen (the set-up screens that
    // take over the chosen ship come with the lobby's screens).
    void OnBackFromSelectShipsScreen() {}
    // The translation key of the last info text shown ("" when none).
    const std::string& GetInfoTextKey() const { return infoTextKey; }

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
    void OnDestroy() override;
    void OnApplicationQuit();

    static void Describe(TypeBuilder<MultiplayerSession>& type);

    static inline Ref<MultiplayerSession> instance;
    static inline bool isComingBackFromMultiplayerMission = false;
    static inline bool isComingBackFromQuickStartGameMode = false;

    // Screens set in the scene (any may be missing): each is shown alone for its state.
    Ref<GameObject> infoScreen, startScreen, startGameScreen, waitForQuickStartScreen, manualLaunchSessionScreen,
        manualSessionsListScreen;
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
    bool applicationIsQuiting = false;
    bool changedPlayers = false;
    // Game time of a pending quick-play start; 0 = none.
    float startDelayedTime = 0;
    int32_t joinSessionAfterRestartingUID = 0;
    int32_t selectShipsTierMin = -1, selectShipsTierMax = -1;
    int32_t selectedShipId = -1, selectedShipIdx = -1;
    bool insideBackFromStartScreen = false;

private:
    void CreateNetworking();
    void RegisterEvents();
    void UnregisterEvents();
    void AddLogHandler();
    void RemoveLogHandler();
    // Makes the match object from its template and initialises it with the lobby's settings.
    void MakeMatchObject();
    // Shows the screen of `state` alone and records it.
    void ShowScreen(UIState state);
    // The info screen with a translated text.
    void ShowInfo(UIState state, const std::string& key);
    void RefreshWaitingScreen();
    // The filter text of quick play: the lobby's own description, as quick play.
    std::string QuickPlayFilter() const;
    Routine OnBackFromStartScreenYielded();

    std::string infoTextKey;
    std::vector<std::function<void()>> unregisterEvents;
    int32_t logHandlerId = 0;
    bool registeredEvents = false;
};
