#include "multiplayer/MultiplayerGame.h"

#include <cmath>
#include <utility>

#include "multiplayer/MultiplayerPlayer.h"
#include "net/NetSession.h"
#include "net/QorNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"

namespace {

// Reads the position of the object tagged `tag` into `into` and destroys the object; a
// missing marker keeps `into` and logs `missing`.
void TakeCornerMarker(const char* tag, Vector3& into, const char* missing) {
    GameObject* marker = GameObject::FindWithTag(tag);
    if (!marker) {
        Log::Error(missing);
        return;
    }
    into = marker->transform()->position();
    Object::Destroy(marker);
}

// The spacing that divides `length` into a whole number of steps nearest to `wanted`
// (halves to even). Zero steps give an infinite spacing, so that only the first marker
// of the edge is placed.
float EdgeStep(float length, float wanted) {
    const float n = Mathf::Round(length / wanted);
    return n > 0 ? length / n : INFINITY;
}

}  // namespace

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

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::GetLocalPlayer() const { return FindPlayer(localPlayerNum); }

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::GetServerPlayer() const { return FindPlayer(serverPlayerNum); }

bool MultiplayerGame::ArePartiesEnemies(int32_t a, int32_t b) const {
    auto pa = FindPlayerByParty(a);
    auto pb = FindPlayerByParty(b);
    switch (gameConfig.gameType) {
        case eMultiGameType::eMultiGameTypePvP: return pa && pb && pa->team != pb->team;
        case eMultiGameType::eMultiGameTypePvE: return (pa != nullptr) != (pb != nullptr);
        case eMultiGameType::eMultiGameTypeRacing: return a != b;
        default:
            Log::Error("MultiplayerGame.ArePartiesEnemies: unknown game type " +
                       std::to_string(static_cast<int>(gameConfig.gameType)));
            return false;
    }
}

void MultiplayerGame::AfterPlayerStartMissionMulti() {
    TakeCornerMarker("Area_Min", gameAreaMin, "Multiplayer Area_Min tag object missing");
    TakeCornerMarker("Area_Max", gameAreaMax, "Multiplayer Area_Max tag object missing");
    if (gameAreaMin.x > gameAreaMax.x) std::swap(gameAreaMin.x, gameAreaMax.x);
    if (gameAreaMin.z > gameAreaMax.z) std::swap(gameAreaMin.z, gameAreaMax.z);

    GameObject* parent = GameObject::Create("MultiplayerAllowedAreaLimitObjects");
    // Without a marker or a spacing there is nothing to line the edges with.
    if (!allowedAreaLimitObject || !(allowedAreaLimitObjectDist > 0)) return;
    const GameObject& marker = *allowedAreaLimitObject;
    Transform* under = parent->transform();
    const float y = gameAreaMin.y;
    auto place = [&](float x, float z, float heading) {
        Object::Instantiate(marker, Vector3(x, y, z), Quaternion::Euler(0, heading, 0), under);
    };

    const float stepX = EdgeStep(gameAreaMax.x - gameAreaMin.x, allowedAreaLimitObjectDist);
    for (float x = gameAreaMin.x; x <= gameAreaMax.x + 1; x += stepX) {
        place(x, gameAreaMin.z, 0);
        place(x, gameAreaMax.z, 180);
    }
    // The corners belong to the x edges.
    const float stepZ = EdgeStep(gameAreaMax.z - gameAreaMin.z, allowedAreaLimitObjectDist);
    for (float z = gameAreaMin.z + stepZ; z <= gameAreaMax.z - stepZ + 1; z += stepZ) {
        place(gameAreaMin.x, z, 90);
        place(gameAreaMax.x, z, 270);
    }
}

bool MultiplayerGame::IsLocalPlayerObserver() const {
    auto local = GetLocalPlayer();
    return local && local->lostShips;
}

Ship* MultiplayerGame::GetOtherTeamShipToFollow() const {
    auto local = GetLocalPlayer();
    if (!local) return nullptr;
    for (const auto& p : players) {
        if (!p || p == local || p->team != local->team || p->lostShips || p->defeat) continue;
        if (auto ships = ShipsManager::GetAllShipsOfParty(p->party))
            for (Ship* s : *ships)
                if (s != nullptr && s->IsAlive()) return s;
    }
    return nullptr;
}

bool MultiplayerGame::IsExitGameWithoutWarning() const {
    auto local = GetLocalPlayer();
    if (!local) return false;
    if (local->victory || local->defeat || local->draw) return true;
    return local->lostShips && gameConfig.gameType == eMultiGameType::eMultiGameTypeRacing;
}

bool MultiplayerGame::IsExitGameWithoutFairnessPenalty() const {
    if (IsExitGameWithoutWarning() || gameConfig.onlyLANSession || playerDisconnectedBeforeGameStarted ||
        disconnectedFromServer)
        return true;
    bool otherPlayerLeft = false;
    for (const auto& p : players)
        if (p && p->networkNum != localPlayerNum) otherPlayerLeft = true;
    if (!otherPlayerLeft) return true;
    auto local = GetLocalPlayer();
    return local && local->lostShips;
}

