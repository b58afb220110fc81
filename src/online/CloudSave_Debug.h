#pragma once
// The cloud toolkit's debug switch: when on, each account request logs the reply text.
// Form bodies, passwords, their digests and the save itself are never logged.
class CloudSave_Debug {
public:
    static inline bool debugLog = false;
};
