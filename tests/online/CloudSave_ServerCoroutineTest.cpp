// The account requests against the local online service over HTTPS: the fields each one
// posts and their order, what each reads from the reply, and how each fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CloudServiceFixture.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_CoroutineCallback.h"
#include "online/CloudSave_Debug.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_ServerCoroutine_Kinds.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "support/LogCapture.h"

// Starts requests on itself and records what they report.
class RequestCaller : public Component, public CloudSave_CoroutineCallback {
public:
    void OnStartCoroutine(CloudSave_ServerCoroutine*) override { events.push_back("start"); }
    void OnEndCoroutine(CloudSave_ServerCoroutine* c) override {
        events.push_back("end");
        // The events carry no request name, so this pointer tells which request ended. RunToEnd
        // compares it with the one it started.
        ended = c;
    }
    void InfoMessage(const std::string& text, bool warning) override {
        // The flag becomes a prefix, so one string comparison checks both the text and its kind.
        events.push_back((warning ? "warning " : "info ") + text);
    }
    // Joined without a separator into a single event, so a two-part message does not change the
    // event counts the tests rely on.
    void InfoMessage(const std::string& a, const std::string& b, bool warning) override { InfoMessage(a + b, warning); }
    std::vector<std::string> events;
    CloudSave_ServerCoroutine* ended = nullptr;
};
REGISTER_COMPONENT(RequestCaller, Component)

namespace {

using Type = CloudSave_ServerCoroutine::CoroutineType;
using Session = CloudSave_UserSession;
// Written out as literals, so the field checks do not depend on the client's own MD5 code being
// right.
const std::string passDigest = "1a1dc91c907325c69271ddf0c944bc72";     // MD5 of "pass"
const std::string newPassDigest = "e6053eb8d35e02ae40beeeacef203c1a";  // MD5 of "newpass"
const std::string localSave = "1;a;5@J8#S$3-0;0;10;";
// Holds for exactly this save text and this salt. Changing a character of localSave means
// computing it again.
const std::string localSaveDigest = "22ec768eedb290a914cb09f0676ac4dc";  // salted with the fixture's salt

class CloudSave_ServerCoroutineTest : public CloudServiceFixture {
protected:
    void SetUp() override {
        CloudServiceFixture::SetUp();
        GameObject::Create("Adapter")->AddComponent<CloudSave_Game>();
        caller = GameObject::Create("Caller")->AddComponent<RequestCaller>();
        Engine::Get().RunFrame(0.02f);
    }

    // Runs the request to its end (bounded), then destroys it.
    template <class Kind>
    void RunToEnd(Kind* request) {
        // Cleared first, so an end recorded by an earlier run cannot stop the loop, even if a new
        // request lands at the address of a destroyed one.
        caller->ended = nullptr;
        caller->StartCoroutine(request->Run());
        // The limit is wall-clock time, because the reply comes from a real service while the
        // engine's time only moves by the 0.02 s given to each frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (caller->ended != request && std::chrono::steady_clock::now() < deadline) {
            Engine::Get().RunFrame(0.02f);
            // At least 1 ms passes per frame of 0.02 s, so game time runs at most 20 times as fast
            // as the clock: up to 200 s of it within the 10 s limit. A game-time time-out would
            // therefore come early here.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper, and the test goes on after the call. The
        // request still exists at this point, which lets the tests read its result and loaded
        // save.
        ASSERT_EQ(caller->ended, request) << "the request did not end";
    }
    template <class Kind>
    Kind* Make(Type type) {
        // The cast gives null both when the factory returns null and when the object is of another
        // kind than the type asked for.
        auto* request = dynamic_cast<Kind*>(CloudSave_ServerCoroutine::Instantiate(type, caller));
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value and
        // do not compile in a function that returns one.
        EXPECT_NE(request, nullptr);
        return request;
    }
    // Registers (or logs in to) an account and makes it the session's.
    CloudSave_ServerCoroutine_Login* LogIn(bool registerAccount, const std::string& save = "") {
        auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
        login->InitParams(registerAccount, "sam@harbour.org", "pass", true, save);
        RunToEnd(login);
        // The login request leaves the session's e-mail and password to its caller. The later
        // requests take their "Mail" and "Password" from there, so they are set only once the
        // service has accepted them.
        if (login->GetResult()) {
            Session::logged_email = "sam@harbour.org";
            Session::logged_password = "pass";
        }
        return login;
    }
    // Only the last request the service received is kept, so the fields have to be checked before
    // another request is run.
    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (const auto& field : service->LastFields()) names.push_back(field.first);
        return names;
    }
    // The marker keeps a field that was not sent apart from one sent empty: "SID" gives "" on the
    // first registration, while "FirstLogin" gives "(absent)" on a second login. With a repeated
    // name the first one counts.
    std::string FieldValue(const std::string& name) const {
        for (const auto& field : service->LastFields())
            if (field.first == name) return field.second;
        return "(absent)";
    }

