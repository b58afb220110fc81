/*
 * Adds the game's text language to the reset request and records its success. The address and the
 * condition come from the overrides in the class, not from the session.
 */
#include "online/CloudSave_ServerCoroutine_SendResetPassword.h"

#include "online/CloudSave_GameInterface.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_SendResetPassword, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_SendResetPassword::Action() { return "SendResetPassword"; }
std::string CloudSave_ServerCoroutine_SendResetPassword::Marker() { return "<SEND_RESETPASSWORD_OK>"; }

void CloudSave_ServerCoroutine_SendResetPassword::AddOwnFields(Http::Pairs& form) {
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    // Without a game adapter the field is still posted, with an empty language.
    form.emplace_back("lang", adapter ? adapter->GetTextsLanguageID() : std::string());
}

void CloudSave_ServerCoroutine_SendResetPassword::OnSuccess(const CloudSave_Reply&, const std::string&) {
    sendResetResult = true;
}
