// The quest waits for sailing, anchoring and searching: sailing into a town finishes only
// within anchoring reach when asked, a marker counts on the sea plane, a stored ship is
// waited for in its own area and fails the quest when sunk, anchoring sends crew ashore
// in turn or holds while too few can go, crates and wrecks of the store finish the wait
// and take over the loot, captains must sit together, and the quest treasure is the
// target island's only; taking command of a stored ship ends its wait, its sinking fails
// the quest; the sea monster comes after an anchoring wait's delay of unpaused real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QAction_WaitAnchorInTown.h"
#include "quests/QuestsManager.h"
#include "state/Captains.h"
#include "state/eCaptain.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/QuestTestProject.h"
#include "world/FloatingCrate.h"
#include "world/OpenWorldGenerator.h"
#include "world/TreasureIsland.h"
#include "world/Wreck.h"


namespace {

// The waits of the loaded project aim at this area: the marker error further down names location
// 7. Changing the number here alone would break the tests. Sums such as town + 1 stand for some
// other area.
constexpr int town = 7;

// Gives each test a loaded quest project and one ship of the player in command. A test then plays
// the voyage by writing Player fields and moving transforms, and asks the wait through Step(),
// which answers true once the wait is over.
class QuestWaitsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        ASSERT_TRUE(LoadQuestTestProject("Waits.xml"));
        active = SetOut(playerParty);
        // A fatal failure here leaves SetUp at once and keeps the test body from running, so
        // nothing below or in the tests uses a null ship.
        ASSERT_NE(active, nullptr);
        // Tests that need a second ship of the player add it themselves, to this list or to the
        // controls.
        PlayerWrite(Player::manifest)->push_back(active->manifest);
        controls = Controls({active});
        ShipControl::instance = controls;
        ShipControl::SelectShip(active);
    }
    void TearDown() override {
        // A treasure island left running would hold the sailing waits of the next test, since they
        // do not finish while it exists.
        TreasureIsland::ResetForTests();
        BroadsideFixture::TearDown();
    }
    // Each call builds a new wait from the project item with this uid, so starting the same uid
    // again gives a wait without the progress or the hold of the earlier one. The caller owns it.
    static std::unique_ptr<QAction> Start(int uid) { return StartQuestItem(uid); }
    // Appends to the static store list without looking for an equal id, so give each id once per
    // test. An item is written as uid, uid of the action that made it, and area: {424242, 1, town
    // + 3} is thing 424242 waiting in area 10.
    static void Store(const std::string& id, QActionItemsStore::eType type, std::vector<QActionStoreItem> items) {
        QActionItemsStore s;
        s.storeId = id;
        s.type = type;
        s.items = std::move(items);
        QuestsManager::storeData.push_back(s);
    }
    // The town of area 7 spawned `d` units east of the active ship.
    Location* SpawnTownAt(float d) {
        Location* loc = AddLocation(town, true, ToInt(eParty::british));
        loc->transform()->SetPosition(active->transform()->position() + Vector3(d, 0, 0));
        GameObject* gen = GameObject::Create("OpenWorld");
        // The generator's object stays inactive for the whole test; the field and the two statics
        // that the tests rely on are filled by hand below.
        gen->SetActive(false);
        auto* g = gen->AddComponent<OpenWorldGenerator>();
        g->locationGO = loc->gameObject();
        OpenWorldGenerator::instance = g;
        OpenWorldGenerator::currentLocation = loc;
        return loc;
    }
    Ship* active = nullptr;
    ShipControl* controls = nullptr;
};

TEST_F(QuestWaitsTest, SailingToATownFinishesWithinAnchoringReachWhenAsked) {
    auto wait = Start(1);
    SpawnTownAt(600);
    PlayerWrite(Player::area) = town - 1;
    EXPECT_FALSE(wait->Step());
    // The right area alone is not enough for this item. The test brackets the reach: 600 units is
    // too far and 440 is near enough, so the limit lies somewhere between.
    PlayerWrite(Player::area) = town;
    EXPECT_FALSE(wait->Step()) << "in the area but 600 from the town";
    EXPECT_TRUE(wait->IsTownInfoDisabled());
    OpenWorldGenerator::currentLocation->transform()->SetPosition(active->transform()->position() + Vector3(440, 0, 0));
    EXPECT_TRUE(wait->Step());
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town), eParticleSelection::quest);
    // The value num is the answer for an area that the wait does not mark.
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town + 1), eParticleSelection::num);

    // The same wait has just answered true, so this also shows that Step() judges the situation
    // afresh and does not remember an earlier success.
    GameObject::Create("TreasureIsland")->AddComponent<TreasureIsland>();
    EXPECT_FALSE(wait->Step()) << "never while the treasure island runs";
}

