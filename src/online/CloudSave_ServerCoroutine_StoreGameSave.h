#pragma once
// Uploads the save record with its salted digest; succeeds on "<SAVE_OK>".
// The save itself is never logged.
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_StoreGameSave : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::StoreGameSave; }
    void InitParams(std::string saveGame_) { saveGame = std::move(saveGame_); }
    bool GetResult() override { return storeGameResult; }
    const std::string& GetSavingGame() const { return saveGame; }

    std::string saveGame;
    bool storeGameResult = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override { storeGameResult = false; }
    bool Condition() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
