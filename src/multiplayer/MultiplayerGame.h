#pragma once
// The match object: exists from creating or joining a match session until the match is
// left, survives scene loads and binds the session to the game. It keeps the match players
// in ascending network number with their roles, teams and parties, the match settings, the
// shared random sequences, the start of the match, the allowed area, the damage totals and
// the result and score of the local player; it sends every match packet and dispatches
// every received one. Reached through the static `instance`; game thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerPackets.h"
#include "multiplayer/NetMessage.h"
#include "net/NetByteStream.h"
#include "net/SendTarget.h"
#include "net/SessionDestroyCause.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/text/DateTime.h"

class GameObject;
class JoinRefusalSnapshot;
class Manifest;
class MultiplayerPlayer;
class Ship;
namespace Velmora {
class NetSession;
class NetSessionInfo;
class QorNet;
}
template <class T> class TypeBuilder;

class MultiplayerGame : public Component {
public:
    // One opponent met at the start of an online match.
    struct RecentPlayer {
        uint32_t uid = 0;
        DateTime time;
    };
    // Who a packet goes to: a group of the session, or one player.
    struct SendTo {
        SendTo(Velmora::SendTarget group) : group(group) {}
        SendTo(int32_t player) : player(player) {}
        Velmora::SendTarget group = Velmora::SendTarget::All;
        int32_t player = -1;
    };

    // ---- Queries ----
    bool IsServer() const { return isServer; }
    bool IsClient() const { return !isServer; }
    bool IsQuickStartGameMode() const { return isQuickStartGameMode; }
    int32_t LocalPlayerNum() const { return localPlayerNum; }
    int32_t ServerPlayerNum() const { return serverPlayerNum; }
    bool IsGameStarted() const { return round.gameStarted; }
    const std::vector<std::shared_ptr<MultiplayerPlayer>>& GetPlayers() const { return players; }
    const std::vector<std::shared_ptr<MultiplayerPlayer>>& GetAllPlayersOnStart() const { return allPlayersOnStart; }
    const MultiplayerGameConfig& GetGameConfig() const { return gameConfig; }
    // The first player with that network number or party, or none.
    std::shared_ptr<MultiplayerPlayer> FindPlayer(int32_t num) const;
    std::shared_ptr<MultiplayerPlayer> FindPlayerByParty(int32_t p) const;
    // FindPlayer(localPlayerNum).
    std::shared_ptr<MultiplayerPlayer> GetLocalPlayer() const;
    // FindPlayer(serverPlayerNum): the host's record, or none.
    std::shared_ptr<MultiplayerPlayer> GetServerPlayer() const;
    // The player's name with its clan tag in clan marks.
    static std::string GetNameWithClan(const MultiplayerPlayer& player);
    // The session's mean round trip of the player in milliseconds; 0 without a session.
    int32_t GetPlayerRTT(int32_t networkNum) const;
    bool IsLocalPlayerVictoryDefeatOrDraw() const;
    // The registry's ship that the player steers, or none.
    Ship* GetPlayerControlledShip(int32_t playerNum) const;

    // ---- Life ----
    // Right after the lobby made the object: the settings, the local ship, name and clan.
    void Init(const MultiplayerGameConfig& config, bool isQuickStart);
    // Ends the match object (when there is one) and shuts the networking library down:
    // at once when the application quits, else gracefully, once.
    static void ShutdownNetwork();
    // Back to the state of a new match with the same players (a rematch).
    void ResetAllOnRestart();
    // The HUD's message of a lost host was closed: back to base as disconnected.
    void OnClosedDisconnectedMessage(bool result);

    // ---- Shared random sequences: x = x * 214013 + 2531011, draw (x >> 16) & 0x7FFF ----
    int32_t Rand();
    // The same step on that player's own sequence; 0 for an unknown player.
    int32_t Rand(int32_t networkNum);
    int32_t ReefRand();
    // ReefRand() / 32767.
    float ReefRand0_1();
    uint32_t GetHoldReefRand() const { return round.holdReefRand; }
    uint32_t GetHoldRand() const { return round.holdRand; }
    // One step of the generator on `state`.
    static int32_t NextRand(uint32_t& state);

