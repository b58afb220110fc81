/*
 * Looks up who may send a packet number, and converts a match configuration to and from its wire
 * record.
 */
#include "multiplayer/MultiplayerPackets.h"
#include "platform/core/ToInt.h"

namespace MultiplayerPackets {

const PacketRule* FindRule(int16_t number) {
    // The table is scanned in order; the returned pointer refers to the static array, so it stays
    // valid and must not be freed.
    for (const PacketRule& r : packetRules)
        if (static_cast<int16_t>(r.number) == number) return &r;
    return nullptr;
}

SetGameConfig SetGameConfig::From(const MultiplayerGameConfig& config) {
    SetGameConfig p;
    p.hour = config.hour;
    p.allowStorm = config.allowStorm;
    p.map = config.map;
    p.playersCount = config.playersCount;
    p.gameType = ToInt(config.gameType);
    p.onlyLANSession = config.onlyLANSession;
    p.reservedGame = config.reservedGame;
    p.timeLimit = config.timeLimit;
    p.clansOnlyGame = config.clansOnlyGame;
    p.useMortars = config.useMortars;
    return p;
}

// Overwrites just these ten values; the rest of the target, such as the local player's name and
// ship, keeps what it had.
void SetGameConfig::ApplyTo(MultiplayerGameConfig& config) const {
    config.hour = hour;
    config.allowStorm = allowStorm;
    config.map = map;
    config.playersCount = playersCount;
    config.gameType = static_cast<eMultiGameType>(gameType);
    config.onlyLANSession = onlyLANSession;
    config.reservedGame = reservedGame;
    config.timeLimit = timeLimit;
    config.clansOnlyGame = clansOnlyGame;
    config.useMortars = useMortars;
}

}  // namespace MultiplayerPackets
