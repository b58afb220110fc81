/*
 * Runs the match object's life and answers questions about its players, exit rules and score.
 * Awake takes the session from the lobby and makes the local player's record, which Init then
 * fills with ship, name and clan; Start joins the events and announces the record, and Update
 * drives the per-frame steps. Results, report flags and shared random states sit in `round`, which
 * a rematch replaces as a whole. Leaving passes through ShutdownNetwork and OnDestroy, which call
 * each other, so `instance` must be cleared in between.
 */
#include "multiplayer/MultiplayerGame.h"

#include <cmath>
#include <utility>

#include "frame/GameConfig.h"
#include "multiplayer/JoinRefusalSnapshot.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/PlayerMulti.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/QorNet.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/core/Time.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/ShipData.h"
#include "state/Player.h"
#include "state/eParty.h"

namespace {

// The match generator and the range of the seeds the host draws.
constexpr uint32_t randMultiplier = 214013u;
constexpr uint32_t randIncrement = 2531011u;
// Keeps 15 bits, so draws run from 0 to 32767; ReefRand0_1 divides by the same value.
constexpr uint32_t randMask = 0x7fffu;
constexpr int32_t seedRange = 32767;

}  // namespace

// The result shares ownership, so a record in use outlives its removal from `players`. Null means
// no such number.
std::shared_ptr<MultiplayerPlayer> MultiplayerGame::FindPlayer(int32_t num) const {
    for (const auto& p : players)
        if (p && p->networkNum == num) return p;
    return nullptr;
}

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::FindPlayerByParty(int32_t party) const {
    for (const auto& p : players)
        if (p && p->party == party) return p;
    return nullptr;
}

// When the session gives no local player, both localPlayerNum and the record made in Awake hold
// -1, so the look-up still finds that record.
std::shared_ptr<MultiplayerPlayer> MultiplayerGame::GetLocalPlayer() const { return FindPlayer(localPlayerNum); }

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::GetServerPlayer() const { return FindPlayer(serverPlayerNum); }

std::string MultiplayerGame::GetNameWithClan(const MultiplayerPlayer& player) {
    return MultiplayerConfig::AddClanToName(player.name, player.clanTag);
}

int32_t MultiplayerGame::GetPlayerRTT(int32_t networkNum) const {
    return session ? session->GetPlayerRTTByID(static_cast<int16_t>(networkNum)) : 0;
}

bool MultiplayerGame::IsLocalPlayerVictoryDefeatOrDraw() const {
    auto local = GetLocalPlayer();
    return local && (local->round.victory || local->round.defeat || local->round.draw);
}

// Goes from network number to record, then from the record's party and ship id to the registry.
// Null covers both an unknown player and a ship the registry lacks.
Ship* MultiplayerGame::GetPlayerControlledShip(int32_t playerNum) const {
    auto p = FindPlayer(playerNum);
    return p ? ShipsManager::FindMultiplayerShip(p->party, p->round.controlledShipMultiplayerID) : nullptr;
}
bool MultiplayerGame::IsLocalPlayerObserver() const {
    auto local = GetLocalPlayer();
    return local && local->round.lostShips;
}

Ship* MultiplayerGame::GetOtherTeamShipToFollow() const {
    auto local = GetLocalPlayer();
    if (!local) return nullptr;
    for (const auto& p : players) {
        if (!p || p == local || p->team != local->team || p->round.lostShips || p->round.defeat) continue;
        // A team mate who steers no ship right now is passed over and the search goes on.
        if (Ship* steered = GetPlayerControlledShip(p->networkNum)) return steered;
    }
    return nullptr;
}

bool MultiplayerGame::IsExitGameWithoutWarning() const {
    auto local = GetLocalPlayer();
    if (!local) return false;
    if (local->round.victory || local->round.defeat || local->round.draw) return true;
    return local->round.lostShips && gameConfig.gameType == eMultiGameType::eMultiGameTypeRacing;
}

bool MultiplayerGame::IsExitGameWithoutFairnessPenalty() const {
    if (IsExitGameWithoutWarning() || gameConfig.onlyLANSession || round.playerDisconnectedBeforeGameStarted ||
        round.disconnectedFromServer)
        return true;
    // Becomes true when somebody besides the local player is still in the match. With nobody
    // remaining, leaving costs no fairness.
    bool otherPlayerLeft = false;
    for (const auto& p : players)
        if (p && p->networkNum != localPlayerNum) otherPlayerLeft = true;
    if (!otherPlayerLeft) return true;
    auto local = GetLocalPlayer();
    return local && local->round.lostShips;
}