    // ---- Players, teams and parties ----
    // On a client its own record to the host; on the host every record and the settings
    // to the others.
    void SendPlayerInfo();
    void SendPlayerInfo(MultiplayerPlayer& player, SendTo target);
    void SendGameConfig(const MultiplayerGameConfig& config, SendTo target);
    // Packet 1 received (after the sender rule); `fromPlayerID` is the sender.
    void SetPlayerInfo(int16_t fromPlayerID, int32_t networkNum, const std::string& name, uint32_t clanId,
                       const std::string& clanTag, uint32_t accountUID, const std::string& publicIP, int32_t party,
                       int32_t team, const std::string& selectedShips, bool isReady, int32_t holdRand);
    void SetGameConfig(const MultiplayerGameConfig& config);
    void SetLocalPlayerReady(bool ready);
    bool IsLocalPlayerReady() const;
    void OnChangedLocalPlayer();
    void SetLocalPlayerSelectedShip(int32_t id, int32_t idx, int32_t uid, const std::string& save);
    int32_t GetLocalPlayerSelectedShipsCount() const;
    void OnSetLocalPlayerShipCargo();
    // The match object keeps no ship record of its own for the shop: none.
    // The player's record of the local player's chosen ship; none without one.
    std::shared_ptr<Manifest> GetSelectedShipManifestForShop() const;
    int32_t CountPlayersInTeam(int32_t team) const;
    bool BalanceTeamsCount(const MultiplayerPlayer* exceptPlayer, bool sendChanges = true);
    void SetPlayerTeam(int32_t networkNum, int32_t team, bool balanceTeams = true, bool sendChanges = true);
    void UpdateNewPlayerTeam(MultiplayerPlayer& player, bool sendChanges);
    void SetLocalPlayerTeam(int32_t team);
    // The host removes a player: packet 32 goes reliably to that player alone, whose lobby
    // then leaves the session. Nothing on a client.
    void RemovePlayerFromSessionByHost(int32_t playerNetworkNum);

    // ---- Chat (packet 23) ----
    // Sends "Name[TAG]: chat" reliably to every player, the sender included, or, team-only
    // with a local record, one copy to each player of the local team, the sender included.
    void SendChat(const std::string& chat, bool teamOnly = false);
    // Every chat line received in the match, in arrival order, and whether each went to a
    // team only.
    const std::vector<std::string>& GetChatLines() const { return round.chatLines; }
    const std::vector<bool>& GetChatLinesForTeamOnly() const { return round.chatLinesForTeamOnly; }
    bool GetChatSendToAll() const { return sendChatToAll; }
    void SetChatSendToAll(bool value) { sendChatToAll = value; }
    // The line as shown for a packet 23 of `sender`: the payload when it begins with the
    // sender's own name part, else the payload under that name part; the name is never
    // taken from the line.
    static std::string ChatLineFromSender(const MultiplayerPlayer& sender, const std::string& payload);
    // The two team clans of a clans-only match, from the players; published for the join
    // refusal.
    void UpdateClansOnlyGameTeamClansId();
    bool CanPlayerJoinClansOnlyGame(uint32_t playerAccountUID, uint32_t newPlayerClanId) const;
    // The copy of the clans-only state that the host's join refusal reads on the session's
    // socket thread; the lobby sets it before Init, and the match keeps it current.
    void SetJoinRefusalSnapshot(std::shared_ptr<JoinRefusalSnapshot> snapshot) { joinRefusal = std::move(snapshot); }
    void UpdateParties();
    // The one enemy test of a match, by the game type; another type is logged and false.
    bool ArePartiesEnemies(int32_t a, int32_t b) const;
    bool ArePartiesEnemiesPvP(int32_t a, int32_t b) const;
    bool ArePartiesEnemiesPvE(int32_t a, int32_t b) const;
    bool ArePartiesEnemiesRacing(int32_t a, int32_t b) const;

    // ---- Recent opponents (preferences "RecentPlayersLeaderboard", "RecentPlayersTournament") ----
    static std::vector<RecentPlayer> ReadRecentPlayersList(const std::string& key, int64_t maxRecentTimeSec);
    static void SaveRecentPlayersList(const std::string& key, const std::vector<RecentPlayer>& list);

    // ---- Match start and level loading ----
    void StartGame(bool revenge = false);
    bool AreAllPlayersReady() const;
    void LoadLevel(const std::string& level, int32_t rand, int32_t reefRand);
    void AfterLoadLevelCallback();
    Routine ShowWaitingForOtherPlayersInfo();
    void StepSendStartingLevel();
    void StartCheckPlayingWithRecentPlayersOrTheSameIP();

