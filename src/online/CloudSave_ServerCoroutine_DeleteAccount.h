/*
 * Carries the typed password in and the outcome out: InitParams stores it before the request runs,
 * PasswordDigest encrypts it, and GetResult reads the flag that OnSuccess sets.
 */
#pragma once
// Deletes the account, proven by the password typed for it; succeeds on "<OK>".
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_DeleteAccount : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::DeleteAccount; }
    void InitParams(std::string password_) { password = std::move(password_); }
    bool GetResult() override { return result; }

    std::string password;
    bool result = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    // Clears an earlier outcome, so a failed repeat does not still report success.
    void ResetResults() override { result = false; }
    bool Condition() override;
    std::string PasswordDigest() override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
