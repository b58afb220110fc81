/*
 * Creates requests by kind and runs the exchange they all share. Instantiate makes a scene object
 * with the matching subclass on it; the caller sets its parameters and starts Run, which builds
 * the form, posts it, waits and sorts the reply into unreachable, refused or successful. The
 * virtual methods supply what differs between kinds, and the callback hears of start, messages and
 * end. A caller may destroy the request during the wait, so Run checks that it still exists before
 * touching it again.
 */
#include "online/CloudSave_ServerCoroutine.h"

#include <memory>
#include <optional>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_CoroutineCallback.h"
#include "online/CloudSave_Debug.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_Reply.h"
#include "online/CloudSave_ServerCoroutine_Kinds.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/WWWwrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(CloudSave_ServerCoroutine, Component)

namespace {

void NotImplemented() { Log::Error("must be implemented"); }

// The reply as the debug log may show it: the save it carries is left out.
std::string LoggableReply(const std::string& text) {
    static const std::string open = "<SAVE_DATA>";
    static const std::string close = "</SAVE_DATA>";
    std::string shown = text;
    // Works through each save block in turn. "<SAVE_DATA>abcde</SAVE_DATA>" gives start 0, from
    // 11, end 16 and length 5, and becomes "<SAVE_DATA>[5 bytes of save]</SAVE_DATA>". The tags
    // stay, so the search resumes at start + 1 to avoid finding the same one forever.
    for (std::size_t start = shown.find(open); start != std::string::npos; start = shown.find(open, start + 1)) {
        const std::size_t from = start + open.size();
        const std::size_t end = shown.find(close, from);
        // Without a closing tag, as in a reply cut short, everything up to the end counts as save
        // and is left out.
        const std::size_t length = (end == std::string::npos ? shown.size() : end) - from;
        shown.replace(from, length, "[" + std::to_string(length) + " bytes of save]");
    }
    return shown;
}

// Gives every kind a function of the same type, so Instantiate can choose one before any scene
// object exists.
template <class Kind>
CloudSave_ServerCoroutine* Add(GameObject* go) {
    return go->AddComponent<Kind>();
}

}  // namespace

const char* CloudSave_ServerCoroutine::TypeName(CoroutineType type) {
    switch (type) {
        case CoroutineType::ChangePassword: return "ChangePassword";
        case CoroutineType::LoadGameSave: return "LoadGameSave";
        case CoroutineType::Login: return "Login";
        case CoroutineType::OpenSSLSession: return "OpenSSLSession";
        case CoroutineType::SendResetPassword: return "SendResetPassword";
        case CoroutineType::StoreGameSave: return "StoreGameSave";
        case CoroutineType::SetNewsletter: return "SetNewsletter";
        case CoroutineType::DeleteAccount: return "DeleteAccount";
        case CoroutineType::RedeemCode: return "RedeemCode";
    }
    // Reached only by a value outside the enum, such as a cast 9; having no default case lets
    // compilers warn when a new kind is not named here.
    return "";
}

