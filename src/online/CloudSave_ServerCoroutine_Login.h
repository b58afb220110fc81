#pragma once
// Logs in to an account, or registers one; succeeds on "<LOGIN_OK>" and writes the
// reply's values into the session. With a local save to compare, the reply also brings the
// cloud save (or only its digest when it is the local one).
#include <string>
#include <utility>

#include "online/CloudSave_ServerCoroutine.h"

class CloudSave_ServerCoroutine_Login : public CloudSave_ServerCoroutine {
public:
    CoroutineType GetCoroutineType() override { return CoroutineType::Login; }
    void InitParams(bool register_, std::string email_, std::string password_, bool newsletter_,
                    std::string localSaveToCompare_) {
        registerAccount = register_;
        email = std::move(email_);
        password = std::move(password_);
        newsletter = newsletter_;
        localSaveToCompare = std::move(localSaveToCompare_);
    }
    bool GetResult() override { return loginResult; }
    bool GetLoadSaveResult() const { return loadSaveResult; }
    const std::string& GetLoadedSave() const;

    bool registerAccount = false;
    std::string email;
    std::string password;
    bool newsletter = false;
    std::string localSaveToCompare;
    bool loginResult = false;
    bool loadSaveResult = false;
    std::string loadedSave;
    bool loadedSaveDigestMismatch = false;  // as in CloudSave_ServerCoroutine_LoadGameSave

    // True until the first login or registration of the run gets past its condition.
    static inline bool firstLogin = true;
    static void ResetForTests() { firstLogin = true; }

protected:
    std::string Action() override;
    std::string Marker() override;
    void ResetResults() override;
    bool Condition() override;
    std::string MailValue() override { return email; }
    std::string PasswordDigest() override;
    void AddOwnFields(Http::Pairs& form) override;
    void OnSuccess(const CloudSave_Reply& reply, const std::string& text) override;

private:
    void ReadSave(const CloudSave_Reply& reply);
    static void ReadSession(const CloudSave_Reply& reply);
    std::string sentDataMD5;
};
