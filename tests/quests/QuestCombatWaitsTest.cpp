// Tests of the quest line's combat waits on live ships of a sea scene: ships of a store
// beaten in every way, a ship left in another area, damage shares per side, the capture
// wait with its lost ship, its boarding stop and the immortal target that still loses
// crew in a boarding fight, fleets, towns and the end of a battle.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>
#include <string>

#include "frame/MusicManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/ShipsList.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "support/BroadsideFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/TreasureIsland.h"

namespace {

// The player starts in questArea. A stored ship of otherArea is therefore out of reach, and its
// absence from the scene proves nothing about its fate.
constexpr int questArea = 5, otherArea = 7;

// Fixture for waits that read their targets from a named store in QuestsManager::storeData. A test
// sets out ships, records their uids with Store, builds a wait with Action or ShipWait and steps
// it by hand. Tests of the whole quest line use LoadCaptureProject instead, which fills the
// manager's own project. The two projects are separate: the member project holds only the item of
// the latest Action call.
class QuestCombatWaitsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        PlayerWrite(Player::area) = questArea;
        // The scene's manager runs no quest project of its own.
        QuestsManager::initialized = true;
        quests = GameObject::Create("Quests")->AddComponent<QuestsManager>();
        // Waits report a lost quest through this manager, so tests read gameDefeat and the town
        // info delay from quests.
        QuestsManager::instance = quests;
        // The table of action classes has to be filled before Action can look a class up by name.
        QuestsManager::FillActionObjectTypes();
    }
    void TearDown() override {
        // Static quest state is reset first, while the items of the project still exist; the scene
        // goes last.
        TestResets::RunAll();
        project.reset();
        BroadsideFixture::TearDown();
    }

    // One action of the class with these properties (id, type, value), started.
    std::unique_ptr<QAction> Action(const std::string& cls,
                                    std::initializer_list<std::array<std::string, 3>> props) {
        std::string xml = "<p><item><template_id>" + cls + "</template_id><uid>70</uid>";
        for (const auto& p : props)
            xml += "<property><template_id>" + p[0] + "</template_id><template_type>" + p[1] +
                   "</template_type><value>" + p[2] + "</value></property>";
        // Each call replaces the project and with it the item of the previous action, so an
        // earlier wait must not be stepped after a new one is built.
        project = std::make_unique<Qorquest::Project>();
        EXPECT_TRUE(project->LoadText(xml + "</item></p>"));
        const QuestsManager::ActionType* type = QuestsManager::GetActionObjectType(cls);
        EXPECT_NE(type, nullptr) << cls;
        std::unique_ptr<QAction> a = type->create();
        // Start reads the properties from the item and may already act on the world, as the town
        // wait does when it takes the town away.
        a->Start(project->root->childs[0].get());
        return a;
    }
    // A wait with no property but its store, so every optional setting keeps its default.
    std::unique_ptr<QAction> ShipWait(const std::string& cls) {
        return Action(cls, {{"TargetStoreId", "typeString", "Foes"}});
    }

    // Store items of the store "Foes" (or another) for records of these uids and areas.
    static void Store(std::initializer_list<std::pair<int, int>> uidAreas, const std::string& id = "Foes",
                      QActionItemsStore::eType type = QActionItemsStore::eType::ship) {
        // Each call appends another store, even under a name already in use. A test that wants to
        // replace "Foes" clears storeData first.
        QActionItemsStore store;
        store.storeId = id;
        store.type = type;
        for (auto [uid, area] : uidAreas) store.items.push_back({uid, 70, area});
        QuestsManager::storeData.push_back(store);
    }
    // The store must exist, since the result is dereferenced. A store whose last ship has left
    // still exists with size 0.
    static size_t StoreSize() { return QuestsManager::GetStoreData("Foes", QActionItemsStore::eType::ship)->size(); }
    static void Sink(Ship* s) { s->manifest->SetHull(0); }
    // The scene's quest project: a wait (uid 80) to capture the ships of the store "Foes",
    // then these items.
    static bool LoadCaptureProject(const std::string& after) {
        // This goes into the manager's project, not the fixture's, because active actions and
        // lookups by uid work on that one.
        QuestsManager::project = std::make_unique<Qorquest::Project>();
        if (!QuestsManager::project->LoadText(
                "<p><item><template_id>QAction_WaitCaptureShip</template_id><uid>80</uid><property><template_id>"
                "TargetStoreId</template_id><template_type>typeString</template_type><value>Foes</value>"
                "</property></item>" +
                after + "</p>"))
            return false;
        // Without this step the items could not be found by uid, and the tests activate the wait
        // as item 80.
        QuestsManager::FillQuestItems(QuestsManager::project->root.get());
        return true;
    }

    QuestsManager* quests = nullptr;
    std::unique_ptr<Qorquest::Project> project;
};

