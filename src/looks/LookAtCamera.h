#pragma once
// Keeps its object turned toward the game camera.
#include "platform/core/Component.h"

class LookAtCamera : public Component {
public:
    void Update() override;
};
