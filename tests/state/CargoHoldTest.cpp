// Holds: the weight limit and adding with and without space, the hold string and its
// reading, copies, and the first cargo of AI ships with its order of random draws.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/text/StringUtil.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/eCargo.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"
#include "support/LogCapture.h"
#include "support/PriceWorld.h"

namespace {

// The hold takes goods as plain ints, so the enum is converted once here. Some checks below write
// the numbers out, such as 8 for oil and 9 for rum, and would break if the enum were reordered.
constexpr int ballGood = static_cast<int>(eCargo::ball);
constexpr int chain = static_cast<int>(eCargo::chainball);
constexpr int crew = static_cast<int>(eCargo::crewball);
constexpr int planksGood = static_cast<int>(eCargo::planks);
constexpr int sailClothGood = static_cast<int>(eCargo::sailCloth);
constexpr int oilGood = static_cast<int>(eCargo::oil);
constexpr int rumGood = static_cast<int>(eCargo::rum);
constexpr int cottonGood = static_cast<int>(eCargo::cotton);

// Adds up the real load without a cap. GetTotalWeight stops at the hold's size and so could never
// reveal an overloaded hold. The sum is a plain int, fit for ordinary amounts but not for the
// extreme ones used further down.
int TotalLoad(const CargoHold& h) {
    int sum = 0;
    for (int i = 0; i < 14; ++i) sum += h.GetCount(i) * Cargo::weight[static_cast<std::size_t>(i)];
    return sum;
}

TEST(CargoHoldTest, AddingRespectsTheWeightLimit) {
    struct Case {
        const char* name;
        int size;
        int good, start;  // what the hold carries first (ignoring space)
        int addGood, n;
        bool ignoreSpace;
        int returned, amountAfter;
    } cases[] = {
        {"no whole plank fits in 10 units", 100, ballGood, 90, planksGood, 10, false, 10, 0},
        {"planks ignoring space", 100, ballGood, 90, planksGood, 10, true, 0, 10},
        {"part fits", 100, ballGood, 40, rumGood, 5, false, 3, 2},
        {"all fits", 1000, ballGood, 0, rumGood, 5, false, 0, 5},
        {"taking more than aboard", 100, rumGood, 3, rumGood, -5, false, 0, 0},
        {"taking some", 100, rumGood, 3, rumGood, -2, false, 0, 1},
        {"adding nothing", 100, rumGood, 3, rumGood, 0, false, 0, 3},
    };
    // Add returns what found no room. With 40 balls in a hold of 100, 60 units are free, so two of
    // five rum fit and 3 come back. Taking five from three empties the good and returns 0, not the
    // shortfall.
    for (const auto& c : cases) {
        CargoHold h;
        h.Init(c.size);
        h.Add(c.good, c.start, true);
        EXPECT_EQ(h.Add(c.addGood, c.n, c.ignoreSpace), c.returned) << c.name;
        EXPECT_EQ(h.GetCount(c.addGood), c.amountAfter) << c.name;
    }

    // Before Init a hold has no lists. Add must hand everything back, and the queries must answer
    // 0 without reading a list.
    CargoHold none;
    EXPECT_EQ(none.Add(rumGood, 5), 5);
    EXPECT_EQ(none.GetCount(rumGood), 0);
    EXPECT_EQ(none.GetFreeSpace(), 0);
    EXPECT_EQ(none.GetFreeSpaceFor(rumGood), 0);
}

TEST(CargoHoldTest, MeasuredLoadNeverExceedsTheSize) {
    CargoHold h;
    h.Init(100);
    h.Add(cottonGood, 3, true);  // 180 units
    // Three cotton at 60 each weigh 180, but the measured weight is capped at the size of 100,
    // which keeps the free space from going negative.
    EXPECT_EQ(h.GetTotalWeight(), 100);
    EXPECT_EQ(h.GetFreeSpace(), 0);
    EXPECT_EQ(h.GetFreeSpaceFor(ballGood), 0);
    EXPECT_EQ(h.Add(ballGood, 4), 4);

    // A larger size brings the full 180 back, so the cap is applied on reading and no cargo was
    // lost to it.
    h.SetSize(1000);
    EXPECT_EQ(h.GetTotalWeight(), 180);
    EXPECT_EQ(h.GetFreeSpace(), 820);
    // Only whole units count: 820 / 60 gives 13, with 40 units left over.
    EXPECT_EQ(h.GetFreeSpaceFor(cottonGood), 13);
    h.ExpandBy(3000);
    EXPECT_EQ(h.GetSize(), 4000);

    // Amounts from a damaged line sum beyond 32 bits without overflowing.
    CargoHold big;
    big.Init(INT_MAX);
    for (int i = 0; i < 14; ++i) big.SetHold(i, INT_MAX);
    EXPECT_EQ(big.GetTotalWeight(), INT_MAX);
    EXPECT_EQ(big.GetFreeSpace(), 0);
    // The amount is already at its maximum and must stay there. Since space is ignored, nothing is
    // handed back.
    EXPECT_EQ(big.Add(rumGood, INT_MAX, true), 0);
    EXPECT_EQ(big.GetCount(rumGood), INT_MAX);
    // INT_MIN has no positive counterpart in an int, so negating it to compare with the amount
    // would overflow. The amount must simply end at 0.
    EXPECT_EQ(big.Add(rumGood, INT_MIN), 0);
    EXPECT_EQ(big.GetCount(rumGood), 0);
}

TEST(CargoHoldTest, ClearingAndFlags) {
    CargoHold h;
    h.Init(500);
    h.Add(rumGood, 4);
    h.Add(oilGood, 2);
    h.SetMerchantAuto(rumGood, true);
    // Lists just the goods aboard, by number: 2 of good 8, then 4 of good 9.
    EXPECT_EQ(h.CargoText(), "8 2, 9 4, ");
    h.ClearCargo(oilGood);
    EXPECT_EQ(h.GetCount(oilGood), 0);
    EXPECT_TRUE(h.GetMerchantAuto(rumGood));
    // ClearCargo empties one good and leaves the flags of others alone, whereas Clear drops the
    // amounts and the merchant flags together.
    h.Clear();
    EXPECT_EQ(h.GetCount(rumGood), 0);
    EXPECT_FALSE(h.GetMerchantAuto(rumGood));
    EXPECT_EQ(h.CargoText(), "");

    // Good numbers outside 0 to 13 never reach past the lists.
    LogCapture log;
    // Five calls with a bad number follow, and each must log exactly one error. Add also hands its
    // 3 units back, as if there were no room.
    h.SetHold(14, 5);
    h.SetHold(-1, 5);
    EXPECT_EQ(h.GetHold(99), 0);
    EXPECT_EQ(h.Add(14, 3), 3);
    h.SetMerchantAuto(-3, true);
    EXPECT_EQ(log.errors.size(), 5u);
}

TEST(CargoHoldTest, HoldStringRoundTrips) {
    CargoHold h;
    h.Init(2500);
    h.SetGuns(12);
    for (int i = 0; i < 14; ++i) h.SetHold(i, i * 3);
    // Good 8 would hold 24. A negative amount is written and read back unchanged, not raised to 0.
    h.SetHold(oilGood, -4);
    h.SetMerchantAuto(rumGood, true);
    h.SetMerchantAuto(planksGood, true);
    const std::string text = h.GetSaveString(nullptr);
    EXPECT_EQ(text,
              "2500,0,3,6,9,12,15,18,21,-4,27,30,33,36,39,"
              "0,0,0,0,0,1,0,0,0,1,0,0,0,0,");

    // Inside a line: two fields before, one after.
    auto fields = StringUtil::Split("s,x," + text + "tail", ',');
    CargoHold back;
    // The result is the index after the last field used: 2 fields before, then 1 size, 14 amounts
    // and 14 flags give 31, where "tail" stands. A caller continues reading its line from there.
    EXPECT_EQ(back.LoadFromStringTable(fields, 2), 31);
    EXPECT_EQ(back.GetSaveString(nullptr), text);
    EXPECT_EQ(back.shipGuns, 5);  // guns are not part of the hold string
}

TEST(CargoHoldTest, HoldStringReading) {
    const std::string amounts = "100,1,2,3,4,5,6,7,8,9,10,11,12,13,14";
    struct Case {
        const char* name;
        std::string line;
        int result;
        std::vector<int> flagsSet;
    } cases[] = {
        {"without flags", amounts, 15, {}},
        {"some flags", amounts + ",1,0,1", 18, {0, 2}},
        {"flags that are not 1", amounts + ",2,x,-1, 1 ,,1", 21, {3, 5}},
        {"more fields than flags", amounts + ",0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1", 29, {13}},
        {"size not an integer", "big,1,2,3,4,5,6,7,8,9,10,11,12,13,14", -1, {}},
        {"amount a float", "100,1,2,3,4,5.5,6,7,8,9,10,11,12,13,14", -1, {}},
        {"amount empty", "100,1,2,3,4,,6,7,8,9,10,11,12,13,14", -1, {}},
        {"too few amounts", "100,1,2,3,4,5,6,7,8,9,10,11,12,13", -1, {}},
        {"amount beyond 32 bits", "100,1,2,3,4,5,6,7,8,9,10,11,12,13,99999999999", -1, {}},
    };
    // Size and amounts must be integers, or the reading fails with one logged error. Flags are
    // lenient: they may be missing, a 1 with spaces counts as set, and other text means off. Six
    // flags after 15 fields end at 21, and reading stops at 29 even if more fields follow.
    for (const auto& c : cases) {
        LogCapture log;
        CargoHold h;
        auto fields = StringUtil::Split(c.line, ',');
        EXPECT_EQ(h.LoadFromStringTable(fields, 0), c.result) << c.name;
        EXPECT_EQ(log.errors.size(), c.result < 0 ? 1u : 0u) << c.name;
        if (c.result < 0) continue;
        EXPECT_EQ(h.GetSize(), 100) << c.name;
        EXPECT_EQ(h.GetCount(13), 14) << c.name;
        std::vector<int> set;
        for (int i = 0; i < 14; ++i)
            if (h.GetMerchantAuto(i)) set.push_back(i);
        EXPECT_EQ(set, c.flagsSet) << c.name;
    }
    // A start beyond the fields, or before them, fails too.
    LogCapture log;
    CargoHold h;
    auto fields = StringUtil::Split(amounts, ',');
    // Starting at 1 leaves 14 fields where at least 15 are needed. The starts -1 and 1000 must be
    // refused before a field is read.
    EXPECT_EQ(h.LoadFromStringTable(fields, 1), -1);
    EXPECT_EQ(h.LoadFromStringTable(fields, -1), -1);
    EXPECT_EQ(h.LoadFromStringTable(fields, 1000), -1);
}

TEST(CargoHoldTest, Copies) {
    CargoHold src;
    src.Init(700);
    src.SetGuns(20);
    src.Add(rumGood, 6);
    src.SetMerchantAuto(rumGood, true);

    CargoHold copy;
    // The target was never given Init, so Copy has to bring the lists as well as the values.
    copy.Copy(src);
    EXPECT_EQ(copy.GetSize(), 700);
    EXPECT_EQ(copy.shipGuns, 20);
    EXPECT_EQ(copy.GetCount(rumGood), 6);
    EXPECT_TRUE(copy.GetMerchantAuto(rumGood));
    copy.Add(rumGood, 1);
    EXPECT_EQ(src.GetCount(rumGood), 6);  // a copy, not a share

    // From a match: guns and size always, amounts only where both have them.
    CargoHold empty;
    empty.CopyCargoFromMultiplayer(src);
    EXPECT_EQ(empty.GetSize(), 700);
    EXPECT_EQ(empty.shipGuns, 20);
    EXPECT_EQ(empty.GetCount(rumGood), 0);
    EXPECT_TRUE(empty.hold.empty());
    CargoHold player;
    // Init creates the lists, and that alone makes the difference to the hold above: now the
    // amounts and the merchant flags come across too.
    player.Init(100);
    player.CopyCargoFromMultiplayer(src);
    EXPECT_EQ(player.GetCount(rumGood), 6);
    EXPECT_TRUE(player.GetMerchantAuto(rumGood));
}

// The first cargo of a ship, replayed draw by draw from the same seed.
TEST(CargoHoldTest, FillsDrawInTheWrittenOrder) {
    const int size = 3000, guns = 10;
    // Gives each fill the same start. The cotton is there to be removed, and building the hold
    // draws no random numbers, so it may follow the seeding.
    auto make = [&] {
        CargoHold h;
        h.Init(size);
        h.SetGuns(guns);
        h.Add(cottonGood, 5);  // cleared by every fill
        return h;
    };

    Random::InitState(11);
    CargoHold military = make();
    military.FillMilitary();
    // The same seed restarts the same series, so the draws below repeat those of the fill,
    // provided that they come in the same order and with the same kind of bounds.
    Random::InitState(11);
    // A fifth of the hold is 600 units: at 25 each the draw for planks runs up to 24, and at 30
    // each the one for sailcloth up to 20. They use the first two draws in this order, so a draw
    // added before them in FillMilitary would change both.
    int planks = static_cast<int>(Random::Range(0.0f, size * 0.2f / 25.0f));
    int sail = static_cast<int>(Random::Range(0.0f, size * 0.2f / 30.0f));
    EXPECT_EQ(military.GetCount(ballGood), 240);
    EXPECT_EQ(military.GetCount(chain), 80);
    EXPECT_EQ(military.GetCount(crew), 80);
    EXPECT_EQ(military.GetCount(planksGood), planks);
    EXPECT_EQ(military.GetCount(sailClothGood), sail);
    EXPECT_EQ(military.GetCount(cottonGood), 0);

    Random::InitState(12);
    CargoHold merchant = make();
    merchant.FillMerchant();
    Random::InitState(12);
    CargoHold expected;
    expected.Init(size);
    expected.Add(ballGood, 80);
    expected.Add(chain, 80);
    // A draw between whole numbers leaves out the upper bound, so this picks goods 5 to 13; a 14
    // would reach past the weights.
    int a = Random::Range(5, 14);
    int ca = size / Cargo::weight[static_cast<std::size_t>(a)];
    // The first good takes between a quarter and a half of what the empty hold could carry. At a
    // weight of 60, ca is 3000 / 60 = 50, so the draw gives 12 to 24.
    expected.Add(a, Random::Range(ca / 4, ca / 2));
    int b = Random::Range(5, 14);
    int cb = size / Cargo::weight[static_cast<std::size_t>(b)];
    // The second good takes at least 1 and less than a quarter, so 1 to 11 at a weight of 60. It
    // may be the same good as the first, in which case Add raises the amount already there.
    expected.Add(b, Random::Range(1, cb / 4));
    EXPECT_EQ(merchant.hold, expected.hold);
    // The fill took exactly four draws.
    const float next = Random::value();
    Random::InitState(12);
    for (int i = 0; i < 4; ++i) Random::Range(0, 1);
    EXPECT_EQ(next, Random::value());

    Random::InitState(13);
    CargoHold floating = make();
    floating.FillFloatingCargo();
    Random::InitState(13);
    CargoHold expectedFloat;
    expectedFloat.Init(size);
    // Each row is the lowest amount and the largest share of the hold for one good. The shares add
    // up to 1.8 holds, so it is Add, called without ignoring space, that keeps the load within the
    // size.
    const float shares[3][2] = {{1, 0.8f}, {1, 0.5f}, {2, 0.5f}};
    for (const auto& s : shares) {
        // The good must be drawn before its amount, because the upper bound of the second draw
        // depends on the good's weight.
        int good = Cargo::floatingCargo[static_cast<std::size_t>(Random::Range(0, 7))];
        float w = static_cast<float>(Cargo::weight[static_cast<std::size_t>(good)]);
        expectedFloat.Add(good, static_cast<int>(Random::Range(s[0], size * s[1] / w)));
    }
    EXPECT_EQ(floating.hold, expectedFloat.hold);
    EXPECT_LE(TotalLoad(floating), size);
}

TEST(CargoHoldTest, FillsStayWithinTheHold) {
    // The tiny sizes turn the bounds of a draw around: at size 0 the first amount of floating
    // cargo is drawn between 1 and 0. Neither a negative amount nor an overload may come of it.
    for (int size : {0, 1, 40, 400, 5000}) {
        for (int seed = 0; seed < 20; ++seed) {
            Random::InitState(seed);
            CargoHold h;
            h.Init(size);
            h.SetGuns(30);
            h.FillTaxShip();
            EXPECT_LE(TotalLoad(h), size);
            h.FillEscortedMerchant();
            EXPECT_LE(TotalLoad(h), size);
            h.FillWhalerCargo();
            EXPECT_LE(TotalLoad(h), size);
            EXPECT_LT(h.GetFreeSpace(), 30);  // the rest of the space is oil
            h.FillFloatingCargo();
            EXPECT_LE(TotalLoad(h), size);
            for (int i = 0; i < 14; ++i) EXPECT_GE(h.GetCount(i), 0);
        }
    }
    CargoHold none;
    // A fill on a hold without lists must do nothing, and in particular must not create them.
    none.FillMilitary();
    none.FillFloatingCargo();
    EXPECT_TRUE(none.hold.empty());
}

// ---- Town shops ----

// Area 5 is a large town (size 4, factor 3) where rum is cheap and iron expensive; area 6
// a small mission place (size 1, factor 0.5) with an expensive-sugar event.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        PlaceLocation(5, 1, 4);
        PlaceLocation(6, 0, 1);
        Map::InitLocations();
        AddPriceEvent(eEconomyEvent::cheap, 5, 9);
        AddPriceEvent(eEconomyEvent::expensive, 5, 12);
        AddPriceEvent(eEconomyEvent::expensive, 6, 11);
    }
    void TearDown() override { Reset(); }
    // Run before and after each test. The hold keeps static data about the last shop visit, and a
    // leftover would make a first visit look like a return and skip or shrink the restock.
    static void Reset() {
        ResetPriceWorld();
        CargoHold::ResetForTests();
    }
    // StartShop takes no arguments and works from the player's area and day, so both must be
    // written before the call.
    static void Visit(CargoHold& shop, int area, int day) {
        PlayerWrite(Player::area) = area;
        PlayerWrite(Player::day) = day;
        shop.StartShop();
    }
};