// The three ships leave by three routes: a surrenders under the white flag, b is sunk and c is
// taken by the player. Each step removes the beaten ships from the store, and the wait is done
// once none is left.
TEST_F(QuestCombatWaitsTest, DestroyShipFinishesWhenEachStoredShipIsSunkCapturedOrSurrenderedAndEmptiesTheStore) {
    Ship* a = SetOut(3, 0, 0);
    Ship* b = SetOut(3, 100, 0);
    Ship* c = SetOut(3, 200, 0);
    Store({{a->manifest->uid, questArea}, {b->manifest->uid, questArea}, {c->manifest->uid, questArea}});
    auto wait = ShipWait("QAction_WaitDestroyShip");
    EXPECT_FALSE(wait->Step());
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());
    // The wait gives one position for each ship still to be beaten, so this count falls along with
    // the store.
    EXPECT_EQ(wait->GetTargetsPosition()->size(), 3u);

    a->SetParty(whiteFlagParty);
    Sink(b);
    EXPECT_FALSE(wait->Step()) << "the third still fights";
    EXPECT_EQ(StoreSize(), 1u) << "the surrendered and the sunk ship left the store";
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());
    EXPECT_EQ(wait->GetTargetsPosition()->size(), 1u);

    c->SetParty(playerParty);
    EXPECT_TRUE(wait->Step());
    EXPECT_EQ(StoreSize(), 0u);
    // With nothing left to beat there is no value at all, rather than an empty list.
    EXPECT_FALSE(wait->GetTargetsPosition().has_value());
}

TEST_F(QuestCombatWaitsTest, AStoredShipOfAnotherAreaHoldsTheWaitUntilItIsMetAndBeaten) {
    // No ship has this uid. Since its area is not the player's, the wait must keep it in the store
    // instead of taking it for beaten.
    Store({{987654, otherArea}});
    auto wait = ShipWait("QAction_WaitDestroyShip");
    EXPECT_FALSE(wait->Step());
    EXPECT_EQ(StoreSize(), 1u);
    // The map marks the area where the stored ship waits, and only while the player is somewhere
    // else.
    EXPECT_EQ(wait->GetLocationSelectionOnMap(otherArea), eParticleSelection::quest);
    EXPECT_EQ(wait->GetLocationSelectionOnMap(questArea), eParticleSelection::num);

    // There the ship is made again and sunk.
    PlayerWrite(Player::area) = otherArea;
    Ship* s = SetOut(3);
    // The new ship has a uid of its own, so the stored item is pointed at it. At this stage back()
    // is the one store of the test.
    QuestsManager::storeData.back().items[0].uid = s->manifest->uid;
    EXPECT_FALSE(wait->Step());
    EXPECT_EQ(wait->GetLocationSelectionOnMap(otherArea), eParticleSelection::num) << "the player is there";
    Sink(s);
    EXPECT_TRUE(wait->Step());

    // In this area, a stored ship that is gone leaves the store.
    Store({{123456, otherArea}}, "Gone");
    // The player is still in otherArea, which is also the area of this item. A missing ship of the
    // player's own area counts as beaten, unlike the one at the top of the test.
    auto gone = Action("QAction_WaitDestroyShip", {{"TargetStoreId", "typeString", "Gone"}});
    EXPECT_TRUE(gone->Step());
}

