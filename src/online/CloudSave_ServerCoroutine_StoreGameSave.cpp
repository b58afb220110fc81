/*
 * Sends the logged-in account's save in encrypted form under its save name and notes whether the
 * service took it.
 */
#include "online/CloudSave_ServerCoroutine_StoreGameSave.h"

#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_StoreGameSave, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_StoreGameSave::Action() { return "StoreGameSave"; }
std::string CloudSave_ServerCoroutine_StoreGameSave::Marker() { return "<SAVE_OK>"; }
bool CloudSave_ServerCoroutine_StoreGameSave::Condition() { return CloudSave_UserSession::IsLoggedIn(); }

void CloudSave_ServerCoroutine_StoreGameSave::AddOwnFields(Http::Pairs& form) {
    form.emplace_back("SaveName", GetSaveName());
    form.emplace_back("SaveData", CloudSave_Utils::AES_encrypt(saveGame));
    // The digest is taken from the plain save, not from the encrypted field, because LoadGameSave
    // decrypts first and compares afterwards.
    form.emplace_back("DataMD5", CloudSave_Utils::MD5_encryptWithSalt(saveGame));
}

void CloudSave_ServerCoroutine_StoreGameSave::OnSuccess(const CloudSave_Reply&, const std::string&) {
    storeGameResult = true;
}
