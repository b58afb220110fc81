// Tests of the ship-type catalogue: lookup and its fallbacks, the maxima and prices, the
// blocked upgrades and guns, the class texts, the random picks, and the shipped catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/math/Random.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

// Builds small ship catalogues from rows of specs, or loads the shipped one, and checks what the
// static ShipData functions answer from it. The fixture keeps the elements by id, so a lookup can
// be compared by pointer and a field changed in mid-test. ShipData and the random generator are
// global, so every test starts and ends with a full reset. The random picks are checked by setting
// a seed, working out the expected result from the same draws, setting the seed again and calling
// the function. For that reason the number and order of draws is part of what these tests fix.
struct TypeSpec {
    int id;
    eShipType cls;
    eShipPurpose purpose;
    int hull;
    int crew;
    int cargo;
};

class ShipDataTest : public ::testing::Test {
protected:
    // Resets come first and the seed second, so that a test which sets no seed of its own still
    // draws the same numbers on each run, whatever ran before it.
    void SetUp() override {
        TestResets::RunAll();
        Random::InitState(0);
    }
    void TearDown() override {
        TestResets::RunAll();
    }

    // A catalogue made of the given types, in this order.
    ShipData* Build(const std::vector<TypeSpec>& specs) {
        GameObject* root = GameObject::Create("ShipData");
        auto* catalogue = root->AddComponent<ShipData>();
        // The order of the specs becomes the order of the children, and tests rely on it: index 0
        // is the first spec, and the second spec is what a failed lookup returns.
        for (const TypeSpec& s : specs) {
            GameObject* go = GameObject::Create("type_" + std::to_string(s.id));
            go->transform()->SetParent(root->transform());
            auto* e = go->AddComponent<ShipDataElement>();
            e->id = s.id;
            e->type = s.cls;
            e->purpose = s.purpose;
            e->hull = s.hull;
            e->Crew = s.crew;
            e->cargo = s.cargo;
            // Every built type carries the same guns: two sides of 4, 2 in front and 1 at the
            // back. That gives the totals 8 (sides only), 10 (with front) and 11 (all).
            e->guns = {4, 4, 2, 1};
            elements[s.id] = e;
        }
        // The catalogue is put in place directly instead of through Initiate, which would load the
        // shipped one. InitiateData has to follow the loop, because it derives the class texts
        // from the fields filled in there.
        ShipData::inst = catalogue;
        catalogue->InitiateData();
        return catalogue;
    }

    // Small, medium and large civil and military types in classes 1 to 3 and a few more.
    void BuildStandard() {
        // Type 101 has to stay second, since the lookup test expects it as the fallback, and the
        // count of 15 is used by the index and match tests. The pick helpers further down repeat
        // the civil and military ids, so a change here must be made there too.
        Build({{1, eShipType::cargo, eShipPurpose::cargo, 10, 2, 40},
               {101, eShipType::sloop, eShipPurpose::civil, 25, 10, 30},
               {102, eShipType::sloop, eShipPurpose::civil, 28, 12, 60},
               {150, eShipType::sloop, eShipPurpose::military, 30, 30, 20},
               {201, eShipType::cutter, eShipPurpose::civil, 35, 14, 50},
               {202, eShipType::cutter, eShipPurpose::civil, 36, 15, 45},
               {254, eShipType::cutter, eShipPurpose::military, 40, 20, 25},
               {255, eShipType::cutter, eShipPurpose::military, 45, 22, 25},
               {301, eShipType::ketch, eShipPurpose::civil, 45, 18, 70},
               {350, eShipType::ketch, eShipPurpose::military, 50, 25, 30},
               {630, eShipType::brig, eShipPurpose::smuggler, 60, 30, 60},
               {650, eShipType::brig, eShipPurpose::military, 90, 40, 40},
               {970, eShipType::frigate, eShipPurpose::plans, 300, 200, 90},
               {1081, eShipType::manowar, eShipPurpose::premium, 400, 300, 100},
               {2301, eShipType::whaler, eShipPurpose::civil, 80, 30, 120}});
    }

    // Returns the same static record on each call, so a later call also changes what an earlier
    // reference shows. Finish with one record before asking for the next. The upgrade set is made
    // anew each time, so nothing carries over from a test that changed or dropped it.
    static Manifest& Record(int typeID, std::vector<eUpgrade> ups = {}) {
        static Manifest m;
        m.typeID = typeID;
        m.inAppPurchaseInfo.clear();
        m.upgrade = std::make_shared<Upgrade>();
        m.upgrade->Init();
        for (eUpgrade u : ups) m.upgrade->Add(static_cast<int>(u));
        return m;
    }

