// The match object's side of the battle: the per-frame send of the ship state texts, the
// damage booked against each shooter and its reports, the owners' reports on their ships,
// and the results of the match (announced by the deciding device, applied by every one)
// with the local player's reward.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/GameConfig.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/PlayerMulti.h"
#include "net/NetSession.h"
#include "net/QorNet.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "shop/GameAnalytics.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Party.h"
#include "state/eParty.h"

namespace {

namespace P = MultiplayerPackets;

// The name of a match for the analytics hooks.
constexpr const char* analyticsMission = "Multiplayer";
// Network numbers are below this; the deputy is the lowest one under it.
constexpr int32_t noPlayerNum = 100000;

std::string Num(int32_t v) { return Invariant::ToString(v); }

}  // namespace

// ---- Ship state texts ----------------------------------------------------------------------

void MultiplayerGame::StepSendGamePackets() {
    // Nothing goes out before the match has started or while the session is being torn down; the
    // damage booked meanwhile stays in round, because its report is sent at the end of this same
    // method.
    if (!session || session->IsAnyDestroying() || !round.gameStarted) return;
    const float now = Time::time();
    bool sentSomething = false;
    // An empty text means there is nothing to tell, so no packet is sent and sentSomething keeps
    // its value. The AI ships' events travel in a packet of their own, marked ai, under the host's
    // player number.
    auto sendEvents = [&](bool ai) {
        std::string text = PlayerMulti::GetPacketEvents(ai);
        if (text.empty()) return;
        P::SetPlayerEventsPacket packet;
        packet.playerNum = localPlayerNum;
        packet.ai = ai;
        packet.packetEvents = std::move(text);
        Send(Velmora::SendTarget::Others, packet);
        sentSomething = true;
    };
    auto sendPositions = [&](bool ai) {
        std::string text = PlayerMulti::GetPacketPositions(ai);
        if (text.empty()) return;
        P::SetPlayerPositionsPacket packet;
        packet.playerNum = localPlayerNum;
        packet.ai = ai;
        // The number is raised before it is stored, so a counter at 0 gives the first packet
        // number 1. Player and AI positions count separately, as the receiver keeps two last
        // numbers per sender and compares each stream with its own.
        packet.packetNum = ++(ai ? round.lastAIPositionPacketNum : round.lastPlayerPositionPacketNum);
        // Milliseconds since startScriptTime on this device: 12.5 seconds are sent as 12500.
        packet.timeStamp = static_cast<int32_t>(DateTime::TotalSecondsBetween(startScriptTime, DateTime::Now()) * 1000);
        packet.packetPositions = std::move(text);
        // Unlike the event packets, positions pass false as the last argument of Send.
        // SetPlayerPositionsPacket on the other side copes with gaps and late arrivals by the
        // packet number.
        Send(Velmora::SendTarget::Others, packet, false);
        sentSomething = true;
    };
    // Only the event texts wait for this interval. Positions are asked for on every call, and
    // GetPacketPositions holds them back by returning an empty text.
    if (now - round.lastEventsPacketTime > MultiplayerConfig::sendGamePacketsRatio) {
        round.lastEventsPacketTime = now;
        sendEvents(false);
        if (isServer) sendEvents(true);
        std::string text = PlayerMulti::GetPacketEventsForClient();
        if (!text.empty()) {
            P::SetPlayerEventsForClientPacket packet;
            packet.playerNum = localPlayerNum;
            packet.packetEvents = std::move(text);
            Send(Velmora::SendTarget::Others, packet);
            sentSomething = true;
        }
    }
    sendPositions(false);
    if (isServer) sendPositions(true);
    // Comes last so that sentSomething is final: when any packet has left in this call, the
    // pending damage reports go along with it instead of waiting for their own interval.
    StepSendReceivedDamage(sentSomething, false);
}

