#pragma once
// The translated texts that describe a match's settings on the lobby's screens: its game
// type, its team sizes and its time limit. A class of statics; game thread only.
#include <string>

#include "multiplayer/eMultiGameType.h"

class MultiplayerGameConfig;

class MultiplayerMatchTexts {
public:
    // The enumerator's own name, such as "eMultiGameTypeRacing".
    static const char* GameTypeName(eMultiGameType type);
    // The translation of "tNetGameType_" and that name.
    static std::string GameTypeText(eMultiGameType type);
    // "tNetPlayerCountFormat" with the players count and the AI enemies for it in PvE,
    // otherwise with half the players count twice.
    static std::string TeamSizeText(const MultiplayerGameConfig& config);
    // "tNetTimeLimitNone" below one minute, else "tNetTimeLimitFormat" with the minutes.
    static std::string TimeLimitText(int minutes);
};
