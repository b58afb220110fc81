#pragma once
// The base of the hint components that the tutorial redraws when its step changes: each
// re-evaluates and applies its own visibility and remembers the result. Hints register
// with Tutorial while they are shown.
#include "platform/core/Component.h"

class TutorialHint : public Component {
public:
    // Re-evaluates whether the hint shows and applies it.
    virtual void UpdateVisible() = 0;
    bool IsSetVisible() const { return setVisible; }

    // The result of the last evaluation.
    bool setVisible = false;
};