    // Plain pointers to elements held by their game objects. A second Build in the same test
    // replaces only the ids it contains; entries of other ids still point to elements of the
    // earlier catalogue.
    std::map<int, ShipDataElement*> elements;
};

TEST_F(ShipDataTest, LookupFallsBackToTheSecondElementOrNone) {
    BuildStandard();
    LogCapture log;
    EXPECT_EQ(ShipData::Get(99999), elements[101]);
    EXPECT_EQ(ShipData::GetOrNull(99999), nullptr);
    EXPECT_FALSE(ShipData::IsMilitary(99999));
    EXPECT_FALSE(ShipData::IsPremium(Record(99999), true));
    // The four calls with the unknown id log four errors in all. The same count at the end of the
    // test shows that the valid lookups and the index calls outside the range add none.
    ASSERT_EQ(log.errors.size(), 4u);
    EXPECT_EQ(log.errors[0], "Ship id not found: 99999");

    EXPECT_EQ(ShipData::Get(254), elements[254]);
    EXPECT_TRUE(ShipData::IsMilitary(254));
    EXPECT_TRUE(ShipData::IsCivil(2301));
    EXPECT_TRUE(ShipData::IsWhaler(2301));
    EXPECT_TRUE(ShipData::IsCargo(1));
    EXPECT_EQ(ShipData::GetTypeByID(650), eShipType::brig);
    // Several cutters exist (201, 202, 254, 255) and the first in catalogue order is given. A
    // class without a type, such as the galley below, gives 1.
    EXPECT_EQ(ShipData::GetIDByType(eShipType::cutter), 201);
    EXPECT_EQ(ShipData::GetIDByType(eShipType::galley), 1);
    EXPECT_EQ(ShipData::GetWhalerShip(), 2301);
    EXPECT_EQ(ShipData::GetShipsCount(), 15);
    EXPECT_EQ(ShipData::GetIDByIndex(0), 1);
    EXPECT_EQ(ShipData::GetIDByIndex(14), 2301);
    // Valid indexes run from 0 to 14 here. One past the end and a negative one both give 0,
    // without a log entry.
    EXPECT_EQ(ShipData::GetIDByIndex(15), 0);
    EXPECT_EQ(ShipData::GetIDByIndex(-1), 0);
    EXPECT_EQ(log.errors.size(), 4u);
}

TEST_F(ShipDataTest, WithoutCatalogueLookupsGiveNoneAndDefaults) {
    LogCapture log;
    // Nothing has been built, and the reset in SetUp leaves no catalogue. Get then has no second
    // element to fall back to and gives null, while functions that return a number still have to
    // answer without reading an element.
    EXPECT_FALSE(ShipData::IsReady());
    EXPECT_EQ(ShipData::Get(101), nullptr);
    EXPECT_EQ(ShipData::GetIDByIndex(0), 0);
    EXPECT_EQ(ShipData::GetHull(Record(101)), 0);
    EXPECT_EQ(ShipData::GetWhalerShip(), 2301);
}

TEST_F(ShipDataTest, PremiumNeedsPurposeOrAPurchaseThatCounts) {
    BuildStandard();
    Manifest& m = Record(1081);
    EXPECT_TRUE(ShipData::IsPremium(m, false));
    // This is the same object as m above, now describing type 650. Its purpose is military, so
    // only the purchase text can make it premium, and only when the flag passed says that
    // purchases count.
    Manifest& bought = Record(650);
    bought.inAppPurchaseInfo = "receipt";
    EXPECT_TRUE(ShipData::IsPremium(bought, true));
    EXPECT_FALSE(ShipData::IsPremium(bought, false));
    bought.inAppPurchaseInfo.clear();
    EXPECT_FALSE(ShipData::IsPremium(bought, true));
}