    // ---- Rematch ----
    // Nobody has left: as many players as the match was made for.
    bool IsRevengePossible() const;
    bool IsRevengeRequestedByAnyPlayer() const;
    bool IsRevengeRequestedByLocalPlayer() const;
    bool IsReadyStartRevengeByAnyPlayer() const;
    bool IsReadyStartRevengeByLocalPlayer() const;
    bool IsRestartingRevenge() const { return round.restartingRevenge; }
    // The finish window's rematch button: the local player's request to every player, once.
    void RequestLocalPlayerRevenge();
    // The finish window's ready switch: the local ship's line (as the shop left it) and a
    // new seed of the player's own sequence to every player, once.
    void SetReadyLocalPlayerRevenge();
    // Packets 27 and 29 received: taken only from a player of the finished match.
    void OnRequestingRevenge(MultiplayerPlayer& player);
    void OnReadyStartRevenge(MultiplayerPlayer& player, const std::string& shipSave, uint32_t seed);
    // After each frame's updates, on the host: ends the finished match everywhere once
    // every player asked (packet 28), and loads the rematch once every player is ready.
    void StepStartRevenge();

    // ---- Damage reports ----
    float GetTotalReceivedDamage_hull() const { return round.totalReceivedDamage_hull; }
    float GetTotalReceivedDamage_sail() const { return round.totalReceivedDamage_sail; }
    float GetTotalReceivedDamage_crew() const { return round.totalReceivedDamage_crew; }
    float GetTotalDealtDamage_hull() const { return round.totalDealtDamage_hull; }
    float GetTotalDealtDamage_sail() const { return round.totalDealtDamage_sail; }
    float GetTotalDealtDamage_crew() const { return round.totalDealtDamage_crew; }
    // One shooting party's booked damage (or, for the paused reports, the damaged party's).
    struct ReceivedMultiDamage {
        int32_t byParty = 0;
        float hull = 0, sail = 0, crew = 0;
    };
    // Damage a ship took here from a shooter of byParty: booked for the shooter's report
    // when the parties are enemies, and in the local received totals for the own ships.
    void AddReceivedHullDamage(Ship* hitShip, float damage, int32_t byParty);
    void AddReceivedSailDamage(Ship* hitShip, float damage, int32_t byParty);
    void AddReceivedCrewDamage(Ship* hitShip, float damage, int32_t byParty);
    // Damage this device took from the copy of a paused player's ship: dealt by the local
    // player at once (against an enemy), and booked for the paused player's report.
    void AddDealtHullDamageOnPaused(Ship* hitShip, float damage, int32_t byParty);
    void AddDealtSailDamageOnPaused(Ship* hitShip, float damage, int32_t byParty);
    void AddDealtCrewDamageOnPaused(Ship* hitShip, float damage, int32_t byParty);
    // The entry of the party in the list, appended when missing.
    ReceivedMultiDamage& GetReceivedDamageByParty(int32_t byParty);
    ReceivedMultiDamage& GetReceivedOnPausedDamageByParty(int32_t party);
    // Sends the due reports: what the shooters dealt (packet 21) and what the paused
    // players received (packet 22).
    void StepSendReceivedDamage(bool sendSomethingNow, bool sendNow);
    // The owner of a ship reports to the copies: a cannon knocked out (packet 20), the ship
    // lost by its player (16), the ship's object gone (15).
    void OnHitBatteryCannons(Ship* ship, int32_t battery, int32_t cannon);
    void OnRemovedPlayerShip(Ship* ship);
    void OnDestroyedShip(Ship* ship);
    // One-off actions of a ship simulated here, replayed by the peers: a barrel or oil
    // thrown (counted for the reward; the position in scene coordinates), a barrel of this
    // device exploding, rum drunk, the mortar turned.
    void OnThrowBarrel(Ship* ship, const Vector3& position, const Quaternion& rotation, int32_t barrelID, bool extra,
                       bool oil);
    void OnExplodedBarrelTrap(int32_t barrelID, bool bumWater);
    void OnUsesRum(Ship* ship);
    void OnMoveMortar(Ship* ship, float angle);
    // The damage model and the fire controls: a hit between the local player's ships and
    // an enemy player's, and a shot of the active ship, note the time of the last fight
    // for the fight watch (PvP only); a ship sunk here shows the notice and tells the peers
    // (packet 30).
    void OnShipHit(Ship* hitShip, int32_t hitByParty);
    void OnShipShoot(Ship* ship);
    void OnShipSunk(Ship* ship, int32_t hitByParty);

