#pragma once
// Makes one mirrored copy of its object beside it (the other half of a symmetric part):
// the copy's local x scale is negated and its direct children are named "-", so that the
// mesh merger turns their triangles over. Then it removes itself.
#include "platform/core/Component.h"

class MirrorX : public Component {
public:
    void Awake() override;

    // Cleared while the copy is made, so that the copy's own MirrorX makes no copy.
    static inline bool clone = true;
    static void ResetForTests() { clone = true; }
};
