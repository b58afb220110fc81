// The match object's packets on the wire: the send path, the sender rule applied to every
// received packet before its handler, and the handlers of the match packet numbers.
#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/PlayerMulti.h"
#include "multiplayer/eBackFromMulti.h"
#include "net/NetSession.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/BarrelTrap.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/eParty.h"

namespace {

namespace P = MultiplayerPackets;

constexpr float shipSunkInfoSeconds = 5.0f;
// Between the sender's name part and the text of a chat line.
constexpr std::string_view chatNameSeparator = ": ";

}  // namespace

// Sends what sendStream holds at the moment of the call, so the packet has to be written into it
// beforehand. A player number of 0 or more picks that one player; a negative one means the
// target's group. Without a session nothing is sent or counted.
void MultiplayerGame::SendStream(SendTo target, int16_t number, bool reliable) {
    if (!session) return;
    const Velmora::NetSession::Targets to = target.player >= 0
                                                ? Velmora::NetSession::Targets(static_cast<int16_t>(target.player))
                                                : Velmora::NetSession::Targets(target.group);
    // The payload that leaves this device: once per receiver.
    const size_t receivers = target.player >= 0 ? 1 : session->GetPlayersIDFromTarget(target.group).size();
    // A payload of 20 bytes to a group of three ids adds 60, to a single player 20. The cast comes
    // first so that the product is formed in 64 bits.
    sentPayloadBytes += uint64_t(sendStream.GetLength()) * receivers;
    if (reliable)
        session->SendR(to, number, sendStream);
    else
        session->SendUO(to, number, sendStream);
}

// Puts the sender's name in front once and sends the same packet to everybody or to each player of
// the own team in turn. The team loop does not leave out the local player, and chatLines is not
// touched here: the Chat handler adds the line when the packet arrives.
void MultiplayerGame::SendChat(const std::string& chat, bool teamOnly) {
    auto local = GetLocalPlayer();
    // If the name part is "Red", the text "hi" goes out as "Red: hi"; without a local player it is
    // ": hi".
    const P::Chat packet{(local ? GetNameWithClan(*local) : std::string()) + std::string(chatNameSeparator) + chat, teamOnly};
    // Without a local player there is no team to compare with, so the line goes to All and keeps
    // its teamOnly flag.
    if (!teamOnly || !local) {
        Send(Velmora::SendTarget::All, packet);
        return;
    }
    for (const auto& player : players)
        if (player && player->team == local->team) Send(SendTo(player->networkNum), packet);
}

// Makes sure a line starts with the name this device knows the sender by. For a sender "Red",
// "Red: hi" stays as it is, while "Blue: hi" becomes "Red: Blue: hi", so the real sender is still
// named. An empty or too short payload does not match and gets the name part too.
std::string MultiplayerGame::ChatLineFromSender(const MultiplayerPlayer& sender, const std::string& payload) {
    const std::string namePart = GetNameWithClan(sender) + std::string(chatNameSeparator);
    if (payload.compare(0, namePart.size(), namePart) == 0) return payload;
    return namePart + payload;
}

void MultiplayerGame::Event_receivePacket(Velmora::NetSession* from, int16_t fromPlayerID, int8_t fromChannelID,
                                          int16_t packetType, const std::vector<uint8_t>& data) {
    (void)fromChannelID;
    // Only the match's own session speaks for the match: a packet of another session of
    // this facade comes from peers that are not in it.
    if (session && from != session.get()) return;
    // A number without a handler is dropped silently, before the stream is touched.
    auto handler = packetHandlers.find(packetType);
    if (handler == packetHandlers.end()) return;
    // The sender check and the handlers share recvStream. It is attached before the check because
    // some rules read the first field, and it is detached on the refused path as well, so it does
    // not keep pointing at data that belongs to the caller.
    recvStream.Attach(data);
    if (IsAcceptedSender(packetType, fromPlayerID)) handler->second(fromPlayerID);
    recvStream.Detach();
}