    // ---- Results ----
    // Whether that player decides the match now: the host, or while the host is paused
    // the other player with the lowest network number.
    bool CanPlayerCheckVictoryConditions(int32_t playerNum) const;
    // Announce a result to every player, the sender included (packets 10 to 13).
    void OnPlayerLostShips(int32_t playerNum);
    void OnPlayerDefeat(int32_t playerNum, int32_t wonPlayersCnt, int32_t defeatedPlayersCnt);
    void OnPlayerVictory(int32_t playerNum, int32_t wonPlayersCnt, int32_t defeatedPlayersCnt);
    void OnPlayerDraw(int32_t playerNum);
    // Apply a received announcement; unknown records and records with a result are left.
    void SetPlayerLostShips(int32_t playerNum);
    void SetPlayerDefeat(int32_t playerNum, int32_t wonPlayersCnt, int32_t defeatedPlayersCnt);
    void SetPlayerVictory(int32_t playerNum, int32_t wonPlayersCnt, int32_t defeatedPlayersCnt);
    void SetPlayerDraw(int32_t playerNum);
    bool IsLocalPlayerVictory() const;
    bool IsLocalPlayerDefeat() const;
    bool IsLocalPlayerDraw() const;
    void CalculateFinishMissionReward(bool victory, bool draw, int32_t wonPlayersCnt, int32_t defeatedPlayersCnt);

    // ---- Per frame ----
    void StepSendGamePackets();
    void StepControlledShip();

    // ---- Received packets ----
    // A game packet of the session: the sender rule of its number, then its handler reads
    // the payload from recvStream; a number without a handler is ignored.
    void Event_receivePacket(Velmora::NetSession* session, int16_t fromPlayerID, int8_t fromChannelID,
                             int16_t packetType, const std::vector<uint8_t>& data);
    // Whether the sender may send the packet whose payload recvStream holds.
    bool IsAcceptedSender(int16_t packetType, int16_t fromPlayerID);
    void OnRemovedPlayer(int32_t playerNum);
    void SetPlayerPositionsPacket(int32_t playerNum, int32_t timeStamp, bool ai, int32_t packetNum,
                                  const std::string& text);
    void SetPlayerEventsPacket(int32_t playerNum, bool ai, const std::string& text);

    // ---- Session events ----
    void Event_destroyingNetworking();
    void Event_destroyedNetworking();
    void Event_destroyedSession(Velmora::NetSession* destroyed, Velmora::SessionDestroyCause cause, int32_t customParam);
    void Event_customLog(int32_t level, const std::string& text);
    void Event_joinSessionCompleted(Velmora::NetSession* joined);
    void Event_hostMigrated(Velmora::NetSession* migrated, int16_t newHostID);
    void Event_playerJoined(Velmora::NetSession* joined, int16_t playerID);
    void Event_playerDisconnected(Velmora::NetSession* from, int16_t playerID, Velmora::SessionDestroyCause cause);
    void Event_receivedMasterServerSession(const Velmora::NetSessionInfo& info);
    void Event_finishedReceiveMasterServerSessions(bool timeout, bool haveMoreSessions, int32_t versionDiff);

    // ---- The match scene ----
    // Called once the match scene has set out the local fleet: reads and removes the
    // corner markers tagged "Area_Min" and "Area_Max" (the defaults stay, logged, when one
    // is missing) and lines the edges of the allowed area with copies of
    // `allowedAreaLimitObject`.
    void AfterPlayerStartMissionMulti();
    // The point's sea coordinates (scene position minus the world offset) lie outside the
    // allowed area shrunk by the margin on x or on z.
    bool IsPointOutsideAllowedArea(const Vector3& position, const Vector3& margin = Vector3()) const;
    // (maxX - minX, 0, maxZ - minZ).
    Vector3 GetAllowedAreaSize() const;
    // Per frame, once the match has started: the clock of every player's steered ship
    // outside the area, with the time left reported to that player (packet 33).
    void CheckPlayersOutsideAllowedArea();
    // The local player's warning from its own clock or a peer's report, and the sinking
    // of its active ship when the time is up.
    void CheckLocalPlayerOutsideAllowedArea();
    // PvP: the time the active ship keeps away from every enemy (nowhere near one, no
    // enemy ahead), its warning and its sinking.
    void CheckPvPAvoidingFight();

