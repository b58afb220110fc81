/*
 * Posts the code for a logged-in account and keeps the SKU named in the reply for the caller.
 * Nothing is granted here; the caller acts on GetResultSku.
 */
#include "online/CloudSave_ServerCoroutine_RedeemCode.h"

#include "online/CloudSave_Reply.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_RedeemCode, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_RedeemCode::Action() { return "RedeemCode"; }
std::string CloudSave_ServerCoroutine_RedeemCode::Marker() { return "<OK>"; }
bool CloudSave_ServerCoroutine_RedeemCode::Condition() { return CloudSave_UserSession::IsLoggedIn(); }

void CloudSave_ServerCoroutine_RedeemCode::ResetResults() {
    result = false;
    resultSku.clear();
}

void CloudSave_ServerCoroutine_RedeemCode::AddOwnFields(Http::Pairs& form) { form.emplace_back("Code", code); }

void CloudSave_ServerCoroutine_RedeemCode::OnSuccess(const CloudSave_Reply& reply, const std::string&) {
    result = true;
    // The return value is ignored because a reply without a SKU is still a success.
    reply.GetValueOfTag("<SKU=", resultSku);
}
