// The goods table and its texts, icons and random picks; the captains' portraits, which
// load the same way; and the shipped English texts of both.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "state/Captain.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"
#include "support/LogCapture.h"
#include "support/PriceWorld.h"

namespace {

// A throw-away assets folder with the given files; the real one comes back afterwards.
class CargoAssets : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time apart. The
    // root is switched before the resets run, so whatever is loaded after them comes from this
    // folder.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("galeborn-cargo-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        Resources::SetRoot(root_);
        TestResets::RunAll();
    }
    // Same order as SetUp: the root first, then the resets, and the folder is deleted last, when
    // the resources no longer point to it.
    void TearDown() override {
        Resources::SetRoot({});
        TestResets::RunAll();
        std::filesystem::remove_all(root_);
    }
    // The parent folders are created first because an ofstream does not make them. The temporary
    // stream closes at the end of its statement, so the text is on disk before the next call reads
    // it.
    void Write(const std::string& path, const std::string& text) {
        auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path root_;
};

// Two of the fourteen goods get a material file, so the first GetIcon call, which loads the whole
// set, logs 14 - 2 = 12 errors. The log capture has to exist before that call.
TEST_F(CargoAssets, IconsLoadOnceAndMissingOnesStayEmpty) {
    Write("cargo/rum.mat.json", R"({"shader": "Unlit/Texture"})");
    Write("cargo/ball.mat.json", R"({"shader": "Unlit/Texture"})");
    LogCapture log;
    auto rum = Cargo::GetIcon(9);
    ASSERT_NE(rum, nullptr);
    EXPECT_EQ(rum->name(), "rum");
    EXPECT_NE(Cargo::GetIcon(0), nullptr);
    EXPECT_EQ(Cargo::GetIcon(8), nullptr);
    EXPECT_EQ(log.errors.size(), 12u);  // the twelve missing icons, logged on the first call
    // The file for good 8 now exists, yet its icon stays null: a miss is remembered just like a
    // hit.
    Write("cargo/oil.mat.json", R"({"shader": "Unlit/Texture"})");
    EXPECT_EQ(Cargo::GetIcon(8), nullptr);  // loaded on the first call only
    EXPECT_EQ(Cargo::GetIcon(9), rum);
    // 14 and -1 lie just outside the goods 0 to 13. Both give null without logging, so the error
    // count below is still 12.
    EXPECT_EQ(Cargo::GetIcon(14), nullptr);
    EXPECT_EQ(Cargo::GetIcon(-1), nullptr);
    EXPECT_EQ(log.errors.size(), 12u);
}

