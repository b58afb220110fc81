#pragma once
// The sea monster: summoned by the player once per cool-down or raised by a quest, it
// rises from below the sea; only one summoned monster exists at a time. The statics (the
// last summon that found a victim, the count of monsters) live for the process.
#include <cstdint>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class Kraken : public Component {
public:
    // Hours until the player may summon again; 0 when no summon found a victim yet.
    static int HoursToSummonKraken();
    // Forgets the last summon, so that the monster can be summoned at once; the sea HUD
    // refreshes its ammunition texts.
    static void ResetLastSummonDay();
    // False while a monster exists; else places one from the resource "Kraken" 50 units
    // below the world origin, turned against the player's enemies when attackEnemy.
    static bool Summon(bool cameraLookAt, bool attackEnemy);
    // Places a monster that seizes the player's active ship (without the count test).
    static void AttackPlayer(bool defeatRegardlessOfPlayerShipsCount);

    void OnEnable() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Kraken>& type);
    static void ResetForTests();

    static inline int32_t lastSummonDay = 0, lastSummonHour = 0;
    static inline int32_t summonDelayHours = 72;
    static inline int32_t aliveCnt = 0;

    bool cameraLookAtOnStart = false;
    bool attackEnemy = true;
    bool attackPlayer = false;
    bool defeatRegardlessOfPlayerShipsCount = false;
    float scaleFactor = 0.5f;

private:
    // Counted in aliveCnt (enabled and not yet destroyed).
    bool counted = false;
};
