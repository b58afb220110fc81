#pragma once
// The terms of use, shown before a registration is sent: Yes registers with the e-mail,
// password and newsletter choice the login screen handed over, No goes back to the filled
// registration form. The request's texts are kept and given to the login screen after.
#include <string>

#include "online/CloudSave_Screen.h"

class CloudSave_Screen_TermsOfUse : public CloudSave_Screen {
public:
    void Init(const std::string& email, const std::string& password, bool newsletter);
    void OnClickYes();
    void OnClickNo();
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    void InfoMessage(const std::string& strMsg, bool warning) override;
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;

    std::string email;
    std::string password;
    bool newsletter = false;
    std::string infoMsg1;
    std::string infoMsg2;
    bool infoMsgWarning = false;

    static void Describe(TypeBuilder<CloudSave_Screen_TermsOfUse>& type);
};
