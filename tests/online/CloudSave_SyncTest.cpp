// The cloud controller against the local online service: the background login with the
// stored login and what it does with the cloud save it brings (import, upload, ask), the
// digest mismatch that keeps both saves, the cloud save that cannot be read and replaces
// nothing, and the time-outs of the login and the upload.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CloudServiceFixture.h"
#include "frame/Trl.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_ServerCoroutine_Kinds.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"

namespace {

using Session = CloudSave_UserSession;
using Type = CloudSave_ServerCoroutine::CoroutineType;

// A record the player state wrote, bound to the first account of the service, with the
// play-through id (field 1) and the game day (field 6) as given.
std::string Record(const std::string& id, int day) {
    std::vector<std::string> fields = StringUtil::Split(Player::GetSaveString(), ';');
    fields[1] = id;
    fields[2] = "5@J8#S$3-1";
    fields[6] = std::to_string(day);
    return StringUtil::Join(fields, ";");
}

class CloudSave_SyncTest : public CloudServiceFixtureOn<PlayerFixture> {
protected:
    void SetUp() override {
        CloudServiceFixtureOn<PlayerFixture>::SetUp();
        Player::Init();
        cloudSave = Record("#!77", 5);
        GameObject::Create("Adapter")->AddComponent<CloudSave_Game>();
        controller = CloudSave_Controller::Instance();
        // An account with a cloud save, made through the requests as a first device would.
        auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(
            CloudSave_ServerCoroutine::Instantiate(Type::Login, nullptr));
        login->InitParams(true, "sam@harbour.org", "pass", false, "");
        ASSERT_TRUE(RunRequest(login));
        Session::logged_email = "sam@harbour.org";
        Session::logged_password = "pass";
        auto* upload = static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(
            CloudSave_ServerCoroutine::Instantiate(Type::StoreGameSave, nullptr));
        upload->InitParams(cloudSave);
        ASSERT_TRUE(RunRequest(upload));
        TestResetsOfTheSession();
        CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::emailKey, "sam@harbour.org");
        CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::passwordKey, "pass");
    }
    void TearDown() override { CloudServiceFixtureOn<PlayerFixture>::TearDown(); }
    static void TestResetsOfTheSession() { Session::clearUserAndSession(); }

    bool RunRequest(CloudSave_ServerCoroutine* request) {
        bool ended = false;
        controller->StartCoroutine(WatchEnd(request, ended));
        RunFramesUntil([&] { return ended; });
        const bool result = request->GetResult();
        request->Destroy();
        return result;
    }
    Routine WatchEnd(CloudSave_ServerCoroutine* request, bool& ended) {
        co_await request->Run();
        ended = true;
    }
    std::string CloudCopy() {
        auto* load = static_cast<CloudSave_ServerCoroutine_LoadGameSave*>(
            CloudSave_ServerCoroutine::Instantiate(Type::LoadGameSave, nullptr));
        Session::logged_email = "sam@harbour.org";
        Session::logged_password = "pass";
        EXPECT_TRUE(RunRequest(load));
        return load->loadedSave;
    }
    bool BackgroundLogin() {
        if (!controller->StartBackgroundLogin()) return false;
        EXPECT_TRUE(CloudSave_Controller::IsLoggingIn());
        return RunFramesUntil([] { return !CloudSave_Controller::IsLoggingIn(); });
    }

    // The status line holds the translated text of the key.
    bool Shows(const std::string& key) const {
        return controller->statusLineText.find(Trl::Get(key)) != std::string::npos;
    }

    CloudSave_Controller* controller = nullptr;
    std::string cloudSave;
};

TEST_F(CloudSave_SyncTest, ABetterCloudSaveIsImported) {
    Prefs::SetString("SaveGame", Record("#!77", 3));
    ASSERT_TRUE(BackgroundLogin());
    EXPECT_TRUE(Session::IsLoggedIn());
    EXPECT_EQ(Prefs::GetString("SaveGame"), cloudSave);
    EXPECT_EQ(Session::cloudSave, cloudSave);
    EXPECT_NE(controller->statusLineText.find("sam@harbour.org"), std::string::npos);
}

TEST_F(CloudSave_SyncTest, AWorseCloudSaveIsReplacedByTheLocalOne) {
    const std::string local = Record("#!77", 9);
    Prefs::SetString("SaveGame", local);
    ASSERT_TRUE(BackgroundLogin());
    ASSERT_TRUE(RunFramesUntil([this] { return !controller->backgroundStoreCoroutine; }));
    EXPECT_EQ(Session::cloudSave, local);
    EXPECT_EQ(CloudCopy(), local);
    EXPECT_EQ(Prefs::GetString("SaveGame"), local);
}

