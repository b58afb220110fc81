#pragma once
// The match layer's configuration: the tuning constants of matches, lobby names and clans,
// the set-up of the networking library's settings for this game (game id, protocol
// versions, master and chat servers, LAN discovery time-out) and small helpers on them.
// A class of statics for the process; game thread only.
#include <array>
#include <cstdint>
#include <string>

#include "multiplayer/eMultiGameType.h"

class MultiplayerConfig {
public:
    // Called once when the first scene is created: initialises the networking library's
    // settings (debug level off, internal log on, output to the default log).
    static void StartupIninitialize();
    // When the lobby starts: the game id, the protocol versions, the servers of the
    // configuration key "MultiplayerServer", the LAN discovery time-out and the two tunables
    // the configuration may replace.
    static void SetupVelmoraConfig();
    // The internet and LAN protocol versions from the application version; a player with a
    // low fairness rating gets an internet version of its own kind.
    static void SetupVelmoraProtocolVersion();

    // The player counts offered for a game type (racing for any type but PvP and PvE).
    static const std::array<int32_t, 5>& GetPlayersCount(eMultiGameType gameType);
    // PvE and racing put every player on one side.
    static bool IsPlayersInOneTeamGameType(eMultiGameType gameType);
    static int32_t GetMaxClanMembersCount();
    static std::string ClanTag(const std::string& tag);
    // The name with the clan tag in clan marks right after it; unchanged without a tag.
    static std::string AddClanToName(const std::string& name, const std::string& tag);

    static constexpr const char* gameID = "Galeborn2";
    static constexpr int32_t lanDiscoveryTimeoutMs = 5000;

    // Seconds between two position texts of a player's ships.
    static constexpr float positionPacketSendFrequency = 0.3f;
    // Milliseconds between two position stamps after which a ship copy jumps; the key
    // "MultiplayerPsitionPacketDelayedJumpTime" replaces it.
    static inline int32_t positionPacketDelayedJumpTime = 1300;
    // Minimum seconds between two event sends, and between two damage reports.
    static constexpr float sendGamePacketsRatio = 0.1f;
    static constexpr float sendReceivedDamageRatio = 1.0f;
    // Chance in percent that a hull hit on a match ship knocks out a cannon; the
    // configuration key "MultiplayerHitCannonsChance" replaces it.
    static inline int32_t hitCannonsChance = 5;
    static constexpr int32_t getMaxSessionsFromMaster = 3;
    static constexpr int32_t defaultMap = 0, minMap = 0, maxMap = 6;
    static constexpr std::array<int32_t, 5> playersCountPvP = {2, 4, 6, 8, 10};
    static constexpr std::array<int32_t, 5> playersCountPvE = {2, 3, 4, 5, 6};
    static constexpr std::array<int32_t, 5> playersCountRacing = {2, 3, 4, 5, 6};
    // AI ships of a PvE match, by the index of its player count.
    static inline std::array<int32_t, 5> aiEnemiesPvECount = {4, 5, 6, 8, 10};
    static constexpr int32_t defaultPlayersCount = 2;
    static constexpr std::array<eMultiGameType, 3> gameTypes = {
        eMultiGameType::eMultiGameTypePvP, eMultiGameType::eMultiGameTypePvE, eMultiGameType::eMultiGameTypeRacing};
    static constexpr eMultiGameType defaultGameType = eMultiGameType::eMultiGameTypePvP;
    // Minutes; 0 = no limit.
    static constexpr std::array<int32_t, 5> timeLimits = {0, 5, 10, 20, 30};
    static constexpr int32_t defaultTimeLimit = 0;
    static constexpr int32_t maxBannedPlayersSendToMaster = 20;
    static constexpr int32_t shipsTierAllowedDifference = 0;
    static constexpr int32_t maxUsedRepairKits = 0;
    static constexpr float delayedVictoryTime = 3.0f;
    static constexpr float outsideAllowedAreaMaxTimeSec = 120.0f;
    // Characters allowed in player names besides ASCII letters and digits.
    static constexpr const char* allowedCharactersInNames = " !@#$%^&*|_-=<>,.\"'?`~/\\";
    static constexpr int32_t minNameLength = 4, maxNameLength = 15;
    static constexpr int32_t freeCreateClanExpLevel = 50;
    static constexpr int32_t clanTagLengthMin = 2, clanTagLengthMax = 8;
    static constexpr int32_t clanNameLengthMin = 5, clanNameLengthMax = 25;
    static constexpr const char* clanTagMarkBeg = "[";
    static constexpr const char* clanTagMarkEnd = "]";
    static constexpr int32_t clanWWWLengthMax = 100;
    static constexpr const char* allowedClanTagCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Test switch: the players' ships of a match get 100 of each of the four ball kinds.
    static inline bool addDebugAmmo = false;
    // Test switch: stronger hits on AI ships; also lowers the PvE AI-ship counts.
    static inline bool testStrongAIHit = false;
    // A fixed map for new matches; -1 = random.
    static inline int32_t useTestMap = -1;

    static void ResetForTests();
};