    RequestCaller* caller = nullptr;
};

using Names = std::vector<std::string>;
// The order is part of the check, since the vectors are compared element by element.
const Names common = {"Action", "Hash", "GameName", "GameVersion", "SID", "Mail"};
// Works on a copy, so common stays the same for each case. With({"lang"}) gives the six shared
// names followed by "lang".
Names With(std::initializer_list<const char*> more) {
    Names names = common;
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

TEST_F(CloudSave_ServerCoroutineTest, FieldsOfEveryKindInOrder) {
    // Has to be the first login sent in this test, as "FirstLogin" goes out only once.
    EXPECT_TRUE(LogIn(true)->GetResult());
    EXPECT_EQ(FieldNames(), With({"Password", "Newsletter", "DeviceId", "FirstLogin"}));
    EXPECT_EQ(FieldValue("Action"), "Register");
    EXPECT_EQ(FieldValue("Hash"), hashCode);
    EXPECT_EQ(FieldValue("GameName"), "Saltmere2");
    EXPECT_EQ(FieldValue("GameVersion"), "1.0.0.0");
    EXPECT_EQ(FieldValue("SID"), "");
    EXPECT_EQ(FieldValue("Mail"), "sam@harbour.org");
    EXPECT_EQ(FieldValue("Password"), passDigest);
    EXPECT_EQ(FieldValue("Newsletter"), "1");
    EXPECT_EQ(FieldValue("FirstLogin"), "1");
    EXPECT_EQ(FieldValue("DeviceId").size(), 32u);

    // The second login of the run: no "FirstLogin"; a local save adds its name and digest.
    EXPECT_TRUE(LogIn(false, localSave)->GetResult());
    // LogIn passes the newsletter choice here too, yet the field is missing: it travels only with
    // a registration.
    EXPECT_EQ(FieldNames(), With({"Password", "DeviceId", "SaveName", "DataMD5"}));
    EXPECT_EQ(FieldValue("SaveName"), "gameplay");
    EXPECT_EQ(FieldValue("DataMD5"), localSaveDigest);

    // The cases build on each other, so their order matters. The save is stored before it is
    // loaded, the password change decides what the later cases must send, and the account is
    // deleted last because the others need it. The name serves as the expected object name and as
    // the expected "Action".
    struct Case {
        const char* name;
        Type type;
        std::function<void(CloudSave_ServerCoroutine*)> init;
        Names fields;
    } cases[] = {
        {"StoreGameSave", Type::StoreGameSave,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(r)->InitParams(localSave); },
         With({"Password", "SaveName", "SaveData", "DataMD5"})},
        {"LoadGameSave", Type::LoadGameSave, [](auto*) {}, With({"Password", "SaveName"})},
        {"ChangePassword", Type::ChangePassword,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_ChangePassword*>(r)->InitParams("pass", "newpass"); },
         With({"Password", "NewPassword"})},
        {"SetNewsletter", Type::SetNewsletter,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_SetNewsletter*>(r)->InitParams(false); },
         With({"Password", "Newsletter"})},
        {"RedeemCode", Type::RedeemCode,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_RedeemCode*>(r)->InitParams("WELCOME"); },
         With({"Password", "Code"})},
        {"SendResetPassword", Type::SendResetPassword,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_SendResetPassword*>(r)->InitParams("sam@harbour.org"); },
         With({"lang"})},
        {"DeleteAccount", Type::DeleteAccount,
         [](auto* r) { static_cast<CloudSave_ServerCoroutine_DeleteAccount*>(r)->InitParams("newpass"); },
         With({"Password"})},
    };
    // The service must know the code before the loop reaches RedeemCode. The empty SKU still
    // counts as a successful redemption.
    service->AddRedeemCode("WELCOME", "");
    for (const Case& c : cases) {
        CloudSave_ServerCoroutine* request = CloudSave_ServerCoroutine::Instantiate(c.type, caller);
        ASSERT_NE(request, nullptr) << c.name;
        EXPECT_EQ(request->gameObject()->name(), c.name);
        // Each init casts down without a check, so a case's type and the class in its lambda have
        // to match.
        c.init(request);
        RunToEnd(request);
        EXPECT_EQ(FieldNames(), c.fields) << c.name;
        EXPECT_EQ(FieldValue("Action"), c.name);
        EXPECT_TRUE(request->GetResult()) << c.name << ": " << caller->events.back();
        // The request changes the password at the service only. If the session kept "pass", the
        // cases after this one would send the old digest and be refused.
        if (c.type == Type::ChangePassword) {
            EXPECT_EQ(FieldValue("Password"), passDigest);
            EXPECT_EQ(FieldValue("NewPassword"), newPassDigest);
            Session::logged_password = "newpass";  // the caller's part after a change
        }
        if (c.type == Type::StoreGameSave) {
            EXPECT_EQ(FieldValue("SaveData"), localSave);
        }
        request->Destroy();
    }
    LogCapture log;  // the encryption handshake is not built
    EXPECT_EQ(CloudSave_ServerCoroutine::Instantiate(Type::OpenSSLSession, caller), nullptr);
    // The capture begins after the loop, so the one error counted here belongs to this refused
    // kind.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(CloudSave_ServerCoroutineTest, LoginReadsTheSessionAndTheCloudSave) {
    // Any value other than the service's would do: 7 turning into 1 below shows that the login
    // overwrites it from the reply.
    Session::minimumDelayBetweenSavesInMinutes = 7;
    auto* first = LogIn(true);
    ASSERT_TRUE(first->GetResult());
    EXPECT_FALSE(first->GetLoadSaveResult());  // a registration never asks for the save
    EXPECT_GT(Session::logged_account_id, 0);
    EXPECT_EQ(Session::logged_player_name, "sam");
    EXPECT_TRUE(Session::newsletter_agree);
    EXPECT_EQ(Session::minimumDelayBetweenSavesInMinutes, 1);
    // A successful login adds no message of its own between the sending notice and the end.
    EXPECT_EQ(caller->events, (std::vector<std::string>{"start", "info tCloudInformationSend", "end"}));

    // No cloud save yet: an empty save, read.
    auto* none = LogIn(false, localSave);
    // True means that the question about the save was answered, not that a save exists. The empty
    // text below is what says there is none.
    EXPECT_TRUE(none->GetLoadSaveResult());
    EXPECT_EQ(none->GetLoadedSave(), "");

    auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
    store->InitParams(localSave);
    // Relies on the session that LogIn filled in; without it the request would stop before sending
    // anything.
    RunToEnd(store);
    ASSERT_TRUE(store->GetResult());

    // The same save: only its digest comes back, and stands for the local save.
    auto* same = LogIn(false, localSave);
    EXPECT_TRUE(same->GetLoadSaveResult());
    EXPECT_EQ(same->GetLoadedSave(), localSave);
    EXPECT_FALSE(same->loadedSaveDigestMismatch);

    // Another local save: the cloud save comes back whole (a second data folder's case).
    auto* other = LogIn(false, "1;b;5@J8#S$3-0;0;3;");
    EXPECT_TRUE(other->GetLoadSaveResult());
    EXPECT_EQ(other->GetLoadedSave(), localSave);

    // A cloud save whose digest does not match is dropped, and said to be so.
    service->SetMode(CloudService::Mode::CorruptSave);
    LogCapture log;
    auto* corrupt = LogIn(false, localSave);
    // The login itself stands and only the save is lost. The text is empty, just as when no cloud
    // save exists, so a caller has to look at the mismatch flag before treating the cloud as
    // empty.
    EXPECT_TRUE(corrupt->GetResult());
    EXPECT_TRUE(corrupt->GetLoadSaveResult());
    EXPECT_EQ(corrupt->GetLoadedSave(), "");
    EXPECT_TRUE(corrupt->loadedSaveDigestMismatch);
    // The separate load request follows the same rule and carries its own flag.
    auto* load = Make<CloudSave_ServerCoroutine_LoadGameSave>(Type::LoadGameSave);
    RunToEnd(load);
    EXPECT_TRUE(load->GetResult());
    EXPECT_EQ(load->GetResultLoadedSave(), "");
    EXPECT_TRUE(load->loadedSaveDigestMismatch);
}

