/*
 * Builds the lobby's match texts from translation keys; an enumerator's name is part of its key,
 * so renaming it in GameTypeName also changes which translation is looked up.
 */
#include "multiplayer/MultiplayerMatchTexts.h"

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/PlayerMulti.h"

const char* MultiplayerMatchTexts::GameTypeName(eMultiGameType type) {
    switch (type) {
    case eMultiGameType::eMultiGameTypePvP: return "eMultiGameTypePvP";
    case eMultiGameType::eMultiGameTypePvE: return "eMultiGameTypePvE";
    case eMultiGameType::eMultiGameTypeRacing: return "eMultiGameTypeRacing";
    case eMultiGameType::eMultiGameTypeNone: return "eMultiGameTypeNone";
    }
    // Reached by a value outside the enumerators, such as one cast from a number, which then reads
    // as no game type.
    return "eMultiGameTypeNone";
}

std::string MultiplayerMatchTexts::GameTypeText(eMultiGameType type) {
    return Trl::Get(std::string("tNetGameType_") + GameTypeName(type));
}

std::string MultiplayerMatchTexts::TeamSizeText(const MultiplayerGameConfig& config) {
    const int count = config.playersCount;
    if (config.gameType == eMultiGameType::eMultiGameTypePvE)
        return Trl::GetFormat("tNetPlayerCountFormat", std::to_string(count),
                              std::to_string(PlayerMulti::GetAIShipsCountForPlayersCount(config.gameType, count)));
    // Outside PvE the count covers both teams: 8 players read as 4 and 4.
    const std::string half = std::to_string(count / 2);
    return Trl::GetFormat("tNetPlayerCountFormat", half, half);
}

std::string MultiplayerMatchTexts::TimeLimitText(int minutes) {
    return minutes < 1 ? Trl::Get("tNetTimeLimitNone") : Trl::GetFormat("tNetTimeLimitFormat", std::to_string(minutes));
}