    // The local player has lost all its ships and only watches; false without a local
    // record.
    bool IsLocalPlayerObserver() const;
    // For an observer's camera: the ship that the first other player of the local player's
    // team who is still playing (has ships, not defeated) steers; none when there is none.
    Ship* GetOtherTeamShipToFollow() const;

    // The local player has a result, or has lost its ships in a race.
    bool IsExitGameWithoutWarning() const;
    bool IsExitGameWithoutPenalty() const;
    // IsExitGameWithoutPenalty without its player-versus-computer clause.
    bool IsExitGameWithoutFairnessPenalty() const;
    // The match may report a score: an online match (not LAN, not PvE) with a local ship
    // and a master-server session; with checkWasSend, not reported yet.
    bool HaveScorePointsToSend(bool checkWasSend) const;
    // Settles whether the match counts as left, updates the fairness rating (not for
    // LAN-only sessions) and reports the score when it may be reported.
    void SendScoreToServer();
    // The host reports the starting match to the score service once (when configured).
    void StepSendStartingGame();

    // ---- Engine ----
    void Awake() override;
    // On the first frame: the match's handlers join the facade's events.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focus);
    void OnApplicationQuit();

    static void Describe(TypeBuilder<MultiplayerGame>& type);

    // ---- Fields ----
    static inline Ref<MultiplayerGame> instance;
    // A graceful shutdown of the networking is being started.
    static inline bool insideShutdown = false;

    // Set on the object template: the marker placed along the edges of the allowed area
    // and the wanted spacing of the markers in scene units.
    Ref<GameObject> allowedAreaLimitObject;
    float allowedAreaLimitObjectDist = 100.0f;

    // The session of the lobby, or none; cleared when it is destroyed.
    std::shared_ptr<Velmora::NetSession> session;
    // Master-server registration of the session; 0 until registered.
    uint32_t masterServerSessionID = 0;
    uint32_t masterServerSessionKey = 0;
    Velmora::NetByteStream recvStream;
    Velmora::NetByteStream sendStream;
    // Match packet payload bytes sent from this device, counted once per receiver (the
    // session library's own headers, acknowledgements and resends not included).
    uint64_t sentPayloadBytes = 0;

    bool isServer = false;
    bool isQuickStartGameMode = false;
    // The local player's and the host's network numbers; -1 when unknown.
    int32_t localPlayerNum = -1;
    int32_t serverPlayerNum = -1;

    // The match settings.
    MultiplayerGameConfig gameConfig;
    // The match's players, ordered by ascending network number.
    std::vector<std::shared_ptr<MultiplayerPlayer>> players;
    // The players when the match started.
    std::vector<std::shared_ptr<MultiplayerPlayer>> allPlayersOnStart;
    uint32_t clansOnlyGameTeamAClanId = 0, clansOnlyGameTeamBClanId = 0;
    std::shared_ptr<JoinRefusalSnapshot> joinRefusal;
    void FindClansOnlyGameTeamClans();

    bool applicationIsQuiting = false;

    // The state of one round of the match, from loading the match scene to the result: a
    // rematch starts from a fresh one (ResetAllOnRestart).
    struct Round {
        bool levelLoaded = false;
        bool loadingLevel = false;
        // The match has begun; before it, sea orders are refused and pilots are off duty.
        bool gameStarted = false;
        // A player left before the match started; the connection to the host was lost.
        bool playerDisconnectedBeforeGameStarted = false;
        bool disconnectedFromServer = false;
        float lastEventsPacketTime = 0, lastSendDamageTime = 0, lastSendOnPauseDamageTime = 0;
        int32_t lastPlayerPositionPacketNum = 0, lastAIPositionPacketNum = 0;
        float startingLastPackedTime = 0;
        Ref<Ship> lastControlledShip;
        bool showingWaitForOtherPlayersInfo = false;
        bool loadedSelectedShips = false;

        // The states of the shared sequences, the same on every peer from the host's seeds.
        uint32_t holdRand = 0;
        uint32_t holdReefRand = 0;

