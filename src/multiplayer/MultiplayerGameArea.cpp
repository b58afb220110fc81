// The match object's rules of the sea: the allowed area read from the match scene and
// lined with markers, the clock of every player's ship kept outside it (each peer tells
// the others how long they have left, each applies the penalty to its own ship), and in
// PvP the fight watch that sinks a player who keeps sailing away from every enemy.
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eParty.h"

namespace {

namespace P = MultiplayerPackets;

// Units past the edge before the clock starts, and inside it before the clock resets;
// between the two bands the clock keeps its state.
constexpr float edgeBand = 10.0f;
// Seconds between two reports of the time left to a player outside.
constexpr float outsideReportEverySeconds = 0.5f;
// Seconds a reported time left is held without a newer report.
constexpr float receivedOutsideHoldSeconds = 2.0f;
// Hull damage that sinks any ship.
constexpr float sinkingHullDamage = 100000.0f;
// Ship types from this tier on read the fight-watch limits with the suffix "_t4".
constexpr int bigShipsTier = 4;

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

bool HasResult(const MultiplayerPlayer& p) { return p.round.defeat || p.round.victory || p.round.draw; }

// Whole seconds for a warning, halves to even.
std::string WholeSeconds(float seconds) { return Invariant::ToString(Mathf::RoundToInt(seconds)); }

}  // namespace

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

bool MultiplayerGame::IsPointOutsideAllowedArea(const Vector3& position, const Vector3& margin) const {
    const Vector3 p = position - CameraMovement::worldOffset;
    return p.x < gameAreaMin.x + margin.x || p.x > gameAreaMax.x - margin.x || p.z < gameAreaMin.z + margin.z ||
           p.z > gameAreaMax.z - margin.z;
}

Vector3 MultiplayerGame::GetAllowedAreaSize() const {
    return Vector3(gameAreaMax.x - gameAreaMin.x, 0, gameAreaMax.z - gameAreaMin.z);
}

void MultiplayerGame::CheckPlayersOutsideAllowedArea() {
    if (!round.gameStarted) return;
    const float now = Time::time();
    for (const auto& player : players) {
        if (!player) continue;
        MultiplayerPlayer::Round& r = player->round;
        Ship* ship = GetPlayerControlledShip(player->networkNum);
        if (!ship || !ship->IsAlive() || HasResult(*player)) {
            r.startTimeOutsideAllowedArea = 0;
            continue;
        }
        const Vector3 p = ship->transform()->position() - CameraMovement::worldOffset;
        const bool farOutside = p.x < gameAreaMin.x - edgeBand || p.x > gameAreaMax.x + edgeBand ||
                                p.z < gameAreaMin.z - edgeBand || p.z > gameAreaMax.z + edgeBand;
        const bool wellInside = p.x > gameAreaMin.x + edgeBand && p.x < gameAreaMax.x - edgeBand &&
                                p.z > gameAreaMin.z + edgeBand && p.z < gameAreaMax.z - edgeBand;
        if (farOutside && r.startTimeOutsideAllowedArea == 0)
            r.startTimeOutsideAllowedArea = now;
        else if (wellInside)
            r.startTimeOutsideAllowedArea = 0;

        if (r.startTimeOutsideAllowedArea > 0 && player->networkNum != localPlayerNum &&
            now - r.lastSendOutsideAllowedAreaTime > outsideReportEverySeconds) {
            r.lastSendOutsideAllowedAreaTime = now;
            P::SetOutsideAllowedArea packet;
            packet.secondsLeft =
                std::max(MultiplayerConfig::outsideAllowedAreaMaxTimeSec - (now - r.startTimeOutsideAllowedArea), 0.0f);
            Send(player->networkNum, packet);
        }
    }
}

void MultiplayerGame::CheckLocalPlayerOutsideAllowedArea() {
    const float now = Time::time();
    if (round.receivedOutsideAllowedAreaLeftTime >= 0 &&
        now - round.receivedOutsideAllowedAreaLastTime > receivedOutsideHoldSeconds)
        round.receivedOutsideAllowedAreaLeftTime = -1;

    auto local = GetLocalPlayer();
    Ship* active = ShipControl::GetShip();
    if (round.gameStarted && local && !HasResult(*local) && active && active->IsAlive()) {
        std::optional<float> left;
        const float start = local->round.startTimeOutsideAllowedArea;
        if (start > 0)
            left = MultiplayerConfig::outsideAllowedAreaMaxTimeSec - (now - start);
        else if (round.receivedOutsideAllowedAreaLeftTime >= 0)
            left = round.receivedOutsideAllowedAreaLeftTime;
        if (left && *left <= 0) {
            local->round.startTimeOutsideAllowedArea = -1;
            round.receivedOutsideAllowedAreaLeftTime = -1;
            Log::Info("MultiplayerGame outside the allowed area too long: the ship sinks");
            active->HitHull(sinkingHullDamage, noParty);
            return;
        }
        if (left) {
            Mission_UI::ShowMultiplayerWarningMessage(Trl::GetFormat("tNetPlayerOutsideAllowedArea", WholeSeconds(*left)));
            round.showingOutsideAreaWarning = true;
            return;
        }
    }
    if (round.showingOutsideAreaWarning) {
        Mission_UI::HideMultiplayerWarningMessage();
        round.showingOutsideAreaWarning = false;
    }
}