// Products in single precision, rounded half to even.
TEST_F(ShipDataTest, MaximaRoundProductsHalfToEven) {
    // The numbers are chosen for their products. The first upgrade step multiplies by 1.2 and the
    // second by 1.4: hull 25 gives 30 and 35, crew 30 gives 36 and 42, cargo 5 gives 6 and 7.
    // Types 102 and 103 give products that are not whole numbers in single precision.
    Build({{1, eShipType::cargo, eShipPurpose::cargo, 10, 2, 40},
           {101, eShipType::sloop, eShipPurpose::civil, 25, 30, 5},
           {102, eShipType::sloop, eShipPurpose::civil, 300, 10, 8},
           {103, eShipType::sloop, eShipPurpose::civil, 15, 75, 10}});
    struct Case {
        int id;
        std::vector<eUpgrade> ups;
        int hull, crew, cargo;
    } cases[] = {
        {.id = 101, .ups = {}, .hull = 25, .crew = 30, .cargo = 5},
        {.id = 101, .ups = {eUpgrade::hp1, eUpgrade::crew1, eUpgrade::cargo1}, .hull = 30, .crew = 36, .cargo = 6},
        {.id = 101, .ups = {eUpgrade::hp2, eUpgrade::crew2, eUpgrade::cargo2}, .hull = 35, .crew = 42, .cargo = 7},
        // the larger step wins
        {.id = 101, .ups = {eUpgrade::hp1, eUpgrade::hp2}, .hull = 35, .crew = 30, .cargo = 5},
        // 9.6 rounds to 10
        {.id = 102, .ups = {eUpgrade::cargo1}, .hull = 300, .crew = 10, .cargo = 10},
        // 18.000001 rounds to 18
        {.id = 103, .ups = {eUpgrade::hp1}, .hull = 18, .crew = 75, .cargo = 10},
        {.id = 103, .ups = {eUpgrade::cargo2}, .hull = 15, .crew = 75, .cargo = 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All three maxima are checked in every case, so an upgrade that leaked into another
        // value, such as a cargo step raising the hull, would show.
        Manifest& m = Record(c.id, c.ups);
        EXPECT_EQ(ShipData::GetHull(m), c.hull);
        EXPECT_EQ(ShipData::GetCrew(m), c.crew);
        EXPECT_EQ(ShipData::GetCargoSize(m), c.cargo);
    }
    // Crew 10: 3.5 to the even 4 and 1.4 to 1; crew 30: 10.5 to the even 10; crew 75: 4.
    EXPECT_EQ(ShipData::GetMinCrew(102), 4);
    // Crew 75 at the 14 percent that crew 10 shows would give about 10, yet 4 is expected below,
    // so the share is not the same for every crew size.
    EXPECT_EQ(ShipData::GetMaintanenceCrew(102), 1);
    EXPECT_EQ(ShipData::GetMinCrew(101), 10);
    EXPECT_EQ(ShipData::GetMaintanenceCrew(103), 4);
    // Types 101 and 102 are both sloops, so the difference between 0.5 and 4.0 comes from the
    // numbers of the type and not from a class table. It is not in proportion to the hull either:
    // 300 is 12 times 25, the damage only 8 times as much.
    EXPECT_FLOAT_EQ(ShipData::GetRamDamage(102), 4.0f);
    EXPECT_FLOAT_EQ(ShipData::GetUpgradePriceMul(102), 8.0f);
    EXPECT_FLOAT_EQ(ShipData::GetRamDamage(101), 0.5f);
    // A record without an upgrade set has no upgrades.
    Manifest& bare = Record(101);
    // Leaves the pointer null, which is a different case from an empty set. The next call of
    // Record makes a new set.
    bare.upgrade.reset();
    EXPECT_EQ(ShipData::GetHull(bare), 25);
}

TEST_F(ShipDataTest, RenamePriceAndRanksFollowTheClassTables) {
    BuildStandard();
    // Each type stands for its class here: 970 for the frigate, 101 for the sloop, 1081 for the
    // man-of-war and 650 for the brig.
    EXPECT_EQ(ShipData::GetRenamePrice(970), 15);
    EXPECT_EQ(ShipData::GetRenamePrice(101), 5);
    EXPECT_EQ(ShipData::GetShipMinRank(Record(1081)), 5);
    EXPECT_EQ(ShipData::GetShipMaxRank(Record(650)), 4);
    EXPECT_EQ(ShipData::GetMaxTier(), 5);
    EXPECT_EQ(ShipData::GetMaxScoreType(), 8);
}

TEST_F(ShipDataTest, BlockedUpgradesGunsAndBuildPrice) {
    BuildStandard();
    ShipDataElement* brig = elements[650];
    ShipDataElement* frigate = elements[970];
    ShipDataElement* sloop = elements[101];
    EXPECT_TRUE(brig->HasBlockedUpgrade(eUpgrade::ram));  // class-wide, list empty
    EXPECT_FALSE(brig->HasBlockedUpgrade(eUpgrade::mortar1));
    // The frigate's class does not block the ram, so the same question gives true only after its
    // own list names it. Class rule and list each suffice to block.
    EXPECT_FALSE(frigate->HasBlockedUpgrade(eUpgrade::ram));
    // The blocked back cannon also matters for the gun count below: 11 less the 1 at the back
    // leaves 10, even though the call asks for front and back.
    frigate->blockUpgrade = {eUpgrade::ram, eUpgrade::cannonBack};
    EXPECT_TRUE(frigate->HasBlockedUpgrade(eUpgrade::ram));
    EXPECT_TRUE(sloop->HasBlockedUpgrade(eUpgrade::mortar2));
    EXPECT_FALSE(sloop->HasBlockedUpgrade(eUpgrade::cannonFront));

    // Guns 4, 4, 2, 1: back blocked on the frigate.
    EXPECT_EQ(frigate->GetTotalGunsCount(true, true), 10);
    EXPECT_EQ(sloop->GetTotalGunsCount(true, true), 11);
    EXPECT_EQ(sloop->GetTotalGunsCount(false, false), 8);
    EXPECT_EQ(sloop->GetInitialTotalGunsCount(), 8);
    // The initial count includes front or back guns only if the type starts with the matching
    // upgrade. With the front cannon it rises from 8 to 10; the back gun stays out.
    sloop->upgrade = {eUpgrade::cannonFront};
    EXPECT_TRUE(sloop->HasUpgrade(eUpgrade::cannonFront));
    // The price that follows is nevertheless worked out with all 11 guns, not with the 10 mounted
    // at the start.
    EXPECT_EQ(sloop->GetInitialTotalGunsCount(), 10);
    // cargo 30 div 25 = 1 → 5, hull 25 → 250, sail 10 → 100, 11 guns → 550.
    EXPECT_EQ(sloop->GetBuildPrice(), 905);

    ShipDataElement* bare = elements[1];
    bare->guns.clear();
    EXPECT_EQ(bare->GetGuns(2), 0);
    // Setting a slot beyond the end makes the list grow up to that slot and fills the gap with
    // zeros, so an empty list becomes 0, 0, 0, 5.
    bare->SetGuns(3, 5);
    EXPECT_EQ(bare->guns, (std::vector<int>{0, 0, 0, 5}));
    LogCapture log;
    // Slots run from 0 to 3. Writing slot 4 must not make the list grow, and reading slot -1 gives
    // 0; the two calls together log one error.
    bare->SetGuns(4, 1);
    EXPECT_EQ(bare->GetGuns(-1), 0);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(bare->guns.size(), 4u);
}

TEST_F(ShipDataTest, DeadAngleWithUpgrades) {
    BuildStandard();
    ShipDataElement* e = elements[101];
    e->deadAngle = 40;
    // A null record means no upgrades, and the factor is applied to the type's own angle: 40 times
    // 1.5 is 60.
    EXPECT_FLOAT_EQ(e->GetDeadAngle(nullptr, 1.5f), 60.0f);
    EXPECT_FLOAT_EQ(e->GetDeadAngle(&Record(101), 1.0f), 40.0f);
    // The first upgrade takes 2 off the angle of 40; with both, the angle is 4 lower. Taking the
    // address of the shared record is fine because it is read before the next call fills it again.
    EXPECT_FLOAT_EQ(e->GetDeadAngle(&Record(101, {eUpgrade::deadAngle1}), 1.0f), 38.0f);
    EXPECT_FLOAT_EQ(e->GetDeadAngle(&Record(101, {eUpgrade::deadAngle1, eUpgrade::deadAngle2}), 1.0f),
                    36.0f);
    // The angle is kept in degrees and has to be converted before the cosine is taken: 60 degrees
    // give 0.5. A small tolerance absorbs the rounding of that conversion.
    e->deadAngle = 60;
    EXPECT_NEAR(e->GetDeadAngleCos(nullptr, 1.0f), 0.5f, 1e-6f);
}

TEST_F(ShipDataTest, ClassTextsUseTypesBelow80UnlessThereAreNone) {
    // The last two digits of the id decide. Type 181 is left out because 101 and 102 exist;
    // counted in, its hull of 500 would turn 25-30 into 25-500. The cutters have only 281 and 282,
    // so those are used and give 70-80.
    Build({{1, eShipType::cargo, eShipPurpose::cargo, 10, 2, 40},
           {101, eShipType::sloop, eShipPurpose::civil, 25, 10, 30},
           {102, eShipType::sloop, eShipPurpose::civil, 30, 10, 50},
           {181, eShipType::sloop, eShipPurpose::premium, 500, 99, 99},
           {281, eShipType::cutter, eShipPurpose::premium, 70, 20, 40},
           {282, eShipType::cutter, eShipPurpose::premium, 80, 20, 40}});
    // One line per class 1 to 26: the classes without types show none.
    std::string none;
    for (int cls = 3; cls <= 26; ++cls) none += "-\n";
    EXPECT_EQ(ShipData::hullText, "25-30\n70-80\n" + none);
    // When the smallest and largest value are equal, one number is shown instead of a range.
    EXPECT_EQ(ShipData::crewText, "10\n20\n" + none);
    EXPECT_EQ(ShipData::cargoText, "30-50\n40\n" + none);
    EXPECT_EQ(ShipData::cannonText, "11\n11\n" + none);
    // Filled again (a catalogue changed by content), the texts are built afresh.
    ShipData::inst->InitiateData();
    // Text added to the end of the first filling would give 52 lines instead of 26.
    EXPECT_EQ(ShipData::hullText, "25-30\n70-80\n" + none);
    // The elements' objects are put away.
    EXPECT_FALSE(elements[101]->gameObject()->activeSelf());
}

TEST_F(ShipDataTest, ClassNamesUseTheTranslationKeys) {
    // The English table loads on first use.
    Trl::ResetForTests();
    EXPECT_EQ(ShipData::GetClassName(eShipType::duble), "Two-decker");
    EXPECT_EQ(ShipData::GetClassName(eShipType::manowar), "Man-of-war");
    // The class names above work without a catalogue. A type name starts from an id, whose class
    // has to be looked up first.
    BuildStandard();
    EXPECT_EQ(ShipData::GetTypeName(1081), "Man-of-war");
    Trl::ResetForTests();
}

TEST_F(ShipDataTest, RandomShipTypeLowerBoundFollowsTheFirstDraw) {
    for (int seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        // Takes the draw that the function will make first, then the seed is set again so that the
        // function sees the same number. A 0 opens the whole range from 1; a 1 or 2 raises the
        // lower bound to 4 for maximum class 5.
        const bool wide = Random::Range(0, 3) == 0;
        Random::InitState(seed);
        const int cls = static_cast<int>(ShipData::GetRandomShipType(5));
        ASSERT_LT(cls, 27);
        ASSERT_GE(cls, wide ? 1 : 4) << seed;
    }
}

TEST_F(ShipDataTest, CivilAndMilitaryPicksStayWithinClassAndPurpose) {
    BuildStandard();
    LogCapture log;
    for (int seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        // The military pick goes on from where the civil pick left the generator, so both depend
        // on the one seed of this round.
        const int c = ShipData::GetCivilShip(0);
        const int m = ShipData::GetMilitaryShip(3);
        ASSERT_TRUE(ShipData::IsCivil(c)) << c;
        ASSERT_LE(ShipData::shipClass[static_cast<int>(ShipData::GetTypeByID(c))], 0);
        // Of the military classes up to size 3, snow, corvette and sloop-of-war have no types.
        ASSERT_TRUE(m == 254 || ShipData::IsMilitary(m)) << m;
    }
    // Those picks are logged and give the fallback 254.
    bool sawFallbackLog = false;
    // The text is compared only up to the equals sign, since the class that follows depends on the
    // draw. Calling rfind with position 0 tests for a beginning.
    for (const std::string& e : log.errors)
        if (e.rfind("Military Ship Not Found for maxClass 3 type=", 0) == 0) sawFallbackLog = true;
    EXPECT_TRUE(sawFallbackLog);
    // A maxClass below 0 is taken as 0 instead of drawing forever.
    EXPECT_TRUE(ShipData::IsCivil(ShipData::GetCivilShip(-3)));
}

// The picks of the standard catalogue worked out from the draws and the class tables: a
// class is drawn (lower bound 1, or after a draw other than 0 from [0, 3) the bound the
// maximum class sets: 4 for 5) from [lower, 27) until it fits, then one of its types.
// Civil classes of rank 0 are 1 to 3; military classes of rank 5 and below are 2 to 9,
// 16, 20, 22 and 24, and one without a type gives 254.
int CivilPickOfRankZero(int seed) {
    // The ids within a class must stand in catalogue order, because the last draw is used as an
    // index into them.
    const std::map<int, std::vector<int>> types = {{1, {101, 102}}, {2, {201, 202}}, {3, {301}}};
    Random::InitState(seed);
    for (;;) {
        // The result is not needed, as the lower bound is 1 either way for rank 0, but the draw
        // must still be made. Without it all later numbers would shift by one.
        Random::Range(0, 3);
        const auto it = types.find(Random::Range(1, 27));
        if (it != types.end()) return it->second[static_cast<size_t>(Random::Range(0, int(it->second.size())))];
    }
}

// The callers ask for a maximum of 9, above the highest tier of 5, and expect the same result as
// for rank 5.
int MilitaryPickUpToRankFive(int seed) {
    const std::set<int> fitting = {2, 3, 4, 5, 6, 7, 8, 9, 16, 20, 22, 24};
    const std::map<int, std::vector<int>> types = {{2, {254, 255}}, {3, {350}}, {6, {650}}};
    Random::InitState(seed);
    for (;;) {
        const int lower = Random::Range(0, 3) != 0 ? 4 : 1;
        const int cls = Random::Range(lower, 27);
        // A class that does not fit costs two draws and starts again with the draw for the lower
        // bound. A class that fits but has no type ends the search at once with 254, without a
        // third draw.
        if (!fitting.count(cls)) continue;
        const auto it = types.find(cls);
        if (it == types.end()) return 254;
        return it->second[static_cast<size_t>(Random::Range(0, int(it->second.size())))];
    }
}

TEST_F(ShipDataTest, ShopPicksRepeatPerTownAndKeepTheGlobalGenerator) {
    BuildStandard();
    Random::InitState(77);
    // Notes the number the global generator would give next, then sets the seed back. If the shop
    // picks drew from it without restoring it, the comparison after them would fail.
    const float expectedNext = Random::value();
    Random::InitState(77);
    const int first = ShipData::GetCivilShipForShop(0, 12, 3);
    const int military = ShipData::GetMilitaryShipForShop(9, 12, 3);
    EXPECT_EQ(Random::value(), expectedNext);
    for (int i = 0; i < 5; ++i) {
        // A different global seed in each round shows that the picks depend only on their
        // arguments.
        Random::InitState(i);
        EXPECT_EQ(ShipData::GetCivilShipForShop(0, 12, 3), first);
        EXPECT_EQ(ShipData::GetMilitaryShipForShop(9, 12, 3), military);
    }
    // Seeded with area + offset.
    EXPECT_EQ(first, CivilPickOfRankZero(15));
    EXPECT_EQ(military, MilitaryPickUpToRankFive(15));
}

TEST_F(ShipDataTest, PirateShipsRepeatPerAreaAndNumber) {
    BuildStandard();
    Player::ResetForTests();
    Random::InitState(77);
    const float expectedNext = Random::value();
    Random::InitState(77);
    PlayerWrite(Player::area) = 12;
    const int pirate = ShipData::GetPirateShip(9, 3);
    EXPECT_EQ(Random::value(), expectedNext) << "the global generator is left as it was";
    // Seeded with i + Player.area, as the military shipyard pick is with area + offset.
    EXPECT_EQ(pirate, ShipData::GetMilitaryShipForShop(9, 12, 3));
    EXPECT_EQ(pirate, MilitaryPickUpToRankFive(15));
    // Area 10 with number 5 gives the same sum, 15, as area 12 with number 3, so the same ship is
    // expected.
    PlayerWrite(Player::area) = 10;
    EXPECT_EQ(ShipData::GetPirateShip(9, 5), pirate);
    EXPECT_TRUE(ShipData::IsMilitary(pirate));
    Player::ResetForTests();
}

TEST_F(ShipDataTest, BestOfPicksKeepExtremeCargoAndHullInDrawOrder) {
    BuildStandard();
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(ShipData::GetCivilShip(0));
        int smallest = draws[0], largest = draws[0];
        for (int i = 1; i < 5; ++i) {
            // The merchant pick looks at four draws and the escorted pick at five, hence the extra
            // condition. For draws 102, 201, 101, 301, 202 the cargoes are 60, 50, 30, 70, 45,
            // giving 101 as smallest and 301 as largest. The strict comparisons keep the earlier
            // draw when cargoes are equal.
            if (i < 4 && ShipData::Get(draws[i])->cargo < ShipData::Get(smallest)->cargo) smallest = draws[i];
            if (ShipData::Get(draws[i])->cargo > ShipData::Get(largest)->cargo) largest = draws[i];
        }
        Random::InitState(seed);
        EXPECT_EQ(ShipData::GetMerchantCivilShip(0), smallest);
        Random::InitState(seed);
        EXPECT_EQ(ShipData::GetEscortedCivilShip(0), largest);
        Random::InitState(seed);
        const int escort = ShipData::GetEscortMilitaryShip(0);
        Random::InitState(seed);
        int strongest = 0;
        for (int i = 0; i < 4; ++i) {
            const int id = ShipData::GetMilitaryShip(0);
            // The first draw is taken without a comparison, since 0 is no ship id and looking it
            // up would log an error and compare with the fallback.
            if (i == 0 || ShipData::Get(id)->hull > ShipData::Get(strongest)->hull) strongest = id;
        }
        EXPECT_EQ(escort, strongest);
    }
}

