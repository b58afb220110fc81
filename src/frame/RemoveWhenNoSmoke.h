#pragma once
// Removes a smoke effect's object as it is made when the player has switched smoke off.
#include "platform/core/Component.h"

class RemoveWhenNoSmoke : public Component {
public:
    void Awake() override;
};
