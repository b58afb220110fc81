/*
 * Carries what the cloud screens share: one request slot, an info line and the translation of
 * replies. A subclass gets a request from StartRequest, fills it and passes it to RunRequest; the
 * request then reports back through the callback methods, which compare it with
 * `runningCoroutine`. DropRequest empties the slot, and until then no further request can be made.
 */
#include "online/CloudSave_Screen.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_InfoMessage.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen::Describe(TypeBuilder<CloudSave_Screen>& type) {
    type.Field("infoMessage", &CloudSave_Screen::infoMessage);
}
REGISTER_COMPONENT(CloudSave_Screen, Component)

void CloudSave_Screen::Awake() {
    // A line that already has a text stays visible, so a message set before Awake is not hidden.
    if (infoMessage && infoMessage->GetText().empty()) infoMessage->gameObject()->SetActive(false);
}

void CloudSave_Screen::ActivateScreen() { gameObject()->SetActive(true); }

void CloudSave_Screen::DeactivateScreen() {
    // Leaving must empty the slot: a request still recorded there would make StartRequest refuse
    // when the screen is opened again.
    DropRequest();
    gameObject()->SetActive(false);
}

void CloudSave_Screen::OnStartCoroutine(CloudSave_ServerCoroutine* coroutine) {
    // The message of an earlier attempt goes away once the new request begins.
    if (IsRunningRequest(coroutine)) ClearInfoMessage();
}

void CloudSave_Screen::InfoMessage(const std::string& strMsg, bool warning) {
    SetInfoMessageText(TranslateTextWithErrorParse(strMsg), warning);
}

void CloudSave_Screen::InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) {
    // Each part is parsed by itself, so either one may be an error reply.
    SetInfoMessageText(TranslateTextWithErrorParse(strMsg1) + " " + TranslateTextWithErrorParse(strMsg2), warning);
}

void CloudSave_Screen::SetInfoMessageText(const std::string& text, bool warning) {
    if (infoMessage) infoMessage->ShowText(text, warning);
}

std::string CloudSave_Screen::TranslateText(const std::string& msg) {
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    return adapter ? adapter->TranslateText(msg) : msg;
}

std::string CloudSave_Screen::TranslateTextWithErrorParse(const std::string& msg) {
    std::string key, ext;
    // With the key tFail and the extra text 42, the line shows the translation of tFail, a space
    // and 42. The extra text is not translated.
    if (!CloudSave_Utils::ParseErrorCode(msg, key, ext)) return TranslateText(msg);
    std::string shown = TranslateText(key);
    if (!ext.empty()) shown += " " + ext;
    return shown;
}

void CloudSave_Screen::SetTextOf(TextMesh* mesh, const std::string& text) {
    if (!mesh) return;
    mesh->SetText(text);
    mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void CloudSave_Screen::ApplyShowPassword(std::initializer_list<CloudSave_Checkbox*> boxes,
                                         std::initializer_list<MUI_InputText*> fields, bool shown) {
    // Null boxes and fields are skipped, so a screen may pass references that are not set.
    for (CloudSave_Checkbox* box : boxes)
        if (box) box->SetIsChecked(shown);
    for (MUI_InputText* field : fields) {
        if (!field) continue;
        field->passwordInput = !shown;
        field->UpdateText();
    }
}

std::string CloudSave_Screen::PasswordTooShortText() {
    std::string text = TranslateText("tCloudPasswordTooShortMessage");
    const std::string n = std::to_string(CloudSave_Config::minPasswordLength);
    // A translation may use either placeholder; with a least length of 6, both "%d" and "{0}"
    // become 6.
    text = StringUtil::Replace(text, "%d", n);
    return StringUtil::Replace(text, "{0}", n);
}

CloudSave_ServerCoroutine* CloudSave_Screen::StartRequest(CloudSave_ServerCoroutine::CoroutineType type) {
    // Only makes and records the request; the caller still has to run it. Null means that the slot
    // is taken, and the caller must check for it before filling in parameters.
    if (runningCoroutine) return nullptr;
    CloudSave_ServerCoroutine* request = CloudSave_ServerCoroutine::Instantiate(type, this);
    // Recorded before it runs, so that its first report already passes IsRunningRequest.
    runningCoroutine = request;
    return request;
}

void CloudSave_Screen::RunRequest(CloudSave_ServerCoroutine* request) {
    if (request) StartCoroutine(request->Run());
}

bool CloudSave_Screen::IsRunningRequest(CloudSave_ServerCoroutine* coroutine) const {
    if (!coroutine) return false;
    if (coroutine != runningCoroutine.get()) {
        Log::Error("CloudSave: coroutine != runningCoroutine");
        return false;
    }
    return true;
}

void CloudSave_Screen::DropRequest() {
    // The object is destroyed through the reference, so this comes before the reference is
    // cleared.
    if (runningCoroutine) runningCoroutine->Destroy();
    runningCoroutine = nullptr;
}