TEST_F(ShipDataTest, PurposeListsAndTheirFallbacks) {
    BuildStandard();
    EXPECT_EQ(ShipData::GetSmugglerShip(), 630);
    EXPECT_EQ(ShipData::GetShipWithPlans(), 970);
    EXPECT_EQ(ShipData::smugglerShips, std::vector<int>{630});

    // Civil types of class 3 or higher exist (ketch): the repetition ends there.
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        // Without an argument the function picks from the smuggler list; with a maximum class it
        // repeats civil picks until the class is 3 or higher. For rank 0 only the ketch 301
        // qualifies.
        ASSERT_GE(static_cast<int>(ShipData::GetTypeByID(ShipData::GetSmugglerShip(0))), 3);
    }

    // The first catalogue and its objects have to go before another is built in the same test.
    ShipData::ResetForTests();
    Engine::Get().ResetForTests();
    Build({{1, eShipType::cargo, eShipPurpose::cargo, 10, 2, 40},
           {101, eShipType::sloop, eShipPurpose::civil, 25, 10, 30}});
    LogCapture log;
    // Neither 202 nor 254 is in this small catalogue, so these fallbacks are fixed ids and need
    // not exist as types.
    EXPECT_EQ(ShipData::GetSmugglerShip(), 202);
    EXPECT_EQ(ShipData::GetShipWithPlans(), 254);
    // No civil type of class 3 or higher: one pick, logged, instead of looping forever.
    const int id = ShipData::GetSmugglerShip(2);
    EXPECT_TRUE(id == 101 || id == 202);
    EXPECT_EQ(ShipData::GetSlaveShip(), 202);
    EXPECT_EQ(log.errors.back(), "Slave Ship Not Found!");
}