TEST_F(CloudSave_ServerCoroutineTest, FailuresEndTheRequestWithAWarning) {
    ASSERT_TRUE(LogIn(true)->GetResult());
    struct Case {
        const char* name;
        CloudService::Mode mode;
        std::string warning;  // empty: any warning but the transport's
    } cases[] = {
        {"http error", CloudService::Mode::HttpError, "warning tCloudServerCantBeReached"},
        {"error reply", CloudService::Mode::ErrorReply, "warning <ERROR=tCloudErrorServiceBusy#test>"},
        {"malformed", CloudService::Mode::Malformed, ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // Set only after the login above, which needs the normal mode to succeed.
        service->SetMode(c.mode);
        caller->events.clear();
        auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
        store->InitParams(localSave);
        RunToEnd(store);
        EXPECT_FALSE(store->GetResult()) << c.name;
        // Start, sending notice, warning, end. ASSERT is needed because index 2 is read below and
        // would be out of range in a shorter list.
        ASSERT_EQ(caller->events.size(), 4u) << c.name;
        EXPECT_EQ(caller->events.back(), "end");
        if (!c.warning.empty()) {
            EXPECT_EQ(caller->events[2], c.warning) << c.name;
        } else {
            // rfind with position 0 can match only at the start, so this is a prefix test and
            // leaves the text of the warning open.
            EXPECT_EQ(caller->events[2].rfind("warning ", 0), 0u) << c.name;
        }
        store->Destroy();
    }
    // The log never carries the password, its digest or the save.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find(passDigest), std::string::npos) << line;
        EXPECT_EQ(line.find(localSave), std::string::npos) << line;
    }
}

