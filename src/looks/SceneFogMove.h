#pragma once
// The fog layer: stays under the game camera at sea level.
#include "platform/core/Component.h"

class SceneFogMove : public Component {
public:
    void Update() override;
};
