#pragma once
// What an account request reports to whoever started it: its start and end, and the
// messages it shows (translation keys or the service's texts). The controller and the
// screens implement it; they must outlive the requests they start.
#include <string>

class CloudSave_ServerCoroutine;

class CloudSave_CoroutineCallback {
public:
    virtual ~CloudSave_CoroutineCallback() = default;
    virtual void OnStartCoroutine(CloudSave_ServerCoroutine* coroutine) = 0;
    virtual void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) = 0;
    virtual void InfoMessage(const std::string& strMsg, bool warning) = 0;
    virtual void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) = 0;
};
