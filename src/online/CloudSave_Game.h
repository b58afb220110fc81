#pragma once
// The game's side of the cloud-save service: its identity on the server, translation,
// the save record to upload and how to import one, and which of two saves is better. A
// component of the start scene (CloudSave_GameInterface keeps the first one); its statics
// are read from start-up on.
#include <string>

#include "online/CloudSave_GameInterface.h"

class CloudSave_Game : public CloudSave_GameInterface {
public:
    // True unless this is the internal test build without saves.
    static bool IsCloudEnabled();

    std::string GetTextsLanguageID() override;
    // A text that begins with "t" is a translation key; any other text stays as it is.
    std::string TranslateText(const std::string& text) override;
    std::string GetGameID() override { return gameID; }
    std::string GetGameVersion() override { return gameVersion; }
    void BackToMainMenuScene() override;
    uint32_t GetSaveCloudUserId() override;
    std::string GetSaveName() override { return saveName; }
    std::string ExportGameSave() override;
    // Only a record that this version reads whole is stored; the player state is then
    // cleared, so that it is read again from the stored record.
    bool ImportGameSave(const std::string& save) override;
    void DeleteLocalSaveOnRegister() override;
    std::string GetSavePreviewLabels() override;
    // Day, hour, captains and gold of the record, one a line; empty for a record of at
    // most 10 characters or fewer than 13 fields.
    std::string GetSavePreview(const std::string& save) override;
    // Equal texts (trimmed), then an empty one loses; two play-throughs of different
    // owners or ids conflict; else the format version, the game time in hours, the minute
    // and the changes counter decide. A record too short or not a number where one is
    // read is a conflict, so that the player is asked.
    CompareSaveResult CompareSave(const std::string& save1, const std::string& save2) override;
    bool CanSendChangedLocalSaveInCurrentLevel() override;
    // "MainScreen/Anchor Center/Cloud_Status_Text" below "MUI_Camera".
    GameObject* GetCloudStatusLineObject() override;
    // Only in the main menu: hides its widgets and shows "MUI_Camera"'s child
    // "CloudConflictMessage", its child "Text" saying the text of the key.
    bool ShowCloudSavesConflictMessageBox(const std::string& textKey) override;
    void PlaySound(SoundType type) override;
    void OnShowCloudScreens() override {}
    bool HaveSaveForPromoCode() override;
    std::string GetPromoCodeSkuName(const std::string& sku) override;
    void OnUsePromoCode(const std::string& sku) override;

    // The game's id on the server; a configuration file is accepted only when its
    // "GameID" equals it.
    static inline const std::string gameID = "Saltmere2";
    static inline const std::string gameVersion = "1.0.0.0";
    static inline const std::string saveName = "gameplay";
};
