// Tests of the quest engine on the small test project: the campaign list, the stepping of
// the active action, the restore at a scene's start, progress, the halting cases and the
// quest record of the active action.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "quests/Tutorial.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "online/CloudSave_UserSession.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

namespace {

namespace fs = std::filesystem;

// The uids come in campaign order, so comparing the result with a list checks the order of the
// items as well as their presence.
std::vector<int> CampaignUIDs() {
    std::vector<int> uids;
    for (const auto* item : QuestsManager::projectItems) uids.push_back(item->uid);
    return uids;
}

// An action that waits until told, counting its calls.
struct Gate : QAction {
    // Both fields are static because the manager builds its own Gate objects through
    // actionObjectTypes, and a test has no handle on them. One flag therefore opens all the gates
    // at once. Reset puts the fields back, otherwise an open gate would carry over into the next
    // test.
    static inline bool open = false;
    static inline int ends = 0;
    bool Step() override { return open; }
    void End() override { ++ends; }
};

// An action that loses the quest line and reports itself done.
struct Failing : QAction {
    // The failure happens inside the manager's stepping, and the true that follows asks it to go
    // on to the next item. This gives the stepping two conflicting answers in one frame, and the
    // defeat has to win. The instance is used unchecked, so a manager must exist before this
    // action is stepped.
    bool Step() override {
        QuestsManager::instance->QuestFailed();
        return true;
    }
};

// An action that sends the player to another scene by name.
struct ChangesScene : QAction {
    // Static so that a test can change the answer of an action already installed. Reset does not
    // touch it, so a test has to set it before asking.
    static inline std::string scene;
    std::string GetTreasureIslandChangedScene() override { return scene; }
};

// The quest line, the tutorial, the map and the UI keep their state in statics, which outlive a
// test. The fixture therefore clears them before and after each test and points Resources at the
// test project, which a manager reads when it starts. Tests either use that project or put one of
// their own into QuestsManager first.
class QuestEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
    }
    void TearDown() override {
        Reset();
        Resources::SetRoot("");
    }
    // Also called between the rows of some tables, so that a row starts like a fresh program. The
    // player's gold and the CloudSave_UserSession fields are not covered: a test that changes them
    // has to put them back itself.
    static void Reset() {
        Engine::Get().ResetForTests();
        QuestsManager::ResetForTests();
        Tutorial::ResetForTests();
        Map::ResetForTests();
        Mission_UI::ResetForTests();
        IngameUI::ResetForTests();
        TreasureIsland::ResetForTests();
        ShipControl::instance = nullptr;
        PlayerWrite(Player::area) = 0;
        Gate::open = false;
        Gate::ends = 0;
    }
    // A scene's manager whose start routine has run, without a frame.
    static QuestsManager* StartManager() {
        // Start is called by hand so that a test can look at the restored action before anything
        // steps it. A Frame would step it too, and on the test project that runs straight through
        // to 301.
        auto* qm = GameObject::Create("Quests")->AddComponent<QuestsManager>();
        qm->Start();
        return qm;
    }
    // Sixty calls make about one second of game time, which the tests with time limits count on.
    static void Frame() { Engine::Get().RunFrame(1.0f / 60); }
};

TEST_F(QuestEngineTest, CampaignListFlattensFoldersAndGroupsAndSkipsExcludedItems) {
    StartManager();
    EXPECT_TRUE(QuestsManager::initialized);
    // Folder 100 gives three actions (103's own child 104 is not one), the excluded
    // folder 200 nothing, group 300 one.
    EXPECT_EQ(CampaignUIDs(), (std::vector<int>{101, 102, 103, 301}));
    // The index is the place in the flat list, counted from 0, and has nothing to do with the uid:
    // 301 is the fourth item, so 3.
    EXPECT_EQ(QuestsManager::FindProjectItemIndexByUID(301), 3);
    EXPECT_EQ(QuestsManager::FindProjectItemByUID(201), nullptr);
    // The folder is looked up in the project tree, where it exists, but only actions enter the
    // flat list, so it has no index there.
    EXPECT_EQ(QuestsManager::FindProjectItemIndex(QuestsManager::project->FindItemByUID(100)), -1);
    // Area 0 is closed to civil fleets at every start.
    EXPECT_TRUE(QuestsManager::IsFleetDestinationDisabled(0, false));
}

