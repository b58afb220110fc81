#pragma once
// A home-port object's flag: shows the player's chosen flag whenever it is enabled.
#include "platform/core/Component.h"

class FlagHomeParty : public Component {
public:
    void OnEnable() override;
};
