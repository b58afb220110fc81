#pragma once
// What the cloud service needs from the game, as one component whose live instance is
// reachable as `instance`: the game's identity on the server, translation, the save to
// upload and how to import one, and the rule that says which of two saves is better. The
// first adapter survives scene loads; a later one destroys itself. The base hooks log
// "must be implemented" and answer empty; the game's subclass is CloudSave_Game.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class CloudSave_GameInterface : public Component {
public:
    enum class CompareSaveResult : int32_t { Equal = 0, Better = 1, Worse = 2, Conflict = 3 };
    enum class SoundType : int32_t { ClickButton = 0 };

    void Awake() override;
    void OnDestroy() override;

    virtual std::string GetTextsLanguageID();
    virtual std::string TranslateText(const std::string& text);
    virtual std::string GetGameID();
    virtual std::string GetGameVersion();
    virtual void BackToMainMenuScene();
    virtual uint32_t GetSaveCloudUserId();
    virtual std::string GetSaveName();
    virtual std::string ExportGameSave();
    // Replaces the local save with the cloud save; false, with nothing replaced, when the
    // game cannot read the cloud save whole (a newer format, a damaged or cut record).
    virtual bool ImportGameSave(const std::string& save);
    virtual void DeleteLocalSaveOnRegister();
    // Four labels joined by "\n" and the four values of a save beside them.
    virtual std::string GetSavePreviewLabels();
    virtual std::string GetSavePreview(const std::string& save);
    // How save1 stands against save2.
    virtual CompareSaveResult CompareSave(const std::string& save1, const std::string& save2);
    virtual bool CanSendChangedLocalSaveInCurrentLevel();
    // The status-line text of the current scene, or none.
    virtual GameObject* GetCloudStatusLineObject();
    // Opens the box that tells the player about the cloud save and the local one (that
    // they conflict, or that the cloud save cannot be read), showing the translation of
    // `textKey`; false when the current scene has none.
    virtual bool ShowCloudSavesConflictMessageBox(const std::string& textKey);
    virtual void PlaySound(SoundType type);
    virtual void OnShowCloudScreens();
    virtual bool HaveSaveForPromoCode();
    virtual std::string GetPromoCodeSkuName(const std::string& sku);
    virtual void OnUsePromoCode(const std::string& sku);

    static void ResetForTests() { instance = nullptr; }

    static inline Ref<CloudSave_GameInterface> instance;
    bool destroyingUnwantedThis = false;
};
