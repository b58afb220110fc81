#pragma once
// The account menu of the cloud scene: who is logged in (e-mail and player code), a preview
// of the local save and of the cloud save, and import and export between them as the
// comparison allows (a worse save is moved only after a second click within 5 s).
#include <string>
#include <vector>

#include "online/CloudSave_Screen.h"

class CloudSave_Checkbox;

class CloudSave_Screen_Menu : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnStartCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    void Update() override;

    void OnClickExport();
    void OnClickImport();
    void OnSwitchShowEmail(bool) { FillLoginInfo(); }
    void OnClickSettings();
    void OnClickSetPassword();
    void OnClickLogout();
    void OnClickBack();

    Ref<TextMesh> loginInfoText;
    Ref<TextMesh> loginInfoText2;
    std::vector<Ref<TextMesh>> previewLabelsText;
    Ref<TextMesh> localSavePreviewText;
    Ref<TextMesh> cloudSavePreviewText;
    Ref<GameObject> importButton;
    Ref<GameObject> importButtonDisabled;
    Ref<GameObject> exportButton;
    Ref<GameObject> exportButtonDisabled;
    Ref<CloudSave_Checkbox> checkboxShowEmail;

    std::string localSave;
    float confirmImportOlderTime = 0;
    float confirmExportOlderTime = 0;
    int adjustCheckboxShowEmail = 0;

    static void Describe(TypeBuilder<CloudSave_Screen_Menu>& type);

private:
    void FillLoginInfo();
    void EnableButtons(bool import, bool exportEnabled);
    // Previews and buttons once the cloud save is known.
    void RefreshAfterCloudSave();
    // The game cannot read the cloud save: said on the info line, only export enabled.
    void ShowCloudSaveUnreadable();
    void DropConfirmations();
};
