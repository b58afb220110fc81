// The match object's rematch: the players of a finished match ask for another round
// (packet 27); when all have asked, the host ends the finished match everywhere (28), each
// player declares itself ready with its ship's line and a new seed (29), and when all are
// ready the host loads the match scene again with new shared seeds.
#include <algorithm>
#include <string>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "state/Manifest.h"

namespace {

namespace P = MultiplayerPackets;

// The seed of a player's sequence for the next round: 0 to 32766.
constexpr int32_t seedRange = 32767;

using Players = std::vector<std::shared_ptr<MultiplayerPlayer>>;
using Flag = bool MultiplayerPlayer::Round::*;

bool AllPlayers(const Players& players, Flag flag) {
    return std::all_of(players.begin(), players.end(), [flag](const auto& p) { return p && p->round.*flag; });
}

bool AnyPlayer(const Players& players, Flag flag) {
    return std::any_of(players.begin(), players.end(), [flag](const auto& p) { return p && p->round.*flag; });
}

}  // namespace

bool MultiplayerGame::IsRevengePossible() const {
    return static_cast<int32_t>(players.size()) == gameConfig.playersCount;
}

bool MultiplayerGame::IsRevengeRequestedByAnyPlayer() const { return AnyPlayer(players, &MultiplayerPlayer::Round::requestingRevenge); }

bool MultiplayerGame::IsRevengeRequestedByLocalPlayer() const {
    auto local = GetLocalPlayer();
    return local && local->round.requestingRevenge;
}

bool MultiplayerGame::IsReadyStartRevengeByAnyPlayer() const { return AnyPlayer(players, &MultiplayerPlayer::Round::readyStartRevenge); }

bool MultiplayerGame::IsReadyStartRevengeByLocalPlayer() const {
    auto local = GetLocalPlayer();
    return local && local->round.readyStartRevenge;
}

bool MultiplayerGame::WasPlayerOnStart(int32_t networkNum) const {
    return std::any_of(allPlayersOnStart.begin(), allPlayersOnStart.end(),
                       [networkNum](const auto& p) { return p && p->networkNum == networkNum; });
}

void MultiplayerGame::RequestLocalPlayerRevenge() {
    auto local = GetLocalPlayer();
    if (!local || local->round.requestingRevenge) return;
    Log::Info("MultiplayerGame RequestLocalPlayerRevenge playerNum=" + Invariant::ToString(localPlayerNum));
    P::RequestingRevenge packet;
    packet.playerNum = localPlayerNum;
    Send(Velmora::SendTarget::All, packet);
}

void MultiplayerGame::SetReadyLocalPlayerRevenge() {
    auto local = GetLocalPlayer();
    if (!local || local->round.readyStartRevenge) return;
    // The ship goes into the next round as the shop left it.
    if (gameConfig.localPlayerShip)
        if (std::shared_ptr<Manifest> ship = GetSelectedShipManifestForShop())
            gameConfig.localPlayerShip->save = ship->GetSaveString();
    P::ReadyStartRevenge packet;
    packet.playerNum = localPlayerNum;
    packet.shipSave = gameConfig.localPlayerShip ? gameConfig.localPlayerShip->save : std::string();
    packet.newSeed = static_cast<uint32_t>(Random::Range(0, seedRange));
    Log::Info("MultiplayerGame SetReadyLocalPlayerRevenge playerNum=" + Invariant::ToString(localPlayerNum));
    Send(Velmora::SendTarget::All, packet);
}

void MultiplayerGame::OnRequestingRevenge(MultiplayerPlayer& player) {
    // Only a player of the finished match may ask for its rematch.
    if (!WasPlayerOnStart(player.networkNum)) {
        Log::Warning("MultiplayerGame: rematch request from player " + Invariant::ToString(player.networkNum) +
                     " who did not play the match");
        return;
    }
    player.round.requestingRevenge = true;
    Log::Info("MultiplayerGame RequestingRevenge playerNum=" + Invariant::ToString(player.networkNum));
}

void MultiplayerGame::OnReadyStartRevenge(MultiplayerPlayer& player, const std::string& shipSave, uint32_t seed) {
    if (!WasPlayerOnStart(player.networkNum)) return;
    player.initHoldRand = seed;
    player.round.readyStartRevenge = true;
    if (!player.selectedShips.empty()) player.selectedShips.front().save = shipSave;
    Log::Info("MultiplayerGame ReadyStartRevenge playerNum=" + Invariant::ToString(player.networkNum) +
              " seed=" + Invariant::ToString(seed));
}

void MultiplayerGame::StepStartRevenge() {
    if (!isServer || !IsRevengePossible()) return;
    if (!round.restartingRevenge) {
        if (!AllPlayers(players, &MultiplayerPlayer::Round::requestingRevenge)) return;
        round.restartingRevenge = true;
        Log::Info("MultiplayerGame PrepareStartRevenge");
        Send(Velmora::SendTarget::All, P::PrepareStartRevenge{});
        return;
    }
    if (round.loadingLevel || !AllPlayers(players, &MultiplayerPlayer::Round::readyStartRevenge)) return;
    StartGame(true);
    if (round.loadingLevel) Log::Info("MultiplayerGame start the rematch");
}

void MultiplayerGame::LateUpdate() { StepStartRevenge(); }
