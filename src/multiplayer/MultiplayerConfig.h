#pragma once
// The match layer's configuration: its test switches, its tables and the set-up of the
// networking library's settings at application start. A class of statics for the
// process; game thread only.
#include <array>
#include <cstdint>

class MultiplayerConfig {
public:
    // Called once when the first scene is created: initialises the networking library's
    // settings (debug level off, internal log on, output to the default log).
    static void StartupIninitialize();

    // Chance in percent that a hull hit on a match ship knocks out a cannon; the
    // configuration key "MultiplayerHitCannonsChance" replaces it where it is read.
    static inline int32_t hitCannonsChance = 5;
    // Test switch: stronger hits on AI ships; also lowers the PvE AI-ship counts.
    static inline bool testStrongAIHit = false;
    // Test switch: the players' ships of a match get 100 of each of the four ball kinds.
    static inline bool addDebugAmmo = false;
    // AI ships of a PvE match, by the index of its player count.
    static inline std::array<int32_t, 5> aiEnemiesPvECount = {4, 5, 6, 8, 10};

    static void ResetForTests();
};
