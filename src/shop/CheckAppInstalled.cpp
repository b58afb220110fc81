/*
 * Asks the device once, at start, whether the app named by bundleID has a launch intent, reports
 * the answer through the callback and then destroys its own game object.
 */
#include "shop/CheckAppInstalled.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/DeviceQueries.h"
#include "platform/log/Log.h"

void CheckAppInstalled::Describe(TypeBuilder<CheckAppInstalled>& type) {
    type.Field("bundleID", &CheckAppInstalled::bundleID).Field("customParam", &CheckAppInstalled::customParam);
}
REGISTER_COMPONENT(CheckAppInstalled, Component)

void CheckAppInstalled::Start() {
    isInstalled = false;
    // The query never fails outward: any error reads as not installed.
    try {
        isInstalled = DeviceQueries::HasLaunchIntent(bundleID);
    } catch (const std::exception& e) {
        Log::Error(std::string("CheckAppInstalled - the installed query failed: ") + e.what());
        isInstalled = false;
    }
    // Set the callback before Start and read the result during the call, since the object is
    // destroyed next.
    if (resultCallback) resultCallback(*this);
    Object::Destroy(gameObject());
}
