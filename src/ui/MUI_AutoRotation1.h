#pragma once
// Turns the screen to follow the device when the device is held in an allowed way. It
// survives scene loads. A component of an interface object.
#include "platform/core/Component.h"
#include "platform/input/DeviceOrientation.h"

template <class T> class TypeBuilder;

class MUI_AutoRotation1 : public Component {
public:
    void Start() override;
    void Update() override;

    DeviceOrientation orientation = DeviceOrientation::Unknown;
    bool landscapeRight = true;
    bool landscapeLeft = true;
    bool portrait = false;
    bool portraitUpsideDown = false;

    static void Describe(TypeBuilder<MUI_AutoRotation1>& type);

private:
    void Adjust();
};
