// Player's ship blueprints (percent limits, development in a construction office, found
// blueprints) and the finds of treasure maps of free islands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/math/Random.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Special.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Player, Map, ShipData, Engine and Trl hold static state, so Reset runs both before and after a
// test: the first run drops what earlier tests left behind, the second keeps this test from
// leaking into the next.
class PlayerShipPlansTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        Reset();
    }
    void TearDown() override {
        Reset();
        Resources::SetRoot({});
    }
    static void Reset() {
        Player::ResetForTests();
        Map::ResetForTests();
        ShipData::ResetForTests();
        Engine::Get().ResetForTests();
        Trl::ResetForTests();
        // A fixed seed makes the random draws repeat from run to run, which the percent range and
        // the chance measurements below depend on.
        Random::InitState(11);
    }

    // A catalogue with two blueprint types, 1101 (guns 5/5/1/2) and 1201, and a sloop.
    static void MakePlanCatalogue() {
        GameObject* root = GameObject::Create("ShipData");
        auto* catalogue = root->AddComponent<ShipData>();
        AddShipType(root, 101, eShipType::sloop, 50, 30, 20, 100, {4, 4, 2, 2}, {}, {});
        AddShipType(root, 1101, eShipType::frigate, 300, 100, 200, 400, {5, 5, 1, 2}, {}, {})->purpose =
            eShipPurpose::plans;
        AddShipType(root, 1201, eShipType::frigate, 320, 100, 220, 420, {6, 6, 1, 1}, {}, {})->purpose =
            eShipPurpose::plans;
        ShipData::inst = catalogue;
        catalogue->InitiateData();
    }

    // Type 1 makes a town, 0 a place that is no town. A new location counts for the searches after
    // Map::InitLocations has run again, so call that once the last one is added and its fields are
    // set.
    static Location* AddLocation(int area, int type) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->type = type;
        return loc;
    }
};

TEST_F(PlayerShipPlansTest, BlueprintPercentStaysWithinZeroAndHundred) {
    // Without a list the search gives -1 but the percent reads 0, so a percent of 0 does not tell
    // a missing blueprint from an empty one.
    EXPECT_EQ(Player::SearchShipPlan(1101), -1) << "no list yet";
    EXPECT_EQ(Player::GetShipPlansPercent(1101), 0);

    struct Step {
        int id;
        int percent;
        bool increase;
        int expected;
    };
    // The steps share one list, so each expected value builds on the rows before it. For 1301: -5
    // is held at 0, a restore to 40 gives 40, a restore to 25 keeps 40, and 40 - 60 is held at 0
    // again. For 1401 the stored value is capped at 100 before the second addition, so the sum of
    // 2000000100 still fits into 32 bits.
    const Step steps[] = {
        {1101, 30, true, 30},   {1101, 30, true, 60},   {1101, 30, true, 90},
        {1101, 30, true, 100},  // added progress is capped
        {1101, 20, false, 100},  // a restore never lowers
        {1201, 150, false, 100}, // a new type is capped too
        {1301, -5, true, 0},
        {1301, 40, false, 40},   {1301, 25, false, 40}, {1301, -60, true, 0},
        {1401, 2000000000, true, 100}, {1401, 2000000000, true, 100},  // no overflow
    };
    int counter = 0;
    for (const Step& s : steps) {
        Player::SetShipPlans(s.id, s.percent, s.increase);
        EXPECT_EQ(Player::GetShipPlansPercent(s.id), s.expected) << s.id << " " << s.percent;
        // Every call counts as one change, even one that leaves the percent as it was, such as
        // restoring 20 over 100.
        EXPECT_EQ(Player::changesCounter, ++counter);
    }
    // The list is flat, in pairs of id and percent, in the order in which the ids were first set.
    // 1301 is the third pair, so its index is 4. The value 100 stands at odd indexes, which is why
    // a search has to look at the even ones alone.
    EXPECT_EQ(*Player::GetShipPlans(), (std::vector<int32_t>{1101, 100, 1201, 100, 1301, 0, 1401, 100}));
    EXPECT_EQ(Player::SearchShipPlan(1301), 4);
    EXPECT_EQ(Player::SearchShipPlan(100), -1) << "a percent is never taken for an id";

    // Adding sums up while restoring takes the higher value, so 5 after 10 leaves 10.
    Player::AddShipPlans(1501, 10);
    Player::RestoreShipPlans(1501, 5);
    EXPECT_EQ(Player::GetShipPlansPercent(1501), 10);

    Player::TestResetShipPlans();
    EXPECT_FALSE(Player::GetShipPlans().has_value());
}