bool MultiplayerGame::IsExitGameWithoutPenalty() const {
    return IsExitGameWithoutFairnessPenalty() || gameConfig.gameType == eMultiGameType::eMultiGameTypePvE;
}

bool MultiplayerGame::HaveScorePointsToSend(bool checkWasSend) const {
    if (!gameConfig.localPlayerShip || gameConfig.onlyLANSession ||
        gameConfig.gameType == eMultiGameType::eMultiGameTypePvE || masterServerSessionID == 0)
        return false;
    return !(checkWasSend && scoreWasSendToServer);
}

void MultiplayerGame::SendScoreToServer() {
    bool left = false;
    if (finishMissionScorePoints < 0) {
        left = true;
    } else if (finishMissionScorePoints == 0) {
        left = !IsExitGameWithoutFairnessPenalty();
        // A match left early costs a point.
        if (!IsExitGameWithoutPenalty()) finishMissionScorePoints = -1;
    }
    if (!gameConfig.onlyLANSession) Player::UpdateFairnessRatingOnEndMultiplayerGame(left);
    if (!HaveScorePointsToSend(true)) return;

    finishMissionTournamentPoints = finishMissionScorePoints;
    if (notSendMissionScorePoints) finishMissionScorePoints = 0;
    if (notSendMissionTournamentPoints) finishMissionTournamentPoints = 0;
    // The online score service is not part of this build yet, so the score stays unsent
    // (scoreWasSendToServer false) rather than being reported as sent.
    Log::Error("MultiplayerGame.SendScoreToServer - no score service to send the score to");
}

int32_t MultiplayerGame::ReefRand() {
    holdReefRand = holdReefRand * 214013u + 2531011u;
    return static_cast<int32_t>((holdReefRand >> 16) & 0x7fffu);
}

float MultiplayerGame::ReefRand0_1() { return static_cast<float>(ReefRand()) / 32767.0f; }

void MultiplayerGame::Awake() {
    if (instance) {
        Log::Error("Shouldn't happen");
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void MultiplayerGame::Start() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (!facade) return;
    Log::Info("Net: RegisterEvents");
    registeredFacade = facade;
    receivePacketHandler = facade->receivePacket.Add(
        [this](Velmora::NetSession* session, int16_t from, int8_t channel, int16_t type, const std::vector<uint8_t>& data) {
            Event_receivePacket(session, from, channel, type, data);
        });
    joinSessionCompletedHandler = facade->joinSessionCompleted.Add(
        [](Velmora::NetSession*) { Log::Info("Game received Event_joinSessionCompleted"); });
    playerJoinedHandler = facade->playerJoined.Add([](Velmora::NetSession*, int16_t id) {
        Log::Info("Game received Event_playerJoined playerID=" + std::to_string(id));
    });
    destroyingNetworkingHandler =
        facade->destroyingNetworking.Add([] { Log::Info("Game received Event_destroyingNetworking"); });
    destroyedNetworkingHandler =
        facade->destroyedNetworking.Add([] { Log::Info("Game received Event_destroyedNetworking"); });
}

void MultiplayerGame::Event_receivePacket(Velmora::NetSession* session, int16_t fromPlayerID, int8_t fromChannelID,
                                          int16_t packetType, const std::vector<uint8_t>& data) {
    (void)session;
    (void)fromChannelID;
    auto handler = packetHandlers.find(packetType);
    if (handler == packetHandlers.end()) return;
    recvStream.Attach(data);
    handler->second(fromPlayerID);
    recvStream.Detach();
}

void MultiplayerGame::UnregisterEvents() {
    Velmora::QorNet* facade = registeredFacade;
    registeredFacade = nullptr;
    // A facade that went first took its handler lists with it.
    if (!facade || Velmora::QorNet::instance.load() != facade) return;
    facade->receivePacket.Remove(receivePacketHandler);
    facade->joinSessionCompleted.Remove(joinSessionCompletedHandler);
    facade->playerJoined.Remove(playerJoinedHandler);
    facade->destroyingNetworking.Remove(destroyingNetworkingHandler);
    facade->destroyedNetworking.Remove(destroyedNetworkingHandler);
}

void MultiplayerGame::OnDestroy() {
    UnregisterEvents();
    if (instance.get() == this) instance = nullptr;
}

void MultiplayerGame::Describe(TypeBuilder<MultiplayerGame>& type) {
    type.Field("allowedAreaLimitObject", &MultiplayerGame::allowedAreaLimitObject)
        .Field("allowedAreaLimitObjectDist", &MultiplayerGame::allowedAreaLimitObjectDist);
}

REGISTER_COMPONENT(MultiplayerGame, Component)

bool MultiplayerGame::IsPointOutsideAllowedArea(const Vector3& position, const Vector3& margin) const {
    const Vector3 p = position - CameraMovement::worldOffset;
    return p.x < gameAreaMin.x + margin.x || p.x > gameAreaMax.x - margin.x || p.z < gameAreaMin.z + margin.z ||
           p.z > gameAreaMax.z - margin.z;
}
