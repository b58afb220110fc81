/*
 * Keeps one live adapter reachable through the static `instance` and gives each hook a fallback
 * body. Awake claims the slot or marks the component as a duplicate; OnDestroy frees the slot
 * again. A hook that a subclass does not override logs an error and still returns a neutral value,
 * so its caller carries on.
 */
#include "online/CloudSave_GameInterface.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(CloudSave_GameInterface, Component)
REGISTER_TEST_RESET(CloudSave_GameInterface)

namespace {

void NotImplemented() { Log::Error("must be implemented"); }

}  // namespace

void CloudSave_GameInterface::Awake() {
    if (!KeepFirstInstance(instance, this)) {
        // The early return keeps the duplicate from being marked to survive scene loads.
        destroyingUnwantedThis = true;
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
}

void CloudSave_GameInterface::OnDestroy() {
    // A duplicate is destroyed while the first adapter still holds the slot; without the
    // comparison its end would clear the live `instance`.
    if (instance.get() == this) instance = nullptr;
}

// The comma operator logs first and then yields its right operand, which becomes the return value.
std::string CloudSave_GameInterface::GetTextsLanguageID() { return NotImplemented(), std::string(); }
std::string CloudSave_GameInterface::TranslateText(const std::string&) { return NotImplemented(), std::string(); }
std::string CloudSave_GameInterface::GetGameID() { return NotImplemented(), std::string(); }
std::string CloudSave_GameInterface::GetGameVersion() { return NotImplemented(), std::string(); }
void CloudSave_GameInterface::BackToMainMenuScene() { NotImplemented(); }
uint32_t CloudSave_GameInterface::GetSaveCloudUserId() { return NotImplemented(), 0; }
std::string CloudSave_GameInterface::GetSaveName() { return NotImplemented(), std::string(); }
std::string CloudSave_GameInterface::ExportGameSave() { return NotImplemented(), std::string(); }
// False tells the caller that the local save was not replaced.
bool CloudSave_GameInterface::ImportGameSave(const std::string&) { return NotImplemented(), false; }
CloudSave_GameInterface::CompareSaveResult CloudSave_GameInterface::CompareSave(const std::string&,
                                                                                const std::string&) {
    NotImplemented();
    return CompareSaveResult::Equal;
}
// The fallback here is true, unlike the other bool hooks, so a game without its own rule does not
// hold back sending.
bool CloudSave_GameInterface::CanSendChangedLocalSaveInCurrentLevel() { return NotImplemented(), true; }
void CloudSave_GameInterface::DeleteLocalSaveOnRegister() { NotImplemented(); }
std::string CloudSave_GameInterface::GetSavePreviewLabels() { return NotImplemented(), std::string(); }
std::string CloudSave_GameInterface::GetSavePreview(const std::string&) { return NotImplemented(), std::string(); }
GameObject* CloudSave_GameInterface::GetCloudStatusLineObject() { return NotImplemented(), nullptr; }
bool CloudSave_GameInterface::ShowCloudSavesConflictMessageBox(const std::string&) { return NotImplemented(), false; }
void CloudSave_GameInterface::PlaySound(SoundType) { NotImplemented(); }
void CloudSave_GameInterface::OnShowCloudScreens() { NotImplemented(); }
bool CloudSave_GameInterface::HaveSaveForPromoCode() { return NotImplemented(), false; }
std::string CloudSave_GameInterface::GetPromoCodeSkuName(const std::string&) { return NotImplemented(), std::string(); }
void CloudSave_GameInterface::OnUsePromoCode(const std::string&) { NotImplemented(); }
