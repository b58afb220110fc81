#pragma once
// The match object: exists from creating or joining a match until it is left, survives
// scene loads and keeps the match players in ascending network number, the match
// settings, the allowed area, the damage totals and the result and score of the local
// player. Reached through the static `instance`; game thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "multiplayer/MultiplayerGameConfig.h"
#include "net/NetByteStream.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class MultiplayerPlayer;
class Ship;
namespace Velmora {
class NetSession;
class QorNet;
}
template <class T> class TypeBuilder;

class MultiplayerGame : public Component {
public:
    // The first player with that network number or party, or none.
    std::shared_ptr<MultiplayerPlayer> FindPlayer(int32_t num) const;
    std::shared_ptr<MultiplayerPlayer> FindPlayerByParty(int32_t p) const;
    // FindPlayer(localPlayerNum).
    std::shared_ptr<MultiplayerPlayer> GetLocalPlayer() const;
    // FindPlayer(serverPlayerNum): the host's record, or none.
    std::shared_ptr<MultiplayerPlayer> GetServerPlayer() const;
    // By the game type: player against player, both parties belong to match players of
    // different teams; against the computer, exactly one of them is a match player's;
    // racing, any two different parties. Another type is logged and gives false.
    bool ArePartiesEnemies(int32_t a, int32_t b) const;

    // Called once the match scene has set out the local fleet: reads and removes the
    // corner markers tagged "Area_Min" and "Area_Max" (the defaults stay, logged, when one
    // is missing) and lines the edges of the allowed area with copies of
    // `allowedAreaLimitObject`.
    void AfterPlayerStartMissionMulti();
    // The point's sea coordinates (scene position minus the world offset) lie outside the
    // allowed area shrunk by the margin on x or on z.
    bool IsPointOutsideAllowedArea(const Vector3& position, const Vector3& margin = Vector3()) const;

    // The local player has lost all its ships and only watches; false without a local
    // record.
    bool IsLocalPlayerObserver() const;
    // For an observer's camera: the first live ship of another player of the local player's
    // team who is still playing (has ships, not defeated); none when there is no such ship.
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

    // A game packet of the session: `recvStream` holds its payload while the handler of
    // its number runs; a number without a handler is ignored.
    void Event_receivePacket(Velmora::NetSession* session, int16_t fromPlayerID, int8_t fromChannelID,
                             int16_t packetType, const std::vector<uint8_t>& data);

    // The match's shared reef sequence: state = state x 214013 + 2531011; the draw is
    // bits 16..30 of the state (0..32767), and ReefRand0_1 that draw / 32767.
    int32_t ReefRand();
    float ReefRand0_1();
    uint32_t GetHoldReefRand() const { return holdReefRand; }

    void Awake() override;
    // On the first frame: the match's handlers join the facade's events.
    void Start() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<MultiplayerGame>& type);

    // Set on the object template: the marker placed along the edges of the allowed area
    // and the wanted spacing of the markers in scene units.
    Ref<GameObject> allowedAreaLimitObject;
    float allowedAreaLimitObjectDist = 100.0f;

    // Master-server registration of the session; 0 until registered.
    uint32_t masterServerSessionID = 0;
    uint32_t masterServerSessionKey = 0;

    // The match's players, ordered by ascending network number.
    std::vector<std::shared_ptr<MultiplayerPlayer>> players;
    // The local player's network number; -1 when unknown.
    int32_t localPlayerNum = -1;
    // The host's network number; -1 when unknown.
    int32_t serverPlayerNum = -1;
    // The match has begun; before it, sea orders are refused and pilots are off duty.
    bool gameStarted = false;
    // A player left before the match started; the connection to the host was lost.
    bool playerDisconnectedBeforeGameStarted = false;
    bool disconnectedFromServer = false;
    // The match settings.
    MultiplayerGameConfig gameConfig;

    // Damage the local player dealt in the match.
    float totalDealtDamage_hull = 0, totalDealtDamage_sail = 0, totalDealtDamage_crew = 0;

    // The local player's reward and score.
    int32_t finishMissionDamageRewardGold = 0;
    int32_t finishMissionVictoryRewardGold = 0;
    int32_t finishMissionTotalRewardGold = 0;
    int32_t finishMissionScorePoints = 0;
    int32_t finishMissionTournamentPoints = 0;
    bool notSendMissionScorePoints = false;
    bool notSendMissionTournamentPoints = false;
    bool scoreWasSendToServer = false;

    // The allowed area in scene coordinates relative to the floating origin.
    Vector3 gameAreaMin{-1500, 0, -1500};
    Vector3 gameAreaMax{1500, 0, 1500};

    // The receivers of the match packets by packet number, each given the sender's id;
    // they read the payload from recvStream.
    std::map<int16_t, std::function<void(int16_t fromPlayerID)>> packetHandlers;
    Velmora::NetByteStream recvStream;

    static inline Ref<MultiplayerGame> instance;

    // The state of the reef sequence, the same on every peer from the same seed.
    uint32_t holdReefRand = 0;

private:
    void UnregisterEvents();

    // The facade whose events carry the handlers below (their ids), or none.
    Velmora::QorNet* registeredFacade = nullptr;
    int32_t receivePacketHandler = 0;
    int32_t joinSessionCompletedHandler = 0;
    int32_t playerJoinedHandler = 0;
    int32_t destroyingNetworkingHandler = 0;
    int32_t destroyedNetworkingHandler = 0;
};
