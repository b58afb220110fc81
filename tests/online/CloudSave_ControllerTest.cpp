// Tests of the cloud controller's lifetime and its upload checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "state/Player.h"

namespace {

// A stored record that belongs to a cloud account: exported as it stands.
const std::string storedRecord = "1;#!1;5@J8#S$3-7;0;10;";

// Gives each test its own preference store in a temporary directory and watches uploads through
// the log, since no server takes part in the checks.
class CloudSave_ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
        Prefs::SetString("SaveGame", storedRecord);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        sink_ = Log::AddSink([this](Log::Level, std::string_view line) {
            if (line.find("CloudSave") != std::string_view::npos) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Prefs::Reset();
        Reset();
    }
    // Session, player and controller state is static, so it is cleared both before and after each
    // test.
    static void Reset() {
        DateTime::SetNowOverride(std::nullopt);
        CloudSave_UserSession::ResetForTests();
        Player::ResetForTests();
        Engine::Get().ResetForTests();
        CloudSave_Controller::ResetForTests();
    }
    // Being logged in means here that the session holds credentials; no request is made.
    static void LogIn() {
        CloudSave_UserSession::logged_email = "a@b.c";
        CloudSave_UserSession::logged_password = "secret";
    }
    // Counts by the wording of the log line, so a change to that message must be made here as
    // well.
    size_t Uploads() const {
        size_t n = 0;
        for (const auto& l : lines) n += l.find("uploading the save") != std::string::npos;
        return n;
    }
    iotest::TempDir tmp;
    std::vector<std::string> lines;
    int sink_ = 0;
};

TEST_F(CloudSave_ControllerTest, InstanceIsCreatedOnceAndSurvivesSceneLoads) {
    EXPECT_FALSE(CloudSave_Controller::Exists());
    CloudSave_Controller::ResetLastSendTime();  // no controller: nothing happens
    EXPECT_FALSE(CloudSave_Controller::Exists());
    CloudSave_Controller* c = CloudSave_Controller::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->name(), "CloudSave_Controller");
    EXPECT_EQ(CloudSave_Controller::Instance(), c);
    EXPECT_FALSE(CloudSave_Controller::IsLoggingIn());

    // A later copy destroys itself and the first stays.
    GameObject::Create("Copy")->AddComponent<CloudSave_Controller>();
    // The copy's whole game object has to go, not just its component; the check comes after a
    // frame in which it can be removed.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(CloudSave_Controller::Instance(), c);

    // An empty scene in the temporary directory is enough: loading it removes ordinary objects,
    // while the controller must stay the same instance.
    std::filesystem::create_directories(tmp / "Scenes");
    std::ofstream(tmp / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
    Resources::SetRoot(tmp.path());
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Empty"));
    Resources::SetRoot({});
    EXPECT_EQ(CloudSave_Controller::Instance(), c);
}

TEST_F(CloudSave_ControllerTest, ChangedSaveIsSentOnlyWhenLoggedInAndTheDelayHasPassed) {
    const DateTime start = DateTime::FromUnixSeconds(1'800'000'000);
    // A fixed clock lets the test step exactly to the edge of the delay.
    DateTime::SetNowOverride(start);
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 0u) << "nobody logged in";
    EXPECT_FALSE(CloudSave_Controller::Exists());

    LogIn();
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 1u);
    ASSERT_TRUE(CloudSave_Controller::Exists());
    EXPECT_TRUE(CloudSave_Controller::Instance()->lastStoreTimeValid);

    // The edge is inclusive: 59 seconds after the upload is refused, 60 is accepted.
    DateTime::SetNowOverride(start.addSeconds(59));
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 1u) << "within the minimum delay";
    DateTime::SetNowOverride(start.addSeconds(60));
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 2u) << "one minute after the last upload";

    // The second upload moved the reference time forward, so at this same instant 0 seconds have
    // passed and the call is refused.
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 2u);
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
    EXPECT_EQ(Uploads(), 3u) << "the reset lifts the delay";
}

TEST_F(CloudSave_ControllerTest, DeletedSaveIsSentWithoutDelayWhenLoggedIn) {
    CloudSave_Controller::TrySendDeletedSave();
    EXPECT_EQ(Uploads(), 0u);
    LogIn();
    // Two calls in a row give two uploads, where a changed save would have been held back the
    // second time.
    CloudSave_Controller::TrySendDeletedSave();
    CloudSave_Controller::TrySendDeletedSave();
    EXPECT_EQ(Uploads(), 2u);
    // A changed save sets this flag, a deletion does not, so deletions never start the delay.
    EXPECT_FALSE(CloudSave_Controller::Instance()->lastStoreTimeValid) << "deletions leave the time";
}

}  // namespace
