// The start-up downloads against a real HTTPS server on 127.0.0.1: the newer configuration,
// the translations of the list in force, and the system-language flow across starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ConfigTestEnv.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "support/HttpsFileServer.h"
#include "support/LogCapture.h"

namespace {

// The address the component builds on the default build: its base, the channel folder Android,
// then the file name. Serve and Count must use the same path.
const std::string configPath = "/Saltmere2/Android/GameConfig.txt";

// A configuration as the server sends it; every one keeps the UPnP discovery off, so no
// test sends anything beyond 127.0.0.1.
std::string Served(const std::string& lines) {
    return "MultiplayerDiscoverUPnPOnStart = 0\n" + lines;
}

// GoogleTest makes a new fixture object for each test, so each has its own server with request
// counts from zero. That server lives on across Restart and keeps counting.
class GameConfigDownloadTest : public ConfigTestEnv {
protected:
    // The base class prepares the environment first. If the server did not start, the assertion
    // ends SetUp and GoogleTest skips the test body. English has a key that French lacks, which
    // lets a test tell a text loaded over the current table from one that replaces it.
    void SetUp() override {
        ConfigTestEnv::SetUp();
        ASSERT_TRUE(server.ok());
        WriteAsset("Localization/locEN.txt", "tHello = Hello\ntOnlyEnglish = English only\n");
        WriteAsset("Localization/locFR.txt", "tHello = Bonjour\n");
    }

    // Creates the component and plays frames until its start-up download has ended.
    GameConfig* Boot(const std::string& base) {
        // Creating the component does not finish the download, so frames are played. The wait ends
        // with the configuration attempt, successful or not; translation downloads may still be
        // running, hence Settle.
        GameConfig* config = CreateConfig(base);
        EXPECT_TRUE(RunFramesUntil([] { return GameConfig::IsConfigDownloadAttemptFinished(); }));
        return config;
    }
    GameConfig* Boot() { return Boot(server.url("/Saltmere2")); }

    // Plays frames until no download is in flight any more.
    void Settle() { ASSERT_TRUE(RunFramesUntil([] { return Http::PendingCount() == 0; })); RunFrames(2); }

    HttpsFileServer server;
};

// Each row is judged against a built-in configuration of version 1.0. A reply is stored if it
// names the same game and a higher version: 1.1 passes, 1.0 and 0.1 do not. The connection is a
// separate matter: 404 is still an answer and counts as connected, 500 does not.
TEST_F(GameConfigDownloadTest, ConfigurationReplies) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool stored;
        bool connected;
        const char* speed;
        const char* error;  // part of the one error logged, or nullptr for none
    } cases[] = {
        {"newer", 200, "GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7", true, true, "7", nullptr},
        {"same version", 200, "GameID = Saltmere2\nConfigVersion = 1.0\nSpeed = 7", false, true, "", nullptr},
        {"older", 200, "GameID = Saltmere2\nConfigVersion = 0.1\nSpeed = 7", false, true, "", nullptr},
        {"other game", 200, "GameID = Other\nConfigVersion = 2.0\nSpeed = 7", false, true, "",
         "GameConfig: !!! invalid gameID=Other on server !!!!"},
        {"no game id", 200, "ConfigVersion = 2.0\nSpeed = 7", false, true, "", nullptr},
        {"not found", 404, "missing", false, true, "", nullptr},
        {"server error", 500, "oops", false, false, "", nullptr},
    };
    for (const Case& c : cases) {
        // Restart drops what the process remembers, DeleteAll the stored preferences. Without the
        // second, the copy stored by the first row would stay in force and the later checks for an
        // absent key would fail.
        Restart();
        Prefs::DeleteAll();
        const std::string body = c.status == 200 ? Served(c.body) : c.body;
        server.Serve(configPath, body, c.status);
        // One server answers all the rows and its count grows, so the difference shows the
        // requests of this start.
        const int before = server.Count(configPath);
        LogCapture log;
        Boot();
        EXPECT_EQ(server.Count(configPath), before + 1) << c.name;
        EXPECT_EQ(Prefs::HasKey("GameConfig"), c.stored) << c.name;
        if (c.stored) {
            EXPECT_EQ(Prefs::GetString("GameConfig"), body) << c.name;
        }
        EXPECT_EQ(GameConfig::newConfigValuesDownloaded, c.stored) << c.name;
        EXPECT_EQ(GameConfig::IsCurrentConfigDownloadConnectionSucceeded(), c.connected) << c.name;
        // The built-in text has no Speed, so an empty value shows that a refused reply left
        // nothing in memory either.
        EXPECT_EQ(GameConfig::GetConfigValue("Speed"), c.speed) << c.name;
        EXPECT_EQ(log.errors.size(), c.error ? 1u : 0u) << c.name;
        if (c.error && !log.errors.empty()) {
            EXPECT_EQ(log.errors[0], c.error) << c.name;
        }
        // The discovery decision follows the connection (the test configuration keeps
        // the discovery itself off).
        RunFrames(1);
        EXPECT_EQ(GameConfig::startedNetUPnP, c.connected) << c.name;
        Settle();
    }
}

