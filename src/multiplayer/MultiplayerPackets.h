#pragma once
// The payloads of the match packets, each laid out once: a record whose Fields lists its
// values in wire order, written and read by the session library's byte stream (int32,
// uint32, byte, bool and float little-endian; text as an int32 byte count and UTF-8). A
// payload shorter than its fields reads the missing ones as 0, false or empty text. The
// sender rule of each number sits beside it in packetRules.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/NetMessage.h"
#include "net/NetByteStream.h"
#include "net/NetQuaternion.h"
#include "net/NetVector3.h"

namespace MultiplayerPackets {

// Who may send a packet, by the sender id that the session reports.
enum class SenderRule {
    Anyone,
    // Only the current host.
    Host,
    // The host, or a player sending its own record (first field: its network number).
    HostOrSelf,
    // The player whose network number is the first field.
    Self,
    // The peer that steers the ships of the party in the first field: the match player
    // sailing under it, the host for any other party (the AI ships).
    PartyOwner,
    // The peer that decides the match now: the host, or its deputy while it is paused.
    VictoryJudge,
    // As PartyOwner, or any match player while that owner is paused (its shooters then
    // decide about its ship).
    PartyOwnerOrWhilePaused,
    // A match player whose party is the receiver's enemy.
    EnemyPlayer,
    // An enemy player, or the host (the owner of the AI ships).
    EnemyPlayerOrHost,
};

struct PacketRule {
    NetMessage number;
    const char* name;
    SenderRule rule;
};

inline constexpr std::array<PacketRule, 30> packetRules = {{
    {NetMessage::SetPlayerInfo, "SetPlayerInfo", SenderRule::HostOrSelf},
    {NetMessage::SetGameConfig, "SetGameConfig", SenderRule::Host},
    {NetMessage::LoadLevel, "LoadLevel", SenderRule::Host},
    {NetMessage::OnSetControlledShip, "OnSetControlledShip", SenderRule::Self},
    {NetMessage::OnRemovedPlayer, "OnRemovedPlayer", SenderRule::Host},
    {NetMessage::SetPlayerStartingLevel, "SetPlayerStartingLevel", SenderRule::Self},
    {NetMessage::SetPlayerEventsPacket, "SetPlayerEventsPacket", SenderRule::Self},
    {NetMessage::SetPlayerEventsForClientPacket, "SetPlayerEventsForClientPacket", SenderRule::Self},
    {NetMessage::SetPlayerPositionsPacket, "SetPlayerPositionsPacket", SenderRule::Self},
    {NetMessage::SetPlayerLostShips, "SetPlayerLostShips", SenderRule::VictoryJudge},
    {NetMessage::SetPlayerDefeat, "SetPlayerDefeat", SenderRule::VictoryJudge},
    {NetMessage::SetPlayerVictory, "SetPlayerVictory", SenderRule::VictoryJudge},
    {NetMessage::SetPlayerDraw, "SetPlayerDraw", SenderRule::VictoryJudge},
    {NetMessage::SetThrowBarrel, "SetThrowBarrel", SenderRule::PartyOwner},
    // Every peer announces the match ships whose objects it destroys.
    {NetMessage::SetDestroyedShip, "SetDestroyedShip", SenderRule::Anyone},
    {NetMessage::OnRemovedPlayerShip, "OnRemovedPlayerShip", SenderRule::PartyOwner},
    {NetMessage::SetDestroyedBarrelTrap, "SetDestroyedBarrelTrap", SenderRule::Anyone},
    {NetMessage::SetUsesRum, "SetUsesRum", SenderRule::PartyOwner},
    {NetMessage::MoveMortar, "MoveMortar", SenderRule::PartyOwner},
    {NetMessage::HitBatteryCannons, "HitBatteryCannons", SenderRule::PartyOwner},
    {NetMessage::SetDealtDamage, "SetDealtDamage", SenderRule::EnemyPlayerOrHost},
    {NetMessage::SetReceivedOnPauseDamage, "SetReceivedOnPauseDamage", SenderRule::EnemyPlayer},
    {NetMessage::Chat, "Chat", SenderRule::Anyone},
    {NetMessage::RequestingRevenge, "RequestingRevenge", SenderRule::Self},
    {NetMessage::PrepareStartRevenge, "PrepareStartRevenge", SenderRule::Host},
    {NetMessage::ReadyStartRevenge, "ReadyStartRevenge", SenderRule::Self},
    {NetMessage::ShipSunk, "ShipSunk", SenderRule::PartyOwnerOrWhilePaused},
    {NetMessage::ApplicationPause, "ApplicationPause", SenderRule::Self},
    {NetMessage::RemoveFromSessionByHost, "RemoveFromSessionByHost", SenderRule::Host},
    {NetMessage::SetOutsideAllowedArea, "SetOutsideAllowedArea", SenderRule::Anyone},
}};

// The rule of a packet number, or none for a number that is no match packet.
const PacketRule* FindRule(int16_t number);

struct SetPlayerInfo {
    static constexpr NetMessage number = NetMessage::SetPlayerInfo;
    int32_t networkNum = 0;
    std::string name;
    uint32_t clanId = 0;
    std::string clanTag;
    uint32_t accountUID = 0;
    std::string publicIP;
    int32_t party = 0;
    int32_t team = 0;
    std::string selectedShips;
    bool isReady = false;
    int32_t holdRand = 0;
    template <class F> void Fields(F&& f) {
        f(networkNum, name, clanId, clanTag, accountUID, publicIP, party, team, selectedShips, isReady, holdRand);
    }
    bool operator==(const SetPlayerInfo&) const = default;
};

struct SetGameConfig {
    static constexpr NetMessage number = NetMessage::SetGameConfig;
    int32_t hour = 0;
    bool allowStorm = false;
    int32_t map = 0;
    int32_t playersCount = 0;
    int32_t gameType = 0;
    bool onlyLANSession = false;
    bool reservedGame = false;
    int32_t timeLimit = 0;
    bool clansOnlyGame = false;
    bool useMortars = false;
    template <class F> void Fields(F&& f) {
        f(hour, allowStorm, map, playersCount, gameType, onlyLANSession, reservedGame, timeLimit, clansOnlyGame,
          useMortars);
    }
    // The ten values of a match configuration, and back into one.
    static SetGameConfig From(const MultiplayerGameConfig& config);
    void ApplyTo(MultiplayerGameConfig& config) const;
    bool operator==(const SetGameConfig&) const = default;
};

struct LoadLevel {
    static constexpr NetMessage number = NetMessage::LoadLevel;
    std::string level;
    int32_t rand = 0;
    int32_t reefRand = 0;
    bool revenge = false;
    template <class F> void Fields(F&& f) { f(level, rand, reefRand, revenge); }
    bool operator==(const LoadLevel&) const = default;
};

struct OnSetControlledShip {
    static constexpr NetMessage number = NetMessage::OnSetControlledShip;
    int32_t playerNum = 0;
    int32_t shipID = -1;
    template <class F> void Fields(F&& f) { f(playerNum, shipID); }
    bool operator==(const OnSetControlledShip&) const = default;
};

// One player number: packets 5, 10, 13 and 27.
template <NetMessage N>
struct PlayerNumPacket {
    static constexpr NetMessage number = N;
    int32_t playerNum = 0;
    template <class F> void Fields(F&& f) { f(playerNum); }
    bool operator==(const PlayerNumPacket&) const = default;
};
using OnRemovedPlayer = PlayerNumPacket<NetMessage::OnRemovedPlayer>;
using SetPlayerLostShips = PlayerNumPacket<NetMessage::SetPlayerLostShips>;
using SetPlayerDraw = PlayerNumPacket<NetMessage::SetPlayerDraw>;
using RequestingRevenge = PlayerNumPacket<NetMessage::RequestingRevenge>;

struct SetPlayerStartingLevel {
    static constexpr NetMessage number = NetMessage::SetPlayerStartingLevel;
    int32_t playerNum = 0;
    int32_t startingLevel = 0;
    template <class F> void Fields(F&& f) { f(playerNum, startingLevel); }
    bool operator==(const SetPlayerStartingLevel&) const = default;
};

struct SetPlayerEventsPacket {
    static constexpr NetMessage number = NetMessage::SetPlayerEventsPacket;
    int32_t playerNum = 0;
    bool ai = false;
    std::string packetEvents;
    template <class F> void Fields(F&& f) { f(playerNum, ai, packetEvents); }
    bool operator==(const SetPlayerEventsPacket&) const = default;
};

struct SetPlayerEventsForClientPacket {
    static constexpr NetMessage number = NetMessage::SetPlayerEventsForClientPacket;
    int32_t playerNum = 0;
    std::string packetEvents;
    template <class F> void Fields(F&& f) { f(playerNum, packetEvents); }
    bool operator==(const SetPlayerEventsForClientPacket&) const = default;
};

struct SetPlayerPositionsPacket {
    static constexpr NetMessage number = NetMessage::SetPlayerPositionsPacket;
    int32_t playerNum = 0;
    int32_t timeStamp = 0;
    bool ai = false;
    int32_t packetNum = 0;
    std::string packetPositions;
    template <class F> void Fields(F&& f) { f(playerNum, timeStamp, ai, packetNum, packetPositions); }
    bool operator==(const SetPlayerPositionsPacket&) const = default;
};

// A result with the counts of winners and losers: packets 11 and 12.
template <NetMessage N>
struct ResultPacket {
    static constexpr NetMessage number = N;
    int32_t playerNum = 0;
    int32_t wonPlayersCnt = 0;
    int32_t defeatedPlayersCnt = 0;
    template <class F> void Fields(F&& f) { f(playerNum, wonPlayersCnt, defeatedPlayersCnt); }
    bool operator==(const ResultPacket&) const = default;
};
using SetPlayerDefeat = ResultPacket<NetMessage::SetPlayerDefeat>;
using SetPlayerVictory = ResultPacket<NetMessage::SetPlayerVictory>;

struct SetThrowBarrel {
    static constexpr NetMessage number = NetMessage::SetThrowBarrel;
    int32_t party = 0;
    int32_t multiplayerID = 0;
    Velmora::NetVector3 pos;
    Velmora::NetQuaternion rot;
    int32_t barrelMultiplayerID = 0;
    bool extra = false;
    bool oil = false;
    template <class F> void Fields(F&& f) { f(party, multiplayerID, pos, rot, barrelMultiplayerID, extra, oil); }
    bool operator==(const SetThrowBarrel&) const = default;
};

// A ship named by its party and match id: packets 15, 16 and 18.
template <NetMessage N>
struct ShipPacket {
    static constexpr NetMessage number = N;
    int32_t party = 0;
    int32_t multiplayerID = 0;
    template <class F> void Fields(F&& f) { f(party, multiplayerID); }
    bool operator==(const ShipPacket&) const = default;
};
using SetDestroyedShip = ShipPacket<NetMessage::SetDestroyedShip>;
using OnRemovedPlayerShip = ShipPacket<NetMessage::OnRemovedPlayerShip>;
using SetUsesRum = ShipPacket<NetMessage::SetUsesRum>;

struct SetDestroyedBarrelTrap {
    static constexpr NetMessage number = NetMessage::SetDestroyedBarrelTrap;
    int32_t barrelMultiplayerID = 0;
    bool bumWater = false;
    template <class F> void Fields(F&& f) { f(barrelMultiplayerID, bumWater); }
    bool operator==(const SetDestroyedBarrelTrap&) const = default;
};

struct MoveMortar {
    static constexpr NetMessage number = NetMessage::MoveMortar;
    int32_t party = 0;
    int32_t multiplayerID = 0;
    float angle = 0;
    template <class F> void Fields(F&& f) { f(party, multiplayerID, angle); }
    bool operator==(const MoveMortar&) const = default;
};

struct HitBatteryCannons {
    static constexpr NetMessage number = NetMessage::HitBatteryCannons;
    int32_t party = 0;
    int32_t multiplayerID = 0;
    int32_t b = 0;
    int32_t hitIdx = 0;
    template <class F> void Fields(F&& f) { f(party, multiplayerID, b, hitIdx); }
    bool operator==(const HitBatteryCannons&) const = default;
};

// Damage amounts, packets 21 and 22: a byte of flags (hull 1, sail 2, crew 4), then the
// float of each set flag in that order. Zero amounts are left out.
template <NetMessage N>
struct DamagePacket {
    static constexpr NetMessage number = N;
    static constexpr uint8_t hullFlag = 1, sailFlag = 2, crewFlag = 4;
    float hull = 0, sail = 0, crew = 0;
    bool Empty() const { return hull == 0 && sail == 0 && crew == 0; }
    void Write(Velmora::NetByteStream& s) const {
        const uint8_t flags = uint8_t((hull != 0 ? hullFlag : 0) | (sail != 0 ? sailFlag : 0) |
                                      (crew != 0 ? crewFlag : 0));
        s.ClearWrite(flags);
        if (flags & hullFlag) s.Write(hull);
        if (flags & sailFlag) s.Write(sail);
        if (flags & crewFlag) s.Write(crew);
    }
    void Read(Velmora::NetByteStream& s) {
        const uint8_t flags = s.Read<uint8_t>();
        if (flags & hullFlag) hull = s.Read<float>();
        if (flags & sailFlag) sail = s.Read<float>();
        if (flags & crewFlag) crew = s.Read<float>();
    }
    bool operator==(const DamagePacket&) const = default;
};
using SetDealtDamage = DamagePacket<NetMessage::SetDealtDamage>;
using SetReceivedOnPauseDamage = DamagePacket<NetMessage::SetReceivedOnPauseDamage>;

struct Chat {
    static constexpr NetMessage number = NetMessage::Chat;
    std::string chat;
    bool teamOnly = false;
    template <class F> void Fields(F&& f) { f(chat, teamOnly); }
    bool operator==(const Chat&) const = default;
};

struct PrepareStartRevenge {
    static constexpr NetMessage number = NetMessage::PrepareStartRevenge;
    template <class F> void Fields(F&& f) { f(); }
    bool operator==(const PrepareStartRevenge&) const = default;
};

struct ReadyStartRevenge {
    static constexpr NetMessage number = NetMessage::ReadyStartRevenge;
    int32_t playerNum = 0;
    std::string shipSave;
    uint32_t newSeed = 0;
    template <class F> void Fields(F&& f) { f(playerNum, shipSave, newSeed); }
    bool operator==(const ReadyStartRevenge&) const = default;
};

struct ShipSunk {
    static constexpr NetMessage number = NetMessage::ShipSunk;
    int32_t shipParty = 0;
    int32_t hitByParty = 0;
    template <class F> void Fields(F&& f) { f(shipParty, hitByParty); }
    bool operator==(const ShipSunk&) const = default;
};

struct ApplicationPause {
    static constexpr NetMessage number = NetMessage::ApplicationPause;
    int32_t playerNum = 0;
    bool paused = false;
    template <class F> void Fields(F&& f) { f(playerNum, paused); }
    bool operator==(const ApplicationPause&) const = default;
};

struct RemoveFromSessionByHost {
    static constexpr NetMessage number = NetMessage::RemoveFromSessionByHost;
    int32_t senderNum = 0;
    int32_t removedNum = 0;
    template <class F> void Fields(F&& f) { f(senderNum, removedNum); }
    bool operator==(const RemoveFromSessionByHost&) const = default;
};

struct SetOutsideAllowedArea {
    static constexpr NetMessage number = NetMessage::SetOutsideAllowedArea;
    float secondsLeft = 0;
    template <class F> void Fields(F&& f) { f(secondsLeft); }
    bool operator==(const SetOutsideAllowedArea&) const = default;
};

// Clears the stream and writes the payload.
template <class P>
void Write(Velmora::NetByteStream& s, P payload) {
    if constexpr (requires { payload.Write(s); }) {
        payload.Write(s);
    } else {
        s.Clear();
        payload.Fields([&s](auto&... v) { (s.Write(v), ...); });
    }
}

// Reads a payload from the stream's read position.
template <class P>
P Read(Velmora::NetByteStream& s) {
    P payload;
    if constexpr (requires { payload.Read(s); }) {
        payload.Read(s);
    } else {
        payload.Fields([&s](auto&... v) { (s.Read(v), ...); });
    }
    return payload;
}

}  // namespace MultiplayerPackets