CloudSave_ServerCoroutine* CloudSave_ServerCoroutine::Instantiate(CoroutineType type,
                                                                  CloudSave_CoroutineCallback* callback,
                                                                  bool dontDestroyOnLoad) {
    CloudSave_ServerCoroutine* (*add)(GameObject*) = nullptr;
    switch (type) {
        case CoroutineType::ChangePassword: add = Add<CloudSave_ServerCoroutine_ChangePassword>; break;
        case CoroutineType::LoadGameSave: add = Add<CloudSave_ServerCoroutine_LoadGameSave>; break;
        case CoroutineType::Login: add = Add<CloudSave_ServerCoroutine_Login>; break;
        case CoroutineType::SendResetPassword: add = Add<CloudSave_ServerCoroutine_SendResetPassword>; break;
        case CoroutineType::StoreGameSave: add = Add<CloudSave_ServerCoroutine_StoreGameSave>; break;
        case CoroutineType::SetNewsletter: add = Add<CloudSave_ServerCoroutine_SetNewsletter>; break;
        case CoroutineType::DeleteAccount: add = Add<CloudSave_ServerCoroutine_DeleteAccount>; break;
        case CoroutineType::RedeemCode: add = Add<CloudSave_ServerCoroutine_RedeemCode>; break;
        case CoroutineType::OpenSSLSession: break;  // the service's encryption is off
    }
    // Tested before the scene object is created, so a refused kind leaves no empty object behind.
    // OpenSSLSession, for example, logs kind 3 and returns null, which callers must check.
    if (!add) {
        Log::Error("CloudSave: no request of kind " + std::to_string(static_cast<int32_t>(type)));
        return nullptr;
    }
    GameObject* go = GameObject::Create(TypeName(type));
    if (dontDestroyOnLoad) Object::DontDestroyOnLoad(go);
    CloudSave_ServerCoroutine* request = add(go);
    // Set after AddComponent, so a kind cannot use the callback while it is being added. It is a
    // plain pointer: the callback must outlive the request, or the request must be destroyed
    // first.
    request->callback = callback;
    return request;
}

CloudSave_ServerCoroutine::CoroutineType CloudSave_ServerCoroutine::GetCoroutineType() {
    NotImplemented();
    return CoroutineType::Login;
}

// The comma operator logs first and then yields the neutral value, so a kind lacking an override
// reports an error and carries on with false or an empty string.
bool CloudSave_ServerCoroutine::GetResult() { return NotImplemented(), false; }
std::string CloudSave_ServerCoroutine::Action() { return NotImplemented(), std::string(); }
std::string CloudSave_ServerCoroutine::Marker() { return NotImplemented(), std::string(); }
// Unlike the methods that log, this one, AddOwnFields and OnSuccess may stay without an override:
// a kind with no results or fields of its own needs none.
void CloudSave_ServerCoroutine::ResetResults() {}
bool CloudSave_ServerCoroutine::Condition() { return NotImplemented(), false; }
std::string CloudSave_ServerCoroutine::MailValue() { return SessionMail(); }
std::string CloudSave_ServerCoroutine::PasswordDigest() { return SessionPasswordDigest(); }
void CloudSave_ServerCoroutine::AddOwnFields(Http::Pairs&) {}
void CloudSave_ServerCoroutine::OnSuccess(const CloudSave_Reply&, const std::string&) {}

std::string CloudSave_ServerCoroutine::SessionMail() {
    return CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_email);
}

std::string CloudSave_ServerCoroutine::SessionPasswordDigest() {
    return CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_password, true);
}

Http::Pairs CloudSave_ServerCoroutine::CommonForm(const std::string& action, const std::string& mail,
                                                  const std::optional<std::string>& passwordDigest) {
    Http::Pairs form = {
        {"Action", action},
        {"Hash", CloudSave_Config::gameHashCode()},
        {"GameName", GetGameID()},
        {"GameVersion", GetGameVersion()},
        {"SID", CloudSave_UserSession::session_id},
        {"Mail", mail},
    };
    // An absent digest leaves the field out altogether, giving six fields; an empty string would
    // still add a seventh, "Password", with no value.
    if (passwordDigest) form.emplace_back("Password", *passwordDigest);
    return form;
}

Http::Pairs CloudSave_ServerCoroutine::BuildForm() {
    Http::Pairs form = CommonForm(Action(), MailValue(),
                                  SendsPassword() ? std::optional<std::string>(PasswordDigest()) : std::nullopt);
    // Added last, so a kind's own fields always follow the common ones.
    AddOwnFields(form);
    return form;
}

