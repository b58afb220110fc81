#include "online/CloudSave_Controller.h"

#include <string>

#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "state/Player.h"

REGISTER_COMPONENT(CloudSave_Controller, Component)

namespace {

std::string ExportLocalSave() {
    std::string save = Player::ExportCloudSave();
    if (save.empty()) Log::Error("CloudSave ExportGameSave cannot be empty");
    return save;
}

// The upload request belongs to the account service, which this build does not have yet.
void UploadInBackground(const std::string& /*saveGame*/) {
    Log::Info("CloudSave: uploading the save is not available yet; nothing sent");
}

}  // namespace

CloudSave_Controller* CloudSave_Controller::Instance() {
    if (instance) return instance.get();
    GameObject* go = GameObject::Create("CloudSave_Controller");
    go->AddComponent<CloudSave_Controller>();
    return instance.get();
}

void CloudSave_Controller::Awake() {
    if (!KeepFirstInstance(instance, this)) destroyingUnwantedThis = true;
}

void CloudSave_Controller::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool CloudSave_Controller::IsLoggingIn() { return instance && instance->backgroundLoginRunning; }

void CloudSave_Controller::ResetLastSendTime() {
    if (instance) instance->lastStoreTimeValid = false;
}

void CloudSave_Controller::SetLastStoreTime() {
    lastStoreTime = DateTime::Now();
    lastStoreTimeValid = true;
}

void CloudSave_Controller::TrySendChangedLocalSave() {
    // No upload while the cloud screens are loaded: they do their own. Those screens are
    // not part of this build, so only the login is checked.
    if (!CloudSave_UserSession::IsLoggedIn()) return;
    CloudSave_Controller* self = Instance();
    const std::string save = ExportLocalSave();
    // The comparison with a cloud copy applies once the account service has received one;
    // without that service no copy is ever received, so the test is skipped.
    if (self->lastStoreTimeValid) {
        const double minutes = DateTime::TotalSecondsBetween(self->lastStoreTime, DateTime::Now()) / 60.0;
        if (minutes < minimumDelayBetweenSavesInMinutes) return;
    }
    self->SetLastStoreTime();
    UploadInBackground(save);
}

void CloudSave_Controller::TrySendDeletedSave() {
    if (!CloudSave_UserSession::IsLoggedIn()) return;
    Instance();
    std::string save = ExportLocalSave();
    if (save.empty()) save = " ";
    UploadInBackground(save);
}

void CloudSave_Controller::ResetForTests() {
    instance = nullptr;
    minimumDelayBetweenSavesInMinutes = 1.0;
}

REGISTER_TEST_RESET(CloudSave_Controller)