        // Damage the local player received and dealt in the match.
        float totalReceivedDamage_hull = 0, totalReceivedDamage_sail = 0, totalReceivedDamage_crew = 0;
        float totalDealtDamage_hull = 0, totalDealtDamage_sail = 0, totalDealtDamage_crew = 0;
        int32_t throwBarrelsCount = 0, throwBarrelsExtraCount = 0, throwOilsCount = 0;
        // Damage booked against each shooting party and not reported yet.
        std::vector<ReceivedMultiDamage> receivedDamage;
        bool newReceivedDamage = false;
        // Damage taken here from the copies of paused players' ships, by damaged party, not
        // reported yet.
        std::vector<ReceivedMultiDamage> receivedOnPauseDamage;
        bool newReceivedOnPausedDamage = false;
        // Game time of the last hit exchanged with an enemy player and of the active ship's
        // last shot in a PvP match; 0 = none since the fight watch last looked.
        float lastPvPHitTime = 0, lastPvPShootTime = 0;

        // The local player's reward and score.
        int32_t finishMissionDamageRewardGold = 0;
        int32_t finishMissionVictoryRewardGold = 0;
        int32_t finishMissionTotalRewardGold = 0;
        int32_t finishMissionScorePoints = 0;
        int32_t finishMissionTournamentPoints = 0;
        bool notSendMissionScorePoints = false;
        bool notSendMissionTournamentPoints = false;
        bool scoreWasSendToServer = false;
        bool startingGameWasSendToServer = false;

        // Chat lines of the match and whether each went to the team only.
        std::vector<std::string> chatLines;
        std::vector<bool> chatLinesForTeamOnly;

        bool restartingRevenge = false;
        // Seconds left outside the allowed area as another peer reported; -1 = none.
        float receivedOutsideAllowedAreaLeftTime = -1;
        float receivedOutsideAllowedAreaLastTime = 0;
        bool showingOutsideAreaWarning = false;
        // The fight watch: whether the last look found the player avoiding every enemy,
        // the seconds it has done so, and whether its warning shows.
        bool lastAvoidingAllEnemies = false;
        float avoidingTimeSum = 0;
        bool showingAvoidingWarning = false;
    };
    Round round;

    // The fight watch's limits (distances in scene units, angles in degrees, times in
    // seconds), read from the configuration by the active ship's tier while the distance
    // is 0.
    struct AvoidLimits {
        float minPvPDistCheckAvoiding = 0;
        float minPvPAvoidingAngle = 0;
        float stopPvPAvoidingAngle = 0;
        float maxPvPAvoidTime = 0;
        float warnPvPAvoidTime = 0;
    };
    AvoidLimits avoidLimits;

    // The allowed area in scene coordinates relative to the floating origin.
    Vector3 gameAreaMin{-1500, 0, -1500};
    Vector3 gameAreaMax{1500, 0, 1500};

    // The origin of the time stamps of the position packets.
    DateTime startScriptTime;
    bool sendChatToAll = true;
    bool useCheckPvPAvoiding = false;

    // The receivers of the match packets by packet number, each given the sender's id;
    // they read the payload from recvStream.
    std::map<int16_t, std::function<void(int16_t fromPlayerID)>> packetHandlers;

private:
    void RegisterPacketHandlers();
    void RegisterEvents();
    void UnregisterEvents();
    // Writes the packet into sendStream and sends it on the reliable or the
    // ordered-unreliable game channel; nothing without a session.
    template <class P>
    void Send(SendTo target, const P& payload, bool reliable = true) {
        MultiplayerPackets::Write(sendStream, payload);
        SendStream(target, static_cast<int16_t>(P::number), reliable);
    }
    void SendStream(SendTo target, int16_t number, bool reliable);
    // The steps of a player that left: the info line, its ships and its record, the
    // lobby's rebalancing on the host.
    void RemovePlayerRecord(int32_t playerNum);
    // The account id with which the player joined the session, 0 when unknown.
    uint32_t SessionAccountUID(int32_t networkNum) const;
    void ShowShipSunkMessage(int32_t shipParty, int32_t hitByParty);
    void SetOutsideAllowedArea(float secondsLeft);
    bool WasPlayerOnStart(int32_t networkNum) const;
    void ReadPvPAvoidingLimits(const Ship& active);
    // The frame's time added to the sum while the player avoids every enemy: the warning,
    // then the penalty.
    void StepAvoidingTime(Ship& active);
    void HideAvoidingWarning();

    // The facade whose events carry the handlers below (their ids), or none.
    Velmora::QorNet* registeredFacade = nullptr;
    std::vector<std::function<void()>> unregisterEvents;
};