TEST_F(GameConfigDownloadTest, NewerConfigurationIsUsedAtTheNextStart) {
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7"));
    Boot();
    Settle();
    // Restart keeps the preferences and no component is created after it, so the 7 below comes
    // from the stored copy, not from another download.
    Restart();
    GameConfig::Initialize();
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "7");
    // An application update whose built-in text is as new drops the stored copy.
    WriteAsset("Localization/GameConfig.txt", Served("GameID = Saltmere2\nConfigVersion = 1.1\n"));
    // The list in force is chosen once per start, so the changed asset needs a Restart. Stored 1.1
    // against built-in 1.1 is not strictly newer and loses.
    Restart();
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "");
    EXPECT_FALSE(Prefs::HasKey("GameConfig"));
}

TEST_F(GameConfigDownloadTest, CallbacksRunInOrderAfterANewerConfiguration) {
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7"));
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    // Reads a value inside the callback to prove that the new list is in force before callbacks
    // run.
    GameConfig::RegisterConfigValuesDownloadedCallback(&a, [&] {
        calls.push_back("a:" + GameConfig::GetConfigValue("Speed"));
    });
    GameConfig::RegisterConfigValuesDownloadedCallback(&b, [&] { calls.push_back("b"); });
    GameConfig::RegisterConfigValuesDownloadedCallback(&a, [&] { calls.push_back("a again"); });
    GameConfig::RegisterConfigValuesDownloadedCallback(&c, [&] { calls.push_back("c"); });
    // A null callback adds no call and leaves the one already registered for c.
    GameConfig::RegisterConfigValuesDownloadedCallback(&c, nullptr);
    GameConfig::UnregisterConfigValuesDownloadedCallback(&b);
    Boot();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "a again", "c"}));

    // Without a newer configuration nobody is called.
    Restart();
    calls.clear();
    // Registered before Boot, so an empty list means that the callback was not run, not that it
    // came too late.
    GameConfig::RegisterConfigValuesDownloadedCallback(&a, [&] { calls.push_back("a"); });
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7"));
    Boot();
    EXPECT_TRUE(calls.empty()) << "1.1 is already in force";
    Settle();
}

// Three components are made and the server must see one request. No Restart comes between them,
// since it stands for a new process, which downloads again.
TEST_F(GameConfigDownloadTest, OneDownloadPerProcess) {
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.0\n"));
    GameConfig* first = Boot();
    LogCapture log;
    GameObject* duplicate = CreateConfig(server.url("/Saltmere2"))->gameObject();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "GameConfig - duplicated object");
    RunFrames(2);
    EXPECT_TRUE(GameObject::FindObjectsOfType<GameConfig>().size() == 1);
    EXPECT_EQ(GameConfig::instance.get(), first);
    (void)duplicate;
    // Even a component made after the first one is gone does not fetch again.
    Object::Destroy(first->gameObject());
    RunFrames(1);
    CreateConfig(server.url("/Saltmere2"));
    RunFrames(5);
    Settle();
    EXPECT_EQ(server.Count(configPath), 1);
}