// One side strictly below the share is enough, whichever side it is. With a full hull of 200, 49
// percent is 98 and finishes the wait, while 50 percent is exactly 100 and does not.
TEST_F(QuestCombatWaitsTest, DamageShipWantsOneSideOfEveryShipBelowTheShare) {
    struct Row {
        const char* name;
        int rightPercent, leftPercent;
        bool done;
    } rows[] = {
        {"left side below", 60, 49, true},
        {"right side below", 49, 60, true},
        {"both at the share", 50, 50, false},
        {"both above", 90, 80, false},
    };
    for (const Row& r : rows) {
        // Store appends, so the store of the previous row has to go before the new ship is
        // recorded.
        QuestsManager::storeData.clear();
        Ship* s = SetOut(3);
        const int full = ShipData::GetHull(*s->manifest);
        s->manifest->SetHull(full * r.rightPercent / 100);
        s->manifest->SetHullLeft(full * r.leftPercent / 100);
        Store({{s->manifest->uid, questArea}});
        auto wait = Action("QAction_WaitDamageShip",
                           {{"TargetStoreId", "typeString", "Foes"}, {"DamagePercent", "typeInt", "50"}});
        EXPECT_EQ(wait->Step(), r.done) << r.name << " (full hull " << full << ")";
        // Unlike the destroy wait, this one leaves its ships in the store, where later items can
        // still use them.
        EXPECT_EQ(StoreSize(), 1u) << r.name << ": a damaged ship stays in the store";
        // The ship is removed and a frame run, so that the next row starts without it.
        Object::Destroy(s->gameObject());
        Frames(1);
    }
}

// No store is ever created here. A wait without its store must finish rather than hold up the
// quest line for good.
TEST_F(QuestCombatWaitsTest, StoreWaitsOverAMissingStoreFinishAtOnceWithALogLine) {
    LogCapture log;
    for (const char* cls : {"QAction_WaitDestroyShip", "QAction_WaitDamageShip", "QAction_WaitCaptureShip"})
        EXPECT_TRUE(ShipWait(cls)->Step()) << cls;
    EXPECT_TRUE(ShipWait("QAction_WaitDestroyFleet")->Step());
    // Errors for the capture and the fleet waits; a plain line for the other two.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"QAction_WaitCaptureShip - store 'Foes' is empty",
                                                    "QAction_WaitDestroyFleet - store 'Foes' is empty"}));
    // A missing store is only logged; it does not count as losing the ship that had to be
    // captured.
    EXPECT_FALSE(quests->gameDefeat);
}

// The share of 30 percent lets a boarding fight stop early. The wait passes it on only for its own
// target and answers 0 for other ships; when the fight reports that stop, the wait is finished
// although the target has not changed sides.
TEST_F(QuestCombatWaitsTest, CaptureShipFinishesOnCaptureAndTellsTheBoardingFightItsTargetAndStop) {
    Ship* target = SetOut(3);
    Ship* other = SetOut(4, 100, 0);
    Store({{target->manifest->uid, questArea}});
    auto wait = Action("QAction_WaitCaptureShip", {{"TargetStoreId", "typeString", "Foes"},
                                                   {"BreakBoardingOnCrewPercent", "typeInt", "30"}});
    EXPECT_TRUE(wait->IsWaitingToCaptureShip(target));
    EXPECT_FALSE(wait->IsWaitingToCaptureShip(other));
    EXPECT_EQ(wait->GetWaitingToCaptureShipBreakBoardingCrewPercent(target), 30);
    EXPECT_EQ(wait->GetWaitingToCaptureShipBreakBoardingCrewPercent(other), 0);
    EXPECT_FALSE(wait->Step());
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());

    // The report carries the ship, and one about a ship outside the store must leave the wait as
    // it was.
    wait->OnBreakBoardingByCrewPercent(other);
    EXPECT_FALSE(wait->Step()) << "a stop on another ship does not count";
    wait->OnBreakBoardingByCrewPercent(target);
    EXPECT_TRUE(wait->Step()) << "the fight stopped at the share: done without the capture";

    // The second wait has no share, so only a real capture, here a change to the player's party,
    // can finish it.
    auto plain = ShipWait("QAction_WaitCaptureShip");
    EXPECT_EQ(plain->GetWaitingToCaptureShipBreakBoardingCrewPercent(target), 0) << "no share given";
    target->SetParty(playerParty);
    EXPECT_TRUE(plain->Step());
    EXPECT_FALSE(plain->GetTargetsPosition().has_value());
    // Neither way of finishing is a defeat.
    EXPECT_FALSE(quests->gameDefeat);
}