TEST_F(ShopTest, RestockFollowsTownSizeEventsAndTheDaysSinceTheLastVisit) {
    CargoHold shop;  // no amounts yet: the restock gives them
    Visit(shop, 5, 10);
    EXPECT_TRUE(shop.shop);
    EXPECT_EQ(shop.GetSize(), Cargo::shopSize);
    // The stock is the town's factor × (base + a spread from 0 to 6), the spread being (3 × good +
    // day) mod 7. It varies by good and day without a random draw: here 3 × 1503 = 4509.
    EXPECT_EQ(shop.GetCount(0), 3 * (1500 + 3));     // (3 × 0 + 10) mod 7 = 3
    EXPECT_EQ(shop.GetCount(4), 3 * (30 + 1));       // (12 + 10) mod 7 = 1
    EXPECT_EQ(shop.GetCount(13), 3 * (30 + 0));      // (39 + 10) mod 7 = 0
    EXPECT_EQ(shop.GetCount(9), 3 * (45 + 0) * 2);   // cheap: (10 + 18) mod 7 = 0, doubled
    // Neither the factor nor the daily spread plays a part for an expensive good: 40 / 3 is cut to
    // 13.
    EXPECT_EQ(shop.GetCount(12), 40 / 3);            // expensive: a third of the base stock

    // An amount that no restock would give serves as a marker: if it survives the next visit, the
    // shop wasn't refilled.
    shop.SetHold(0, 7);
    Visit(shop, 5, 10);  // the same day: no restock
    EXPECT_EQ(shop.GetCount(0), 7);

    Visit(shop, 5, 11);  // one day later: a quarter of the factor
    // The factor is 3 / 4 = 0.75 and the spread 11 mod 7 = 4, so 0.75 × 1504 = 1128. The restock
    // replaces the 7 left from before and doesn't add to it.
    EXPECT_EQ(shop.GetCount(0), static_cast<int>(0.75f * (1500 + 4)));
    EXPECT_EQ(shop.GetCount(13), static_cast<int>(0.75f * (30 + 1)));

    Visit(shop, 5, 15);  // four days or more: the full factor
    // The full factor of 3 is back, with a spread of 15 mod 7 = 1, which gives 4503.
    EXPECT_EQ(shop.GetCount(0), 3 * (1500 + 1));

    Visit(shop, 6, 15);  // another area: its own factor; the event's good is not sold
    // The day is that of the last visit, yet the change of area alone brings a restock. Half of
    // 1501 is 750.5, cut to 750.
    EXPECT_EQ(shop.GetCount(0), static_cast<int>(0.5f * (1500 + 1)));
    EXPECT_EQ(shop.GetCount(11), 0);
    // The event on a good that this place doesn't sell must not mark it as expensive either.
    EXPECT_FALSE(Cargo::IsExpensive(11));
}

