#pragma once
// The calls the Android build makes into the operating system through the platform's
// native-call bridge: system features and the keyboard fields of the resources'
// configuration. Platform owns the one bridge in use; tests give it their own.
// Each call may throw std::exception when the bridge fails; Platform catches and logs it.
#include <string>

class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // The package manager's hasSystemFeature(feature) of the current activity.
    virtual bool HasSystemFeature(const std::string& feature) = 0;
    // The integer field `keyboard` of the activity's resources' configuration (2: a full
    // keyboard).
    virtual int KeyboardConfiguration() = 0;
    // The integer field `hardKeyboardHidden` of that configuration (2: folded away).
    virtual int HardKeyboardHidden() = 0;
};