TEST_F(QuestCombatWaitsTest, CaptureShipWhoseTargetIsSunkOrGoneLosesTheQuestLine) {
    Ship* target = SetOut(3);
    // The second item is a ship of another area. It keeps its place in the store, yet it cannot
    // save the quest line: one lost target is enough for the defeat.
    Store({{target->manifest->uid, questArea}, {555, otherArea}});
    auto wait = ShipWait("QAction_WaitCaptureShip");
    EXPECT_FALSE(wait->Step());
    EXPECT_FALSE(quests->gameDefeat);
    Sink(target);
    // The wait reports itself finished here too, so gameDefeat is what tells a loss from a
    // capture.
    EXPECT_TRUE(wait->Step());
    EXPECT_TRUE(quests->gameDefeat) << "the defeat window shows and the quest stops stepping";

    // The flag stays set once raised, so it is cleared by hand before the second case.
    quests->gameDefeat = false;
    QuestsManager::storeData.clear();
    // No ship has uid 444. The destroy wait takes a missing ship of the player's area for beaten,
    // but a ship that had to be captured is lost when it is gone.
    Store({{444, questArea}});
    EXPECT_TRUE(ShipWait("QAction_WaitCaptureShip")->Step());
    EXPECT_TRUE(quests->gameDefeat) << "a stored ship of this area that is gone";
}

TEST_F(QuestCombatWaitsTest, AnImmortalTargetLosesCrewOnlyToBoardingWhileTheQuestWaitsToCaptureIt) {
    Ship* target = SetOut(3);
    target->SetImmortal(1, false);
    Store({{target->manifest->uid, questArea}});
    const int crew = target->GetCrewCount();
    // The last argument tells a boarding blow from gunfire. Having the target in the store does
    // not open it to boarding losses; a capture wait must be the active action.
    target->HitCrew(5, false, playerParty, true);
    EXPECT_EQ(target->GetCrewCount(), crew) << "no capture wait active yet";

    // The active action is an item of the manager's project, so it is cleared before that project
    // is replaced.
    QuestsManager::SetActiveAction(nullptr);
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(
        "<p><item><template_id>QAction_WaitCaptureShip</template_id><uid>80</uid><property><template_id>"
        "TargetStoreId</template_id><template_type>typeString</template_type><value>Foes</value></property>"
        "</item></p>"));
    QuestsManager::SetActiveAction(QuestsManager::project->root->childs[0].get());
    target->HitCrew(5, false, playerParty, false);
    EXPECT_EQ(target->GetCrewCount(), crew) << "gunfire still passes it by";
    target->HitCrew(5, false, playerParty, true);
    // The whole blow of 5 counts now, for an immortal target as for any other.
    EXPECT_EQ(target->GetCrewCount(), crew - 5);
    // Cleared so that no active item of this project is left for the teardown or the next test.
    QuestsManager::SetActiveAction(nullptr);
}

TEST_F(QuestCombatWaitsTest, DestroyFleetHoldsWhileAStoredFleetHasShipsAndMarksIt) {
    auto* go = GameObject::Create("Fleet");
    Fleet* f = go->AddComponent<Fleet>();
    f->uid = 4242;
    // This list holds the types of the fleet's ships, and the wait judges by it whether the fleet
    // still exists.
    f->ships.type = std::vector<int>{101, 101};
    // The store holds only uids, so the fleet has to be registered to be found by 4242.
    Fleet::Register(f);
    Ship* s = SetOut(3);
    s->SetFleet(f);
    // No fleet is registered as 9999. It adds no position and does not hold the wait, so just
    // fleet 4242 counts.
    Store({{4242, questArea}, {9999, questArea}}, "Foes", QActionItemsStore::eType::fleet);
    auto wait = ShipWait("QAction_WaitDestroyFleet");
    EXPECT_FALSE(wait->Step());
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());
    EXPECT_EQ(wait->GetTargetsPosition()->size(), 1u);
    EXPECT_EQ(wait->GetFleetSelectionOnMap(f), eParticleSelection::quest);
    // A null fleet must be accepted and simply gets no mark.
    EXPECT_EQ(wait->GetFleetSelectionOnMap(nullptr), eParticleSelection::num);

    // The ship set out above is still afloat. Emptying the list is what finishes the wait, not the
    // ships in the scene.
    f->ships.type->clear();
    EXPECT_TRUE(wait->Step());
    EXPECT_FALSE(wait->GetTargetsPosition().has_value());
}

