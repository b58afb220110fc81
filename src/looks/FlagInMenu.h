#pragma once
// A menu object's flag: shows the player's chosen flag whenever it is enabled.
#include "platform/core/Component.h"

class FlagInMenu : public Component {
public:
    void OnEnable() override;
};