void MultiplayerGame::ReadPvPAvoidingLimits(const Ship& active) {
    const int tier = active.manifest ? ShipData::GetTierByID(active.manifest->typeID) : 0;
    const std::string suffix = tier < bigShipsTier ? "" : "_t4";
    auto read = [&](const char* key) { return GameConfig::GetConfigValueAsFloat(std::string(key) + suffix); };
    avoidLimits.minPvPDistCheckAvoiding = read("MultiplayerMinPvPDistCheckAvoiding");
    avoidLimits.minPvPAvoidingAngle = read("MultiplayerMinPvPAvoidingAngle");
    avoidLimits.stopPvPAvoidingAngle = read("MultiplayerStopPvPAvoidingAngle");
    avoidLimits.maxPvPAvoidTime = read("MultiplayerMaxPvPAvoidTime");
    avoidLimits.warnPvPAvoidTime = read("MultiplayerWarnPvPAvoidTime");
}

void MultiplayerGame::HideAvoidingWarning() {
    if (!round.showingAvoidingWarning) return;
    round.showingAvoidingWarning = false;
    Mission_UI::HideMultiplayerWarningMessage();
}

void MultiplayerGame::CheckPvPAvoidingFight() {
    if (gameConfig.gameType != eMultiGameType::eMultiGameTypePvP || !useCheckPvPAvoiding) return;
    // The window shows the area warning, which goes first.
    if (round.showingOutsideAreaWarning) {
        round.avoidingTimeSum = 0;
        round.showingAvoidingWarning = false;
        return;
    }
    Ship* active = ShipControl::GetShip();
    if (!active || IsLocalPlayerVictoryDefeatOrDraw()) {
        round.avoidingTimeSum = 0;
        HideAvoidingWarning();
        return;
    }
    if (avoidLimits.minPvPDistCheckAvoiding == 0) ReadPvPAvoidingLimits(*active);
    const AvoidLimits& l = avoidLimits;
    // Once the player counts as avoiding, only an enemy within the stop angle ends it.
    const float c =
        std::cos((round.lastAvoidingAllEnemies ? l.stopPvPAvoidingAngle : l.minPvPAvoidingAngle) * Mathf::Deg2Rad);
    const Vector3 at = active->transform()->position();
    const Vector3 forward = active->transform()->forward();
    bool avoiding = true, enemyExists = false;
    for (const Ref<Ship>& ref : ShipsManager::GetAllShips()) {
        const Ship* s = ref.get();
        if (!s || s == active || !s->IsAlive() || IsWhiteFlag(s->party) || s->party == active->party ||
            !ArePartiesEnemies(active->party, s->party))
            continue;
        enemyExists = true;
        const Vector3 d = s->transform()->position() - at;
        const float length = d.magnitude();
        const bool near = !round.lastAvoidingAllEnemies && length < l.minPvPDistCheckAvoiding;
        const bool ahead = length > 0 && Vector3::Dot(forward, d) / (forward.magnitude() * length) > c;
        if (near || ahead) avoiding = false;
    }
    if (enemyExists) {
        // A hit exchanged with an enemy player or a shot since the last look starts the sum
        // again.
        if (round.lastPvPHitTime > 0) {
            round.avoidingTimeSum = 0;
            round.lastPvPHitTime = 0;
        }
        if (round.lastPvPShootTime > 0) {
            round.avoidingTimeSum = 0;
            round.lastPvPShootTime = 0;
        }
        round.lastAvoidingAllEnemies = avoiding;
        if (avoiding) {
            StepAvoidingTime(*active);
            return;
        }
    }
    round.avoidingTimeSum = 0;
    HideAvoidingWarning();
}

void MultiplayerGame::StepAvoidingTime(Ship& active) {
    const AvoidLimits& l = avoidLimits;
    round.avoidingTimeSum += Time::deltaTime();
    if (round.avoidingTimeSum > l.maxPvPAvoidTime) {
        if (active.IsAlive()) {
            Log::Info("MultiplayerGame avoided every fight too long: the ship sinks");
            active.HitHull(sinkingHullDamage, noParty);
        }
        round.showingAvoidingWarning = true;
        Mission_UI::ShowMultiplayerWarningMessage(Trl::GetFormat("tNetPlayerAvoidFightWarning", std::string("0")));
    } else if (round.avoidingTimeSum > l.warnPvPAvoidTime) {
        round.showingAvoidingWarning = true;
        Mission_UI::ShowMultiplayerWarningMessage(
            Trl::GetFormat("tNetPlayerAvoidFightWarning", WholeSeconds(l.maxPvPAvoidTime - round.avoidingTimeSum)));
    } else {
        HideAvoidingWarning();
    }
}
