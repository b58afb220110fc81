/*
 * Requests the named save of the logged-in account and turns the reply into a plain save checked
 * against its digest. OnSuccess hands the reply to ParseSaveFromServer, which extracts, decrypts
 * and verifies, with ParseSaveMD5FromServer supplying the digest. Both readers are static and keep
 * no state, so the login request can share them.
 */
#include "online/CloudSave_ServerCoroutine_LoadGameSave.h"

#include "online/CloudSave_Reply.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_LoadGameSave, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_LoadGameSave::Action() { return "LoadGameSave"; }
std::string CloudSave_ServerCoroutine_LoadGameSave::Marker() { return "<SAVE_DATA>"; }
bool CloudSave_ServerCoroutine_LoadGameSave::Condition() { return CloudSave_UserSession::IsLoggedIn(); }

void CloudSave_ServerCoroutine_LoadGameSave::ResetResults() {
    loadSaveResult = false;
    loadedSave.clear();
    loadedSaveDigestMismatch = false;
}

void CloudSave_ServerCoroutine_LoadGameSave::AddOwnFields(Http::Pairs& form) {
    form.emplace_back("SaveName", GetSaveName());
}

void CloudSave_ServerCoroutine_LoadGameSave::OnSuccess(const CloudSave_Reply& reply, const std::string&) {
    loadSaveResult = ParseSaveFromServer(reply, loadedSave, loadedSaveDigestMismatch);
}

const std::string& CloudSave_ServerCoroutine_LoadGameSave::GetResultLoadedSave() const {
    if (!loadSaveResult) Log::Error("CloudSave LoadGameSave: result is false");
    return loadedSave;
}

bool CloudSave_ServerCoroutine_LoadGameSave::ParseSaveFromServer(const CloudSave_Reply& reply, std::string& outSave,
                                                                 bool& digestMismatch) {
    outSave.clear();
    digestMismatch = false;
    if (!reply.HasMarker("<SAVE_DATA>")) return false;
    if (!reply.GetValueInsideTag("SAVE_DATA", outSave)) {
        Log::Error("server save - </SAVE_DATA> missing");
        return false;
    }
    // Decryption comes first because the digest covers the plain save, as StoreGameSave computes
    // it.
    if (!outSave.empty()) outSave = CloudSave_Utils::AES_decrypt(outSave);
    std::string md5;
    // The return value is not needed: a missing digest leaves md5 empty, and a non-empty save then
    // counts as a mismatch.
    ParseSaveMD5FromServer(reply, md5);
    if (!outSave.empty() && md5 != CloudSave_Utils::MD5_encryptWithSalt(outSave)) {
        Log::Error("Invalid md5 of loaded save - resetting save");
        outSave.clear();
        digestMismatch = true;
    }
    // True means that the reply held a complete block, even an empty one or one emptied above;
    // digestMismatch tells a rejected save from an empty one.
    return true;
}

bool CloudSave_ServerCoroutine_LoadGameSave::ParseSaveMD5FromServer(const CloudSave_Reply& reply,
                                                                    std::string& outMD5) {
    outMD5.clear();
    if (!reply.HasMarker("<DATA_MD5>")) return false;
    if (!reply.GetValueInsideTag("DATA_MD5", outMD5)) {
        Log::Error("server save - </DATA_MD5> missing");
        return false;
    }
    return true;
}