// PvE is forgiven here but not in the fairness rule: leaving a running PvE match with others
// present can still count as left, yet costs no point.
bool MultiplayerGame::IsExitGameWithoutPenalty() const {
    return IsExitGameWithoutFairnessPenalty() || gameConfig.gameType == eMultiGameType::eMultiGameTypePvE;
}

bool MultiplayerGame::HaveScorePointsToSend(bool checkWasSend) const {
    if (!gameConfig.localPlayerShip || gameConfig.onlyLANSession ||
        gameConfig.gameType == eMultiGameType::eMultiGameTypePvE || masterServerSessionID == 0)
        return false;
    return !(checkWasSend && round.scoreWasSendToServer);
}

void MultiplayerGame::SendScoreToServer() {
    bool left = false;
    // A negative score already marks the match as left. Zero means no points were settled, so the
    // exit rules decide: quitting a running online PvP match gives left = true and a score of -1,
    // while the same in PvE gives left = true and leaves the score at 0.
    if (round.finishMissionScorePoints < 0) {
        left = true;
    } else if (round.finishMissionScorePoints == 0) {
        left = !IsExitGameWithoutFairnessPenalty();
        // A match left early costs a point.
        if (!IsExitGameWithoutPenalty()) round.finishMissionScorePoints = -1;
    }
    // Comes before the report test so that matches which report no score, such as PvE, still count
    // towards the rating.
    if (!gameConfig.onlyLANSession) Player::UpdateFairnessRatingOnEndMultiplayerGame(left);
    // Passing this test also guarantees the local ship whose id is read for the tier below.
    if (!HaveScorePointsToSend(true)) return;

    // Copied before either value is zeroed, so the two can be withheld separately: 3 points with
    // only notSendMissionScorePoints set are reported as score 0 and tournament 3.
    round.finishMissionTournamentPoints = round.finishMissionScorePoints;
    if (round.notSendMissionScorePoints) round.finishMissionScorePoints = 0;
    if (round.notSendMissionTournamentPoints) round.finishMissionTournamentPoints = 0;
    // Makes a later call stop at the test above, so a round's score is reported once.
    round.scoreWasSendToServer = true;
    MultiplayerWWW::SendPlayerScore(gameConfig.clansOnlyGame, round.notSendMissionScorePoints, round.finishMissionScorePoints,
                                    round.notSendMissionTournamentPoints, round.finishMissionTournamentPoints,
                                    ShipData::GetTierByID(gameConfig.localPlayerShip->id), masterServerSessionID,
                                    masterServerSessionKey);
}

// Unsigned arithmetic wraps at 32 bits, so equal states give equal draws on every peer. From state
// 1 the new state is 2745024 and the draw is 2745024 >> 16 = 41. Each draw advances the state, so
// peers stay in step only while they make the same draws in the same order.
int32_t MultiplayerGame::NextRand(uint32_t& state) {
    state = state * randMultiplier + randIncrement;
    return static_cast<int32_t>((state >> 16) & randMask);
}

int32_t MultiplayerGame::Rand() { return NextRand(round.holdRand); }

// Advances that player's own state alone, leaving the shared sequence where it was.
int32_t MultiplayerGame::Rand(int32_t networkNum) {
    auto p = FindPlayer(networkNum);
    return p ? NextRand(p->holdRand) : 0;
}

int32_t MultiplayerGame::ReefRand() { return NextRand(round.holdReefRand); }

// Both ends can occur: a draw of 0 gives 0.0 and 32767 gives 1.0.
float MultiplayerGame::ReefRand0_1() { return static_cast<float>(ReefRand()) / static_cast<float>(randMask); }