Routine CloudSave_ServerCoroutine::Run() {
    // The request may be destroyed by its caller while the exchange runs; the routine
    // then stops at its next step without touching it.
    const Ref<CloudSave_ServerCoroutine> self(this);
    // The start is reported before anything can fail, so each later CallOnEnd has its matching
    // start.
    CallOnStart();
    ResetResults();
    // The encryption handshake is not built: with the service's encryption off the
    // encryption always counts as established.
    if (!CloudSave_UserSession::IsEncryptionEstablished() || !Condition()) {
        CallOnEnd();
        co_return;
    }
    // The form is built here, so parameters such as those of InitParams must be set before Run is
    // started. The URL goes through GetUrlWithSecureProtocol, and maxReplyBytes is handed to the
    // exchange.
    const auto www = std::make_shared<WWWwrapper>(
        CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer()), BuildForm(), Http::Pairs{},
        CloudSave_Config::maxReplyBytes);
    InfoMessage("tCloudInformationSend", false);
    // The wait captures a plain pointer: the routine's frame owns the exchange.
    WWWwrapper* exchange = www.get();
    co_await WaitWhile{[exchange] { return exchange->keepWaiting(); }};
    // Must come first after the wait: if the request was destroyed meanwhile, every member call
    // below would use a dead object. The callback then gets no end report.
    if (!self) co_return;
    const std::optional<std::string> error = www->error();
    if (CloudSave_Debug::debugLog) Log::Info("CloudSave reply: " + LoggableReply(www->text()));
    if (error) {
        InfoMessage("tCloudServerCantBeReached", true);
        Log::Error("Server can't be reached. " + *error);
    } else {
        const CloudSave_Reply reply(www->text());
        // An answer that arrives is not yet a success; only the kind's marker decides, and
        // OnSuccess runs for no other reply.
        if (reply.HasMarker(Marker())) {
            Log::Info("CloudSave: " + std::string(TypeName(GetCoroutineType())) + " succeeded");
            OnSuccess(reply, www->text());
        } else {
            Log::Info("CloudSave: " + std::string(TypeName(GetCoroutineType())) +
                      " reply without its marker: " + LoggableReply(www->text()));
            // A reply without the marker is itself the message: its text goes to the callback
            // unchanged, as a warning.
            InfoMessage(www->text(), true);
        }
        www->Dispose();
    }
    // The last step on purpose, since the callback may drop the request in OnEndCoroutine and
    // nothing here reads it afterwards. OnSuccess has already run, so the results are ready by
    // then.
    CallOnEnd();
}

// Removes the whole scene object rather than the component alone, because Instantiate made that
// object just for this request.
void CloudSave_ServerCoroutine::Destroy() { Object::Destroy(gameObject()); }

void CloudSave_ServerCoroutine::CallOnStart() {
    // Changed before the callback is told, here and in CallOnEnd, so IsRunning already gives the
    // new state inside the callback.
    isRunning = true;
    if (callback) callback->OnStartCoroutine(this);
}

void CloudSave_ServerCoroutine::CallOnEnd() {
    isRunning = false;
    if (callback) callback->OnEndCoroutine(this);
}

void CloudSave_ServerCoroutine::InfoMessage(const std::string& strMsg, bool warning) {
    if (callback) callback->InfoMessage(strMsg, warning);
}

void CloudSave_ServerCoroutine::InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) {
    if (callback) callback->InfoMessage(strMsg1, strMsg2, warning);
}

namespace {

// Looked up on each call rather than kept, so a replaced or vanished adapter is noticed. On null
// the three getters below return empty strings, and CommonForm would then carry an empty GameName
// and GameVersion.
CloudSave_GameInterface* Adapter() {
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    if (!adapter) Log::Error("CloudSave: no game adapter");
    return adapter;
}

}  // namespace

std::string CloudSave_ServerCoroutine::GetGameID() {
    CloudSave_GameInterface* adapter = Adapter();
    return adapter ? adapter->GetGameID() : std::string();
}

std::string CloudSave_ServerCoroutine::GetGameVersion() {
    CloudSave_GameInterface* adapter = Adapter();
    return adapter ? adapter->GetGameVersion() : std::string();
}

std::string CloudSave_ServerCoroutine::GetSaveName() {
    CloudSave_GameInterface* adapter = Adapter();
    return adapter ? adapter->GetSaveName() : std::string();
}
