#pragma once
// Driver tooling for runs that test the attack of a town through the executable, in place of
// the mortars and broadsides: `delay` seconds of game time after the player is in the town's
// area `inArea` (once its fort and guards are there), blows up the area's fort as the last
// mortar shell would; `guardsDelay` seconds later sinks every guard of the town as the
// player's broadsides would. Logs each step. Not part of the game's content.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SceneTownAssault : public Component {
public:
    int inArea = -1;
    float delay = 3;
    float guardsDelay = 3;

    void Update() override;
    static void Describe(TypeBuilder<SceneTownAssault>& type);

private:
    float seen_ = -1, fortDown_ = -1;
    bool done_ = false;
};