TEST_F(GameConfigDownloadTest, AddressIsForcedToHttpsAndTheCertificateChecked) {
    // The server speaks only HTTPS: an address written with http:// still reaches it.
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7"));
    std::string plain = server.url("/Saltmere2");
    plain.replace(0, 5, "http");
    Boot(plain);
    EXPECT_TRUE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "7");
    Settle();

    // A server whose certificate no trusted authority signed is not believed.
    Restart();
    // The first half stored Speed 7. If that were kept, the Speed check below would tell nothing
    // about the second server.
    Prefs::DeleteAll();
    HttpsFileServer stranger(HttpsFileServer::Cert::UnknownCa);
    ASSERT_TRUE(stranger.ok());
    stranger.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7"));
    LogCapture log;
    Boot(stranger.url("/Saltmere2"));
    EXPECT_FALSE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "");
    EXPECT_EQ(stranger.TotalCount(), 0) << "no request gets through an untrusted handshake";
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("GameConfig: Download GameConfig failed with error: "), std::string::npos);
    Settle();
}

TEST_F(GameConfigDownloadTest, OrvinBuildFetchesNothing) {
    Platform::androidOrvin = true;
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\n"));
    // Boot still gets its end of the attempt: a skipped download counts as finished, but not as
    // connected.
    Boot();
    EXPECT_FALSE(GameConfig::IsCurrentConfigDownloadConnectionSucceeded());
    RunFrames(3);
    EXPECT_EQ(server.TotalCount(), 0);
    EXPECT_FALSE(GameConfig::startedNetUPnP);
    // A logged-in account takes the discovery decision all the same.
    CloudSave_UserSession::logged_email = "a@b.c";
    CloudSave_UserSession::logged_password = "pw";
    // One frame is enough for the account to be noticed. The flag records that the decision was
    // taken, even where the configuration keeps the discovery itself off.
    RunFrames(1);
    EXPECT_TRUE(GameConfig::startedNetUPnP);
}

TEST_F(GameConfigDownloadTest, NewerTextOfTheCurrentLanguage) {
    // English is listed as 1.2 against the built-in 1.0 and is fetched for that, after the
    // configuration and from the same folder.
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\n"
                                     "loc = locEN.txt 1.2 English Q\nloc = locFR.txt 1.0 Français Q\n"));
    server.Serve("/Saltmere2/Android/locEN.txt", "tHello = Hello again\n");
    EXPECT_EQ(Trl::Get("tHello"), "Hello");
    Boot();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locEN.txt"), 1);
    // Text and version are stored under two keys. The version is the one from the list, as the
    // text carries none.
    EXPECT_EQ(Prefs::GetString("locEN"), "tHello = Hello again\n");
    EXPECT_EQ(Prefs::GetString("locEN_ver"), "1.2");
    EXPECT_EQ(Trl::Get("tHello"), "Hello again");
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "English only") << "loaded over the table as it stands";

    // The next start loads the stored text in place of the built-in one and does not
    // fetch it again.
    Restart();
    EXPECT_EQ(Trl::Get("tHello"), "Hello again");
    // At a start the stored text replaces the built-in one whole, so a key it lacks is gone, and
    // Trl::Get answers a missing key with the key itself.
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "tOnlyEnglish");
    Boot();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locEN.txt"), 1);
}

TEST_F(GameConfigDownloadTest, FailedTranslationDownloadStoresNothing) {
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nloc = locEN.txt 1.2 English Q\n"));
    LogCapture log;
    Boot();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locEN.txt"), 1);
    EXPECT_FALSE(Prefs::HasKey("locEN"));
    EXPECT_EQ(Trl::Get("tHello"), "Hello");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "GameConfig: Download localization file failed with error: 404 Not Found");
}