// Decides by the packet's rule whether this player may send it, and logs a refusal. fromPlayerID
// comes with the event and not from the payload, so it is the number that the payload's claims are
// measured against.
bool MultiplayerGame::IsAcceptedSender(int16_t packetType, int16_t fromPlayerID) {
    const P::PacketRule* rule = P::FindRule(packetType);
    if (!rule) return true;  // a handler of the game's own beyond the match packets
    // Peeks at the first 32-bit field and rewinds, so that the handler still reads the packet from
    // its start. Rules that use it depend on the packet having its player number or party as the
    // first field; moving that field would break the check.
    auto firstField = [this] {
        const int32_t value = recvStream.Read<int32_t>();
        recvStream.ResetReadPos();
        return value;
    };
    bool accepted = true;
    switch (rule->rule) {
        case P::SenderRule::Anyone: break;
        case P::SenderRule::Host: accepted = fromPlayerID == serverPlayerNum; break;
        // With host 1, a packet from player 3 passes when its first field is 3, while one from
        // player 1 passes whatever the field says.
        case P::SenderRule::HostOrSelf: accepted = fromPlayerID == serverPlayerNum || firstField() == fromPlayerID; break;
        case P::SenderRule::Self: accepted = firstField() == fromPlayerID; break;
        case P::SenderRule::VictoryJudge: accepted = CanPlayerCheckVictoryConditions(fromPlayerID); break;
        case P::SenderRule::PartyOwner:
        case P::SenderRule::PartyOwnerOrWhilePaused: {
            // Here the first field is a party. Its owner may send the packet, and for a party that
            // no player owns the host may. If party 5 belongs to player 2, only player 2 passes
            // this comparison; if nobody owns it, only the host does.
            auto owner = FindPlayerByParty(firstField());
            accepted = fromPlayerID == (owner ? owner->networkNum : serverPlayerNum);
            // While the one who steers the party is paused, the packet is taken from any player in
            // the list. The steering player is the owner, or the host for a party without one.
            if (!accepted && rule->rule == P::SenderRule::PartyOwnerOrWhilePaused) {
                auto steering = owner ? owner : GetServerPlayer();
                accepted = steering && steering->isPaused && FindPlayer(fromPlayerID);
            }
            break;
        }
        case P::SenderRule::EnemyPlayer:
        case P::SenderRule::EnemyPlayerOrHost: {
            auto sender = FindPlayer(fromPlayerID);
            auto local = GetLocalPlayer();
            // Both players must be known, otherwise the packet is refused. The second rule also
            // lets the host through when its party is no enemy of the local one.
            accepted = sender && local &&
                       (ArePartiesEnemies(sender->party, local->party) ||
                        (rule->rule == P::SenderRule::EnemyPlayerOrHost && fromPlayerID == serverPlayerNum));
            break;
        }
    }
    if (!accepted)
        Log::Warning(std::string("MultiplayerGame: packet ") + rule->name + " refused from player " +
                     Invariant::ToString(int32_t{fromPlayerID}));
    return accepted;
}

