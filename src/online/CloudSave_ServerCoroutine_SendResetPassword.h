/*
 * Works for a player who is not logged in: the address comes from InitParams, and the overrides of
 * Condition, MailValue and SendsPassword keep the request independent of the session's account.
 */
#pragma once
// Asks the service to mail a new password; needs no login and sends no password;
// succeeds on "<SEND_RESETPASSWORD_OK>".
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_SendResetPassword : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::SendResetPassword; }
    void InitParams(std::string email_) { email = std::move(email_); }
    bool GetResult() override { return sendResetResult; }

    std::string email;
    bool sendResetResult = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override { sendResetResult = false; }
    // Tests only that an address was given, not its form, and leaves out the IsLoggedIn test that
    // the requests on an existing session make.
    bool Condition() override { return !email.empty(); }
    std::string MailValue() override { return email; }
    bool SendsPassword() override { return false; }
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
