// Tests of the daily production of town buildings: the production table, the resource
// use, and the processing of the days since a building last produced (warehouse, forge
// split, shortage of the resource, a clock set back, the guild's automatic sale).
#include <gtest/gtest.h>

#include <memory>

#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "world/BData.h"
#include "world/eBuilding.h"

namespace {

constexpr int kTown = 5;

class BDataTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Player::manifest = Player::ManifestList{};
        Player::area = kTown;
        Player::AddTown(kTown);
        Player::day = 20;
    }
    static std::shared_ptr<Manifest> Building(eBuilding kind, int level, int lastDay) {
        auto b = std::make_shared<Manifest>();
        b->type = eManifest::building;
        b->typeID = static_cast<int>(kind);
        b->area = kTown;
        b->b_level = level;
        b->b_day = lastDay;
        Player::manifest->push_back(b);
        return b;
    }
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
    auto mill = Building(eBuilding::Lumbermill, 1, 17);
    const int changes = Player::changesCounter;
    EXPECT_EQ(BData::Process(mill.get()), 0);
    EXPECT_EQ(Count(w, eCargo::planks), 8) << "ceiling(4 x 12 / 6)";
    EXPECT_EQ(Count(w, eCargo::wood), 0);
    EXPECT_EQ(mill->b_day, 20);
    EXPECT_EQ(Player::changesCounter, changes + 1) << "stored goods are a change of state";
}

TEST_F(BDataTest, TheForgeSplitsItsBallsIntoThreeKinds) {
    struct Case {
        int level, ball, chain, grape, iron;
    };
    for (const Case& c : {Case{2, 50, 50, 50, 3}, Case{1, 34, 33, 33, 2}}) {
        SCOPED_TRACE(c.level);
        Player::manifest->clear();
        CargoHold& w = Warehouse();
        w.SetHold(static_cast<int>(eCargo::iron), 10);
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
    auto today = Building(eBuilding::Lumbermill, 1, 20);
    auto future = Building(eBuilding::Lumbermill, 1, 25);
    EXPECT_EQ(BData::Process(today.get()), 0);
    EXPECT_EQ(BData::Process(future.get()), 0);
    EXPECT_EQ(future->b_day, 20) << "the day moves back to the clock";
    EXPECT_EQ(Count(w, eCargo::planks), 0);
    EXPECT_EQ(Count(w, eCargo::wood), 100);
    EXPECT_EQ(BData::Process(nullptr), 0);
}

TEST_F(BDataTest, WithoutAWarehouseTheDaysAreCountedAndTheFaultLogged) {
    auto mill = Building(eBuilding::Lumbermill, 1, 15);
    LogCapture log;
    EXPECT_EQ(BData::Process(mill.get()), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Warehouse not found in area: 5"), std::string::npos);
    EXPECT_EQ(mill->b_day, 20);
}

TEST_F(BDataTest, TheGuildSellsMarkedGoodsOnlyWithAShop) {
    CargoHold& w = Warehouse();
    w.SetHold(static_cast<int>(eCargo::sugar), 100);
    w.SetMerchantAuto(static_cast<int>(eCargo::rum), true);
    Building(eBuilding::MerchantGuild, 1, 0);
    auto rum = Building(eBuilding::Rummaker, 1, 18);
    EXPECT_EQ(BData::Process(rum.get()), 0) << "no shop: the rum is stored";
    EXPECT_EQ(Count(w, eCargo::rum), 8);

    Building(eBuilding::Shop, 1, 0);
    Player::day = 21;
    EXPECT_EQ(BData::Process(rum.get()), 4 * Cargo::SellPrice(static_cast<int>(eCargo::rum)));
    EXPECT_EQ(Count(w, eCargo::rum), 8) << "sold goods are not stored";
    EXPECT_EQ(Player::infoMerchantsAutoCargo[static_cast<size_t>(eCargo::rum)], 4);
    EXPECT_EQ(Count(w, eCargo::sugar), 100 - 4 - 2) << "two sugar a day";
}

}  // namespace