// Applies a peer's position text to the ships of that peer's party. An unknown sender or an empty
// text is ignored before the packet number is looked at, so such a packet does not move the
// counter.
void MultiplayerGame::SetPlayerPositionsPacket(int32_t playerNum, int32_t timeStamp, bool ai, int32_t packetNum,
                                               const std::string& text) {
    auto player = FindPlayer(playerNum);
    if (!player || text.empty()) return;
    // The AI ships are the host's: a client cannot move them.
    if (ai && playerNum != serverPlayerNum) return;
    int32_t& last = ai ? player->round.lastAIPositionPacketNum : player->round.lastPlayerPositionPacketNum;
    // Drops repeated and overtaken packets. After number 7, a second 7 or a late 6 is ignored; if
    // 9 arrives next it is applied, and an 8 coming after it is lost. Older positions therefore
    // cannot pull a ship back.
    if (packetNum <= last) return;
    last = packetNum;
    PlayerMulti::SetPacketPosition(player->party, timeStamp, ai, text);
}

// Events carry no packet number, so each one that arrives from a known sender is passed on.
// Nothing here filters out a repeat, in contrast to positions.
void MultiplayerGame::SetPlayerEventsPacket(int32_t playerNum, bool ai, const std::string& text) {
    auto player = FindPlayer(playerNum);
    if (!player || text.empty()) return;
    if (ai && playerNum != serverPlayerNum) return;
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    // True while the network layer is running actions kept from a pause. PlayerMulti is told so
    // through onlyRemoveAmmo; with no network object the flag is simply false.
    const bool onlyRemoveAmmo = facade && facade->IsExecutingGameActionFromPaused();
    PlayerMulti::SetPacketEvents(player->party, ai, text, onlyRemoveAmmo);
}

// ---- Damage reports ------------------------------------------------------------------------

namespace {

using Kind = float MultiplayerGame::ReceivedMultiDamage::*;
using Total = float MultiplayerGame::Round::*;

// Finds the entry of a party or adds one with zero amounts, so a party has at most one entry in a
// list. The returned reference points into the vector and is good only until the next entry is
// added: use it at once, as the callers do, and do not keep it.
MultiplayerGame::ReceivedMultiDamage& EntryOf(std::vector<MultiplayerGame::ReceivedMultiDamage>& list, int32_t party) {
    for (auto& e : list)
        if (e.byParty == party) return e;
    list.push_back({party, 0, 0, 0});
    return list.back();
}

// Damage a ship took here from byParty: booked for byParty's report when they are
// enemies, and counted as received when the ship is the local player's.
void BookReceived(MultiplayerGame& game, Ship* hitShip, float damage, int32_t byParty, Kind kind, Total received) {
    // Negative damage is refused so that it cannot lower a total. Zero passes and still marks a
    // report as pending, but the empty entry is skipped when the report is built.
    if (!hitShip || damage < 0) return;
    const int32_t party = hitShip->OwnParty();
    // The two bookings are independent. If an ally's shot costs the local player's ship 30 hull,
    // the received hull total grows by 30 but no report is booked; the same shot from an enemy
    // does both. Kind and Total are member pointers that pick hull, sail or crew, so one body
    // serves all three.
    if (game.ArePartiesEnemies(party, byParty)) {
        game.GetReceivedDamageByParty(byParty).*kind += damage;
        game.round.newReceivedDamage = true;
    }
    auto local = game.GetLocalPlayer();
    if (local && party == local->party) game.round.*received += damage;
}

// Damage this device took from a paused player's ship: dealt at once against an enemy,
// and booked for the paused player's report in every case.
void BookDealtOnPaused(MultiplayerGame& game, Ship* hitShip, float damage, int32_t byParty, Kind kind, Total dealt) {
    if (!hitShip || damage < 0) return;
    const int32_t party = hitShip->OwnParty();
    if (game.ArePartiesEnemies(party, byParty)) game.round.*dealt += damage;
    // The entry is keyed by the party of the ship that was hit, not by the shooter, because the
    // report has to reach the paused owner. In this list the field byParty therefore names the
    // victim. In receivedDamage it names the shooter.
    game.GetReceivedOnPausedDamageByParty(party).*kind += damage;
    game.round.newReceivedOnPausedDamage = true;
}

}  // namespace

