#pragma once
// One exchange of the cloud account with the online service: a component on a scene
// object of its own whose routine (Run) the caller starts on one of its own components.
// The routine posts the common fields and the kind's own, waits for the reply and, when
// it holds the kind's marker, reads it; it reports to `callback` at its start and end.
// Each kind is a subclass that names its action, condition, fields, marker and results.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/http/Http.h"

class CloudSave_CoroutineCallback;
class CloudSave_Reply;

class CloudSave_ServerCoroutine : public Component {
public:
    enum class CoroutineType : int32_t {
        ChangePassword = 0,
        LoadGameSave = 1,
        Login = 2,
        OpenSSLSession = 3,
        SendResetPassword = 4,
        StoreGameSave = 5,
        SetNewsletter = 6,
        DeleteAccount = 7,
        RedeemCode = 8,
    };

    // A new request of the kind on a scene object named after it, or none for a kind this
    // build does not have (the encryption handshake: the service's encryption is off).
    static CloudSave_ServerCoroutine* Instantiate(CoroutineType type, CloudSave_CoroutineCallback* callback,
                                                  bool dontDestroyOnLoad = false);
    static const char* TypeName(CoroutineType type);

    virtual CoroutineType GetCoroutineType();
    // The exchange; the caller starts it with StartCoroutine on its own component.
    Routine Run();
    virtual bool GetResult();

    // Destroys the request's scene object; a routine still waiting then ends without
    // reading its reply or reporting.
    void Destroy();
    bool IsRunning() const { return isRunning; }
    void CallOnStart();
    void CallOnEnd();
    void InfoMessage(const std::string& strMsg, bool warning);
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning);

    static std::string GetGameID();
    static std::string GetGameVersion();
    static std::string GetSaveName();
    // The common fields of every request of the online service, in their order, made in
    // the name of the logged-in account (the password digest left out when not sent).
    static Http::Pairs CommonForm(const std::string& action, const std::string& mail,
                                  const std::optional<std::string>& passwordDigest);
    static Http::Pairs SessionForm(const std::string& action) {
        return CommonForm(action, SessionMail(), SessionPasswordDigest());
    }

    CloudSave_CoroutineCallback* callback = nullptr;
    bool isRunning = false;

protected:
    // The kind's part of the exchange; the base versions log "must be implemented".
    virtual std::string Action();
    virtual std::string Marker();
    // Clears the results at the start; the condition that must hold to send at all.
    virtual void ResetResults();
    virtual bool Condition();
    // "Mail" and "Password" (the password digest), then the kind's own fields in order.
    virtual std::string MailValue();
    virtual std::string PasswordDigest();
    virtual bool SendsPassword() { return true; }
    virtual void AddOwnFields(Http::Pairs& form);
    // Reads a reply that holds the marker.
    virtual void OnSuccess(const CloudSave_Reply& reply, const std::string& text);

    // The session's e-mail and the digest of its password, for the kinds that need a login.
    static std::string SessionMail();
    static std::string SessionPasswordDigest();

private:
    Http::Pairs BuildForm();
};