TEST_F(PlayerShipPlansTest, DevelopmentCompletesABlueprintAndEnds) {
    // A development records the area the player is in when it starts, so the area has to be set
    // first.
    PlayerWrite(Player::area) = 12;
    Player::AddShipPlans(1101, 90);
    Player::AddShipPlanDevelopment(1101, 7);
    EXPECT_TRUE(Player::HaveShipPlanInDevelopment(1101));
    EXPECT_EQ(Player::GetShipPlanInDevelopmentPercentPerDay(1101), 7);
    EXPECT_EQ(Player::GetShipPlanInDevelopmentArea(1101), 12);
    EXPECT_TRUE(Player::HaveShipPlanInDevelopmentInCurrentArea());

    LogCapture log;
    // A second development of the same type is refused with an error in the log, and the running
    // one keeps its 7 percent a day.
    Player::AddShipPlanDevelopment(1101, 9);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("AddShipPlanDevelopment 1101 - already in development"), std::string::npos);
    EXPECT_EQ(Player::GetShipPlanInDevelopmentPercentPerDay(1101), 7);

    const int counter = Player::changesCounter;
    // Zero or negative days must leave the progress alone; otherwise -3 days would take 21 percent
    // away.
    Player::StepShipPlansDevelopment(0);
    Player::StepShipPlansDevelopment(-3);
    EXPECT_EQ(Player::GetShipPlansPercent(1101), 90);
    // The first day gives 90 + 7 = 97 and the development goes on. The second would give 104, is
    // capped at 100 and removes the entry, which is the one step here that counts as a change.
    Player::StepShipPlansDevelopment(1);
    EXPECT_EQ(Player::GetShipPlansPercent(1101), 97);
    EXPECT_TRUE(Player::HaveShipPlanInDevelopment(1101));
    EXPECT_EQ(Player::changesCounter, counter) << "the daily progress is not a change of its own";
    Player::StepShipPlansDevelopment(1);
    EXPECT_EQ(Player::GetShipPlansPercent(1101), 100);
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(1101));
    EXPECT_EQ(Player::changesCounter, counter + 1) << "the ended development is";
    EXPECT_EQ(Player::GetShipPlanInDevelopmentPercentPerDay(1101), 0);
    EXPECT_EQ(Player::GetShipPlanInDevelopmentArea(1101), 0);
    EXPECT_FALSE(Player::HaveShipPlanInDevelopmentInCurrentArea());
}

TEST_F(PlayerShipPlansTest, DevelopmentsWithoutTheirBlueprintAreDropped) {
    Player::AddShipPlans(1101, 10);
    Player::AddShipPlanDevelopment(1101, 5);
    Player::AddShipPlanDevelopment(1201, 5);  // no blueprint of 1201
    // Two days at 5 percent bring 1101 from 10 to 20. The entry of 1201 has no blueprint to add to
    // and is removed in the same pass.
    Player::StepShipPlansDevelopment(2);
    EXPECT_EQ(Player::GetShipPlansPercent(1101), 20);
    EXPECT_EQ(Player::GetShipPlansPercent(1201), 0) << "a development alone gives no blueprint";
    EXPECT_TRUE(Player::HaveShipPlanInDevelopment(1101));
    EXPECT_FALSE(Player::HaveShipPlanInDevelopment(1201));
    // A development takes three numbers: type id, percent per day and area. The area is 0 because
    // this test sets none.
    EXPECT_EQ(Player::shipPlansDeveloped, (std::vector<int32_t>{1101, 5, 0}));
}

TEST_F(PlayerShipPlansTest, DemolishingTheConstructionOfficeDropsOnlyThatTownsDevelopments) {
    Player::AddShipPlans(1101, 10);
    Player::AddShipPlans(1201, 10);
    Player::AddShipPlans(1301, 10);
    // The areas alternate 3, 4, 3, so the two entries to drop are not neighbours and the removal
    // has to go on correctly after its first hit.
    PlayerWrite(Player::area) = 3;
    Player::AddShipPlanDevelopment(1101, 5);
    PlayerWrite(Player::area) = 4;
    Player::AddShipPlanDevelopment(1201, 5);
    PlayerWrite(Player::area) = 3;
    Player::AddShipPlanDevelopment(1301, 5);
    const int counter = Player::changesCounter;
    // Building type 14 leaves all three developments, nine numbers, in place. Type 15 drops those
    // of the player's current area, 3, and keeps the one of area 4.
    Player::OnDemolishedBuilding(14);
    EXPECT_EQ(Player::shipPlansDeveloped.size(), 9u) << "another building";
    Player::OnDemolishedBuilding(15);
    EXPECT_EQ(Player::shipPlansDeveloped, (std::vector<int32_t>{1201, 5, 4}));
    EXPECT_EQ(Player::changesCounter, counter);
}

