#pragma once
// The controller of a match scene: runs the battle set-up when made, and on the device
// that decides the match counts the ships of each side once a second, announces the
// players who lost their ships, victory or defeat three seconds after a side has none,
// and a draw when the time limit runs out; it shows the time left. One per match scene,
// reached through `instance`.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/text/DateTime.h"

class MultiplayerGame;
class MultiplayerPlayer;
template <class T> class TypeBuilder;

class Mission_Multiplayer : public Component {
public:
    bool CanCheckVictoryConditions() const;
    Routine IdleVictory();
    Routine CheckVictoryPvP();
    Routine CheckVictoryPvE();
    Routine DisplayTimeLimitInLoop();
    void DisplayTimeLimit();
    void CheckTimeLimitOver();
    void OnPlayerRemoved(int playerNum) { (void)playerNum; }
    // Waits out the delay of a result, then, while this device still decides, announces
    // every player without a result.
    Routine AnnounceAfterDelay(std::function<void(MultiplayerGame&, const MultiplayerPlayer&)> announce);
    // Whole seconds left of the time limit, never below 0.
    int TimeLeftSeconds() const;
    // "m:ss" of whole seconds.
    static std::string TimeLimitText(int seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Mission_Multiplayer>& type);

    static inline Ref<Mission_Multiplayer> instance;

    bool delayedCallVictory = false;
    DateTime timeLimitStart;
    bool timeLimitStarted = false;
};