TEST_F(QuestCombatWaitsTest, ConquerTownTakesAHeldTownAwayAndFinishesWhenItIsConqueredAgain) {
    Frames(1);
    AddLocation(questArea, true, 2);
    // The player must hold the town beforehand, or the removal at the start would have nothing to
    // show.
    Player::AddTown(questArea);
    ASSERT_TRUE(Player::IsTownConquered(questArea));
    auto wait = Action("QAction_WaitConquerTown", {{"TargetLocation", "typeInt", "5"},
                                                   {"RemoveTown", "typeBool", "1"},
                                                   {"ClearFleets", "typeBool", "0"},
                                                   {"TownInfoDisabled", "typeBool", "1"}});
    // Start takes the town, before any step. Otherwise the first step would find it conquered and
    // finish at once.
    EXPECT_FALSE(Player::IsTownConquered(questArea)) << "taken at the start";
    EXPECT_FALSE(wait->Step());
    EXPECT_EQ(wait->GetLocationSelectionOnMap(questArea), eParticleSelection::quest);
    EXPECT_EQ(wait->GetLocationSelectionOnMap(otherArea), eParticleSelection::num);
    EXPECT_TRUE(wait->IsTownInfoDisabled());
    PlayerWrite(Player::area) = otherArea;
    // The block on the town info follows the player: it holds while the player is in area 5 and
    // lifts elsewhere, though the wait is still running.
    EXPECT_FALSE(wait->IsTownInfoDisabled()) << "only in the town's area";
    PlayerWrite(Player::area) = questArea;

    Player::AddTown(questArea);
    EXPECT_TRUE(wait->Step());
    // End hands the block over to the manager, which notes the time and the area so that the town
    // info can stay disabled for a while after the wait is gone.
    wait->End();
    EXPECT_GT(quests->delayedTownInfoDisabledStartTime, 0.0f);
    EXPECT_EQ(quests->delayedTownInfoDisabledArea, questArea);
}

// The delay of 5 seconds counts only time without a hostile ship within 275 units. The foe is
// moved between x = 100, inside that range, and x = 400, outside it.
TEST_F(QuestCombatWaitsTest, ExitBattleModeFinishesStrictlyAfterTheDelayWithoutANewFight) {
    Ship* mine = SetOut(playerParty);
    Ship* foe = SetOut(3, 100, 0);
    ASSERT_NE(mine, nullptr);
    MusicManager::Battle();
    auto wait = Action("QAction_WaitExitBattleMode", {{"DelayTime", "typeFloat", "5"}});
    EXPECT_FALSE(wait->Step()) << "a hostile ship within 275";

    foe->transform()->SetPosition(Vector3(400, 0, 0));
    // This step is the first to see the foe out of range, and the delay is counted from here.
    EXPECT_FALSE(wait->Step());
    Seconds(4.9f);
    EXPECT_FALSE(wait->Step());
    // A new fight begins: the delay starts again after it.
    foe->transform()->SetPosition(Vector3(100, 0, 0));
    // The wait has to be stepped while the foe is near, or it would not notice the new fight.
    EXPECT_FALSE(wait->Step());
    foe->transform()->SetPosition(Vector3(400, 0, 0));
    EXPECT_FALSE(wait->Step());
    Seconds(4.9f);
    // By now 9.8 seconds have passed since the foe first left, so a delay that did not start again
    // would have ended already.
    EXPECT_FALSE(wait->Step());
    // This makes 5.1 seconds since the second retreat, just past the delay of 5.
    Seconds(0.2f);
    EXPECT_TRUE(wait->Step());
}