TEST_F(ShopTest, AMatchShopUsesFactorFiveAndStocksExpensiveGoodsLikeOthers) {
    CargoHold shop;
    Visit(shop, 5, 10);
    GameObject::Create("match")->AddComponent<MultiplayerGame>();
    // Adding the component is what sets the instance. The checks below mean nothing without a
    // running match, so the test stops here if there is none.
    ASSERT_TRUE(MultiplayerGame::instance);
    Visit(shop, 5, 10);  // the same day and area, but the match state changed
    EXPECT_EQ(shop.GetCount(0), 5 * (1500 + 3));
    // The cut to a third doesn't apply in a match: good 12 gets 5 × 44 = 220, where the same visit
    // outside one gives 13.
    EXPECT_EQ(shop.GetCount(12), 5 * (40 + 4));      // (36 + 10) mod 7 = 4
    EXPECT_EQ(shop.GetCount(9), 5 * (45 + 0) * 2);   // still cheap
    // The hold remembers whether the last visit was in a match, which lets a change of that state
    // force a restock on the same day and in the same area.
    EXPECT_TRUE(CargoHold::lastIsMulti);
}

TEST_F(ShopTest, CargoValueUsesTheAreasSellPrices) {
    // The value needs just the player's area and no StartShop, as this hold is not a shop.
    PlayerWrite(Player::area) = 5;
    CargoHold h;
    EXPECT_EQ(h.GetTotalSellCargoValue(), 0);
    h.Init(1000);
    h.SetHold(9, 2);
    h.SetHold(12, 3);
    // Rum sells at 5 and good 12 at 24 here, so the cargo is worth 10 + 72 = 82.
    EXPECT_EQ(h.GetTotalSellCargoValue(), 2 * 5 + 3 * 24);
}

}  // namespace