// Fills packetHandlers, one entry per packet number; registering a number again replaces its
// handler. When a handler runs, Event_receivePacket has already attached recvStream and checked
// the sender, so handlers read their packet straight away and do not repeat that check.
void MultiplayerGame::RegisterPacketHandlers() {
    auto on = [this](NetMessage number, std::function<void(int16_t)> handler) {
        packetHandlers[static_cast<int16_t>(number)] = std::move(handler);
    };
    // A handler that reads its payload and finds the player of its first field.
    auto onPlayer = [this, &on]<class Packet>(std::function<void(MultiplayerPlayer&, const Packet&)> apply) {
        // The stored handler holds its own copy of apply, because it runs long after this function
        // has returned. A packet naming an unknown player is read and then ignored.
        on(Packet::number, [this, apply](int16_t) {
            const Packet p = P::Read<Packet>(recvStream);
            if (auto player = FindPlayer(p.playerNum)) apply(*player, p);
        });
    };
    // A handler of a packet that names a ship by its party and match id.
    auto onShip = [this, &on]<class Packet>(std::function<void(Ship&, const Packet&)> apply) {
        on(Packet::number, [this, apply](int16_t) {
            const Packet p = P::Read<Packet>(recvStream);
            // A ship that is not found, for example one already gone here, leaves the packet
            // without effect.
            if (Ship* ship = ShipsManager::FindMultiplayerShip(p.party, p.multiplayerID)) apply(*ship, p);
        });
    };

    on(NetMessage::SetPlayerInfo, [this](int16_t from) {
        // The sender's number is passed along with the one in the packet, so SetPlayerInfo can
        // tell who sent the record from whom it describes.
        const auto p = P::Read<P::SetPlayerInfo>(recvStream);
        SetPlayerInfo(from, p.networkNum, p.name, p.clanId, p.clanTag, p.accountUID, p.publicIP, p.party, p.team,
                      p.selectedShips, p.isReady, p.holdRand);
    });
    on(NetMessage::SetGameConfig, [this](int16_t) {
        MultiplayerGameConfig config;
        // Starts from the present settings, so whatever ApplyTo leaves alone keeps its value. The
        // copy has its own ship info, so gameConfig changes only in SetGameConfig.
        config.Copy(gameConfig);
        P::Read<P::SetGameConfig>(recvStream).ApplyTo(config);
        SetGameConfig(config);
    });
    on(NetMessage::LoadLevel, [this](int16_t) {
        const auto p = P::Read<P::LoadLevel>(recvStream);
        // For a rematch the old round is cleared before the level loads. The flag is set after the
        // reset, so the reset cannot wipe it.
        if (p.revenge) {
            ResetAllOnRestart();
            round.restartingRevenge = true;
        }
        LoadLevel(p.level, p.rand, p.reefRand);
    });
    onPlayer.operator()<P::OnSetControlledShip>(
        [](MultiplayerPlayer& player, const P::OnSetControlledShip& p) { player.round.controlledShipMultiplayerID = p.shipID; });
    on(NetMessage::OnRemovedPlayer, [this](int16_t) { OnRemovedPlayer(P::Read<P::OnRemovedPlayer>(recvStream).playerNum); });
    onPlayer.operator()<P::SetPlayerStartingLevel>(
        [](MultiplayerPlayer& player, const P::SetPlayerStartingLevel& p) { player.round.startingLevel = p.startingLevel; });
    on(NetMessage::SetPlayerEventsPacket, [this](int16_t) {
        const auto p = P::Read<P::SetPlayerEventsPacket>(recvStream);
        SetPlayerEventsPacket(p.playerNum, p.ai, p.packetEvents);
    });
    onPlayer.operator()<P::SetPlayerEventsForClientPacket>(
        [](MultiplayerPlayer& sender, const P::SetPlayerEventsForClientPacket& p) {
            // An empty list is skipped. Otherwise the events are filed under the party of the
            // player named in the packet.
            if (!p.packetEvents.empty()) PlayerMulti::SetPacketEventsForClient(sender.party, p.packetEvents);
        });
    on(NetMessage::SetPlayerPositionsPacket, [this](int16_t) {
        const auto p = P::Read<P::SetPlayerPositionsPacket>(recvStream);
        SetPlayerPositionsPacket(p.playerNum, p.timeStamp, p.ai, p.packetNum, p.packetPositions);
    });
    on(NetMessage::SetPlayerLostShips,
       [this](int16_t) { SetPlayerLostShips(P::Read<P::SetPlayerLostShips>(recvStream).playerNum); });
    on(NetMessage::SetPlayerDefeat, [this](int16_t) {
        const auto p = P::Read<P::SetPlayerDefeat>(recvStream);
        SetPlayerDefeat(p.playerNum, p.wonPlayersCnt, p.defeatedPlayersCnt);
    });
    on(NetMessage::SetPlayerVictory, [this](int16_t) {
        const auto p = P::Read<P::SetPlayerVictory>(recvStream);
        SetPlayerVictory(p.playerNum, p.wonPlayersCnt, p.defeatedPlayersCnt);
    });
    on(NetMessage::SetPlayerDraw, [this](int16_t) { SetPlayerDraw(P::Read<P::SetPlayerDraw>(recvStream).playerNum); });
    onShip.operator()<P::SetThrowBarrel>([](Ship& ship, const P::SetThrowBarrel& p) {
        ship.OnRemoteThrowBarrel(Vector3(p.pos.x, p.pos.y, p.pos.z), Quaternion(p.rot.x, p.rot.y, p.rot.z, p.rot.w),
                                 p.barrelMultiplayerID, p.extra, p.oil);
    });
    // A peer's report never destroys a ship simulated here.
    onShip.operator()<P::SetDestroyedShip>([](Ship& ship, const P::SetDestroyedShip&) {
        if (ship.IsMultiplayerClient()) ship.OnRemoteDestroy();
    });
    onShip.operator()<P::OnRemovedPlayerShip>(
        [](Ship& ship, const P::OnRemovedPlayerShip&) { ship.OnRemoteRemovedPlayerShip(); });
    // Barrels are looked up by their id alone, without a party, so this handler does not go
    // through onShip. An unknown barrel is ignored.
    on(NetMessage::SetDestroyedBarrelTrap, [this](int16_t) {
        const auto p = P::Read<P::SetDestroyedBarrelTrap>(recvStream);
        if (BarrelTrap* barrel = ShipsManager::FindMultiplayerBarrel(p.barrelMultiplayerID))
            barrel->OnRemoteExploded(p.bumWater);
    });
    onShip.operator()<P::SetUsesRum>([](Ship& ship, const P::SetUsesRum&) { ship.OnRemoteUsesRum(); });
    onShip.operator()<P::MoveMortar>([](Ship& ship, const P::MoveMortar& p) { ship.OnRemoteMoveMortar(p.angle); });
    onShip.operator()<P::HitBatteryCannons>(
        [](Ship& ship, const P::HitBatteryCannons& p) { ship.OnRemoteHitBatteryCannons(p.b, p.hitIdx); });
    on(NetMessage::SetDealtDamage, [this](int16_t) {
        const auto p = P::Read<P::SetDealtDamage>(recvStream);
        // The amounts are added to the round's totals, so a packet has to carry new damage only:
        // reports of 10 and 5 make 15, and a running total would be counted twice.
        round.totalDealtDamage_hull += p.hull;
        round.totalDealtDamage_sail += p.sail;
        round.totalDealtDamage_crew += p.crew;
    });
    on(NetMessage::SetReceivedOnPauseDamage, [this](int16_t) {
        const auto p = P::Read<P::SetReceivedOnPauseDamage>(recvStream);
        round.totalReceivedDamage_hull += p.hull;
        round.totalReceivedDamage_sail += p.sail;
        round.totalReceivedDamage_crew += p.crew;
    });
    on(NetMessage::Chat, [this](int16_t from) {
        const auto p = P::Read<P::Chat>(recvStream);
        // The sender is looked up by the number that came with the event, since the packet's own
        // text could name anyone. A line from an unknown player is dropped.
        auto sender = FindPlayer(from);
        if (!sender) return;
        ChatScreenKeyboard::AppendChatLine(round.chatLines, round.chatLinesForTeamOnly,
                                           ChatLineFromSender(*sender, p.chat), p.teamOnly);
        // Read back from the list and not from the packet, because ChatLineFromSender may have put
        // the name in front.
        const std::string& line = round.chatLines.back();
        // At sea the HUD shows the line; in the lobby its session chat does.
        if (MultiplayerSession* lobby = MultiplayerSession::instance.get())
            lobby->OnReceivedSessionChat(line);
        else
            Mission_UI::OnReceivedMultiplayerChat(line, p.teamOnly);
    });
    onPlayer.operator()<P::RequestingRevenge>(
        [this](MultiplayerPlayer& player, const P::RequestingRevenge&) { OnRequestingRevenge(player); });
    on(NetMessage::PrepareStartRevenge, [this](int16_t) {
        // The result is taken before the calls below end the mission. Without a local player, or
        // with neither victory nor draw set, it counts as a defeat.
        auto local = GetLocalPlayer();
        const eBackFromMulti result = local && local->round.victory ? eBackFromMulti::Victory
                                      : local && local->round.draw  ? eBackFromMulti::Draw
                                                              : eBackFromMulti::Defeat;
        Log::Info("MultiplayerGame PrepareStartRevenge received");
        Player::BackFromMulti(ToInt(result));
        Player::EndMultiMission();
        PlayerMulti::EndMultiMission();
        // Marks the round as waiting for the players' ready packets. On the host StepStartRevenge
        // has already set it before sending this packet.
        round.restartingRevenge = true;
    });
    onPlayer.operator()<P::ReadyStartRevenge>([this](MultiplayerPlayer& player, const P::ReadyStartRevenge& p) {
        OnReadyStartRevenge(player, p.shipSave, p.newSeed);
    });
    on(NetMessage::ShipSunk, [this](int16_t) {
        const auto p = P::Read<P::ShipSunk>(recvStream);
        ShowShipSunkMessage(p.shipParty, p.hitByParty);
    });
    onPlayer.operator()<P::ApplicationPause>([](MultiplayerPlayer& player, const P::ApplicationPause& p) {
        // IsAcceptedSender reads this flag: while it is set, other players may send the packets
        // that are allowed during a pause for this player's party.
        player.isPaused = p.paused;
        Log::Info("Game ApplicationPause playerNum=" + Invariant::ToString(player.networkNum) +
                  " paused=" + (p.paused ? "True" : "False"));
    });
    on(NetMessage::RemoveFromSessionByHost, [](int16_t) {
        Log::Info("Game RemoveFromSessionByHost");
        // Without a lobby the packet leaves only its log line.
        if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnRemoveFromSessionByHost();
    });
    // Taken only while this device sees its own ship outside the area: a peer cannot start
    // the countdown of a ship that is inside.
    on(NetMessage::SetOutsideAllowedArea, [this](int16_t) {
        const float secondsLeft = P::Read<P::SetOutsideAllowedArea>(recvStream).secondsLeft;
        // There may be no own ship, in which case the packet is ignored.
        Ship* own = ShipControl::GetShip();
        if (own && IsPointOutsideAllowedArea(own->transform()->position())) SetOutsideAllowedArea(secondsLeft);
    });
}

