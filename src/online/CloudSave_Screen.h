#pragma once
// One screen of the cloud scene: the controller shows one at a time through
// ActivateScreen / DeactivateScreen. A screen runs at most one request of its own (it is
// the request's callback) and shows the request's texts on its info line; leaving the
// screen abandons the request. The base also holds the translation of service replies.
#include <initializer_list>
#include <string>

#include "online/CloudSave_CoroutineCallback.h"
#include "online/CloudSave_ServerCoroutine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CloudSave_Checkbox;
class CloudSave_InfoMessage;
class MUI_InputText;
class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class CloudSave_Screen : public Component, public CloudSave_CoroutineCallback {
public:
    void Awake() override;

    // Switch the screen's object on or off; a running request is abandoned on the way out.
    virtual void ActivateScreen();
    virtual void DeactivateScreen();
    // The common request checks: a report of another request than the running one is
    // logged and ignored. OnEndCoroutine of a subclass calls EndsRunning first.
    void OnStartCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    void OnEndCoroutine(CloudSave_ServerCoroutine*) override {}
    void InfoMessage(const std::string& strMsg, bool warning) override;
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;
    virtual void SetInfoMessageText(const std::string& text, bool warning);
    void ClearInfoMessage() { SetInfoMessageText("", false); }
    // True while the screen's own request runs.
    bool IsRequestRunning() const { return static_cast<bool>(runningCoroutine); }

    // The adapter's translation (the text itself without an adapter).
    static std::string TranslateText(const std::string& msg);
    // An error reply ("<ERROR=" key "#" extra ">") as its translated key and the extra
    // text; any other text translated.
    static std::string TranslateTextWithErrorParse(const std::string& msg);
    // Sets a text mesh's text and tells its object the text changed.
    static void SetTextOf(TextMesh* mesh, const std::string& text);
    // The show-password rule of every screen: each box checked when the passwords show,
    // each field masked when they do not, and redrawn.
    static void ApplyShowPassword(std::initializer_list<CloudSave_Checkbox*> boxes,
                                  std::initializer_list<MUI_InputText*> fields, bool shown);
    // The warning of a too short password, with the least length in its placeholders.
    static std::string PasswordTooShortText();

    Ref<CloudSave_InfoMessage> infoMessage;

    static void Describe(TypeBuilder<CloudSave_Screen>& type);

protected:
    // Makes a request of the kind with this screen as its callback and starts it; false,
    // with nothing done, while one runs.
    CloudSave_ServerCoroutine* StartRequest(CloudSave_ServerCoroutine::CoroutineType type);
    // Starts a request made and filled by StartRequest's caller.
    void RunRequest(CloudSave_ServerCoroutine* request);
    // True when `coroutine` is the running request (logged otherwise).
    bool IsRunningRequest(CloudSave_ServerCoroutine* coroutine) const;
    // Destroys the running request and forgets it.
    void DropRequest();

    Ref<CloudSave_ServerCoroutine> runningCoroutine;
};