TEST_F(GameConfigDownloadTest, SystemLanguageIsFetchedAndShownOnFirstSight) {
    // German is listed in the built-in configuration but has no text in the assets. No
    // configuration is served, so that request ends in 404, which still counts as connected, and
    // the built-in list stays in force.
    WriteAsset("Localization/GameConfig.txt", std::string(baseConfig) + "loc = locGE.txt 1.4 Deutsch Q\n");
    server.Serve("/Saltmere2/Android/locGE.txt", "tHello = Hallo\n");
    SetSystemLocale("de_DE.UTF-8");
    EXPECT_EQ(Trl::GetLanguage(), "EN") << "no German text yet";
    Boot();
    Settle();
    EXPECT_EQ(Trl::GetLanguage(), "GE");
    EXPECT_EQ(Trl::Get("tHello"), "Hallo");
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "English only");
    EXPECT_EQ(Prefs::GetString("locGE_ver"), "1.4");
    EXPECT_EQ(Prefs::GetInt("locGE_available"), 1);
    EXPECT_EQ(Prefs::GetInt("locGE_syschecked"), 1);
    EXPECT_EQ(Prefs::GetString("Language"), "EN") << "shown, not stored as the choice";
    EXPECT_FALSE(GameConfig::HaveNewLanguageInfo());

    // Offered or given once: the next starts neither fetch nor ask again.
    Restart();
    Boot();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locGE.txt"), 1);
    EXPECT_FALSE(GameConfig::HaveNewLanguageInfo());
}

TEST_F(GameConfigDownloadTest, SystemLanguageAddedLaterIsOfferedOnce) {
    SetSystemLocale("de_DE.UTF-8");
    Boot();  // German is not listed: only seen
    Settle();
    // The language was looked at but not listed, so one mark is set without the other. From this
    // state a later listing leads to a question, not to a download.
    EXPECT_EQ(Prefs::GetInt("locGE_syschecked"), 1);
    EXPECT_FALSE(Prefs::HasKey("locGE_available"));

    Restart();
    // Version 1.5 beats the built-in 1.0, so the list with German comes into force during this
    // start. English stays at 1.0 and causes no download. The double blank in the question must
    // come out as a single one.
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.5\n"
                                     "loc = locEN.txt 1.0 English Q\n"
                                     "loc = locGE.txt 1.4 Deutsch Auf  Deutsch spielen?\n"));
    server.Serve("/Saltmere2/Android/locGE.txt", "tHello = Hallo\n");
    Boot();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locGE.txt"), 0) << "asked, not fetched";
    ASSERT_TRUE(GameConfig::HaveNewLanguageInfo());
    // Reading the message takes it, so HaveNewLanguageInfo turns false at once, yet the offer can
    // still be accepted below.
    EXPECT_EQ(GameConfig::GetNewLanguageInfoMessage(), "Auf Deutsch spielen?");
    EXPECT_FALSE(GameConfig::HaveNewLanguageInfo()) << "taken once";
    EXPECT_EQ(Prefs::GetInt("locGE_available"), 1);

    GameConfig::instance->OnApplyNewLanguageChange();
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locGE.txt"), 1);
    EXPECT_EQ(Trl::GetLanguage(), "GE");
    EXPECT_EQ(Trl::Get("tHello"), "Hallo");
    EXPECT_EQ(Prefs::GetString("Language"), "GE") << "accepted: stored as the choice";
    GameConfig::instance->OnApplyNewLanguageChange();  // nothing waits any more
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locGE.txt"), 1);
}