// Creates the entry on first use, so a mere lookup can lengthen the list.
MultiplayerGame::ReceivedMultiDamage& MultiplayerGame::GetReceivedDamageByParty(int32_t byParty) {
    return EntryOf(round.receivedDamage, byParty);
}

MultiplayerGame::ReceivedMultiDamage& MultiplayerGame::GetReceivedOnPausedDamageByParty(int32_t party) {
    return EntryOf(round.receivedOnPauseDamage, party);
}

// This and the sail and crew versions differ only in the two members they hand to BookReceived.
// The pair must match: mixing hull with the sail total would report one kind and count another.
void MultiplayerGame::AddReceivedHullDamage(Ship* hitShip, float damage, int32_t byParty) {
    BookReceived(*this, hitShip, damage, byParty, &ReceivedMultiDamage::hull, &MultiplayerGame::Round::totalReceivedDamage_hull);
}

void MultiplayerGame::AddReceivedSailDamage(Ship* hitShip, float damage, int32_t byParty) {
    BookReceived(*this, hitShip, damage, byParty, &ReceivedMultiDamage::sail, &MultiplayerGame::Round::totalReceivedDamage_sail);
}

void MultiplayerGame::AddReceivedCrewDamage(Ship* hitShip, float damage, int32_t byParty) {
    BookReceived(*this, hitShip, damage, byParty, &ReceivedMultiDamage::crew, &MultiplayerGame::Round::totalReceivedDamage_crew);
}

// Adds to the dealt totals, from which the local player's damage gold is worked out at the end of
// the match, as well as to the report for the paused owner.
void MultiplayerGame::AddDealtHullDamageOnPaused(Ship* hitShip, float damage, int32_t byParty) {
    BookDealtOnPaused(*this, hitShip, damage, byParty, &ReceivedMultiDamage::hull, &MultiplayerGame::Round::totalDealtDamage_hull);
}

void MultiplayerGame::AddDealtSailDamageOnPaused(Ship* hitShip, float damage, int32_t byParty) {
    BookDealtOnPaused(*this, hitShip, damage, byParty, &ReceivedMultiDamage::sail, &MultiplayerGame::Round::totalDealtDamage_sail);
}

void MultiplayerGame::AddDealtCrewDamageOnPaused(Ship* hitShip, float damage, int32_t byParty) {
    BookDealtOnPaused(*this, hitShip, damage, byParty, &ReceivedMultiDamage::crew, &MultiplayerGame::Round::totalDealtDamage_crew);
}

// Empties both damage lists towards the players concerned. Either flag is enough to skip the
// interval: sendSomethingNow is used to travel with other packets, sendNow to force the report
// before a result.
void MultiplayerGame::StepSendReceivedDamage(bool sendSomethingNow, bool sendNow) {
    const float now = Time::time();
    // Each entry's amounts go to the player of its party, and are dropped when nobody
    // plays it (an AI party, a player who left).
    auto report = [&]<class Packet>(std::vector<ReceivedMultiDamage>& list, bool& pending, float& lastTime) {
        // Without a pending flag nothing is sent, whatever the arguments say. The flag and the
        // timer are passed by reference, so each of the two lists keeps its own rhythm.
        if (!pending ||
            !(sendSomethingNow || sendNow || now - lastTime > MultiplayerConfig::sendReceivedDamageRatio))
            return;
        lastTime = now;
        pending = false;
        for (ReceivedMultiDamage& e : list) {
            Packet packet;
            packet.hull = e.hull > 0 ? e.hull : 0;
            packet.sail = e.sail > 0 ? e.sail : 0;
            packet.crew = e.crew > 0 ? e.crew : 0;
            // An entry with nothing above zero is left out, which is usual for parties that have
            // not been hit since the last report, as entries stay in the list.
            if (packet.Empty()) continue;
            if (auto player = FindPlayerByParty(e.byParty)) Send(player->networkNum, packet);
            // Clearing after the send makes each report a difference, not a running total. Hits of
            // 20 and 15 before one report are sent as 35; a later hit of 10 is sent as 10. Without
            // the reset the 35 would be sent again.
            e.hull = e.sail = e.crew = 0;
        }
    };
    report.operator()<P::SetDealtDamage>(round.receivedDamage, round.newReceivedDamage, round.lastSendDamageTime);
    report.operator()<P::SetReceivedOnPauseDamage>(round.receivedOnPauseDamage, round.newReceivedOnPausedDamage,
                                                   round.lastSendOnPauseDamageTime);
}

