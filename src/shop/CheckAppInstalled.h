#pragma once
// A short-lived component that asks the device whether one app is installed (its package
// has a launch intent), reports the answer once, the frame after it was created, and
// destroys its own object. Made by the OfferWall for each offer it checks.
#include <functional>
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class CheckAppInstalled : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<CheckAppInstalled>& type);

    std::string bundleID;
    std::string customParam;
    std::function<void(CheckAppInstalled&)> resultCallback;
    bool isInstalled = false;
};
