#pragma once
// The cloud controller: one scene object "CloudSave_Controller" that survives scene loads,
// created on first use. It logs in in the background with the stored login, compares the
// cloud save that the login brings with the local one (imports a better one, uploads over
// a worse one, asks on a conflict), uploads the local save after changes, and gives up on
// a background login after 10 s and on an upload after 15 s. The cloud screens come later.
#include <string>

#include "online/CloudSave_CoroutineCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

class CloudSave_ServerCoroutine_Login;
class CloudSave_ServerCoroutine_StoreGameSave;

class CloudSave_Controller : public Component, public CloudSave_CoroutineCallback {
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
    // Uploads the changed local record when an account is logged in, the record is better
    // than the last cloud save known, and the minimum delay since the last upload has passed.
    static void TrySendChangedLocalSave();
    // Uploads the local record (one space when empty) when an account is logged in.
    static void TrySendDeletedSave();
    // Notes now as the start of the last upload.
    void SetLastStoreTime();
    // Starts the background login with the stored login, comparing the local save; false
    // when there is no stored e-mail and password.
    bool StartBackgroundLogin();
    // A cloud save arrived: remembered in the session, and with compareAndImport compared
    // with the local save (imported when better, the local one uploaded when worse, the
    // player asked on a conflict).
    void OnReceivedCloudSave(const std::string& cloudSave, bool compareAndImport);
    // An upload succeeded: the uploaded save is the cloud save now.
    void OnSendSaveToCloud(const std::string& localSave);
    // Asks the game to show its conflict box (its answer is not used).
    void ShowConflictMessage();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    // The status line: the text translated (an error reply as its key and extra text).
    void InfoMessage(const std::string& strMsg, bool warning) override;
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;

    static inline Ref<CloudSave_Controller> instance;

    // A background login is running.
    bool backgroundLoginRunning = false;
    Ref<CloudSave_ServerCoroutine_Login> backgroundLoginCoroutine;
    float backgroundLoginStartTime = 0.0f;
    Ref<CloudSave_ServerCoroutine_StoreGameSave> backgroundStoreCoroutine;
    float backgroundStoreStartTime = 0.0f;
    // The cloud save came with a digest that does not match it: neither save is replaced
    // without the player (no background upload) until it is settled.
    bool cloudSaveDigestMismatch = false;
    // This is a second controller that is being destroyed.
    bool destroyingUnwantedThis = false;
    // Start of the last upload (local clock), valid when lastStoreTimeValid.
    DateTime lastStoreTime;
    bool lastStoreTimeValid = false;
    // What the status line shows (the scenes' status-line objects come with the screens).
    std::string statusLineText;

private:
    void StartUpload(const std::string& save);
    void EndBackgroundLogin();
    void EndBackgroundStore();
};
