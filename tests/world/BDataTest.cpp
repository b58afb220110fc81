// Tests of the daily production of town buildings: the production table, the resource
// use, and the processing of the days since a building last produced (warehouse, forge
// split, shortage of the resource, a clock set back, the guild's automatic sale).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "state/eParty.h"
#include "support/PlayerWrite.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

// The cases put buildings into the player's manifest list, call BData on one of them, and check
// the goods in the warehouse's hold, the building's last day of production and the money returned.
// Process makes up the days between a building's b_day and Player::day, so the two numbers
// together set how much is due. The warehouse, guild and shop are not passed in; they count by
// being in the list for the same area, and have to be added before the call. The price and
// construction cases check the tables directly, and TownParamsTest adds map locations, from which
// a town's default buildings follow.
constexpr int townId = 5;

class BDataTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // An empty list, so that a town has a warehouse, guild or shop only where the test adds
        // one.
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        PlayerWrite(Player::area) = townId;
        Player::AddTown(townId);
        // Days due are counted up to this one: a building last run on day 17 has three to make up.
        PlayerWrite(Player::day) = 20;
    }
    // The list and the caller share the same Manifest, so a test sees through the returned pointer
    // what Process changes in it.
    static std::shared_ptr<Manifest> Building(eBuilding kind, int level, int lastDay) {
        auto b = std::make_shared<Manifest>();
        b->type = eManifest::building;
        b->typeID = static_cast<int>(kind);
        b->area = townId;
        b->b_level = level;
        b->b_day = lastDay;
        PlayerWrite(Player::manifest)->push_back(b);
        return b;
    }
    // The reference points into a hold owned by the manifest list. It is valid only while that
    // entry stays there, so take a new one after clearing the list.
    static CargoHold& Warehouse() {
        auto w = Building(eBuilding::Warehouse, 1, 0);
        w->hold = std::make_shared<CargoHold>();
        w->hold->Init(10000);
        w->hold->Clear();
        return *w->hold;
    }
    static int Count(const CargoHold& h, eCargo c) { return h.GetCount(static_cast<int>(c)); }
};

