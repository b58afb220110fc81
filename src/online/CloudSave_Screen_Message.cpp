/*
 * Fills one message box and carries its answer back to whoever asked. Init sets the text, chooses
 * the buttons and keeps the return screen with the callback. Each button handler in the header
 * ends in Close, which gives up the stored callback and lets the controller act on screen,
 * callback and answer together.
 */
#include "online/CloudSave_Screen_Message.h"

#include "online/CloudSave_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void CloudSave_Screen_Message::Describe(TypeBuilder<CloudSave_Screen_Message>& type) {
    type.Field("messageText", &CloudSave_Screen_Message::messageText)
        .Field("textWarning", &CloudSave_Screen_Message::textWarning)
        .Field("buttonOK", &CloudSave_Screen_Message::buttonOK)
        .Field("buttonCancel", &CloudSave_Screen_Message::buttonCancel)
        .Field("buttonClose", &CloudSave_Screen_Message::buttonClose)
        .Message("OnClickOK", &CloudSave_Screen_Message::OnClickOK)
        .Message("OnClickCancel", &CloudSave_Screen_Message::OnClickCancel)
        .Message("OnClickClose", &CloudSave_Screen_Message::OnClickClose);
}
REGISTER_COMPONENT(CloudSave_Screen_Message, CloudSave_Screen)

void CloudSave_Screen_Message::Init(const std::string& text, bool okCancel, bool warning, CloudSave_Screen* back,
                                    std::function<void(bool)> callback) {
    SetTextOf(messageText.get(), text);
    backToScreen = back;
    resultCallback = std::move(callback);
    // With okCancel true, OK and Cancel appear and Close is hidden; with false, only Close
    // remains. Close answers true just as OK does, so the callback of a plain notice receives
    // true.
    if (buttonOK) buttonOK->SetActive(okCancel);
    if (buttonCancel) buttonCancel->SetActive(okCancel);
    if (buttonClose) buttonClose->SetActive(!okCancel);
    if (textWarning) textWarning->SetActive(warning);
}

void CloudSave_Screen_Message::Close(bool result) {
    // The callback may show this box again with a new one: take it first.
    std::function<void(bool)> callback = std::move(resultCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    resultCallback = nullptr;
    CloudSave_Controller::Instance()->On_MessageScreen_Closed(backToScreen.get(), callback, result);
}