TEST_F(QuestWaitsTest, SailingToAMissionEndsInItsAreaButNeverOnTheTreasureIsland) {
    // No town is spawned for this item, so being in the area must be enough, with no distance to
    // measure.
    auto wait = Start(14);
    PlayerWrite(Player::area) = town + 1;
    EXPECT_FALSE(wait->Step());
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town), eParticleSelection::quest);
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town + 1), eParticleSelection::num);
    PlayerWrite(Player::area) = town;
    GameObject::Create("TreasureIsland")->AddComponent<TreasureIsland>();
    EXPECT_FALSE(wait->Step()) << "never while the treasure island runs";
    TreasureIsland::ResetForTests();
    EXPECT_TRUE(wait->Step());
}

TEST_F(QuestWaitsTest, AMarkerCountsOnTheSeaPlaneAndAMissingOneEndsTheWait) {
    PlayerWrite(Player::area) = town;
    GameObject* marker = GameObject::Create("QuestMarker");
    // At 120 units on the plane the marker is still out of reach, while 80 is within it.
    marker->transform()->SetPosition(active->transform()->position() + Vector3(120, 500, 0));
    auto wait = Start(2);
    EXPECT_FALSE(wait->Step());
    // 48 and 64 give 48² + 64² = 6400, exactly 80 on the plane. With the height of 500 counted the
    // distance would be about 506 and the wait would go on.
    marker->transform()->SetPosition(active->transform()->position() + Vector3(48, 500, 64));  // 80 on the plane
    EXPECT_TRUE(wait->Step()) << "the height does not count";
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());
    EXPECT_EQ(wait->GetTargetsPosition()->size(), 1u);

    LogCapture log;
    // A marker that does not exist ends the wait with one error line; otherwise the quest would
    // stand still for good.
    EXPECT_TRUE(Start(3)->Step());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "QAction_WaitSailToMissionMarker - Marker NoSuchMarker not found in location 7");
}

TEST_F(QuestWaitsTest, AStoredShipIsWaitedForInItsAreaAndASunkOneFailsTheQuest) {
    // The defeat flag is a member of the manager's instance, so the manager must exist before a
    // wait can fail the quest.
    GameObject::Create("Quests")->AddComponent<QuestsManager>();
    PlayerWrite(Player::area) = town;
    Ship* prize = SetOut(ToInt(eParty::british), 200, 0);
    ASSERT_NE(prize, nullptr);
    // Only the first item has a ship in the scene. The second lies in area 10, where its absence
    // from the scene must not count as a loss.
    Store("Prize", QActionItemsStore::eType::ship, {{prize->manifest->uid, 1, town}, {424242, 1, town + 3}});
    auto wait = Start(4);
    EXPECT_FALSE(wait->Step()) << "200 away; the other stored ship waits in its own area";
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town + 3), eParticleSelection::quest);
    EXPECT_EQ(wait->GetLocationSelectionOnMap(town), eParticleSelection::num) << "the player's own area";
    ASSERT_TRUE(wait->GetTargetsPosition().has_value());
    prize->transform()->SetPosition(active->transform()->position() + Vector3(0, 0, 45));
    EXPECT_TRUE(wait->Step());
    EXPECT_FALSE(QuestsManager::instance->gameDefeat);

    // Failing also ends the wait: Step() answers true as it does on success, and gameDefeat alone
    // tells the two apart.
    prize->manifest->hull = 0;  // sunk
    EXPECT_FALSE(wait->GetTargetsPosition().has_value());
    LogCapture log;
    EXPECT_TRUE(wait->Step());
    EXPECT_TRUE(QuestsManager::instance->gameDefeat);
}

// Taking command of a stored ship: a stored ship not at sea is passed over, another ship in
// command keeps the wait, the stored one in command ends it, and a stored ship sunk before
// that fails the quest.
TEST_F(QuestWaitsTest, TakingCommandOfAStoredShipEndsTheWaitAndItsSinkingFailsTheQuest) {
    GameObject::Create("Quests")->AddComponent<QuestsManager>();
    Ship* flagship = SetOut(playerParty, 30, 0);
    ASSERT_NE(flagship, nullptr);
    PlayerWrite(Player::manifest)->push_back(flagship->manifest);
    // The ship that is not at sea stands first, so the wait has to go on to the second entry to
    // find the flagship.
    Store("Flagship", QActionItemsStore::eType::ship, {{424242, 1, town}, {flagship->manifest->uid, 1, town}});
    auto wait = Start(12);
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->Step()) << "another ship is in command";
    controls->ship = flagship;
    ASSERT_EQ(ShipControl::GetShip(), flagship);
    EXPECT_TRUE(wait->Step()) << "the stored ship is in command";
    EXPECT_FALSE(QuestsManager::instance->gameDefeat);

    // Command goes back to the other ship before the sinking, so the wait cannot end by the
    // flagship being in command.
    controls->ship = active;
    flagship->manifest->hull = 0;  // sunk before the player took command
    auto again = Start(12);
    EXPECT_TRUE(again->Step());
    EXPECT_TRUE(QuestsManager::instance->gameDefeat);
}

