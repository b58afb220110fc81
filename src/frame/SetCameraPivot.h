#pragma once
// Opening its object (a screen) with `ship` set points the camera back at the ship: the
// town and building targets of the camera are cleared.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SetCameraPivot : public Component {
public:
    void OnEnable() override;

    bool ship = false;

    static void Describe(TypeBuilder<SetCameraPivot>& type);
};