// A ship kept alive at 30 percent of its hull takes no crew losses from fire; while the
// quest line waits to capture it, a boarding fight's blows reach its crew, below the share
// that its partial immortality would otherwise keep, so that it can strike its colours.
TEST_F(QuestCombatWaitsTest, BoardingBlowsReachTheCrewOfAShipTheQuestLineWaitsToCapture) {
    Ship* target = SetOut(3);
    Store({{target->manifest->uid, questArea}});
    ASSERT_TRUE(LoadCaptureProject(""));
    Manifest& m = *target->manifest;
    const int maxHull = ShipData::GetHull(m);
    const int minCrew = ShipData::GetMinCrew(m.typeID), fullCrew = ShipData::GetCrew(m);
    // The gap must exceed 10 for the crew set below to fall under the 30 percent share. A gap of
    // 20 gives 4 + 1 = 5 above the minimum, or 25 percent; a gap of 10 would give 2 + 1 = 3,
    // exactly 30 percent.
    ASSERT_GT(fullCrew - minCrew, 10);
    target->SetPartialImmortalPercent(30);
    // Immortality at 30 percent takes hold when the hull is down to that share, so the hull is set
    // right there and the next check confirms it.
    m.SetHull(maxHull * 3 / 10);
    ASSERT_TRUE(target->IsImmortalOn());
    const struct {
        const char* name;
        // The columns say whether the capture wait is active, whether the blow comes from
        // boarding, and whether the crew must shrink. Only both together may hurt.
        bool waiting, fromBoarding, hurt;
    } cases[] = {
        {"fire, while waiting", true, false, false},
        {"boarding, no capture asked", false, true, false},
        {"boarding, while waiting", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store stays the same in every case; making item 80 active or clearing the action is
        // what switches the waiting on and off.
        QuestsManager::SetActiveAction(c.waiting ? QuestsManager::FindProjectItemByUID(80) : nullptr);
        ASSERT_EQ(QuestsManager::IsWaitingToCaptureShip(target), c.waiting);
        // Set anew for each case, so every blow meets the same crew.
        m.crew = minCrew + (fullCrew - minCrew) * 2 / 10 + 1;  // under the 30 percent share
        const int before = m.crew;
        target->HitCrew(1, false, playerParty, c.fromBoarding);
        EXPECT_EQ(m.crew < before, c.hurt) << m.crew << " of " << before;
    }
    QuestsManager::SetActiveAction(nullptr);
}

TEST_F(QuestCombatWaitsTest, ALostCaptureShowsTheDefeatAndTheQuestLineStopsStepping) {
    auto* ui = GameObject::Create("MissionUI")->AddComponent<Mission_UI>();
    ui->DefeatWindow = GameObject::Create("DefeatWindow");
    // The window starts hidden, so finding it active later shows that the defeat opened it.
    ui->DefeatWindow->SetActive(false);
    Mission_UI::inst = ui;
    Ship* target = SetOut(3);
    Store({{target->manifest->uid, questArea}});
    // The gold item stands right after the wait as a witness: if the quest line moved on after the
    // loss, the player would gain 500.
    ASSERT_TRUE(LoadCaptureProject(
        "<item><template_id>QAction_AddGold</template_id><uid>81</uid><property><template_id>Gold"
        "</template_id><template_type>typeInt</template_type><value>500</value></property></item>"));
    QuestsManager::SetActiveAction(QuestsManager::FindProjectItemByUID(80));
    const int gold = Player::GetGold();
    // Here the frames make the manager step its active action, so the test covers the manager's
    // own handling of a defeat and not just the wait's answer.
    Frames(2);
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 80);
    EXPECT_FALSE(ui->DefeatWindow->activeSelf());

    Sink(target);
    // Several frames run, enough for a quest line that had not stopped to reach the gold item.
    Frames(3);
    EXPECT_TRUE(quests->gameDefeat);
    EXPECT_TRUE(ui->DefeatWindow->activeSelf());
    EXPECT_EQ(QuestsManager::GetActiveActionUID(), 80) << "the lost wait stays active";
    EXPECT_EQ(Player::GetGold(), gold) << "the item after it never runs";
    QuestsManager::SetActiveAction(nullptr);
    // The static instance still points at this test's window and has to be cleared for the tests
    // that follow.
    Mission_UI::ResetForTests();
}

}  // namespace