// Sent by the device that runs the ship, not by those that hold a copy of it. The same test guards
// most of the ship reports below and stops a copy from echoing an event back to its owner.
void MultiplayerGame::OnHitBatteryCannons(Ship* ship, int32_t battery, int32_t cannon) {
    if (!ship || ship->IsMultiplayerClient()) return;
    P::HitBatteryCannons packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    packet.b = battery;
    packet.hitIdx = cannon;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnRemovedPlayerShip(Ship* ship) {
    if (!ship || ship->IsMultiplayerClient()) return;
    P::OnRemovedPlayerShip packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    Send(Velmora::SendTarget::Others, packet);
}

// Also requires isMultiplayer, so a ship that does not take part in the network game is never
// announced.
void MultiplayerGame::OnDestroyedShip(Ship* ship) {
    if (!ship || !ship->isMultiplayer || ship->IsMultiplayerClient()) return;
    P::SetDestroyedShip packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnThrowBarrel(Ship* ship, const Vector3& position, const Quaternion& rotation, int32_t barrelID,
                                    bool extra, bool oil) {
    if (!ship || ship->IsMultiplayerClient()) return;
    // Oil is tested first, so an oil barrel counts as oil even when extra is set. The three counts
    // are kept apart because each has its own gold rate in CalculateFinishMissionReward.
    if (oil)
        ++round.throwOilsCount;
    else
        ++(extra ? round.throwBarrelsExtraCount : round.throwBarrelsCount);
    // Devices may have shifted their world by different offsets, so the position is sent with this
    // device's offset taken out. At x 150 with an offset of 100, the packet holds 50. Height is
    // not shifted and goes out as it is.
    const Vector3 offset = CameraMovement::worldOffset;
    P::SetThrowBarrel packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    packet.pos = {position.x - offset.x, position.y, position.z - offset.z};
    packet.rot = {rotation.x, rotation.y, rotation.z, rotation.w};
    packet.barrelMultiplayerID = barrelID;
    packet.extra = extra;
    packet.oil = oil;
    Send(Velmora::SendTarget::Others, packet);
}

// Takes no ship, so there is no owner test here: each call sends. The barrel is identified by its
// network ID alone.
void MultiplayerGame::OnExplodedBarrelTrap(int32_t barrelID, bool bumWater) {
    P::SetDestroyedBarrelTrap packet;
    packet.barrelMultiplayerID = barrelID;
    packet.bumWater = bumWater;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnUsesRum(Ship* ship) {
    if (!ship || ship->IsMultiplayerClient()) return;
    P::SetUsesRum packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnMoveMortar(Ship* ship, float angle) {
    if (!ship || ship->IsMultiplayerClient()) return;
    P::MoveMortar packet;
    packet.party = ship->OwnParty();
    packet.multiplayerID = ship->multiplayerID;
    packet.angle = angle;
    Send(Velmora::SendTarget::Others, packet);
}

void MultiplayerGame::OnShipHit(Ship* hitShip, int32_t hitByParty) {
    // The time of the last hit matters in PvP alone, and a hit without a known shooter cannot be
    // assigned to a pair of players.
    if (!hitShip || hitByParty == noParty || gameConfig.gameType != eMultiGameType::eMultiGameTypePvP) return;
    auto local = GetLocalPlayer();
    Ship* active = ShipControl::GetShip();
    if (!local || !active || !active->IsAlive()) return;
    // Only a hit exchanged between the local player's ships and an enemy player's counts.
    const int32_t hit = hitShip->OwnParty();
    // Yields the opposing party, or noParty when the local player is not involved. With the local
    // party 3, a hit on 3 by 5 and a hit on 5 by 3 both give 5, while a hit on 5 by 6 gives
    // noParty and leaves the time untouched.
    const int32_t other = hit == local->party ? hitByParty : hitByParty == local->party ? hit : noParty;
    if (other == noParty || !Party::IsNetPlayer(other) || !ArePartiesEnemies(local->party, other)) return;
    round.lastPvPHitTime = Time::time();
}

void MultiplayerGame::OnShipShoot(Ship* ship) {
    // Compares with the ship under the local player's control, so shots of other ships do not
    // touch the time. A null ship is ruled out first, as GetShip may have none to return either.
    if (ship && ship == ShipControl::GetShip() && gameConfig.gameType == eMultiGameType::eMultiGameTypePvP)
        round.lastPvPShootTime = Time::time();
}

void MultiplayerGame::OnShipSunk(Ship* ship, int32_t hitByParty) {
    if (!ship || !ship->isMultiplayer) return;
    const int32_t shipParty = ship->OwnParty();
    // Shown before the ownership test below, so the message appears here even when another device
    // is the one to send the packet.
    ShowShipSunkMessage(shipParty, hitByParty);
    // A copy sinks here only by this device's own shots while its owner is paused; then
    // this device tells the others, otherwise the owner does.
    if (ship->IsMultiplayerClient() && !ship->IsMultiplayerClientPaused()) return;
    P::ShipSunk packet;
    packet.shipParty = shipParty;
    packet.hitByParty = hitByParty;
    Send(Velmora::SendTarget::Others, packet);
}

// ---- Results -------------------------------------------------------------------------------

bool MultiplayerGame::CanPlayerCheckVictoryConditions(int32_t playerNum) const {
    if (playerNum == serverPlayerNum) return true;
    auto host = GetServerPlayer();
    // With no host in the list nobody else steps in: the answer is false for every number but
    // serverPlayerNum.
    if (!host || !host->isPaused) return false;
    int32_t deputy = noPlayerNum;
    for (const auto& p : players)
        if (p && p->networkNum != serverPlayerNum) deputy = std::min(deputy, p->networkNum);
    return playerNum == deputy;
}

namespace {

// Defeat, victory and draw exclude each other, and the first one stands. Both the announcing and
// the applying methods ask this, so a second announcement for the same player changes nothing and
// pays no second reward.
bool HasResult(const MultiplayerPlayer& p) { return p.round.defeat || p.round.victory || p.round.draw; }

}  // namespace

// Only announces. The flag is set in SetPlayerLostShips when the packet is applied, so a second
// call before that would send again; the receiving side then ignores the repeat.
void MultiplayerGame::OnPlayerLostShips(int32_t playerNum) {
    Log::Info("MultiplayerGame OnPlayerLostShips playerNum=" + Num(playerNum));
    auto p = FindPlayer(playerNum);
    if (!p || p->round.lostShips || HasResult(*p)) return;
    P::SetPlayerLostShips packet;
    packet.playerNum = playerNum;
    Send(Velmora::SendTarget::All, packet);
}

// Announces a defeat to all peers, with the two counts each device needs for its reward. The log
// line comes before the checks, so refused calls show up in the log too.
void MultiplayerGame::OnPlayerDefeat(int32_t playerNum, int32_t won, int32_t defeated) {
    Log::Info("MultiplayerGame OnPlayerDefeat playerNum=" + Num(playerNum) + " wonPlayersCnt=" + Num(won) +
              " defeatedPlayersCnt=" + Num(defeated));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    // Damage booked on this device has to leave before the result does, since the reward is
    // computed from the dealt totals as soon as the result is applied. Damage reported later would
    // be missing from the gold.
    StepSendReceivedDamage(true, true);
    P::SetPlayerDefeat packet;
    packet.playerNum = playerNum;
    packet.wonPlayersCnt = won;
    packet.defeatedPlayersCnt = defeated;
    Send(Velmora::SendTarget::All, packet);
}

void MultiplayerGame::OnPlayerVictory(int32_t playerNum, int32_t won, int32_t defeated) {
    Log::Info("MultiplayerGame OnPlayerVictory playerNum=" + Num(playerNum) + " wonPlayersCnt=" + Num(won) +
              " defeatedPlayersCnt=" + Num(defeated));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    // As for a defeat, the order matters: first the damage, then the result that freezes the
    // reward.
    StepSendReceivedDamage(true, true);
    P::SetPlayerVictory packet;
    packet.playerNum = playerNum;
    packet.wonPlayersCnt = won;
    packet.defeatedPlayersCnt = defeated;
    Send(Velmora::SendTarget::All, packet);
}

// A draw carries no player counts, as no victory gold is paid for it.
void MultiplayerGame::OnPlayerDraw(int32_t playerNum) {
    Log::Info("MultiplayerGame OnPlayerDraw playerNum=" + Num(playerNum));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    StepSendReceivedDamage(true, true);
    P::SetPlayerDraw packet;
    packet.playerNum = playerNum;
    Send(Velmora::SendTarget::All, packet);
}

// Losing all ships is not yet a result: HasResult stays false, so a victory, defeat or draw can
// still follow.
void MultiplayerGame::SetPlayerLostShips(int32_t playerNum) {
    Log::Info("MultiplayerGame SetPlayerLostShips playerNum=" + Num(playerNum));
    auto p = FindPlayer(playerNum);
    if (!p || p->round.lostShips || HasResult(*p)) return;
    p->round.lostShips = true;
    if (playerNum != localPlayerNum) return;
    Log::Info("MultiplayerGame SetPlayerLostShips -> UI, localplayerNum=" + Num(playerNum));
    Mission_UI::MultiplayerLostShips();
}

// Every device marks the player's flag, which keeps HasResult in step everywhere; the reward, the
// screen and the analytics concern the local player alone.
void MultiplayerGame::SetPlayerDefeat(int32_t playerNum, int32_t won, int32_t defeated) {
    Log::Info("MultiplayerGame SetPlayerDefeat playerNum=" + Num(playerNum) + " wonPlayersCnt=" + Num(won) +
              " defeatedPlayersCnt=" + Num(defeated));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    p->round.defeat = true;
    if (playerNum != localPlayerNum) return;
    // Computed before the screen opens, so the amounts in round are already those of this match.
    CalculateFinishMissionReward(false, false, won, defeated);
    Mission_UI::Defeat();
    GameAnalytics::LogMissionDefeat(analyticsMission);
}

void MultiplayerGame::SetPlayerVictory(int32_t playerNum, int32_t won, int32_t defeated) {
    Log::Info("MultiplayerGame SetPlayerVictory playerNum=" + Num(playerNum) + " wonPlayersCnt=" + Num(won) +
              " defeatedPlayersCnt=" + Num(defeated));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    p->round.victory = true;
    if (playerNum != localPlayerNum) return;
    CalculateFinishMissionReward(true, false, won, defeated);
    Mission_UI::Victory();
    GameAnalytics::LogMissionVictory(analyticsMission);
}

void MultiplayerGame::SetPlayerDraw(int32_t playerNum) {
    Log::Info("MultiplayerGame SetPlayerDraw playerNum=" + Num(playerNum));
    auto p = FindPlayer(playerNum);
    if (!p || HasResult(*p)) return;
    p->round.draw = true;
    if (playerNum != localPlayerNum) return;
    CalculateFinishMissionReward(false, true, 0, 0);
    Mission_UI::Draw();
    GameAnalytics::LogMissionDraw(analyticsMission);
}

bool MultiplayerGame::IsLocalPlayerVictory() const {
    auto l = GetLocalPlayer();
    return l && l->round.victory;
}

bool MultiplayerGame::IsLocalPlayerDefeat() const {
    auto l = GetLocalPlayer();
    return l && l->round.defeat;
}

bool MultiplayerGame::IsLocalPlayerDraw() const {
    auto l = GetLocalPlayer();
    return l && l->round.draw;
}

// Turns the local player's damage, barrels and victory into gold, stores the parts in round and
// sends the score. won and defeated are used for the victory part only.
void MultiplayerGame::CalculateFinishMissionReward(bool victory, bool draw, int32_t won, int32_t defeated) {
    (void)draw;
    const float dealt = round.totalDealtDamage_hull + round.totalDealtDamage_sail + round.totalDealtDamage_crew;
    const float perDamage = GameConfig::GetConfigValueAsFloat("MultiplayerRewardGoldPerDealtDamage");
    const float cap = float(GameConfig::GetConfigValueAsInt("MultiplayerMaxRewardGoldFromDealtDamage"));
    // The cap applies before the fraction is cut. At 0.5 gold per damage, 301 damage make 150.5:
    // with a cap of 200 this gives 150, with a cap of 100 it gives 100.
    const int32_t damageGold = static_cast<int32_t>(std::trunc(std::min(perDamage * dealt, cap)));
    auto gold = [](const char* key, int32_t count) {
        // Each kind of barrel is cut to whole gold by itself, so fractions do not add up across
        // kinds: 3 barrels at 0.4 give 1.2 and pay 1.
        return static_cast<int32_t>(std::trunc(GameConfig::GetConfigValueAsFloat(key) * float(count)));
    };
    // Holds the barrel gold as well as the damage gold, and is paid whatever the result. The cap
    // above limits the damage part alone.
    round.finishMissionDamageRewardGold = gold("MultiplayerRewardPerThrowBarrel", round.throwBarrelsCount) +
                                    gold("MultiplayerRewardPerThrowBarrelExtra", round.throwBarrelsExtraCount) +
                                    gold("MultiplayerRewardPerThrowOil", round.throwOilsCount) + damageGold;
    // The pot for the defeated players is shared among the winners in whole numbers, multiplied
    // first and divided last: 25 gold for each of 3 defeated, shared by 2 winners, is 75 / 2 = 37.
    // The test on won also prevents a division by zero.
    round.finishMissionVictoryRewardGold =
        victory && won >= 1 ? GameConfig::GetConfigValueAsInt("MultiplayerRewardGoldPerDefeatedPlayer") * defeated / won
                            : 0;
    round.finishMissionTotalRewardGold = round.finishMissionDamageRewardGold + round.finishMissionVictoryRewardGold;
    if (victory) round.finishMissionScorePoints = 1;
    Log::Info("MultiplayerGame reward damageGold=" + Num(round.finishMissionDamageRewardGold) +
              " victoryGold=" + Num(round.finishMissionVictoryRewardGold) + " totalGold=" + Num(round.finishMissionTotalRewardGold) +
              " dealt=" + Invariant::ToString(dealt) + " received=" +
              Invariant::ToString(round.totalReceivedDamage_hull + round.totalReceivedDamage_sail + round.totalReceivedDamage_crew));
    // Must stay last, after the gold and score points have been written to round.
    SendScoreToServer();
}
