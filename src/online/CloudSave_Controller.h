#pragma once
// The cloud controller: one scene object "CloudSave_Controller" that survives scene loads,
// created on first use. It decides when the local save record is sent to the account.
// The cloud screens and the server requests belong to the account service.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

class CloudSave_Controller : public Component {
public:
    // The controller, created on first use.
    static CloudSave_Controller* Instance();
    // Whether the controller exists (without creating it).
    static bool Exists() { return static_cast<bool>(instance); }
    // True while a background login with stored credentials is running.
    static bool IsLoggingIn();
    // When the controller exists, forgets the time of the last upload so that the minimum
    // delay between uploads does not hold back the next one.
    static void ResetLastSendTime();
    // Uploads the changed local record when an account is logged in and the minimum delay
    // since the last upload has passed.
    static void TrySendChangedLocalSave();
    // Uploads the local record (one space when empty) when an account is logged in.
    static void TrySendDeletedSave();
    // Notes now as the start of the last upload.
    void SetLastStoreTime();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

    static inline Ref<CloudSave_Controller> instance;
    // The least minutes between two background uploads of a changed record (the account
    // session's default until a login reply sets another).
    static inline double minimumDelayBetweenSavesInMinutes = 1.0;

    // A background login is running (set by the account service's login request).
    bool backgroundLoginRunning = false;
    // This is a second controller that is being destroyed.
    bool destroyingUnwantedThis = false;
    // Start of the last upload (local clock), valid when lastStoreTimeValid.
    DateTime lastStoreTime;
    bool lastStoreTimeValid = false;
};