TEST_F(BDataTest, ProductionByLevelAndResourceUse) {
    struct Case {
        eBuilding kind;
        int level, production, usage;
    };
    // The first three kinds use half as much as they make, while the forge turns one iron into
    // fifty balls: 150 / 50 = 3. Level 0 and kinds that produce nothing give zero for both.
    for (const Case& c : {Case{eBuilding::Lumbermill, 1, 4, 2}, Case{eBuilding::Sailmaker, 3, 8, 4},
                          Case{eBuilding::Rummaker, 9, 14, 7}, Case{eBuilding::Forge, 1, 100, 2},
                          Case{eBuilding::Forge, 2, 150, 3}, Case{eBuilding::Forge, 0, 0, 0},
                          Case{eBuilding::Tavern, 2, 0, 0},
                          Case{eBuilding::MerchantGuild, 1, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(BData::Production(static_cast<int>(c.kind), c.level), c.production);
        EXPECT_EQ(BData::ResourceUsage(static_cast<int>(c.kind), c.level), c.usage);
    }
}

TEST_F(BDataTest, ALumbermillShortOfWoodMakesItsShareAndTakesAllTheWood) {
    CargoHold& w = Warehouse();
    w.SetHold(static_cast<int>(eCargo::wood), 4);
    // Three days are due, 17 to 20: 12 planks from 6 wood, of which only 4 are in store.
    auto mill = Building(eBuilding::Lumbermill, 1, 17);
    const int changes = Player::changesCounter;
    // Process returns the money from automatic sales, and nothing is sold here.
    EXPECT_EQ(BData::Process(mill.get()), 0);
    EXPECT_EQ(Count(w, eCargo::planks), 8) << "ceiling(4 x 12 / 6)";
    EXPECT_EQ(Count(w, eCargo::wood), 0);
    // All three days count as done although the wood ran short; the missing planks are not made up
    // later.
    EXPECT_EQ(mill->b_day, 20);
    EXPECT_EQ(Player::changesCounter, changes + 1) << "stored goods are a change of state";
}

TEST_F(BDataTest, TheForgeSplitsItsBallsIntoThreeKinds) {
    struct Case {
        int level, ball, chain, grape, iron;
    };
    // What does not divide by three goes to the plain balls: 150 gives 50 of each, 100 gives 34,
    // 33 and 33.
    for (const Case& c : {Case{2, 50, 50, 50, 3}, Case{1, 34, 33, 33, 2}}) {
        SCOPED_TRACE(c.level);
        // Without this the first case's warehouse would still stand in the town beside the new
        // one.
        PlayerWrite(Player::manifest)->clear();
        CargoHold& w = Warehouse();
        w.SetHold(static_cast<int>(eCargo::iron), 10);
        // Last run on day 19, so exactly one day's production is due.
        auto forge = Building(eBuilding::Forge, c.level, 19);
        BData::Process(forge.get());
        EXPECT_EQ(Count(w, eCargo::ball), c.ball);
        EXPECT_EQ(Count(w, eCargo::chainball), c.chain);
        EXPECT_EQ(Count(w, eCargo::crewball), c.grape);
        EXPECT_EQ(Count(w, eCargo::iron), 10 - c.iron);
    }
}

TEST_F(BDataTest, NoNewDayOrAClockSetBackProducesNothing) {
    CargoHold& w = Warehouse();
    w.SetHold(static_cast<int>(eCargo::wood), 100);
    // The first mill has zero days due, the second minus five; neither may make planks or touch
    // the wood.
    auto today = Building(eBuilding::Lumbermill, 1, 20);
    auto future = Building(eBuilding::Lumbermill, 1, 25);
    EXPECT_EQ(BData::Process(today.get()), 0);
    EXPECT_EQ(BData::Process(future.get()), 0);
    EXPECT_EQ(future->b_day, 20) << "the day moves back to the clock";
    EXPECT_EQ(Count(w, eCargo::planks), 0);
    EXPECT_EQ(Count(w, eCargo::wood), 100);
    EXPECT_EQ(BData::Process(nullptr), 0);
}

TEST_F(BDataTest, WithoutAWarehouseTheProductionWaitsForOne) {
    auto mill = Building(eBuilding::Lumbermill, 1, 15);
    LogCapture log;
    EXPECT_EQ(BData::Process(mill.get()), 0);
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Warehouse not found in area: 5"), std::string::npos);
    EXPECT_EQ(mill->b_day, 15) << "the five days are not counted as done";

    // With a warehouse built the five days are produced: 5 x 4 planks from 5 x 2 wood.
    CargoHold& w = Warehouse();
    w.SetHold(static_cast<int>(eCargo::wood), 100);
    // The same mill is run again: its day was left at 15, so the whole backlog is still due.
    BData::Process(mill.get());
    EXPECT_EQ(Count(w, eCargo::planks), 20);
    EXPECT_EQ(Count(w, eCargo::wood), 90);
    EXPECT_EQ(mill->b_day, 20);
}

TEST_F(BDataTest, TheGuildSellsMarkedGoodsOnlyWithAShop) {
    CargoHold& w = Warehouse();
    w.SetHold(static_cast<int>(eCargo::sugar), 100);
    // The mark for automatic sale belongs to the good in the warehouse's hold, not to the building
    // that makes it.
    w.SetMerchantAuto(static_cast<int>(eCargo::rum), true);
    Building(eBuilding::MerchantGuild, 1, 0);
    // Two days are due, 18 to 20, which makes 2 x 4 rum from 2 x 2 sugar.
    auto rum = Building(eBuilding::Rummaker, 1, 18);
    EXPECT_EQ(BData::Process(rum.get()), 0) << "no shop: the rum is stored";
    EXPECT_EQ(Count(w, eCargo::rum), 8);

    Building(eBuilding::Shop, 1, 0);
    PlayerWrite(Player::day) = 21;
    // One new day makes 4 rum, and only these are sold. The 8 already stored stay, although they
    // carry the same mark.
    EXPECT_EQ(BData::Process(rum.get()), 4 * Cargo::SellPrice(static_cast<int>(eCargo::rum)));
    EXPECT_EQ(Count(w, eCargo::rum), 8) << "sold goods are not stored";
    EXPECT_EQ(Player::infoMerchantsAutoCargo[static_cast<size_t>(eCargo::rum)], 4);
    EXPECT_EQ(Count(w, eCargo::sugar), 100 - 4 - 2) << "two sugar a day";
}

TEST_F(BDataTest, PricesFollowTheTables) {
    const int warehouse = static_cast<int>(eBuilding::Warehouse), fort = static_cast<int>(eBuilding::Fort);
    // Upgrade from level l: ((l - 1) x 0.8 + 1) x the upgrade price, a fort's fifth one more.
    const int warehouseUpgrades[] = {150, 270, 390, 510};
    const int fortUpgrades[] = {500, 900, 1300, 1700, 2600};
    // For example a warehouse from level 4: (3 x 0.8 + 1) x 150 = 510. A fort from level 5: (4 x
    // 0.8 + 1) x 500 = 2100, and 500 more makes 2600.
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(BData::UCost(warehouse, l), warehouseUpgrades[l - 1]) << l;
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(BData::UCost(fort, l), fortUpgrades[l - 1]) << l;
    struct Case {
        eBuilding kind;
        int build, upgradeFrom2;
    };
    // The upgrade price is separate from the building price: a shop costs 200 to build, but its
    // upgrade from level 2 is 1.8 x 300 = 540. The kinds priced at 1 cost the same at level 2,
    // without the level's factor.
    for (const Case& c : {Case{eBuilding::Shop, 200, 540}, Case{eBuilding::Casino, 600, 1080},
                          Case{eBuilding::Lighthouse, 1, 1}, Case{eBuilding::MerchantGuild, 1, 1},
                          Case{eBuilding::ConstructionOffice, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(BData::BCost(static_cast<int>(c.kind)), c.build);
        EXPECT_EQ(BData::UCost(static_cast<int>(c.kind), 2), c.upgradeFrom2);
    }
    EXPECT_TRUE(BData::IsRubinPrice(static_cast<int>(eBuilding::Lighthouse)));
    EXPECT_FALSE(BData::IsRubinPrice(fort));
    // The level passed is the present one, so a fort ends at level 6 and a warehouse at 5,
    // matching the five and four upgrade prices above.
    EXPECT_TRUE(BData::CanUpgrade(fort, 5));
    EXPECT_FALSE(BData::CanUpgrade(fort, 6));
    EXPECT_FALSE(BData::CanUpgrade(warehouse, 5));
    EXPECT_TRUE(BData::CanUpgrade(warehouse, 4));
    // eBuilding::num stands for no required building, and a number outside the kinds gets the same
    // answer.
    EXPECT_EQ(BData::PrevRequired(fort), eBuilding::num);
    EXPECT_EQ(BData::PrevRequired(40), eBuilding::num);
    EXPECT_EQ(BData::GetName(static_cast<int>(eBuilding::Forge)), "Forge");
    EXPECT_EQ(BData::GetName(static_cast<int>(eBuilding::Warehouse)), "Warehouse");
    EXPECT_EQ(BData::GetName(16), "");
}

TEST_F(BDataTest, ConstructionUpgradesAndDemolition) {
    PlayerWrite(Player::day) = 33;
    // A building made at level 3 has to equal one built at level 1 and upgraded twice, in its
    // points as in the size of its hold.
    auto w = BData::Construct(static_cast<int>(eBuilding::Warehouse), true, 7, 3);
    EXPECT_EQ(w->type, eManifest::building);
    EXPECT_EQ(w->area, 7);
    EXPECT_EQ(w->b_level, 3);
    EXPECT_EQ(w->b_HP, 500 + 200 + 200);
    EXPECT_EQ(BData::GetMaxHP(*w), 900);
    // Production counts from the day of construction, so a new building has no days to make up.
    EXPECT_EQ(w->b_day, 33);
    EXPECT_EQ(w->b_dayR, -1);
    // The flag was passed as true and the two upgrades clear it; the fort below, built at level 1,
    // keeps it.
    EXPECT_FALSE(w->isAutoInitBuilding) << "an upgrade makes it the player's";
    ASSERT_TRUE(w->hold);
    EXPECT_EQ(w->hold->GetSize(), 10000 + 2 * 3000);

    auto fort = BData::Construct(static_cast<int>(eBuilding::Fort), true);
    EXPECT_EQ(fort->area, townId) << "the short form builds in the player's area";
    EXPECT_EQ(fort->b_level, 1);
    EXPECT_EQ(fort->b_HP, 1000);
    EXPECT_TRUE(fort->isAutoInitBuilding);
    EXPECT_FALSE(fort->hold);
    fort->b_HP = 300;  // damaged: an upgrade adds its points, up to the new maximum
    BData::Upgrade(*fort);
    // The maximum rises by 400, from 1000 to 1400, and the same 400 is added to the damaged fort's
    // 300. The upgrade does not repair the rest.
    EXPECT_EQ(fort->b_HP, 700);
    EXPECT_EQ(BData::GetMaxHP(*fort), 1400);

    // Demolishing leaves the object in place and marks it by level 0 and area -1, so code holding
    // the pointer can still read it.
    BData::Demolish(*fort);
    EXPECT_EQ(fort->b_level, 0);
    EXPECT_EQ(fort->area, -1);
    EXPECT_EQ(BData::Production(*fort), 0);
}

TEST_F(BDataTest, RecyclingAndProductByGood) {
    auto yard = Building(eBuilding::Shipyard, 2, 0);
    // count + max(L - 1, count x (L + 9) / 10 - count).
    EXPECT_EQ(BData::GetShipyardRecycleCargoCount(yard.get(), 0, 5), 6);
    yard->b_level = 5;
    // Here the tenths win: 100 x 14 / 10 - 100 = 40, against a least bonus of 4.
    EXPECT_EQ(BData::GetShipyardRecycleCargoCount(yard.get(), 0, 100), 140);
    yard->b_level = 1;
    EXPECT_EQ(BData::GetShipyardRecycleCargoCount(yard.get(), 0, 100), 100);
    // No shipyard counts like one of level 1: the cargo comes back without a bonus.
    EXPECT_EQ(BData::GetShipyardRecycleCargoCount(nullptr, 0, 100), 100);

    auto forge = Building(eBuilding::Forge, 2, 0);
    // The answer is the forge's whole output, not the 50 that are plain balls after the split.
    EXPECT_EQ(BData::ProdAmountOfType(*forge, static_cast<int>(eCargo::ball)), 150);
    EXPECT_EQ(BData::ProdAmountOfType(*forge, static_cast<int>(eCargo::planks)), 0);
    EXPECT_EQ(BData::ResourceUsage(*forge), 3);
    // Without a level the use is that of level 1, hence 2 here and 3 for the level-2 forge above.
    EXPECT_EQ(BData::ResourceUsage(static_cast<int>(eBuilding::Forge)), 2);
}

class TownParamsTest : public BDataTest {
protected:
    void TearDown() override {
        // Map::locations is shared between tests, and towns left in it would show up in the next
        // one.
        Map::ResetForTests();
        BDataTest::TearDown();
    }
    static void AddTown(int area, int size, eParty party, int giver = 0) {
        GameObject* go = GameObject::Create("town" + std::to_string(area));
        go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->type = 1;
        loc->size = size;
        loc->party = static_cast<int>(party);
        loc->sideQuestsGiverBase = giver;
        // The list may not exist yet; the first town added creates it.
        if (!Map::locations) Map::locations.emplace();
        Map::locations->emplace_back(loc);
    }
    // Zero means that the town does not have the building, so a check against 0 is a check that it
    // is absent.
    static int LevelOf(const TownParams& p, eBuilding kind) {
        for (const auto& d : p.defaultBuildings)
            if (d.typeID == kind) return d.level;
        return 0;
    }
};

TEST_F(TownParamsTest, DefaultBuildingsFollowTheTownsSizePartyAndRole) {
    const eBuilding producers[] = {eBuilding::Shipyard, eBuilding::Lumbermill, eBuilding::Rummaker,
                                   eBuilding::Sailmaker, eBuilding::Forge};
    // Sizes run from 1 to 4, ten towns of each: area 4 has size 1, area 7 has size 4. Levels are
    // drawn by area, so the checks below are ranges wherever chance decides.
    for (int area = 1; area <= 40; ++area) AddTown(area, 1 + area % 4, eParty::british);
    for (int area = 1; area <= 40; ++area) {
        SCOPED_TRACE(area);
        const int size = 1 + area % 4;
        const TownParams p = BData::GetTownParams(area);
        EXPECT_EQ(LevelOf(p, eBuilding::Shop), 1) << "every town has a level-1 shop";
        if (size == 1) {
            for (eBuilding b : producers) EXPECT_EQ(LevelOf(p, b), 0);
            EXPECT_EQ(LevelOf(p, eBuilding::Warehouse), 1);
        }
        if (size >= 3) {
            EXPECT_GE(LevelOf(p, eBuilding::Fort), 2);
            EXPECT_LE(LevelOf(p, eBuilding::Fort), 5);
        }
        // In the order of the kinds a town can have.
        std::size_t last = 0;
        // Each building's place in the list of kinds may not be lower than that of the one before
        // it.
        for (const auto& d : p.defaultBuildings) {
            const auto at = std::find(BData::buildingsCreatedInTowns.begin(), BData::buildingsCreatedInTowns.end(), d.typeID);
            ASSERT_NE(at, BData::buildingsCreatedInTowns.end());
            const auto index = static_cast<std::size_t>(at - BData::buildingsCreatedInTowns.begin());
            EXPECT_GE(index, last);
            last = index;
        }
    }

    AddTown(101, 3, eParty::smugglers);
    AddTown(102, 3, eParty::cannibal);
    // The same size and party as many towns above, but with the quest giver's role. That alone
    // takes away the fort, which a size-3 town otherwise has at level 2 or more, and sets the
    // shipyard to 2.
    AddTown(103, 3, eParty::british, 1);
    const TownParams smugglers = BData::GetTownParams(101);
    ASSERT_EQ(smugglers.defaultBuildings.size(), 1u);
    EXPECT_EQ(smugglers.defaultBuildings[0], (TownParams::PairBuildingIDLevel{eBuilding::Shop, 1}));
    EXPECT_TRUE(BData::GetTownParams(102).defaultBuildings.empty());
    const TownParams giver = BData::GetTownParams(103);
    EXPECT_EQ(LevelOf(giver, eBuilding::Shipyard), 2);
    EXPECT_EQ(LevelOf(giver, eBuilding::Fort), 0);
}

TEST_F(TownParamsTest, TheSameAreaGivesTheSameBuildingsAndTheRandomSequenceContinues) {
    AddTown(55, 3, eParty::spain);
    Random::InitState(9);
    const TownParams first = BData::GetTownParams(55);
    const float next = Random::value();
    Random::InitState(9);
    // Two draws move the sequence on, so the second call starts from another state than the first
    // and must still give the same buildings.
    Random::value();
    Random::value();
    const TownParams second = BData::GetTownParams(55);
    EXPECT_EQ(first.defaultBuildings, second.defaultBuildings);
    Random::InitState(9);
    // Here the value is the first draw after seeding; above, it was drawn after GetTownParams.
    // They agree only if that call puts the random state back.
    EXPECT_EQ(Random::value(), next) << "the draws of the defaults leave the sequence alone";

    // A level drawn from a row's chances: the fort of a size-3 town, drawn independently.
    Random::InitState(55 + 3 + static_cast<int>(eBuilding::Fort));
    const int c = Random::Range(0, 100);
    // The bounds add up the row's chances: 0 for no fort, 15 for level 2, 20 for level 3, 30 for
    // level 4 and the rest for level 5. A draw of 40 is past 35 and below 65, so it gives level 4.
    const int expected = c < 0 ? 0 : c < 15 ? 2 : c < 35 ? 3 : c < 65 ? 4 : 5;
    EXPECT_EQ(LevelOf(first, eBuilding::Fort), expected);
    EXPECT_EQ(LevelOf(BData::GetTownParams(999), eBuilding::Warehouse), 1) << "no location: size 1";
}

}  // namespace