// The manager is created without calling Start, so the first Frame has to do both the start and
// the stepping. Each action that reports itself done is followed by the next within the same
// frame, until one has to wait.
TEST_F(QuestEngineTest, ActionsDoneAtOnceAllPassInOneFrame) {
    GameObject::Create("Quests")->AddComponent<QuestsManager>();
    const int before = Player::changesCounter;
    Frame();
    // 101, 102 and 103 set their tutorial steps and finish; 301 waits for the step.
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 301);
    // 103 is the last to finish, so its tutorial step is the one left standing after those of 101
    // and 102.
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 103);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openMap);
    // The counter runs on across tests, so only its growth since the start of this one can be
    // compared.
    EXPECT_EQ(Player::changesCounter - before, 4);
    EXPECT_TRUE(QuestsManager::instance->IsStarted());
    // A second frame without any change shows that 301 really waits and was not just left for
    // later.
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 301);

    Tutorial::Solve();
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), -1);  // the campaign is finished
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 301);
    EXPECT_TRUE(QuestsManager::IsDoneAction(101));
    EXPECT_TRUE(QuestsManager::IsDoneAction(301));
}

// Actions are set and stepped by hand here, so that no frame can move on to the next one before
// its values are read. 102 goes first on purpose: it leaves area 12 and 30.5 seconds behind, and
// 101, which names neither, must overwrite them with -1 and 0 instead of inheriting them.
TEST_F(QuestEngineTest, TutorialActionsReadTheirStepBindingAndTime) {
    QuestsManager* qm = StartManager();
    (void)qm;
    QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(102));
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::steerShip);
    EXPECT_EQ(Tutorial::stepExclusiveOnArea, 12);
    EXPECT_FLOAT_EQ(Tutorial::autoTurnOffTime, 30.5f);
    // 101 has neither: anywhere, never turned off, and nothing logged.
    LogCapture log;
    QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(101));
    ASSERT_TRUE(QuestsManager::GetActiveAction()->Step());
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::raiseSails);
    EXPECT_EQ(Tutorial::stepExclusiveOnArea, -1);
    EXPECT_EQ(Tutorial::autoTurnOffTime, 0.0f);
    EXPECT_TRUE(log.errors.empty());
    // It is SetActiveAction that records the action it replaces as done, not a Step returning
    // true: 101 has just returned true as well, yet 102 is still the last done.
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 102);
}

// The places are tried in a fixed order: the saved action, its next, the first child of its
// parent, the item after the last done, and for a new game the first item. The parent is tried
// only when a next uid was saved and not found. For example 999, 998, 200 with last done 101 fails
// three times, since 201 is excluded, and ends at 102, the item after 101.
TEST_F(QuestEngineTest, StartRestoresThePlaceOfTheSave) {
    const struct {
        const char* name;
        int active, next, parent, lastDone;
        int expected;
        std::vector<std::string> logs;
    } cases[] = {
        {"saved active", 102, -1, -1, 101, 102, {}},
        {"next when the active is gone", 999, 103, 100, 102, 103, {"Not found saveActiveActionUID=999"}},
        {"no next: the parent is not tried, last done", 999, -1, 100, 101, 102,
         {"Not found saveActiveActionUID=999"}},
        {"first child of the parent", 999, 998, 100, -1, 101,
         {"Not found saveActiveActionUID=999", "Not found saveActiveNextActionUID=998"}},
        {"parent whose first child is excluded", 999, 998, 200, 101, 102,
         {"Not found saveActiveActionUID=999", "Not found saveActiveNextActionUID=998",
          "Not found saveActiveActionParentUID=200"}},
        {"top-level parent 0 is never found", 999, 998, 0, -1, 101,
         {"Not found saveActiveActionUID=999", "Not found saveActiveNextActionUID=998",
          "Not found saveActiveActionParentUID=0"}},
        {"after the last done", -1, -1, -1, 103, 301, {}},
        {"last done is the final item", -1, -1, -1, 301, -1, {}},
        {"last done not in the campaign", -1, -1, -1, 555, -1, {}},
        {"new game", -1, -1, -1, -1, 101, {}},
    };
    for (const auto& c : cases) {
        // The action left by the former row has to go first, because a start keeps an action that
        // is already active and would not restore anything. The saved uids are filled in after the
        // clearing.
        QuestsManager::ClearAllMembers();
        QuestsManager::saveActiveActionUID = c.active;
        QuestsManager::saveActiveNextActionUID = c.next;
        QuestsManager::saveActiveActionParentUID = c.parent;
        QuestsManager::lastDoneActionUID = c.lastDone;
        LogCapture log;
        QuestsManager* qm = StartManager();
        EXPECT_EQ(QuestsManager::GetActiveActionUID(), c.expected) << c.name;
        EXPECT_EQ(log.warnings, c.logs) << c.name;
        // The saved uids serve for one start only: they are cleared whether they were found or
        // not.
        EXPECT_EQ(QuestsManager::saveActiveActionUID, -1) << c.name;
        EXPECT_EQ(QuestsManager::saveActiveNextActionUID, -1) << c.name;
        EXPECT_EQ(QuestsManager::saveActiveActionParentUID, -1) << c.name;
        Object::DestroyImmediate(qm->gameObject());
    }
}