// The sea monster's delay of an anchoring wait counts real time while the game runs, not
// while it is paused; once it has come, anchoring no longer ends the wait. Anchored in
// time, the wait ends as any other.
TEST_F(QuestWaitsTest, TheSeaMonsterComesAfterItsDelayUnlessThePlayerAnchorsFirst) {
    auto wait = Start(13);
    auto* anchoring = dynamic_cast<QAction_WaitAnchorInTown*>(wait.get());
    ASSERT_NE(anchoring, nullptr);
    // Runs frames of half a second and steps the wait after each, returning the answer of the last
    // step. The small slack guards the end of the loop: 1.5 seconds gives frames at 0, 0.5 and
    // 1.0, which is three.
    const auto stepFor = [&](float seconds) {
        bool done = false;
        for (float t = 0; t < seconds - 1e-3f; t += 0.5f) {
            Engine::Get().RunFrame(0.5f);
            done = wait->Step();
        }
        return done;
    };
    EXPECT_FALSE(stepFor(4));
    EXPECT_FALSE(anchoring->krakenAttacked) << "4 s of the 5";
    Time::SetTimeScale(0);
    EXPECT_FALSE(stepFor(3));
    EXPECT_FALSE(anchoring->krakenAttacked) << "paused seconds do not count";
    Time::SetTimeScale(1);
    // Unpaused time is now 4 + 1.5 = 5.5 seconds, past the delay of 5. Had the 3 paused seconds
    // counted, the monster would have come during the pause.
    EXPECT_FALSE(stepFor(1.5f));
    EXPECT_TRUE(anchoring->krakenAttacked);
    PlayerWrite(Player::anchored) = true;
    EXPECT_FALSE(wait->Step()) << "the sea monster came first";

    // The player is still anchored from above, and the new wait has its own delay with no time
    // gone, so its first step ends it.
    auto inTime = Start(13);
    EXPECT_TRUE(inTime->Step()) << "anchored before the delay is up";
}

TEST_F(QuestWaitsTest, AStoredFleetWithoutShipsEndsTheWait) {
    Store("Convoy", QActionItemsStore::eType::fleet, {{555, 1, town}});
    EXPECT_TRUE(Start(11)->Step()) << "no such fleet any more";
    LogCapture log;
    // This item looks for the store Prize, which this test never makes. Unlike a fleet without
    // ships, a missing store is also logged as an error.
    EXPECT_TRUE(Start(4)->Step()) << "a missing store";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "QAction_WaitSailToShip - store 'Prize' is empty");
}

TEST_F(QuestWaitsTest, AnchoringSendsCrewAshoreInTurnOrHoldsUntilTheNextAnchoring) {
    Ship* second = SetOut(playerParty, 40, 0);
    controls->AddShipLocal(second);
    // Each ship 6 sailors above its floor (minimum crew + 1).
    const int floor = ShipData::GetMinCrew(101) + 1;
    // Both ships can spare 6, which gives the 12 expected below.
    active->manifest->crew = second->manifest->crew = floor + 6;
    EXPECT_EQ(QAction_WaitAnchorInTown::GetAvailableCrewForRemove(0), 12);

    auto wait = Start(5);
    PlayerWrite(Player::area) = town;
    EXPECT_FALSE(wait->Step()) << "not anchored";
    PlayerWrite(Player::anchored) = true;
    // The item takes 10 sailors, one ship after the other, so each gives 5 and keeps 1 above its
    // floor.
    EXPECT_TRUE(wait->Step());
    EXPECT_EQ(active->manifest->crew, floor + 1) << "5 and 5, in turn";
    EXPECT_EQ(second->manifest->crew, floor + 1);

    // Now only 2 can go: the wait holds until the fleet leaves and anchors again.
    auto again = Start(5);
    EXPECT_FALSE(again->Step());
    EXPECT_FALSE(again->Step());
    EXPECT_EQ(active->manifest->crew, floor + 1) << "nobody taken";
    // Now 5 + 5 = 10 could go, exactly enough, yet the wait stays on hold because it has already
    // been refused at this anchoring.
    active->manifest->crew = second->manifest->crew = floor + 5;
    EXPECT_FALSE(again->Step()) << "still the same anchoring";
    PlayerWrite(Player::anchored) = false;
    // This step lets the wait see the fleet under way; the next anchoring then counts as a new
    // one.
    EXPECT_FALSE(again->Step());
    PlayerWrite(Player::anchored) = true;
    EXPECT_TRUE(again->Step());
    EXPECT_EQ(active->manifest->crew + second->manifest->crew, 2 * floor);

    auto anyTown = Start(6);
    PlayerWrite(Player::area) = town + 5;
    EXPECT_TRUE(anyTown->Step()) << "target -1: any town";
}