TEST_F(CloudSave_SyncTest, AConflictReplacesNeither) {
    const std::string local = Record("#!88", 9);  // another play-through
    Prefs::SetString("SaveGame", local);
    LogCapture log;
    ASSERT_TRUE(BackgroundLogin());
    EXPECT_TRUE(Shows("tCloudSavesConflict")) << controller->statusLineText;
    EXPECT_FALSE(controller->backgroundStoreCoroutine);
    CloudSave_Controller::TrySendChangedLocalSave();  // not better than the cloud save
    EXPECT_FALSE(controller->backgroundStoreCoroutine);
    EXPECT_EQ(Prefs::GetString("SaveGame"), local);
    EXPECT_EQ(CloudCopy(), cloudSave);
}

TEST_F(CloudSave_SyncTest, ADigestMismatchKeepsBothAndSaysSo) {
    const std::string local = Record("#!77", 9);
    Prefs::SetString("SaveGame", local);
    service->SetMode(CloudService::Mode::CorruptSave);
    LogCapture log;
    ASSERT_TRUE(BackgroundLogin());
    EXPECT_TRUE(Session::IsLoggedIn());
    EXPECT_TRUE(controller->cloudSaveDigestMismatch);
    EXPECT_TRUE(Shows("tCloudErrorCloudSaveDamaged")) << controller->statusLineText;
    const int requests = service->RequestCount();
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_FALSE(controller->backgroundStoreCoroutine);
    EXPECT_EQ(service->RequestCount(), requests);
    service->SetMode(CloudService::Mode::Normal);
    EXPECT_EQ(Prefs::GetString("SaveGame"), local);
    EXPECT_EQ(CloudCopy(), cloudSave);
}

// A cloud save that this version cannot read is not imported, however much better it
// looks: the local campaign stays, is not uploaded over the cloud copy even when it plays
// on past it, and the status line says why.
TEST_F(CloudSave_SyncTest, ACloudSaveThatCannotBeReadReplacesNothing) {
    const std::string local = Record("#!77", 3);
    const std::string later = Record("#!77", 8);
    const std::vector<std::string> fields = StringUtil::Split(later, ';');
    ASSERT_EQ(fields[23], "1") << "one record line, the first ship's";
    const auto with = [&fields](std::size_t i, const std::string& value) {
        std::vector<std::string> f = fields;
        f[i] = value;
        return StringUtil::Join(f, ";");
    };
    struct Case {
        const char* name;
        std::string cloud;
    } cases[] = {
        {"a newer format", with(0, std::to_string(Player::currentSaveVersion + 1))},
        {"cut short", later.substr(0, later.size() - 3)},
        {"a ship line that cannot be read", with(24, "s,broken")},
    };
    const std::string playedOn = Record("#!77", 20);
    LogCapture log;
    for (const Case& c : cases) {
        ASSERT_TRUE(service->SetSave("sam@harbour.org", c.cloud)) << c.name;
        Prefs::SetString("SaveGame", local);
        controller->OnCloudSaveSettled();
        Session::clearUserAndSession();
        ASSERT_TRUE(BackgroundLogin()) << c.name;
        EXPECT_EQ(Session::cloudSave, c.cloud) << c.name;
        EXPECT_EQ(Prefs::GetString("SaveGame"), local) << c.name << ": not imported";
        EXPECT_TRUE(controller->cloudSaveUnreadable) << c.name;
        EXPECT_TRUE(Shows("tCloudErrorCloudSaveUnreadable")) << c.name << ": " << controller->statusLineText;

        Prefs::SetString("SaveGame", playedOn);
        CloudSave_Controller::ResetLastSendTime();
        CloudSave_Controller::TrySendChangedLocalSave();
        EXPECT_FALSE(controller->backgroundStoreCoroutine) << c.name << ": no upload over the cloud copy";
        EXPECT_EQ(CloudCopy(), c.cloud) << c.name;
    }
}

TEST_F(CloudSave_SyncTest, TheBackgroundLoginAndUploadTimeOut) {
    Prefs::SetString("SaveGame", Record("#!77", 9));
    service->SetMode(CloudService::Mode::Slow, 1500);
    ASSERT_TRUE(controller->StartBackgroundLogin());
    // One second of game time per frame: 10 s pass long before the reply.
    ASSERT_TRUE(RunFramesUntil([] { return !CloudSave_Controller::IsLoggingIn(); }, 1.0f));
    EXPECT_TRUE(Shows("tCloudErrorConnectionTimeout")) << controller->statusLineText;
    EXPECT_FALSE(Session::IsLoggedIn());

    Session::logged_email = "sam@harbour.org";
    Session::logged_password = "pass";
    CloudSave_Controller::TrySendChangedLocalSave();
    ASSERT_TRUE(controller->backgroundStoreCoroutine);
    ASSERT_TRUE(RunFramesUntil([this] { return !controller->backgroundStoreCoroutine; }, 1.0f));
    EXPECT_TRUE(Shows("tCloudErrorStoreTimeout")) << controller->statusLineText;
    EXPECT_FALSE(Session::cloudSaveReceived);
}

}  // namespace
