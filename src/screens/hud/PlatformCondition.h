#pragma once
// Shows its object only in some store builds: when created, the object is shown when a
// switch of the running build is on (several may hold) and hidden otherwise; a hidden one
// with destroyIfNotShow is destroyed. A component of the widget.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class PlatformCondition : public Component {
public:
    void Awake() override;
    // Whether the running build is one of those switched on.
    bool ShowInThisBuild() const;

    bool showIfGoogle = true;
    bool showIfGoogle_4_PC = true;
    bool showIfGoogle_ChromeOS = true;
    bool showIfAmazonUnderground = true;
    bool showIfAmazonAppstore = true;
    bool showIfAndroidOtherNoCommerce = true;
    bool showIfAndroidOtherWithCommerce = true;
    bool showIfWindowsPhone = true;
    bool showIfWindowsStore = true;
    bool showIfWindowsSteam = true;
    bool showIfWindowsOther = true;
    bool showIfIOS = true;
    bool showIfMacOsAppStore = true;
    bool showIfMacOsSteam = true;
    bool showIfLinuxSteam = true;
    bool destroyIfNotShow = false;

    static void Describe(TypeBuilder<PlatformCondition>& type);
};
