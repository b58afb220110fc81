/*
 * Holds one code and its outcome: InitParams sets the code before the request runs, and OnSuccess
 * fills the flag and the SKU.
 */
#pragma once
// Redeems a promotion code; succeeds on "<OK>" with the SKU it grants, if any.
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_RedeemCode : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::RedeemCode; }
    void InitParams(std::string code_) { code = std::move(code_); }
    bool GetResult() override { return result; }
    // Check GetResult first: an accepted code may bring no SKU, so an empty text does not mean
    // failure.
    const std::string& GetResultSku() const { return resultSku; }

    std::string code;
    bool result = false;
    std::string resultSku;

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override;
    bool Condition() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;
};