TEST_F(ShipDataTest, SlaveShipComesFromTheMerchantClasses) {
    Build({{1, eShipType::cargo, eShipPurpose::cargo, 10, 2, 40},
           {101, eShipType::sloop, eShipPurpose::civil, 25, 10, 30},
           {1301, eShipType::barque, eShipPurpose::civil, 25, 10, 30},
           {1401, eShipType::barquentine, eShipPurpose::civil, 25, 10, 30},
           {1501, eShipType::caravel, eShipPurpose::civil, 25, 10, 30},
           {1650, eShipType::xebec, eShipPurpose::military, 25, 10, 30},
           {1681, eShipType::xebec, eShipPurpose::premium, 25, 10, 30},
           {1701, eShipType::flute, eShipPurpose::civil, 25, 10, 30}});
    // The sloop 101 is missing because of its class and 1681 because it is premium. The xebec 1650
    // shows that a military type is accepted too.
    const std::set<int> allowed{1301, 1401, 1501, 1650, 1701};
    for (int seed = 0; seed < 60; ++seed) {
        Random::InitState(seed);
        ASSERT_TRUE(allowed.count(ShipData::GetSlaveShip()));
    }
}

TEST_F(ShipDataTest, MatchPicksWalkTheClassOrFallToTheNearestTier) {
    BuildStandard();  // 15 elements: r = rand mod 16
    elements[255]->purpose = eShipPurpose::military;
    // Within the class, r counts round the military types starting at 1, and 0 also gives the
    // first: 18 mod 16 is 2, the second cutter, 255. Among types of the nearest tier r is an index
    // from 0: for cargo, 4 mod 3 is 1, which is 254.
    struct Case {
        eShipType cls;
        int rand;
        int id;
    } cases[] = {
        {eShipType::cutter, 0, 254},  {eShipType::cutter, 1, 254}, {eShipType::cutter, 2, 255},
        {eShipType::cutter, 3, 254},  {eShipType::cutter, 16, 254}, {eShipType::cutter, 18, 255},
        {eShipType::brig, 7, 650},
        // Galleon (tier 4) has no military type: the nearest tiers are brig (3) only.
        {eShipType::galeon, 0, 650},  {eShipType::galeon, 5, 650},
        // Sloop (tier 1) has 150; cargo (-1): nearest is tier 1 → 150, 254, 255 in order.
        {eShipType::cargo, 0, 150},   {eShipType::cargo, 4, 254},  {eShipType::cargo, 5, 255},
        {eShipType::cutter, -2, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.cls)) + " " + std::to_string(c.rand));
        EXPECT_EQ(ShipData::GetMilitaryShipByType(c.cls, c.rand), c.id);
    }
    // A number beyond the last class gives 0 instead of reading past the class tables.
    EXPECT_EQ(ShipData::GetMilitaryShipByType(static_cast<eShipType>(40), 3), 0);
}

