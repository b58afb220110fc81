#pragma once
// Downloads the account's cloud save; succeeds on "<SAVE_DATA>". Its save readers
// also serve the login reply.
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_LoadGameSave : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::LoadGameSave; }
    bool GetResult() override { return loadSaveResult; }
    // The save read (logs "result is false" when none was).
    const std::string& GetResultLoadedSave() const;

    // The "SAVE_DATA" block of a reply: false without it or without its end. A save whose
    // "DATA_MD5" is not its salted digest is emptied and `digestMismatch` set.
    static bool ParseSaveFromServer(const CloudSave_Reply& reply, std::string& outSave, bool& digestMismatch);
    static bool ParseSaveMD5FromServer(const CloudSave_Reply& reply, std::string& outMD5);

    bool loadSaveResult = false;
    std::string loadedSave;
    // The cloud save came with a digest that does not match it (the save is then empty,
    // and the cloud copy must not be replaced without asking the player).
    bool loadedSaveDigestMismatch = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override;
    bool Condition() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
