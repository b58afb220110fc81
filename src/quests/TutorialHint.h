#pragma once
// The base of the hint components that the tutorial redraws when its step changes: each
// re-evaluates and applies its own visibility and remembers the result. Hints register
// with Tutorial while they are shown. A hint never switches objects on or off: it enables
// or disables the drawing of its own object and of that object's direct children, so the
// object keeps running and can show again at once.
#include "platform/core/Component.h"

class Renderer;

class TutorialHint : public Component {
public:
    // Re-evaluates whether the hint shows and applies it.
    virtual void UpdateVisible() = 0;
    bool IsSetVisible() const { return setVisible; }

    // The result of the last evaluation.
    bool setVisible = false;

protected:
    // The nearest ancestor (the object itself left out) that carries a visibility
    // condition lets the hint show; true without one.
    bool AncestorConditionHolds() const;
    // Stores v and enables or disables `own` (when there is one) and the renderer of each
    // direct child.
    void ApplyVisible(bool v, Renderer* own);
};
