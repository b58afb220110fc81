#pragma once
// Driver tooling for runs that test the smugglers' meeting through the executable, in place
// of the tavern's rumour: while the player is in the area `inArea`, sets up a meeting as the
// rumour does (tries up to `tries` times, since the town it draws may have no island near
// it), once per run, and logs the meeting's area and goods. Not part of the game's content.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SceneSmugglerRumour : public Component {
public:
    int inArea = -1;
    int tries = 20;

    void Update() override;
    static void Describe(TypeBuilder<SceneSmugglerRumour>& type);

private:
    static inline bool told_ = false;
};
