#pragma once
// Redeeming a promotion code: the trimmed code is sent when there is a local save to
// grant its item to; the item's name is shown in a small result window and the game
// adapter grants it.
#include <string>

#include "online/CloudSave_Screen.h"

class MUI_InputText;

class CloudSave_Screen_RedeemCode : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    void OnClickRedeemCode();
    void OnClickBack();

    Ref<MUI_InputText> codeField;
    Ref<GameObject> messageWnd;
    Ref<TextMesh> messageText;

    bool result = false;
    std::string resultSku;

    static void Describe(TypeBuilder<CloudSave_Screen_RedeemCode>& type);
};
