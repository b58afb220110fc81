#pragma once
// The lost-cargo mission's controller, a component of the mission's template: the player
// looks for a floating cargo ship among barrel traps and sails away with it; pirates may
// come, sooner at higher levels. Losing every record in the area loses the mission; after
// the cargo ship was met, leaving no white-flag ship within reach pays 5 experience once.
#include "platform/core/Component.h"

class Routine;

class Mission_Cargo : public Component {
public:
    void Start() override;

    // The routine's progress.
    enum class Progress { notMet = 0, met = 1, rewarded = 2 };
    Progress progress = Progress::notMet;
    // Spawns the pirate (false when no free water was found or there is no active ship).
    static bool SpawnPirate();
    // The seconds the pirate waits at this level, drawn from the global generator; none
    // (negative) below level 2.
    static int PirateDelaySeconds(int level);

private:
    Routine Watch();
    Routine Pirate();
};
