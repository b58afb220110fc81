/*
 * Lets a logged-in player replace the password. The old one goes into the request's password
 * digest and the new one into a form field of its own, both through the same encryption call.
 */
#include "online/CloudSave_ServerCoroutine_ChangePassword.h"

#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine_ChangePassword, CloudSave_ServerCoroutine)

std::string CloudSave_ServerCoroutine_ChangePassword::Action() { return "ChangePassword"; }
std::string CloudSave_ServerCoroutine_ChangePassword::Marker() { return "<CHANGE_OK>"; }

bool CloudSave_ServerCoroutine_ChangePassword::Condition() {
    // An empty password, old or new, stops the request here.
    return CloudSave_UserSession::IsLoggedIn() && !oldPassword.empty() && !newPassword.empty();
}

std::string CloudSave_ServerCoroutine_ChangePassword::PasswordDigest() {
    return CloudSave_Utils::AES_encrypt(oldPassword, true);
}

void CloudSave_ServerCoroutine_ChangePassword::AddOwnFields(Http::Pairs& form) {
    form.emplace_back("NewPassword", CloudSave_Utils::AES_encrypt(newPassword, true));
}

void CloudSave_ServerCoroutine_ChangePassword::OnSuccess(const CloudSave_Reply&, const std::string&) {
    // The session's logged_password still holds the old password at this point.
    changePasswordResult = true;
}