TEST_F(QuestWaitsTest, StoredCratesAndWrecksFinishTheirWaitsAndTakeOverTheLoot) {
    PlayerWrite(Player::area) = town;
    auto* crate = GameObject::Create("Crate")->AddComponent<FloatingCrate>();
    auto* other = GameObject::Create("OtherCrate")->AddComponent<FloatingCrate>();
    Store("Crates", QActionItemsStore::eType::floatingItem, {{crate->GetUID(), 1, town}});
    auto pickup = Start(7);
    EXPECT_TRUE(pickup->CanLootQuestFloatingCrate(crate));
    EXPECT_FALSE(pickup->CanLootQuestFloatingCrate(other)) << "not this wait's crate";
    EXPECT_FALSE(pickup->Step());
    // The pickup is played by destroying the crate. A frame runs before the wait is asked again,
    // so that the destruction has taken effect.
    GameObject::Destroy(crate->gameObject());
    Frames(1);
    EXPECT_TRUE(pickup->Step());

    auto* wreck = GameObject::Create("Wreck")->AddComponent<Wreck>();
    Store("Wrecks", QActionItemsStore::eType::wreck, {{wreck->GetUID(), 1, town}, {777, 1, town + 2}});
    auto search = Start(8);
    // Answering true takes over the loot but does not finish the wait; that needs the wreck's
    // looted flag.
    EXPECT_TRUE(search->OnLootWreck(wreck));
    EXPECT_FALSE(search->Step());
    ASSERT_TRUE(search->GetTargetsPosition().has_value());
    wreck->looted = true;
    EXPECT_FALSE(search->GetTargetsPosition().has_value()) << "searched wrecks leave the radar";
    EXPECT_FALSE(search->Step()) << "a stored wreck still waits in another area";
    // Drops wreck 777 from the store added last. The running wait ends at once, so it reads the
    // store at each step and not from a list made at its start.
    QuestsManager::storeData.back().items.pop_back();
    EXPECT_TRUE(search->Step());
}

TEST_F(QuestWaitsTest, CaptainsMustSitOnOneShipAndTheTreasureIsTheTargetIslands) {
    Ship* second = SetOut(playerParty, 40, 0);
    PlayerWrite(Player::manifest)->push_back(second->manifest);
    // Both ships get new, empty captain lists, so only those added below can satisfy the wait.
    for (Ship* s : {active, second}) s->manifest->captains = std::make_shared<Captains>();
    active->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Bosun));
    second->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Varnholt));
    auto captains = Start(9);
    EXPECT_FALSE(captains->Step()) << "one on each ship";
    active->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Varnholt));
    EXPECT_TRUE(captains->Step());

    auto treasure = Start(10);
    PlayerWrite(Player::area) = town + 1;
    EXPECT_FALSE(treasure->OnFoundTreasureOnTreasureIsland()) << "another island's treasure is ordinary";
    EXPECT_EQ(treasure->GetTreasureIslandDifficulty(), -1);
    EXPECT_EQ(treasure->GetTreasureIslandChangedScene(), "");
    // The treasure found on the other island left nothing behind: the wait is still open.
    EXPECT_FALSE(treasure->Step());
    PlayerWrite(Player::area) = town;
    EXPECT_EQ(treasure->GetTreasureIslandChangedScene(), "QuestIsland");
    EXPECT_EQ(treasure->GetTreasureIslandDifficulty(), 9);
    EXPECT_EQ(treasure->GetTreasureIslandStartText(), Trl::Get("tPortOf"));
    // This call at the target island records the find, and the step after it can then finish the
    // wait.
    EXPECT_TRUE(treasure->OnFoundTreasureOnTreasureIsland());
    EXPECT_TRUE(treasure->Step());
}

}  // namespace
