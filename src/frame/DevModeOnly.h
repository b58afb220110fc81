#pragma once
// Keeps its object only in developer mode (a "dev_mode" file with settings in the data
// folder): the developers' testing tools of a scene sit on such an object, so a player's
// game never runs them. Without developer mode the object is switched off and removed as
// it loads.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class DevModeOnly : public Component {
public:
    void Awake() override;
    static bool IsDevMode();
    static void Describe(TypeBuilder<DevModeOnly>& type);
};
