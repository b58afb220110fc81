// Tests of the quest engine's test loading, compiled into these tests alone unless the
// build option puts it into the game library: without the option a start with the switch
// on never asks the test address; the loader itself fetches the project and the English translation from a local HTTPS
// server, and refuses (with a log line) a failed or unreadable answer for the built-in
// project.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/io/Resources.h"
#include "quests/Project.h"
#include "quests/QuestsManager.h"
#include "support/HttpsFileServer.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "ui/MUI_Scroll.h"

namespace {

const std::string projectXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><project><item><template_id>QFolder</template_id>"
    "<uid>70</uid><name>Served</name><item><template_id>QAction_WaitFinishTutorialStep</template_id>"
    "<uid>71</uid><name>Served wait</name><property><template_id>StartStep</template_id>"
    "<template_type>typeEnum</template_type><value>openMap</value></property></item></item></project>";

// The component that drives the loader's routine, as the manager's start would.
class LoaderDriver : public Component {
public:
    static void Describe(TypeBuilder<LoaderDriver>&) {}
};
REGISTER_COMPONENT(LoaderDriver, Component)

class QuestTestLoadingTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(server.ok());
        // The built-in project of the test data (uids 100 and on).
        Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
    }
    // Frames until cond holds, within ten seconds of real time.
    template <class F>
    static bool FramesUntil(F cond) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Engine::Get().RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Runs the loader for a manager that has not started, until its start has finished.
    QuestsManager* Load(const std::string& address) {
        QuestsManager::testWWWPath = address;
        GameObject* host = GameObject::Create("Quests");
        host->SetActive(false);  // its own start never runs
        auto* qm = host->AddComponent<QuestsManager>();
        auto* driver = GameObject::Create("Driver")->AddComponent<LoaderDriver>();
        driver->StartCoroutine(qm->LoadTestProjectFromWWW());
        EXPECT_TRUE(FramesUntil([&] { return qm->IsStarted(); }));
        return qm;
    }
    HttpsFileServer server;
};

// The game's build leaves the loading out: the switch then only opens the panel. A test
// build made with the option loads from the address at the start.
TEST_F(QuestTestLoadingTest, TheStartAsksTheTestAddressOnlyInABuildWithTheOption) {
    server.Serve("/t/Quests.xml", projectXml);
    QuestsManager::testFromWWW = true;
    QuestsManager::testWWWPath = server.url("/t/");
    auto* qm = GameObject::Create("Quests")->AddComponent<QuestsManager>();
    EXPECT_TRUE(FramesUntil([&] { return qm->IsStarted(); }));
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_TRUE(QuestsManager::testSettings) << "the switch opens the panel";
#ifdef GALEBORN_QUEST_TEST_LOADING
    EXPECT_EQ(server.Count("/t/Quests.xml"), 1);
    EXPECT_NE(QuestsManager::project->FindItemByUID(70), nullptr) << "the served project";
#else
    EXPECT_EQ(server.TotalCount(), 0);
    EXPECT_NE(QuestsManager::project->FindItemByUID(100), nullptr) << "the built-in project";
    EXPECT_EQ(QuestsManager::project->FindItemByUID(70), nullptr);
#endif
}

TEST_F(QuestTestLoadingTest, TheLoaderTakesTheProjectAndTheTranslationFromTheTestAddress) {
    server.Serve("/t/Quests.xml", "\xEF\xBB\xBF" + projectXml);  // with a byte order mark
    server.Serve("/t/locEN.txt", "tServedKey = From the test address\n");
    for (const std::string& address : {server.url("/t/"), "http://" + server.url("/t/").substr(8)}) {
        SCOPED_TRACE(address);
        QuestsManager::ResetForTests();
        LogCapture log;
        Load(address);
        ASSERT_NE(QuestsManager::project->FindItemByUID(71), nullptr);
        EXPECT_EQ(QuestsManager::project->FindItemByUID(100), nullptr);
        EXPECT_EQ(QuestsManager::GetActiveActionUID(), 71) << "the campaign of the served project";
        EXPECT_EQ(Trl::Get("tServedKey"), "From the test address");
        for (const std::string& e : log.errors) EXPECT_EQ(e.find("Quest"), std::string::npos) << e;
    }
    EXPECT_EQ(server.Count("/t/Quests.xml"), 2) << "a plain http address is asked over HTTPS";
}

TEST_F(QuestTestLoadingTest, ABadAnswerIsRefusedAndLoggedAndTheBuiltInProjectUsed) {
    const struct {
        const char* name;
        const char* body;
        int status;
        bool error;  // an error line, else a warning
    } cases[] = {
        {"not found", "Not Found", 404, false},
        {"server error", "oops", 500, false},
        {"no quest project", "{\"quests\": []}", 200, true},
        {"cut short", "<project><item><uid>70</uid>", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestsManager::ResetForTests();
        server.Serve("/bad/Quests.xml", c.body, c.status);
        server.Serve("/bad/locEN.txt", "tServedKey = never taken\n");
        LogCapture log;
        Load(server.url("/bad/"));
        ASSERT_NE(QuestsManager::project, nullptr);
        EXPECT_NE(QuestsManager::project->FindItemByUID(100), nullptr) << "the built-in project";
        EXPECT_EQ(QuestsManager::project->FindItemByUID(70), nullptr);
        EXPECT_EQ(server.Count("/bad/locEN.txt"), 0) << "no translation after a refused project";
        EXPECT_NE(Trl::Get("tServedKey"), "never taken");
        if (c.error) EXPECT_FALSE(log.errors.empty());
        else EXPECT_FALSE(log.warnings.empty());
    }
}

TEST_F(QuestTestLoadingTest, AnUntrustedServerIsNeverTakenForTheTestAddress) {
    HttpsFileServer stranger(HttpsFileServer::Cert::UnknownCa);
    ASSERT_TRUE(stranger.ok());
    stranger.Serve("/t/Quests.xml", projectXml);
    LogCapture log;
    Load(stranger.url("/t/"));
    EXPECT_EQ(QuestsManager::project->FindItemByUID(70), nullptr);
    EXPECT_NE(QuestsManager::project->FindItemByUID(100), nullptr);
    EXPECT_FALSE(log.warnings.empty());
}

}  // namespace
