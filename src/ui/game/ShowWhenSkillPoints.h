#pragma once
// A mark on the skills button: its renderer shows while the player is in a town and has
// skill points to spend, checked every half second. A component of the mark's object.
#include "platform/core/Component.h"


class ShowWhenSkillPoints : public Component {
public:
    void Awake() override;
    void Update() override;

    float time = 0;  // game time of the next check

    static constexpr float checkInterval = 0.5f;
};