// Takes the settings over through Copy, so the stored ship info is separate from the caller's and
// the caller may drop or change its config afterwards.
void MultiplayerGame::SetGameConfig(const MultiplayerGameConfig& config) {
    gameConfig.Copy(config);
    Log::Info("Received gameConfig map=" + Invariant::ToString(config.map) + " hour=" + Invariant::ToString(config.hour) +
              " allowStorm=" + (config.allowStorm ? "1" : "0") + " playersCount=" +
              Invariant::ToString(config.playersCount) + " gameType=" +
              Invariant::ToString(ToInt(config.gameType)) + " onlyLANSession=" +
              (config.onlyLANSession ? "1" : "0") + " reservedGame=" + (config.reservedGame ? "1" : "0") +
              " timeLimit=" + Invariant::ToString(config.timeLimit) + " clansOnlyGame=" +
              (config.clansOnlyGame ? "1" : "0") + " useMortars=" + (config.useMortars ? "1" : "0"));
}

// Keeps the shortest time reported so far; a negative stored value means none has come in yet.
// Starting from -1, reports of 10, 12 and 8 store 10, 10 and 8. The arrival time is renewed by
// each report, even one that does not shorten the time.
void MultiplayerGame::SetOutsideAllowedArea(float secondsLeft) {
    round.receivedOutsideAllowedAreaLeftTime = round.receivedOutsideAllowedAreaLeftTime < 0
                                             ? secondsLeft
                                             : std::min(round.receivedOutsideAllowedAreaLeftTime, secondsLeft);
    round.receivedOutsideAllowedAreaLastTime = Time::time();
}

