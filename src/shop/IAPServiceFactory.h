#pragma once
// Makes the store service of the build: the dummy in the desktop-store build, else the
// adapter over the platform's purchase store. A new object on every call.
#include <memory>

#include "shop/IIAPService.h"

class IAPServiceFactory {
public:
    static std::unique_ptr<IIAPService> Instance();
};
