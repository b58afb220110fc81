/*
 * Takes a typed code through one request and hands the granted item to the game adapter.
 * OnClickRedeemCode checks the input and the local save, then starts the request; OnEndCoroutine
 * collects the answer, shows the item's name and calls the adapter. The fields result and
 * resultSku carry the answer only within OnEndCoroutine and are cleared after a successful grant.
 */
#include "online/CloudSave_Screen_RedeemCode.h"

#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_Settings.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_ServerCoroutine_RedeemCode.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen_RedeemCode::Describe(TypeBuilder<CloudSave_Screen_RedeemCode>& type) {
    type.Field("codeField", &CloudSave_Screen_RedeemCode::codeField)
        .Field("messageWnd", &CloudSave_Screen_RedeemCode::messageWnd)
        .Field("messageText", &CloudSave_Screen_RedeemCode::messageText)
        .Message("OnClickRedeemCode", &CloudSave_Screen_RedeemCode::OnClickRedeemCode)
        .Message("OnClickBack", &CloudSave_Screen_RedeemCode::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_RedeemCode, CloudSave_Screen)

void CloudSave_Screen_RedeemCode::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    if (codeField) codeField->SetText("");
    ClearInfoMessage();
}

void CloudSave_Screen_RedeemCode::OnClickRedeemCode() {
    // One request at a time: a second click while one is running does nothing, so a code is not
    // sent twice.
    if (runningCoroutine) return;
    const std::string code{StringUtil::Trim(codeField ? codeField->GetText() : std::string())};
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    if (code.empty()) {
        InfoMessage("tCloudPromoCodeInvalidCode", true);
        return;
    }
    // Checked before sending, because a code redeemed with no save present would leave its item
    // nowhere to go.
    if (!adapter || !adapter->HaveSaveForPromoCode()) {
        InfoMessage("tCloudPromoCodeNoSave", true);
        return;
    }
    auto* request = static_cast<CloudSave_ServerCoroutine_RedeemCode*>(
        StartRequest(CloudSave_ServerCoroutine::CoroutineType::RedeemCode));
    if (!request) return;
    request->InitParams(code);
    RunRequest(request);
}

void CloudSave_Screen_RedeemCode::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    // The end of a request other than the running one is ignored; the cast below relies on this,
    // as this screen starts only the redeem kind.
    if (!IsRunningRequest(coroutine)) return;
    auto* request = static_cast<CloudSave_ServerCoroutine_RedeemCode*>(coroutine);
    // Both results are copied out before DropRequest, after which the request is not read again.
    result = request->GetResult();
    resultSku = request->GetResultSku();
    DropRequest();
    // On failure the typed code and the info line stay as they are, so the player can correct the
    // code and try again.
    if (!result) return;
    ClearInfoMessage();
    if (codeField) codeField->SetText("");
    if (messageWnd) messageWnd->SetActive(true);
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    // Without an adapter the raw resultSku stands in for the name in the "{0}" place of the text,
    // and nothing is granted.
    const std::string name = adapter ? adapter->GetPromoCodeSkuName(resultSku) : resultSku;
    SetTextOf(messageText.get(), StringUtil::Replace(TranslateText("tCloudPromoCodeSuccessMSG"), "{0}", name));
    if (adapter) adapter->OnUsePromoCode(resultSku);
    result = false;
    resultSku.clear();
}

void CloudSave_Screen_RedeemCode::OnClickBack() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->settingsScreen.get());
}