// A reply is bounded as the other downloads are: one byte over the bound fails as the
// transport does, while it arrives; one at the bound is read.
TEST_F(CloudSave_ServerCoroutineTest, AReplyOverTheBoundFailsAsTheTransport) {
    ASSERT_TRUE(LogIn(true)->GetResult());
    const std::string marker = "<SAVE_OK>";
    LogCapture log;
    for (const std::size_t size : {CloudSave_Config::maxReplyBytes + 1, CloudSave_Config::maxReplyBytes}) {
        // The marker takes 9 bytes and the filler size - 9, so the body is exactly size bytes
        // long. It starts with the success marker, so length alone decides between the two rounds.
        service->SetFixedReply("StoreGameSave", marker + std::string(size - marker.size(), 'x'));
        caller->events.clear();
        auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
        store->InitParams(localSave);
        RunToEnd(store);
        const bool over = size > CloudSave_Config::maxReplyBytes;
        EXPECT_EQ(store->GetResult(), !over) << size;
        if (over) {
            ASSERT_EQ(caller->events.size(), 4u);
            // The player sees the same text as for an unreachable server; the actual reason is
            // only in the log, checked after the loop.
            EXPECT_EQ(caller->events[2], "warning tCloudServerCantBeReached");
        }
        store->Destroy();
    }
    bool said = false;
    for (const std::string& line : log.errors) said = said || line.find("larger than the limit") != std::string::npos;
    EXPECT_TRUE(said) << "the transport says why";
}