// The pointers are compared, not the uids: a new action object for 103 would have lost whatever
// the old one had reached.
TEST_F(QuestEngineTest, ASecondSceneKeepsTheActiveAction) {
    QuestsManager* first = StartManager();
    QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(103));
    const QAction* action = QuestsManager::GetActiveAction();
    Object::DestroyImmediate(first->gameObject());
    StartManager();
    EXPECT_EQ(QuestsManager::GetActiveAction(), action);
    EXPECT_EQ(CampaignUIDs().size(), 4u);  // the list is built once
}

// The walk goes through the list until it has passed the last done item, which counts as done
// itself. With 102 as last done, 101 and 102 are met, while 103 lies beyond the end of the walk.
TEST_F(QuestEngineTest, IsDoneActionWalksTheCampaignUpToTheLastDone) {
    StartManager();
    const struct {
        int lastDone, uid;
        bool done;
    } cases[] = {
        {-1, 101, false},  // nothing done yet
        {102, 102, true}, {102, 101, true}, {102, 103, false},
        {301, 103, true}, {102, 201, false},  // excluded: not in the campaign
        {555, 301, true},                     // last done not found: everything counts
    };
    for (const auto& c : cases) {
        QuestsManager::lastDoneActionUID = c.lastDone;
        EXPECT_EQ(QuestsManager::IsDoneAction(c.uid), c.done) << c.lastDone << " " << c.uid;
    }
}

// The percentage is the number of items before the active one, divided by the number of items up
// to and including the given uid, cut down to a whole number and limited to 100. With 427 active
// that is 39 of 40, or 97.5, giving 97. Giving the 40th item the uid 427 shows that places are
// counted, not uids.
TEST_F(QuestEngineTest, ProgressCountsTheItemsBeforeTheActiveOne) {
    // Fifty actions with uids 1..50; uid 427 is the 40th.
    std::string text = "<p>";
    for (int i = 1; i <= 50; ++i)
        text += "<item><template_id>Gate</template_id><uid>" + std::to_string(i == 40 ? 427 : i) + "</uid></item>";
    text += "</p>";
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(text));
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    // An item's template_id picks the factory by name, so this single entry is enough for all
    // fifty items.
    QuestsManager::actionObjectTypes = {{"Gate", [] { return std::unique_ptr<QAction>(new Gate); }}};

    EXPECT_EQ(QuestsManager::GetProgressPercentToAction(427), 100);  // no active action
    const struct {
        int active, lastUID, percent;
    } cases[] = {
        {11, 427, 25},   // ten items before the active one, of forty
        {45, 427, 100},  // the active item lies after 427
        {427, 427, 97},  // 39 of 40
        {1, 427, 0},
        {26, 999, 50},   // uid not found: the whole list
    };
    for (const auto& c : cases) {
        QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(c.active));
        EXPECT_EQ(QuestsManager::GetProgressPercentToAction(c.lastUID), c.percent) << c.active;
    }
    // With the list empty and no action active both special cases apply, and the empty list wins:
    // 0, not the 100 seen above.
    QuestsManager::projectItems.clear();
    QuestsManager::SetActiveAction(nullptr);
    EXPECT_EQ(QuestsManager::GetProgressPercentToAction(427), 0);  // empty list
}