void MultiplayerGame::Awake() {
    if (instance) {
        Log::Error("Shouldn't happen");
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    startScriptTime = DateTime::Now();
    RegisterPacketHandlers();

    if (MultiplayerSession* lobby = MultiplayerSession::instance.get())
        session = lobby->session;
    else
        Log::Error("MultiplayerSession should be available here");
    if (session) {
        isServer = session->IsServer();
        auto local = session->GetLocalPlayer();
        localPlayerNum = local ? local->GetPlayerID() : -1;
        auto server = session->GetServerPlayer();
        if (server) {
            serverPlayerNum = server->GetPlayerID();
        } else {
            serverPlayerNum = -1;
            Log::Error("MultiplayerSession - no server player");
        }
    }
    auto local = std::make_shared<MultiplayerPlayer>();
    local->networkNum = localPlayerNum;
    local->team = TeamA;
    local->party = ToInt(eParty::netPlayer1);
    local->accountUID = static_cast<uint32_t>(CloudSave_UserSession::logged_account_id);
    // The seed is kept beside the running state so that ResetAllOnRestart can rewind the sequence
    // to its beginning.
    local->initHoldRand = local->holdRand = static_cast<uint32_t>(Random::Range(0, seedRange));
    players.push_back(local);
}

void MultiplayerGame::Init(const MultiplayerGameConfig& config, bool isQuickStart) {
    Log::Info("MultiplayerGame.Init");
    gameConfig = MultiplayerGameConfig();
    gameConfig.Copy(config);
    isQuickStartGameMode = isQuickStart;
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnGameChangedPlayers();
    auto local = GetLocalPlayer();
    // A ship with a negative uid is not entered among the selected ships; the record then stays
    // without one.
    if (local && gameConfig.localPlayerShip && gameConfig.localPlayerShip->uid >= 0) {
        MultiplayerShipInfo ship;
        ship.Copy(*gameConfig.localPlayerShip);
        local->selectedShips.push_back(ship);
    }
    if (local) {
        local->name = gameConfig.localPlayerName;
        local->clanId = gameConfig.localPlayerClanId;
        local->clanTag = gameConfig.localPlayerClanTag;
    }
    // Must follow the clan assignment above, because the team clans are worked out from the
    // players' records.
    UpdateClansOnlyGameTeamClansId();
}

void MultiplayerGame::Start() {
    // The handlers join before the record is sent, so that answers to it find a receiver.
    RegisterEvents();
    Log::Info("MultiplayerGame Start  player " + Invariant::ToString(localPlayerNum) +
              "  IP=" + Velmora::QorNet::GetPrivateIP());
    useCheckPvPAvoiding = GameConfig::GetConfigValueAsBool("MultiplayerUseCheckPvPAvoiding");
    SendPlayerInfo();
}

void MultiplayerGame::Update() {
    StepSendStartingLevel();
    StepSendGamePackets();
    StepControlledShip();
    // Asks the session each frame until it has an id. Zero means not registered, so the zeroing in
    // ResetAllOnRestart starts the asking again.
    if (masterServerSessionID == 0 && session) {
        const Velmora::NetSessionInfo info = session->GetSessionInfo();
        if (info.masterServerSessionID != 0) {
            masterServerSessionID = info.masterServerSessionID;
            masterServerSessionKey = info.masterServerSessionKey;
            // The key proves the session to the score service: it never goes to the log.
            Log::Info("masterServerSessionID=" + Invariant::ToString(masterServerSessionID));
        }
    }
    CheckPlayersOutsideAllowedArea();
    CheckLocalPlayerOutsideAllowedArea();
    CheckPvPAvoidingFight();
    // Placed after the id is fetched, so the starting report can go out in the same frame.
    StepSendStartingGame();
}

void MultiplayerGame::StepSendStartingGame() {
    // Passes false because this report has its own sent flag and does not depend on whether the
    // score went out.
    if (!isServer || round.startingGameWasSendToServer || !HaveScorePointsToSend(false) || masterServerSessionID == 0 ||
        !round.gameStarted || allPlayersOnStart.empty())
        return;
    // Set before the configuration is read, so a switched-off report is settled once instead of
    // being looked up every frame.
    round.startingGameWasSendToServer = true;
    if (!GameConfig::GetConfigValueAsBool("MultiplayerSendStartingGameToServer")) return;
    std::vector<uint32_t> ids;
    std::vector<int32_t> tiers;
    for (const auto& p : allPlayersOnStart) {
        ids.push_back(p->accountUID);
        // A player without a selected ship counts as tier 1. Skipping it would break the pairing
        // of ids and tiers by index.
        tiers.push_back(p->selectedShips.empty() ? 1 : ShipData::GetTierByID(p->selectedShips.front().id));
    }
    MultiplayerWWW::SendStartingGame(gameConfig.clansOnlyGame, ids, tiers, masterServerSessionID,
                                     masterServerSessionKey);
}

void MultiplayerGame::StepControlledShip() {
    if (!round.gameStarted) return;
    Ship* ship = ShipControl::GetShip();
    // Sends only on a change. A fresh round remembers no ship, so the first one steered after the
    // start is announced.
    if (ship == round.lastControlledShip.get()) return;
    round.lastControlledShip = ship;
    MultiplayerPackets::OnSetControlledShip packet;
    packet.playerNum = localPlayerNum;
    // -1 tells the peers that no ship is steered.
    packet.shipID = ship ? ship->multiplayerID : -1;
    Send(Velmora::SendTarget::All, packet);
}

void MultiplayerGame::OnApplicationPause(bool paused) {
    Log::Info(std::string("MultiplayerGame OnApplicationPause ") + (paused ? "true" : "false"));
    // Set directly because the packet goes to the others and does not come back here.
    if (auto local = GetLocalPlayer()) local->isPaused = paused;
    MultiplayerPackets::ApplicationPause packet;
    packet.playerNum = localPlayerNum;
    packet.paused = paused;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnApplicationFocus(bool focus) {
    Log::Info(std::string("MultiplayerGame OnApplicationFocus ") + (focus ? "true" : "false"));
}

// ShutdownNetwork and OnDestroy read this flag to destroy the facade at once instead of
// gracefully.
void MultiplayerGame::OnApplicationQuit() { applicationIsQuiting = true; }

void MultiplayerGame::ShutdownNetwork() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (!facade) return;
    if (MultiplayerGame* game = instance.get()) {
        if (game->applicationIsQuiting) {
            facade->Destroy();
            return;
        }
        // Its destruction comes back here without a match object.
        instance = nullptr;
        Object::Destroy(game->gameObject());
        // The facade is left alone here: OnDestroy calls this method again, and with `instance`
        // empty that call reaches the graceful part below.
        return;
    }
    // One graceful shutdown: a second call while it runs starts none.
    if (insideShutdown || facade->IsAnyDestroying()) return;
    insideShutdown = true;
    Log::Info("MultiplayerGame.ShutdownNetwork");
    facade->GracefulDestroy();
    // Covers only the call itself; afterwards the IsAnyDestroying test above holds off a second
    // start while destruction is still going on.
    insideShutdown = false;
}

void MultiplayerGame::ResetAllOnRestart() {
    masterServerSessionID = 0;
    masterServerSessionKey = 0;
    // Only the host asks for a new id, and only if the session had one; a session that was never
    // registered stays so.
    if (isServer && session && session->GetSessionInfo().masterServerSessionID != 0)
        session->RequestNewMasterServerSessionID();
    recvStream = Velmora::NetByteStream();
    sendStream = Velmora::NetByteStream();
    applicationIsQuiting = false;
    // Drops results, damage, chat and the sent flags together, so the rematch can report its own
    // score. The players, settings and allPlayersOnStart lie outside the round and remain.
    round = {};
    for (const auto& p : players) {
        if (!p) continue;
        p->round = {};
        p->holdRand = p->initHoldRand;
    }
}

void MultiplayerGame::OnClosedDisconnectedMessage(bool result) {
    (void)result;
    Log::Info("MultiplayerGame.OnClosedDisconnectedMessage");
    if (Mission_UI* ui = Mission_UI::Instance()) ui->StartCoroutine(ui->BackFromMissionToBase(eBackFromMulti::Disconnected));
}

void MultiplayerGame::OnDestroy() {
    // Done first, so events raised by the shutdown below no longer reach this object.
    UnregisterEvents();
    // The snapshot is shared with the join refusal and may outlive the match, so its clan state is
    // emptied here.
    if (joinRefusal) joinRefusal->Clear();
    // Skipped when the level never loaded, since no mission began, and during a rematch restart.
    if (round.levelLoaded && !round.restartingRevenge) Player::EndMultiMission();
    PlayerMulti::EndMultiMission();
    round.restartingRevenge = false;
    const bool quitting = applicationIsQuiting;
    // When destruction did not begin in ShutdownNetwork, `instance` still points here. Clearing it
    // lets the call below go on to the facade instead of destroying this object again.
    if (instance.get() == this) instance = nullptr;
    if (quitting) {
        if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) facade->Destroy();
    } else {
        ShutdownNetwork();
    }
}

// The application messages are plain methods, not overrides like Awake or Update, so they are
// bound here by name; a renamed message string would no longer match.
void MultiplayerGame::Describe(TypeBuilder<MultiplayerGame>& type) {
    type.Field("allowedAreaLimitObject", &MultiplayerGame::allowedAreaLimitObject)
        .Field("allowedAreaLimitObjectDist", &MultiplayerGame::allowedAreaLimitObjectDist)
        .Message("OnApplicationPause", &MultiplayerGame::OnApplicationPause)
        .Message("OnApplicationFocus", &MultiplayerGame::OnApplicationFocus)
        .Message("OnApplicationQuit", &MultiplayerGame::OnApplicationQuit);
}

REGISTER_COMPONENT(MultiplayerGame, Component)
