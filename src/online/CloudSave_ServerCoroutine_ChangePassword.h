#pragma once
// Changes the account's password: posts the digests of the old and the new one;
// succeeds on "<CHANGE_OK>". The caller stores the new password after a success.
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_ChangePassword : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::ChangePassword; }
    void InitParams(std::string oldPassword_, std::string newPassword_) {
        oldPassword = std::move(oldPassword_);
        newPassword = std::move(newPassword_);
    }
    bool GetResult() override { return changePasswordResult; }

    std::string oldPassword;
    std::string newPassword;
    bool changePasswordResult = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override { changePasswordResult = false; }
    bool Condition() override;
    std::string PasswordDigest() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