TEST_F(CloudSave_ServerCoroutineTest, UnmetConditionsSendNothing) {
    // Compared again after both requests, to prove that neither reached the service.
    const int before = service->RequestCount();
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    // The empty password is the unmet condition.
    login->InitParams(false, "sam@harbour.org", "", false, localSave);
    RunToEnd(login);
    EXPECT_FALSE(login->GetResult());
    EXPECT_TRUE(CloudSave_ServerCoroutine_Login::firstLogin);  // not past its condition
    auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);  // not logged in
    store->InitParams(localSave);
    RunToEnd(store);
    EXPECT_FALSE(store->GetResult());
    // A request that stops at its condition gives neither a sending notice nor a warning, so
    // GetResult() is the caller's only sign of failure.
    EXPECT_EQ(caller->events, (std::vector<std::string>{"start", "end", "start", "end"}));
    EXPECT_EQ(service->RequestCount(), before);

    // "FirstLogin" goes with the first login that is sent, even when it fails.
    auto* wrong = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    wrong->InitParams(false, "nobody@harbour.org", "pass", false, "");
    RunToEnd(wrong);
    EXPECT_FALSE(wrong->GetResult());
    EXPECT_EQ(FieldValue("FirstLogin"), "1");
    EXPECT_TRUE(LogIn(true)->GetResult());
    EXPECT_EQ(FieldValue("FirstLogin"), "(absent)");
}

TEST_F(CloudSave_ServerCoroutineTest, RedeemCodesAndResetPasswordLoggedOut) {
    ASSERT_TRUE(LogIn(true)->GetResult());
    service->AddRedeemCode("SHIP", "sku_ship");
    service->AddRedeemCode("GOLD", "");
    // The order matters: the second "SHIP" fails because the first one used the code up. The
    // failures return an empty SKU just as "GOLD" does, so the SKU alone does not tell success
    // from failure.
    struct Case { const char* code; bool result; const char* sku; } cases[] = {
        {"SHIP", true, "sku_ship"}, {"GOLD", true, ""}, {"SHIP", false, ""}, {"NONE", false, ""},
    };
    for (const Case& c : cases) {
        auto* redeem = Make<CloudSave_ServerCoroutine_RedeemCode>(Type::RedeemCode);
        redeem->InitParams(c.code);
        RunToEnd(redeem);
        EXPECT_EQ(redeem->GetResult(), c.result) << c.code;
        EXPECT_EQ(redeem->GetResultSku(), c.sku) << c.code;
        redeem->Destroy();
    }
    // Unlike storing a save, asking for a password reset must work without a login, since the
    // address comes from InitParams.
    Session::clearUserAndSession();
    auto* reset = Make<CloudSave_ServerCoroutine_SendResetPassword>(Type::SendResetPassword);
    reset->InitParams("sam@harbour.org");
    RunToEnd(reset);
    EXPECT_TRUE(reset->GetResult());
    EXPECT_EQ(FieldValue("Password"), "(absent)");
}

TEST_F(CloudSave_ServerCoroutineTest, ADestroyedRequestEndsSilently) {
    // The delay of 300 ms keeps the reply away until well after the request is destroyed.
    service->SetMode(CloudService::Mode::Slow, 300);
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    login->InitParams(false, "sam@harbour.org", "pass", false, "");
    // Started directly, as RunToEnd would wait for an end that never comes.
    caller->StartCoroutine(login->Run());
    login->Destroy();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline && service->RequestCount() == 0) Engine::Get().RunFrame(0.02f);
    // 50 rounds of at least 10 ms make 500 ms, longer than the 300 ms delay, so a late reply has
    // time to arrive and would show up in the events.
    for (int i = 0; i < 50; ++i) {
        Engine::Get().RunFrame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // No "end" either: a caller that destroys its request must not wait for OnEndCoroutine.
    EXPECT_EQ(caller->events, (std::vector<std::string>{"start", "info tCloudInformationSend"}));
}

