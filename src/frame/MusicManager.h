#pragma once
// The music of the game. So far only the battle mark: fights start the battle music for
// the next 20 s of unscaled time, and the map and the ship registry ask whether it plays.
// Process-wide statics, game thread only.

class MusicManager {
public:
    // The battle music plays for the next 20 s of unscaled time.
    static void Battle();
    // The battle mark lies ahead of the unscaled time.
    static bool IsBattle();
    // A scene load ends the battle music.
    static void OnLoadingNewLevel();

    static inline float battleUntil = -1;

    static void ResetForTests() { battleUntil = -1; }
};