TEST_F(PlayerShipPlansTest, FoundBlueprintsAddToAnIncompleteOne) {
    MakePlanCatalogue();
    EXPECT_EQ(Player::FoundShipPlans(), "") << "no bought features yet";
    EXPECT_FALSE(Player::GetShipPlans().has_value());

    // FoundShipPlans gives nothing until Player::special exists. With 1201 complete, 1101 is the
    // one type left to find, so the result can be checked whatever the draw is.
    PlayerWrite(Player::special) = std::make_shared<Special>();
    Player::RestoreShipPlans(1201, 100);
    const int counter = Player::changesCounter;
    const std::string text = Player::FoundShipPlans();
    const int percent = Player::GetShipPlansPercent(1101);
    // The found share lies between 5 and 19 percent, and as 1101 had no entry before, its percent
    // equals that share.
    EXPECT_GE(percent, 5);
    EXPECT_LT(percent, 20);
    EXPECT_EQ(Player::GetShipPlansPercent(1201), 100);
    EXPECT_EQ(Player::changesCounter, counter + 1);
    // The last argument is the sum of the guns of 1101 over the four sides: 5 + 5 + 1 + 2 = 13.
    EXPECT_EQ(text, Trl::GetFormat("tShipBlueprintsFor", std::to_string(percent),
                                   ShipData::GetTypeName(1101), std::string("13")));
    EXPECT_NE(text.find("13"), std::string::npos) << "guns of every side";
}

TEST_F(PlayerShipPlansTest, FoundBlueprintsWhenEveryOneIsCompleteChangeNothing) {
    MakePlanCatalogue();
    PlayerWrite(Player::special) = std::make_shared<Special>();
    Player::RestoreShipPlans(1101, 100);
    Player::RestoreShipPlans(1201, 100);
    const std::vector<int32_t> plans = *Player::GetShipPlans();
    const int counter = Player::changesCounter;
    // Many calls, because the choice is random and a single one could miss a draw that touches a
    // complete blueprint.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Player::FoundShipPlans(), "");
    EXPECT_EQ(*Player::GetShipPlans(), plans);
    EXPECT_EQ(Player::changesCounter, counter);
}

TEST_F(PlayerShipPlansTest, TreasureMapsAreFoundOnlyForFreeIslands) {
    // Each of the five locations below fails exactly one condition, so a dropped check would make
    // one of them turn up as a find.
    EXPECT_FALSE(Player::FoundNextTreasureMap()) << "no location registry";
    AddLocation(5, 1);                          // a town
    // The field has to be cleared by hand: location 260 below leaves it untouched and is accepted.
    AddLocation(231, 0)->treasureIsland = false;
    AddLocation(232, 0)->hiddenByQuests = true;
    AddLocation(233, 0)->sideQuestsGiverBase = true;
    PlayerWrite(Player::treasureMap) = std::vector<int32_t>{234};
    AddLocation(234, 0);  // holds a treasure already
    Map::InitLocations();
    EXPECT_FALSE(Player::FoundNextTreasureMap());
    EXPECT_EQ(*Player::treasureMap, (std::vector<int32_t>{234}));
    EXPECT_EQ(Player::changesCounter, 0);

    // The one free island. It becomes a candidate when InitLocations runs a second time.
    AddLocation(260, 0);
    Map::InitLocations();
    EXPECT_FALSE(Player::FoundNextTreasureMap(0)) << "no chance";
    ASSERT_TRUE(Player::FoundNextTreasureMap());
    // The new area is appended behind the one already held, and the island becomes known to the
    // player in the same step.
    EXPECT_EQ(*Player::treasureMap, (std::vector<int32_t>{234, 260}));
    EXPECT_TRUE(Player::IsLocationKnown(260));
    EXPECT_FALSE(Player::FoundNextTreasureMap()) << "the island holds a treasure now";
    EXPECT_EQ(Player::GetNextTreasureMapFoundText(), Trl::Get("tFoundTreasureMap"));
    EXPECT_NE(Player::GetNextTreasureMapFoundText(), "tFoundTreasureMap") << "the text exists";

    // The text depends on the list of treasure maps; without a list it is empty.
    PlayerWrite(Player::treasureMap).reset();
    EXPECT_EQ(Player::GetNextTreasureMapFoundText(), "");
}

TEST_F(PlayerShipPlansTest, TreasureMapChancesOfEachSource) {
    AddLocation(260, 0);
    Map::InitLocations();
    struct Source {
        bool (*find)();
        int chance;
    };
    const Source sources[] = {
        {&Player::FoundNextTreasureMap_FromWreck, 25},
        {&Player::FoundNextTreasureMap_FromFloatingSailor, 10},
        {&Player::FoundNextTreasureMap_FromCapturedPirateShip, 35},
        {&Player::FoundNextTreasureMap_FromTreasureIslandChest, 25},
    };
    for (const Source& s : sources) {
        int found = 0;
        const int tries = 4000;
        for (int i = 0; i < tries; ++i) {
            // The list is emptied before each try, because after one find island 260 holds a
            // treasure and every later call would fail.
            PlayerWrite(Player::treasureMap).reset();
            found += s.find() ? 1 : 0;
        }
        // With 4000 tries the widest spread, at 35 percent, is a standard deviation of about 0.75
        // points, so a tolerance of 3 points leaves four of them.
        EXPECT_NEAR(found * 100.0 / tries, s.chance, 3.0) << s.chance;
    }
}

}  // namespace
