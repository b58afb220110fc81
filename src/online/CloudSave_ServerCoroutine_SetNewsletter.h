/*
 * Passes the choice from InitParams to the form and the outcome from OnSuccess to GetResult.
 */
#pragma once
// Sets the account's newsletter consent; succeeds on "<OK>".
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_SetNewsletter : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::SetNewsletter; }
    void InitParams(bool signed_) { signedUp = signed_; }
    bool GetResult() override { return result; }

    // The choice to send, not the current state: without InitParams the request would post "0" and
    // withdraw the consent.
    bool signedUp = false;
    bool result = false;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override { result = false; }
    bool Condition() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