// With the debug switch on the replies are logged, but never a password, a password's
// digest or the save, whichever way they travel.
TEST_F(CloudSave_ServerCoroutineTest, TheDebugLogShowsNoPasswordDigestOrSave) {
    // Distinctive texts, because a search for "pass" would also hit harmless words such as
    // "password" in the log.
    const std::string password = "Harbour-Secret-77", newPassword = "Keel-And-Mast-78";
    const std::string secrets[] = {password, newPassword, CloudSave_Utils::MD5_encrypt(password),
                                   CloudSave_Utils::MD5_encrypt(newPassword), localSave};
    std::vector<std::string> lines;
    // The view is copied into a string because it need not outlive the call. The sink refers to
    // the local vector, so it has to be removed before the test returns.
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    CloudSave_Debug::debugLog = true;
    auto* registration = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    registration->InitParams(true, "kim@harbour.org", password, false, "");
    RunToEnd(registration);
    ASSERT_TRUE(registration->GetResult());
    // LogIn is tied to another account, so the session is filled in by hand for the requests that
    // follow.
    Session::logged_email = "kim@harbour.org";
    Session::logged_password = password;
    auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
    store->InitParams(localSave);
    RunToEnd(store);
    auto* load = Make<CloudSave_ServerCoroutine_LoadGameSave>(Type::LoadGameSave);
    RunToEnd(load);
    // Shows that the save really came back in a reply; otherwise its absence from the log would
    // prove nothing.
    EXPECT_EQ(load->loadedSave, localSave);
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    // A local save that differs from the cloud copy makes the service send the whole save instead
    // of just its digest, so the login reply carries it as well.
    login->InitParams(false, "kim@harbour.org", password, false, "1;other;5@J8#S$3-0;0;10;");
    RunToEnd(login);
    EXPECT_EQ(login->loadedSave, localSave);
    auto* change = Make<CloudSave_ServerCoroutine_ChangePassword>(Type::ChangePassword);
    change->InitParams(password, newPassword);
    RunToEnd(change);
    EXPECT_TRUE(change->GetResult());
    CloudSave_Debug::debugLog = false;
    Log::RemoveSink(sink);

    int replies = 0;
    for (const std::string& line : lines) {
        // The comparison adds 1 for a line that starts with the prefix and 0 for others.
        replies += line.rfind("CloudSave reply: ", 0) == 0;
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Registration, store, load, login and password change: five requests, one logged reply each.
    EXPECT_EQ(replies, 5) << "the switch logs every reply";
}

// The service's certificate is checked: one from an authority the client does not trust,
// or one for another host name, and no request gets through.
TEST_F(CloudSave_ServerCoroutineTest, CertificatesAreVerified) {
    for (const auto& [name, pair] : {std::pair{"unknown authority", certificates_->untrusted()},
                                     std::pair{"another host's name", certificates_->wrongHost()}}) {
        SCOPED_TRACE(name);
        // Uses the same hash code and salt as the fixture's service, so the certificate is what
        // makes the requests fail.
        CloudService other(CloudService::Options{":memory:", pair.cert, pair.key, hashCode, salt, 0});
        ASSERT_TRUE(other.Start()) << other.error();
        // Points the client at this service; the address is taken after Start() has succeeded.
        CloudSave_Config::UseSettings(other.endpoint(), hashCode, salt);
        caller->events.clear();
        auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
        login->InitParams(true, "sam@harbour.org", "pass", false, "");
        LogCapture log;
        RunToEnd(login);
        EXPECT_FALSE(login->GetResult());
        // The TLS handshake fails before any HTTP data is sent, so the fields, with the password's
        // digest among them, never leave the client.
        EXPECT_EQ(other.RequestCount(), 0);
        EXPECT_EQ(caller->events, (std::vector<std::string>{"start", "info tCloudInformationSend",
                                                            "warning tCloudServerCantBeReached", "end"}));
        login->Destroy();
    }
}

}  // namespace