TEST_F(QuestEngineTest, SteppingWaitsForTheMapTheShipAndStopsAfterADefeat) {
    // The project is filled in by hand, so the manager must take the quest line as loaded already
    // and not read the test project in its place.
    QuestsManager::initialized = true;
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(
        "<p><item><template_id>Gate</template_id><uid>1</uid></item>"
        "<item><template_id>Gate</template_id><uid>2</uid></item>"
        "<item><template_id>Gate</template_id><uid>3</uid></item></p>"));
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    QuestsManager::actionObjectTypes = {{"Gate", [] { return std::unique_ptr<QAction>(new Gate); }}};
    auto* qm = GameObject::Create("Quests")->AddComponent<QuestsManager>();
    Frame();
    ASSERT_EQ(QuestsManager::GetActiveActionUID(), 1);
    // From here on only a hold can keep action 1 active: a free frame would run through all three
    // gates and leave no active action. Each hold is removed again before the next is set, so that
    // each check has a single cause.
    Gate::open = true;

    // The map's show or hide switch holds everything.
    auto* map = GameObject::Create("Map")->AddComponent<Map>();
    ASSERT_EQ(Map::instance.get(), map);
    map->busy = true;
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 1);
    Object::DestroyImmediate(map->gameObject());

    // So does a ship control without a ship.
    GameObject* control = GameObject::Create("ShipControl");
    control->AddComponent<ShipControl>();
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 1);
    Object::DestroyImmediate(control);
    // Cleared by hand, so that the hold of the ship control cannot be mistaken for the effect of
    // the defeat below.
    ShipControl::instance = nullptr;

    // A defeat stops stepping from the next frame on.
    Gate::open = false;
    Frame();
    qm->QuestFailed();
    Gate::open = true;
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 1);
    EXPECT_EQ(Gate::ends, 0);
}

// All the answers are joined into one string, so that the defaults without an action can be
// compared at once with those of an action that overrides none of the hooks. The two texts are
// empty and add nothing: 5, 5, -1, seven zeros and -1 remain.
TEST_F(QuestEngineTest, AnActionWithoutHooksAnswersLikeNone) {
    QuestsManager::initialized = true;
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText("<p><item><template_id>Gate</template_id><uid>7</uid></item></p>"));
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    QuestsManager::actionObjectTypes = {{"Gate", [] { return std::unique_ptr<QAction>(new Gate); }}};
    auto answers = [] {
        return std::to_string(QuestsManager::GetLocationSelectionOnMap(12)) +
               std::to_string(static_cast<int>(QuestsManager::GetFleetSelectionOnMap(nullptr))) +
               QuestsManager::GetTreasureIslandChangedScene() + QuestsManager::GetTreasureIslandStartText() +
               std::to_string(QuestsManager::GetTreasureIslandDifficulty()) +
               std::to_string(QuestsManager::OnFoundTreasureOnTreasureIsland()) +
               std::to_string(QuestsManager::CanLootQuestFloatingCrate(nullptr)) +
               std::to_string(QuestsManager::OnLootWreck(nullptr)) +
               std::to_string(QuestsManager::GetTargetsPosition().has_value()) +
               std::to_string(QuestsManager::IsTownInfoDisabled()) +
               std::to_string(QuestsManager::IsWaitingToCaptureShip(nullptr)) +
               std::to_string(QuestsManager::GetWaitingToCaptureShipBreakBoardingCrewPercent(nullptr)) +
               std::to_string(QuestsManager::GetLocationForCenterOnMap());
    };
    const std::string none = answers();
    EXPECT_EQ(none, "55-10000000-1");
    QuestsManager::SetNextActiveAction();
    // Without this check the second comparison could pass simply because no action had become
    // active.
    ASSERT_EQ(QuestsManager::GetActiveActionUID(), 7);
    EXPECT_EQ(answers(), none);
}