// The catalogue the game ships with.
class ShippedCatalogueTest : public ShipDataTest {
protected:
    // The asset folder is set after the resets of the base class, so none of them can undo it.
    void SetUp() override {
        ShipDataTest::SetUp();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
    }
    void TearDown() override {
        ShipDataTest::TearDown();
        Resources::SetRoot({});
    }
};

TEST_F(ShippedCatalogueTest, LoadsOnceWithEveryNamedTypeAndClass) {
    LogCapture log;
    ShipData::Initiate();
    ASSERT_TRUE(ShipData::IsReady());
    ShipData* first = ShipData::inst.get();
    ShipData::Initiate();
    EXPECT_EQ(ShipData::inst.get(), first);
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    for (int id : {1, 101, 202, 254, 653, 861, 881, 961, 962, 971, 1081, 1182, 1271, 1272, 1273, 1286,
                   1287, 1701, 1981, 2081, 2171, 2181, 2301, 2461, 2471, 2481, 2581, 2681})
        EXPECT_NE(ShipData::GetOrNull(id), nullptr) << id;
    EXPECT_TRUE(log.errors.empty());

    // Collects the classes that occur. The 27 expected below mean that each class from 0 to 26 has
    // at least one type.
    std::set<int> classes;
    for (int i = 0; i < ShipData::GetShipsCount(); ++i) {
        const ShipDataElement* e = ShipData::Get(ShipData::GetIDByIndex(i));
        classes.insert(static_cast<int>(e->type));
        EXPECT_EQ(e->guns.size(), 4u) << e->id;
        EXPECT_EQ(e->portFee, ShipData::portFee[static_cast<int>(e->type)]) << e->id;
    }
    EXPECT_EQ(classes.size(), 27u);
    // One line per class 1 to 26 in each column of the ship-types window.
    EXPECT_EQ(std::count(ShipData::hullText.begin(), ShipData::hullText.end(), '\n'), 26);
    EXPECT_FALSE(ShipData::HaveSails(2581));
}

