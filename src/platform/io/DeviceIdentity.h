#pragma once
// The device's unique identifier as the game may send it: a digest of the system's
// machine id and an application key (the raw machine id never leaves the device, as
// machine-id(5) asks). Empty, logged, when the machine id cannot be read.
#include <string>

class DeviceIdentity {
public:
    static std::string UniqueIdentifier();
};
