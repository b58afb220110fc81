#pragma once
// The sun's glint on the water: stays under the game camera and turns to the sun's
// horizontal angle.
#include "platform/core/Component.h"

class WaterSpecularMove : public Component {
public:
    void Update() override;
};
