/*
 * Posts the chosen consent for the logged-in account and records whether the service accepted it.
 */
#include "online/CloudSave_ServerCoroutine_SetNewsletter.h"

#include "online/CloudSave_UserSession.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_SetNewsletter, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_SetNewsletter::Action() { return "SetNewsletter"; }
std::string CloudSave_ServerCoroutine_SetNewsletter::Marker() { return "<OK>"; }
bool CloudSave_ServerCoroutine_SetNewsletter::Condition() { return CloudSave_UserSession::IsLoggedIn(); }

void CloudSave_ServerCoroutine_SetNewsletter::AddOwnFields(Http::Pairs& form) {
    form.emplace_back("Newsletter", signedUp ? "1" : "0");
}

// The session's newsletter_agree is not updated here; in the login request it is set from the
// reply's own tag.
void CloudSave_ServerCoroutine_SetNewsletter::OnSuccess(const CloudSave_Reply&, const std::string&) { result = true; }
