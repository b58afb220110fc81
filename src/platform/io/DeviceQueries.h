#pragma once
// What the game asks the device about other apps and its sensors: whether an app of a
// package id can be launched (the package manager's launch intent, which an installed app
// has) and whether a gyroscope and an accelerometer are there. This desktop host has no
// package manager and no motion sensors, so the answers are no; a test stands for apps
// installed on a device by naming their package ids in the environment variable
// GALEBORN_INSTALLED_APPS (separated by blanks or commas), read at each query.
#include <string_view>

class DeviceQueries {
public:
    static constexpr const char* installedAppsVariable = "GALEBORN_INSTALLED_APPS";

    static bool HasLaunchIntent(std::string_view packageId);
    static bool HasGyroscope() { return false; }
    static bool HasAccelerometer() { return false; }
};