TEST_F(GameConfigDownloadTest, ChosenLanguageIsFetchedWhenTheListIsNewer) {
    Boot();
    Settle();
    const int before = server.TotalCount();
    GameConfig::instance->CheckUpdateChangedLanguage("FR");  // 1.0 listed, 1.0 built in
    GameConfig::instance->CheckUpdateChangedLanguage("PT");  // not listed: "0"
    Settle();
    EXPECT_EQ(server.TotalCount(), before);

    Restart();
    // French rises to 1.1, above the built-in 1.0. The third file name has the nine characters of
    // a valid entry, and what stands between loc and .txt is the code of two dots.
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\n"
                                     "loc = locEN.txt 1.0 English Q\nloc = locFR.txt 1.1 Français Q\n"
                                     "loc = loc...txt 2.0 Dots Q\n"));
    server.Serve("/Saltmere2/Android/locFR.txt", "tHello = Salut\n");
    Boot();
    Settle();
    const int listed = server.TotalCount();
    {
        // A listed code that is no plain name is never put into an address.
        LogCapture log;
        // This code is in the list with version 2.0, so the refusal comes from its form, not from
        // a missing entry.
        GameConfig::instance->CheckUpdateChangedLanguage("..");
        Settle();
        EXPECT_EQ(server.TotalCount(), listed);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    GameConfig::instance->CheckUpdateChangedLanguage("FR");
    Settle();
    EXPECT_EQ(server.Count("/Saltmere2/Android/locFR.txt"), 1);
    EXPECT_EQ(Trl::GetLanguage(), "FR");
    EXPECT_EQ(Trl::Get("tHello"), "Salut");
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "English only");
    EXPECT_EQ(Prefs::GetString("Language"), "FR");
}

TEST_F(GameConfigDownloadTest, OversizedDownloadsAreRefusedAndTheStoredCopiesKept) {
    // A stored newer configuration and translation, from an earlier start.
    server.Serve(configPath, Served("GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 7\n"
                                     "loc = locEN.txt 1.2 English Q\n"));
    server.Serve("/Saltmere2/Android/locEN.txt", "tHello = Hello again\n");
    Boot();
    Settle();
    const std::string storedConfig = Prefs::GetString("GameConfig");
    ASSERT_EQ(Prefs::GetString("locEN"), "tHello = Hello again\n");

    // Then the server sends texts past the limits (padded with filler lines).
    auto padded = [](std::string text, std::size_t size) {
        while (text.size() < size) text += "Filler = " + std::string(70, 'f') + "\n";
        // The loop adds whole lines of 80 bytes, so the result can be up to 79 bytes longer than
        // asked. That fits in the 100 bytes of room left further down, ending at least 21 below
        // the limit. The lines hold an = and are read without errors.
        return text;
    };
    Restart();
    server.Serve(configPath, padded(Served("GameID = Saltmere2\nConfigVersion = 1.3\nSpeed = 9\n"
                                            "loc = locEN.txt 1.4 English Q\n"),
                                     GameConfig::maxConfigDownloadBytes + 1));
    LogCapture log;
    Boot();
    Settle();
    EXPECT_EQ(Prefs::GetString("GameConfig"), storedConfig);
    // The stored 1.1 list stays in force. It wants English 1.2, which is already stored, so this
    // start fetches no text.
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "7");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "GameConfig: Download GameConfig failed with error: Response body larger than "
                               "the limit of 256 KiB");

    // A configuration just within its limit is taken; the translation it lists is too big.
    Restart();
    server.Serve(configPath, padded(Served("GameID = Saltmere2\nConfigVersion = 1.3\nSpeed = 9\n"
                                            "loc = locEN.txt 1.4 English Q\n"),
                                     GameConfig::maxConfigDownloadBytes - 100));
    server.Serve("/Saltmere2/Android/locEN.txt",
                 padded("tHello = Hello, huge\n", GameConfig::maxLanguageDownloadBytes + 1));
    LogCapture second;
    Boot();
    Settle();
    EXPECT_EQ(GameConfig::GetConfigValue("Speed"), "9");
    // One request from the very first start and one from this one; the start with the refused
    // configuration made none.
    EXPECT_EQ(server.Count("/Saltmere2/Android/locEN.txt"), 2);
    EXPECT_EQ(Prefs::GetString("locEN"), "tHello = Hello again\n");
    // The version must stay with the old text. Stored as 1.4, it would make the refused text look
    // already present at later starts.
    EXPECT_EQ(Prefs::GetString("locEN_ver"), "1.2");
    EXPECT_EQ(Trl::Get("tHello"), "Hello again");
    ASSERT_EQ(second.warnings.size(), 1u);
    EXPECT_EQ(second.warnings[0], "GameConfig: Download localization file failed with error: Response body "
                                  "larger than the limit of 1 MiB");
}

}  // namespace
