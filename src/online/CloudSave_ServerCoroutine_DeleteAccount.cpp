/*
 * Supplies the parts of the request that are specific to deleting an account. A login is required,
 * yet the digest is made from the password given to InitParams, not from the session's.
 */
#include "online/CloudSave_ServerCoroutine_DeleteAccount.h"

#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_DeleteAccount, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_DeleteAccount::Action() { return "DeleteAccount"; }
std::string CloudSave_ServerCoroutine_DeleteAccount::Marker() { return "<OK>"; }
bool CloudSave_ServerCoroutine_DeleteAccount::Condition() { return CloudSave_UserSession::IsLoggedIn(); }

std::string CloudSave_ServerCoroutine_DeleteAccount::PasswordDigest() {
    return CloudSave_Utils::AES_encrypt(password, true);
}

// The session is left as it is, so IsLoggedIn does not change here.
void CloudSave_ServerCoroutine_DeleteAccount::OnSuccess(const CloudSave_Reply&, const std::string&) { result = true; }