TEST_F(QuestEngineTest, DelayedTownInfoDisableEndsAfterThirtySecondsOrInAnotherArea) {
    auto* qm = GameObject::Create("Quests")->AddComponent<QuestsManager>();
    EXPECT_FALSE(QuestsManager::IsTownInfoDisabled());
    for (int i = 0; i < 60; ++i) Frame();  // game time above 0
    PlayerWrite(Player::area) = 12;
    qm->SetDelayedTownInfoDisabled();
    EXPECT_TRUE(QuestsManager::IsTownInfoDisabled());
    // Leaving the area only hides the effect: back in area 12 it applies again, as long as the
    // time has not run out.
    PlayerWrite(Player::area) = 11;
    EXPECT_FALSE(QuestsManager::IsTownInfoDisabled());
    PlayerWrite(Player::area) = 12;
    for (int i = 0; i < 29 * 60; ++i) Frame();
    EXPECT_TRUE(QuestsManager::IsTownInfoDisabled());
    // 29 seconds have passed, and 61 frames add one second and one frame more, so that the limit
    // is surely crossed in spite of rounding.
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_FALSE(QuestsManager::IsTownInfoDisabled());
}

// Gate 1 is open and passes, then no factory is found for item 2. The campaign stops with no
// active action, but the last done stays at 1, so a later start comes back to item 2 and not to
// the one after it.
TEST_F(QuestEngineTest, AnUnknownClassHaltsTheCampaignWithoutMarkingItDone) {
    QuestsManager::initialized = true;
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(
        "<p><item><template_id>Gate</template_id><uid>1</uid></item>"
        "<item><template_id>QAction_NotYetWritten</template_id><uid>2</uid></item></p>"));
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    QuestsManager::actionObjectTypes = {{"Gate", [] { return std::unique_ptr<QAction>(new Gate); }}};
    Gate::open = true;
    LogCapture log;
    StartManager();
    Frame();
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), -1);
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("QAction_NotYetWritten"), std::string::npos);
    // The next start tries the same item again.
    QuestsManager::ClearAllMembers();
    QuestsManager::lastDoneActionUID = 1;
    StartManager();
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(QuestEngineTest, AMissingOrMalformedProjectRunsTheCampaignWithoutQuests) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("galeborn-quests-" + std::to_string(::getpid()));
    fs::create_directories(root / "Quests");
    // The item element is never closed, which makes the XML malformed.
    std::ofstream(root / "Quests" / "Quests.xml") << "<project><item><uid>1</uid></project>";
    const struct {
        const char* name;
        fs::path assets;
    } cases[] = {{"missing", fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes"}, {"malformed", root}};
    for (const auto& c : cases) {
        Reset();
        Resources::SetRoot(c.assets);
        LogCapture log;
        GameObject::Create("Quests")->AddComponent<QuestsManager>();
        Frame();
        Frame();
        ASSERT_FALSE(log.errors.empty()) << c.name;
        // Only the last error is compared, since the loading may log the cause before it.
        EXPECT_EQ(log.errors.back(), "Failed to load quests") << c.name;
        EXPECT_TRUE(QuestsManager::projectItems.empty()) << c.name;
        EXPECT_EQ(QuestsManager::GetActiveActionUID(), -1) << c.name;
        EXPECT_TRUE(QuestsManager::instance->IsStarted()) << c.name;
    }
    fs::remove_all(root);
}

TEST_F(QuestEngineTest, RecordWritesTheActiveActionItsNextAndParent) {
    StartManager();
    const struct {
        int active;
        const char* fields;
    } cases[] = {
        {102, ",102,103,100,"},
        {301, ",301,-1,300,"},  // the last item has no next
    };
    for (const auto& c : cases) {
        QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(c.active));
        const std::string record = QuestsManager::GetSaveString();
        // The comparison starts right after the record's opening fields and covers the active,
        // next and parent uids with their commas. The offset is the length of that opening text,
        // so it fits only while those fields keep the same width.
        EXPECT_EQ(record.substr(std::string("!#@QUESTS%^!,1,0,0,0,0").size(), std::string(c.fields).size()),
                  c.fields);
        // Building the record also writes the saved uid, so the statics and the string agree.
        EXPECT_EQ(QuestsManager::saveActiveActionUID, c.active);
    }
}

