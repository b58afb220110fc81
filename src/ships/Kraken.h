#pragma once
// The sea monster: summoned by the player once per cool-down or raised by a quest, it
// rises from below the sea; only one summoned monster exists at a time. The statics (the
// last summon that found a victim, the count of monsters) live for the process.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AudioClip;
class AudioSource;
class GameObject;
class KrakenTentacle;
class Ship;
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

    // Plays the clip at the battle volume when battle sounds are on.
    void Play(const std::shared_ptr<AudioClip>& clip);

    void Awake() override;
    void Start() override;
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
    std::shared_ptr<AudioClip> clipShow, clipAttack;
    Ref<GameObject> foam;
    std::vector<Ref<KrakenTentacle>> tentacle;

private:
    // Rises beside the player's ship, sinks, seizes the victim, which fires back and sinks.
    Routine Idle();
    // The strike on the victim and its end; the summon's stamps before it are put back
    // when the victim could not be damaged.
    Routine Strike(Ref<Ship> v, bool stamped, int32_t dayBefore, int32_t hourBefore);
    void PlaceFoam(float scale);

    AudioSource* asrc = nullptr;
    // Counted in aliveCnt (enabled and not yet destroyed).
    bool counted = false;
};
