#pragma once
// Pauses the game while a window is open: the window's widgets call PauseOn and PauseOff;
// destroying the window always unpauses. Matches and running fades keep their time scale.
// A component of the window.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class Pause : public Component {
public:
    // Outside a match and when no fade runs: time scale 0.
    void PauseOn();
    // Outside a match: time scale 1.
    void PauseOff();

    void OnDestroy() override;

    static void Describe(TypeBuilder<Pause>& type);
};
