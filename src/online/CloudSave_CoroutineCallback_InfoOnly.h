#pragma once
// A request callback that passes on only the messages of a request to another callback
// (its start and end are not reported), for a step that a request runs before its own.
#include <string>

#include "online/CloudSave_CoroutineCallback.h"

class CloudSave_CoroutineCallback_InfoOnly : public CloudSave_CoroutineCallback {
public:
    explicit CloudSave_CoroutineCallback_InfoOnly(CloudSave_CoroutineCallback* base) : baseCallback(base) {}

    void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine*) override {}
    void InfoMessage(const std::string& strMsg, bool warning) override {
        if (baseCallback) baseCallback->InfoMessage(strMsg, warning);
    }
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override {
        if (baseCallback) baseCallback->InfoMessage(strMsg1, strMsg2, warning);
    }

    CloudSave_CoroutineCallback* baseCallback = nullptr;
};