TEST_F(ShippedCatalogueTest, EveryRandomPickFindsATypeOfItsOwn) {
    ShipData::Initiate();
    ASSERT_TRUE(ShipData::IsReady());
    LogCapture log;
    for (int seed = 0; seed < 300; ++seed) {
        Random::InitState(seed);
        // Runs from 0 to 7 and so also covers maxima above the highest tier of 5.
        const int maxClass = seed % 8;
        ASSERT_TRUE(ShipData::IsCivil(ShipData::GetCivilShip(maxClass)));
        ASSERT_TRUE(ShipData::IsMilitary(ShipData::GetMilitaryShip(maxClass)));
        ASSERT_GE(static_cast<int>(ShipData::GetTypeByID(ShipData::GetSmugglerShip(maxClass))), 3);
        const int slave = ShipData::GetSlaveShip();
        ASSERT_TRUE(ShipData::IsCivil(slave) || ShipData::IsMilitary(slave));
        ASSERT_EQ(ShipData::GetOrNull(ShipData::GetSmugglerShip())->purpose, eShipPurpose::smuggler);
        ASSERT_EQ(ShipData::GetOrNull(ShipData::GetShipWithPlans())->purpose, eShipPurpose::plans);
        for (int cls = 0; cls < 27; ++cls)
            ASSERT_NE(ShipData::GetMilitaryShipByType(static_cast<eShipType>(cls), seed), 0);
    }
    // The fallbacks write to the log, so an empty log shows that the picks came from real matches
    // and not from a fixed id.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ShippedCatalogueTest, ValuesMakeAPlayableGame) {
    ShipData::Initiate();
    ASSERT_TRUE(ShipData::IsReady());
    const ShipDataElement* sloop = ShipData::Get(101);
    const ShipDataElement* manowar = ShipData::Get(1050);
    const ShipDataElement* brigTrader = ShipData::Get(601);
    const ShipDataElement* brigWar = ShipData::Get(650);
    // These checks compare types with each other instead of fixing exact numbers, so values can be
    // tuned as long as the relations hold.
    EXPECT_GT(sloop->speed.x, manowar->speed.x);
    EXPECT_GT(manowar->hull, 5 * sloop->hull);
    EXPECT_GT(manowar->GetTotalGunsCount(true, true), 5 * sloop->GetTotalGunsCount(true, true));
    EXPECT_GT(brigTrader->cargo, brigWar->cargo);
    EXPECT_GT(ShipData::Get(2150)->steamSpeed, 0.0f);
    for (int i = 0; i < ShipData::GetShipsCount(); ++i) {
        const ShipDataElement* e = ShipData::Get(ShipData::GetIDByIndex(i));
        EXPECT_GT(e->hull, 0);
        EXPECT_GT(e->Crew, 0);
        EXPECT_GT(e->speed.x, 0.0f);
        // The minimum is a rounded share of the crew, which could come out as 0 for a very small
        // crew.
        EXPECT_GE(ShipData::GetMinCrew(e->id), 1) << e->id;
    }
}

}  // namespace