TEST_F(QuestEngineTest, DialogueTextWaitsForTheHudAndAFreeWindow) {
    LogCapture log;
    QuestsManager::ShowQuestDialogMsg("tHello");  // no manager in the scene
    ASSERT_EQ(log.errors.size(), 1u);

    GameObject::Create("Quests")->AddComponent<QuestsManager>();
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<IngameUI>();
    hud->SetActive(false);
    auto* ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
    GameObject* window = GameObject::Create("Window_Quest");
    ui->windowQuest = window->AddComponent<Window_Quest>();
    window->SetActive(false);
    Frame();
    QuestsManager::ShowQuestDialogMsg("tHello");
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(window->activeSelf());  // the HUD is hidden
    // The window now belongs to another text while the HUD is shown, so the window alone keeps the
    // waiting text back.
    window->SetActive(true);
    hud->SetActive(true);
    for (int i = 0; i < 5; ++i) Frame();
    window->SetActive(false);  // the window was busy with another text until now
    Frame();
    EXPECT_TRUE(window->activeSelf());  // the text is shown as soon as the window is free
    window->SetActive(false);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(window->activeSelf());  // and only once
}

TEST_F(QuestEngineTest, AfterAQuestFailureTheFramesLaterActionsGrantNothing) {
    QuestsManager::initialized = true;
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(
        "<p><item><template_id>Failing</template_id><uid>1</uid></item>"
        "<item><template_id>QAction_AddGold</template_id><uid>2</uid>"
        "<property><template_id>Gold</template_id><template_type>typeInt</template_type><value>100</value></property>"
        "</item></p>"));
    // The real action classes are registered first, since item 2 needs the real QAction_AddGold,
    // and Failing is then added to them.
    QuestsManager::FillActionObjectTypes();
    QuestsManager::actionObjectTypes.push_back({"Failing", [] { return std::unique_ptr<QAction>(new Failing); }});
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    Player::SetGold(10);
    QuestsManager* qm = StartManager();
    ASSERT_EQ(QuestsManager::GetActiveActionUID(), 1);
    // Action 1 fails and returns true in this frame. If the manager went on as usual, item 2 would
    // pass in the same frame and raise the gold from 10 to 110.
    Frame();
    EXPECT_TRUE(qm->gameDefeat);
    EXPECT_EQ(Player::GetGold(), 10) << "the gold after the failure is not given";
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 1) << "the failed action stays the active one";
    Frame();
    EXPECT_EQ(Player::GetGold(), 10);
    Player::SetGold(0);
}

// Both conditions are needed: a listed account id counts only with a login present, as the last
// row shows, and a login with another id does not count.
TEST_F(QuestEngineTest, TheBuiltInTesterAccountsSwitchTheTestSettingsOn) {
    const struct {
        bool loggedIn;
        int32_t id;
        bool tester;
    } cases[] = {{true, 4711, true}, {true, 815, true}, {true, 99, false}, {false, 4711, false}};
    for (const auto& c : cases) {
        // Each row starts with the test settings cleared, or the first tester would leave them on
        // for the rows that expect them off.
        Reset();
        QuestsManager::initialized = true;
        QuestsManager::project = std::make_unique<Qorquest::Project>();
        CloudSave_UserSession::logged_email = c.loggedIn ? "tester@example.org" : "";
        CloudSave_UserSession::logged_password = c.loggedIn ? "secret" : "";
        CloudSave_UserSession::logged_account_id = c.id;
        LogCapture log;
        StartManager();
        EXPECT_EQ(QuestsManager::testSettings, c.tester) << c.id << " " << c.loggedIn;
    }
    CloudSave_UserSession::ResetForTests();
}

// A name with a path separator or a colon is replaced by an empty one and logged as an error,
// while an empty name passes without an error. The action is installed directly, as the question
// needs neither a manager nor a project.
TEST_F(QuestEngineTest, ASceneNameOfTheQuestProjectMustBeAPlainName) {
    QuestsManager::activeAction = std::make_unique<ChangesScene>();
    const struct {
        const char* scene;
        const char* given;
    } cases[] = {{"TreasureIsland2", "TreasureIsland2"}, {"", ""},         {"../start", ""},
                 {"/tmp/sea", ""},                      {"Area/Area_5", ""}, {"a\\b", ""},
                 {"C:sea", ""}};
    for (const auto& c : cases) {
        LogCapture log;
        ChangesScene::scene = c.scene;
        EXPECT_EQ(QuestsManager::GetTreasureIslandChangedScene(), c.given) << c.scene;
        // A name given back unchanged must log nothing, a replaced one exactly one error:
        // "../start" comes back empty, so 1 is expected.
        EXPECT_EQ(log.errors.size(), std::string(c.given) == c.scene ? 0u : 1u) << c.scene;
    }
    QuestsManager::activeAction.reset();
}

}  // namespace