// Chooses the text by who owned the ship and who hit it, as seen from this device. Where no case
// fits, the text stays empty and nothing is shown: a player party without a record here, or any
// other ship that no known player hit.
void MultiplayerGame::ShowShipSunkMessage(int32_t shipParty, int32_t hitByParty) {
    auto shooter = FindPlayerByParty(hitByParty);
    auto owner = FindPlayerByParty(shipParty);
    auto local = GetLocalPlayer();
    std::string text;
    if (Party::IsNetPlayer(shipParty)) {
        if (owner && owner == local) {
            // The own ship: an unknown shooter and the player's own hit both give the plain text,
            // so a name appears only when another player did it.
            text = !shooter || shooter == local
                       ? Trl::Get("tNetLocalPlayerShipSankInfo")
                       : Trl::GetFormat("tNetLocalPlayerShipSankByOtherInfo", GetNameWithClan(*shooter));
        } else if (owner) {
            // Another player's ship. An owner who hit the own ship is treated like an unknown
            // shooter and falls through to the last text.
            if (shooter && shooter != owner && shooter == local)
                text = Trl::GetFormat("tNetPlayerShipSankByYouInfo", GetNameWithClan(*owner));
            else if (shooter && shooter != owner)
                text = Trl::GetFormat("tNetPlayerShipSankByOtherInfo", GetNameWithClan(*owner), GetNameWithClan(*shooter));
            else
                text = Trl::GetFormat("tNetPlayerShipSankInfo", GetNameWithClan(*owner));
        }
    } else if (shooter) {
        // A ship of no player party is announced only when a player sank it.
        text = shooter == local ? Trl::Get("tNetEnemyAIShipSankByYouInfo")
                                : Trl::GetFormat("tNetEnemyAIShipSankByOtherInfo", GetNameWithClan(*shooter));
    }
    if (!text.empty()) Mission_UI::MessageInfo(text, shipSunkInfoSeconds, true);
}