TEST_F(CargoAssets, CaptainPortraitIsKeptPerCaptain) {
    Write("Captains/Soveen.mat.json", R"({"shader": "Unlit/Texture"})");
    Captain c;
    c.Init(12, 1, 0);
    auto first = c.GetPortrait();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Soveen");
    EXPECT_EQ(c.GetPortrait(), first);
    EXPECT_EQ(c.portrait, first);
    // Capturing starts after the successful load, so the one error belongs to the lookup by id,
    // for which no portrait file was written.
    LogCapture log;
    EXPECT_EQ(Captain::GetPortrait(3), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

// A description is looked up under the key ending in 2 first and under the plain key after that:
// rum has both and shows the new text, oil has the plain one. A key with no text comes back as the
// key itself. Goods 5 and 6 get their repair amount, 5, put in for {0}.
TEST_F(CargoAssets, NamesAndDescriptions) {
    Write("Localization/locEN.txt",
          "tCargo_rum = Rum\n"
          "tCargoD_rum = Old text\n"
          "tCargoD_rum2 = New text\n"
          "tCargoD_oil = Oil text\n"
          "tCargoD_planks = Repairs {0} hull\n"
          "tCargoD_sailCloth2 = Repairs {0} sails\n");
    // The texts are read here, so the file must be written before this call.
    Trl::Init();
    EXPECT_EQ(Cargo::GetName(9), "Rum");
    EXPECT_EQ(Cargo::GetName(13), "tCargo_wood");
    EXPECT_EQ(Cargo::GetDescription(9), "New text");
    EXPECT_EQ(Cargo::GetDescription(8), "Oil text");
    EXPECT_EQ(Cargo::GetDescription(5), "Repairs 5 hull");
    EXPECT_EQ(Cargo::GetDescription(6), "Repairs 5 sails");
    EXPECT_EQ(Cargo::GetDescription(12), "tCargoD_iron");
}

// A missing text comes back as its key, so a result that starts with the key prefix means a gap in
// the shipped file. rfind(prefix, 0) tests position 0 alone and gives 0 exactly when the string
// starts with the prefix. The resets on both sides keep texts of other tests out of this one and
// these texts out of the next.
TEST(CargoTest, ShippedEnglishTextsCoverGoodsAndCaptains) {
    Trl::ResetForTests();
    Trl::Init();
    for (int good = 0; good < 14; ++good) {
        EXPECT_NE(Cargo::GetName(good).rfind("tCargo_", 0), 0u) << good;
        EXPECT_NE(Cargo::GetDescription(good).rfind("tCargoD_", 0), 0u) << good;
    }
    EXPECT_NE(Cargo::GetDescription(5).find('5'), std::string::npos);
    for (int id = 1; id <= 17; ++id) {
        EXPECT_NE(Captain::GetName(id).rfind("tCharacter", 0), 0u) << id;
        EXPECT_NE(Captain::GetShortDescription(id).rfind("tCharacter", 0), 0u) << id;
        EXPECT_NE(Captain::GetDescription(id).rfind("tCharacter", 0), 0u) << id;
    }
    Trl::ResetForTests();
}

// The weight is the unit weight times the count: 3 of good 10 weigh 180, so one weighs 60. For
// good 13 the two int limits must come back as the limits, not wrapped round to the other sign.
TEST(CargoTest, WeightsAndTable) {
    EXPECT_EQ(Cargo::GetWeight(10, 3), 180);
    EXPECT_EQ(Cargo::GetWeight(0, 7), 7);
    EXPECT_EQ(Cargo::GetWeight(13, INT_MAX), INT_MAX);
    EXPECT_EQ(Cargo::GetWeight(13, INT_MIN), INT_MIN);
    {
        LogCapture log;
        // The table holds a weight of 1 at index 14, which would give 1 * 3 = 3; the expected 0
        // and the logged error show that the index is refused before the table is used.
        EXPECT_EQ(Cargo::GetWeight(14, 3), 0);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // The 15th entry, for num, is 1 in every column.
    for (const auto* column : {&Cargo::weight, &Cargo::priceB, &Cargo::priceBcheap, &Cargo::priceS,
                               &Cargo::priceSexp, &Cargo::priceSmug, &Cargo::shopCount})
        EXPECT_EQ((*column)[14], 1);
    EXPECT_EQ(Cargo::SellPriceSmuggler(13), 40);
    EXPECT_EQ(Cargo::SellPriceJob(12), 34);
}

TEST(CargoTest, RandomPicksStayInTheirSets) {
    struct Case {
        const char* name;
        int (*pick)();
        std::set<int> allowed;
    } cases[] = {
        {"no ammunition", Cargo::GetRandomCargoNoAmmo, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"civil", Cargo::GetRandomCivilCargo, {5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"floating", Cargo::GetRandomFloatingCargo, {5, 6, 7, 8, 9, 10, 13}},
        {"smuggler", Cargo::GetSmugglerCargo, {9, 8, 4, 7, 11}},
    };
    // Comparing the whole set catches both a good outside the list and one that is never picked.
    // With at most ten goods in a list, 400 draws are ample to meet each of them, and seeding anew
    // makes a case independent of the ones before it.
    for (const auto& c : cases) {
        Random::InitState(3);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(c.pick());
        EXPECT_EQ(seen, c.allowed) << c.name;
    }
    // One integer draw each, in the order of their lists.
    Random::InitState(5);
    // The same seed gives the same first draw, so this index tells which list entry the pick must
    // return: a draw of 2 means good 4.
    int draw = Random::Range(0, 5);
    Random::InitState(5);
    EXPECT_EQ(Cargo::GetSmugglerCargo(), (std::array<int, 5>{9, 8, 4, 7, 11})[static_cast<std::size_t>(draw)]);
    // The number after the pick must equal the number after a single Range call. A second draw
    // inside GetSmugglerCargo would shift the sequence and show here.
    const int next = Random::Range(0, 1000);
    Random::InitState(5);
    Random::Range(0, 5);
    EXPECT_EQ(next, Random::Range(0, 1000));
}

// ---- Prices in the player's area ----

// Area 5 is a town where rum is cheap and iron expensive; area 6 is a mission place where
// cannons are cheap; area 7 has no location.
class AreaPrices : public ::testing::Test {
protected:
    // The locations are placed before Map::InitLocations runs, so that the price lookups can tell
    // that area 5 is a town and area 6 is not.
    void SetUp() override {
        Reset();
        PlaceLocation(5, 1);
        PlaceLocation(6, 0);
        Map::InitLocations();
        AddPriceEvent(eEconomyEvent::cheap, 5, 9);
        AddPriceEvent(eEconomyEvent::expensive, 5, 12);
        AddPriceEvent(eEconomyEvent::cheap, 6, 4);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetPriceWorld();
    }
};

TEST_F(AreaPrices, BuyAndSellPricesFollowTheAreasEventsAndTowns) {
    struct Case {
        const char* name;
        int area;
        bool owned;
        int good, buy, sell;
    };
    // The sums show the parts: base price, event, then the raise of an owned town. Area 7 gives
    // iron's plain prices, 31 and 21; the event in area 5 lifts them to 31 + 11 = 42 and 24. Cheap
    // rum in an owned town sells for 10 - 5 + 5 = 10.
    const Case cases[] = {
        {"cheap rum", 5, false, 9, 9, 10 - 5},
        {"expensive iron", 5, false, 12, 31 + 11, 24},
        {"plain wood", 5, false, 13, 30, 20},
        {"round balls", 5, false, 0, 1, 1},
        {"owned town, ammunition", 5, true, 0, 1 + 1, 1 + 1},
        {"owned town, wood", 5, true, 13, 30 + 5, 20 + 5},
        {"owned town, cheap rum", 5, true, 9, 9 + 5, 10 - 5 + 5},
        {"cheap cannon falls to 1", 6, false, 4, 7, 1},
        {"no location, no events", 7, false, 12, 31, 21},
    };
    for (const Case& c : cases) {
        PlayerWrite(Player::area) = c.area;
        // Drops the town a previous row may have set; otherwise its raise could leak into the rows
        // that expect none.
        PlayerWrite(Player::towns).reset();
        if (c.owned) PlayerWrite(Player::towns) = std::vector<int32_t>{c.area};
        EXPECT_EQ(Cargo::BuyPrice(c.good), c.buy) << c.name;
        EXPECT_EQ(Cargo::SellPrice(c.good), c.sell) << c.name;
    }
    PlayerWrite(Player::towns) = std::vector<int32_t>{5};
    PlayerWrite(Player::area) = 5;
    // Goods 0 to 3 are ammunition and rise by 1, the others by 5. Area 6 is not in the player's
    // towns, so the raise there is 0.
    EXPECT_EQ(Cargo::PlayerTownPriceRaise(3), 1);
    EXPECT_EQ(Cargo::PlayerTownPriceRaise(4), 5);
    PlayerWrite(Player::area) = 6;
    EXPECT_EQ(Cargo::PlayerTownPriceRaise(4), 0);
}

// These two questions are stricter than the prices: the cheap cannon event in area 6 lowers the
// selling price to 1 in the test above, but IsCheap still answers false there.
TEST_F(AreaPrices, CheapAndExpensiveOnlyInATown) {
    PlayerWrite(Player::area) = 5;
    EXPECT_TRUE(Cargo::IsCheap(9));
    EXPECT_TRUE(Cargo::IsExpensive(12));
    EXPECT_FALSE(Cargo::IsCheap(12));
    EXPECT_FALSE(Cargo::IsExpensive(9));
    PlayerWrite(Player::area) = 6;  // the event exists, but the place is no town
    EXPECT_FALSE(Cargo::IsCheap(4));
    PlayerWrite(Player::area) = 7;
    EXPECT_FALSE(Cargo::IsCheap(4));
    // An area without a matching event reports 14 as its good, so a bare comparison would call
    // good 14 expensive here.
    EXPECT_FALSE(Cargo::IsExpensive(14)) << "num is no good, even without events";
}

}  // namespace
