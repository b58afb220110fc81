// Tests of the ship and building record: colour packing, name cleaning, batteries and
// ammunition, and the record line.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/core/Transform.h"
#include "state/Captains.h"
#include "platform/text/StringUtil.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "frame/Trl.h"
#include "platform/core/Templates.h"
#include "platform/io/Resources.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Cargo.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// The types of the small test catalogue (support/SmallShipCatalogue.h): a sloop without
// front or back guns built in, a cutter with built-in upgrades and a blocked stay sail,
// and the type with rules of its own (2581).
constexpr int shipType = 101;
constexpr int cutterType = 201;

void CatalogueForTests() {
    Engine::Get().ResetForTests();
    ShipData::ResetForTests();
    MakeSmallShipCatalogue();
}

// A ship record as the set-up leaves it, without the random draws.
void MakeShip(Manifest& m, int typeID) {
    m.type = eManifest::ship;
    m.typeID = typeID;
    m.aiType = eAI::follow;
    m.area = 3;
    m.uid = 123456;
    m.upgrade = std::make_shared<Upgrade>();
    m.upgrade->Init();
    m.captains = std::make_shared<Captains>();
    m.guns = {2, 2, 0, 0};
    m.hull = m.hullLeft = ShipData::GetHull(m);
    m.sail = m.sailBack = ShipData::GetSail(m);
    m.crew = ShipData::GetCrew(m);
    m.hold = std::make_shared<CargoHold>();
    m.hold->Init(ShipData::GetCargoSize(m));
    m.hold->SetHold(5, 2);
}

TEST(ManifestColor, PacksChannelsRoundedHalfToEven) {
    struct Case {
        Color c;
        int32_t packed;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, -1},
        {{0.5f, 0.5f, 0.5f, 1}, -8355712},  // 127.5 rounds to 128
        {{1, 0, 0, 1}, -16776961},
        {{-0.5f, 2.0f, 0, 0}, 255 << 8},    // out-of-range channels clamp to 0 and 255
        {{0, 0, 0, 0}, 0},
        {{1.5f / 255.0f, 2.5f / 255.0f, 0, 0}, 2 + (2 << 8)},  // 1.5 -> 2, 2.5 -> 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Manifest::ColorToInt(c.c), c.packed) << c.c.r << "," << c.c.g << "," << c.c.b;
    }
    EXPECT_EQ(Manifest::ColorToIntA0({1, 1, 1, 1}), 0xFFFFFF);
    EXPECT_EQ(Manifest::ColorToIntA0({0.5f, 0.5f, 0.5f, 1}), 0x808080);
}

TEST(ManifestColor, UnpacksAllFourBytes) {
    Color white = Manifest::IntToColor(-1);
    EXPECT_FLOAT_EQ(white.r, 1);
    EXPECT_FLOAT_EQ(white.g, 1);
    EXPECT_FLOAT_EQ(white.b, 1);
    EXPECT_FLOAT_EQ(white.a, 1);
    Color red = Manifest::IntToColor(-16776961);
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    EXPECT_FLOAT_EQ(red.a, 1);
    // Every packed value survives unpacking and packing again.
    for (int32_t n : {0, 1, 0x7F7F7F7F, -8355712, 0x12345678, static_cast<int32_t>(0x80000000u)})
        EXPECT_EQ(Manifest::ColorToInt(Manifest::IntToColor(n)), n);
}

TEST(ManifestName, SeparatorsAndRecordTagsAreRemoved) {
    EXPECT_EQ(Manifest::CleanName("Sea,Wolf;II"), "Sea Wolf II");
    EXPECT_EQ(Manifest::CleanName("a@$!CCOUNTER!#$b"), "ab");
    EXPECT_EQ(Manifest::CleanName("5@J8#S$3-x#@!INAPPLOG!@#"), "x");
    // Removing one tag must not leave another one behind.
    EXPECT_EQ(Manifest::CleanName("5@J8#5@J8#S$3-S$3-"), "");
    // The name travels in key = value lists and other players' records: '=' and '#' are
    // spaced out, control characters dropped; other text (UTF-8 too) stays.
    EXPECT_EQ(Manifest::CleanName("a=b#c"), "a b c");
    EXPECT_EQ(Manifest::CleanName("Go\nld\x01\x7F\ten"), "Golden");
    EXPECT_EQ(Manifest::CleanName("Mouette \xC3\xA9t\xC3\xA9"), "Mouette \xC3\xA9t\xC3\xA9");
}

TEST(ManifestBattery, AmmoStoresDoubleShotOnlyForRoundBalls) {
    Manifest m;
    bool isDouble = true;
    m.SetBatteryAmmo(0, 0, true);
    EXPECT_EQ(m.batteryAmmoType[0], -1);
    EXPECT_EQ(m.GetBatteryAmmo(0, isDouble), 0);
    EXPECT_TRUE(isDouble);
    m.SetBatteryAmmo(1, 1, true);
    EXPECT_EQ(m.batteryAmmoType[1], 1);
    EXPECT_EQ(m.GetBatteryAmmo(1, isDouble), 1);
    EXPECT_FALSE(isDouble);
}


// ---- Record line ----

// A line of the current form for type `type`: the head up to the colour count, then the
// given tail. A full crew of type 101, sails and hull 1, so that the clamps keep them.
std::string Head(int typeID, const std::string& name = "Hope") {
    return "s,5,3," + name + "," + std::to_string(typeID) + ",20,1,1,1,1,0,0,0,0,0,2,6,";
}
// uid, map position, upgrades, captains and a hold of size 100 with 3 planks.
const std::string mid = "0,777,1.5,-2.25,0,,100,0,0,0,0,0,3,0,0,0,0,0,0,0,0,";
const std::string flagsLine = "0,0,0,0,0,1,0,0,0,0,0,0,0,0,";

class ManifestLine : public ::testing::Test {
protected:
    void SetUp() override { CatalogueForTests(); }
    void TearDown() override { TestResets::RunAll(); }
};

TEST_F(ManifestLine, FullRecordRoundTripsExactly) {
    Manifest m;
    MakeShip(m, shipType);
    m.myName = "Sea,Wolf;";
    m.customColors = std::vector<Color>(10, Color{1, 0, 0, 1});
    (*m.customColors)[9] = Color{0.5f, 0.25f, 0, 0};
    m.sailSymbols = std::vector<SaveSailSymbol>(2);
    (*m.sailSymbols)[1].sailUID = 4;
    (*m.sailSymbols)[1].symbolUID = 65537;
    (*m.sailSymbols)[1].color1 = Color{0, 1, 0, 1};
    m.captains->AddCaptain(4, 2, 30);
    m.inAppPurchaseInfo = "QUJD";
    m.galionUID = 7;
    m.galionCustomColor = Color{0, 0, 1, 1};
    m.SetBatteryAmmo(1, 0, true);
    m.SetBatteryAmmo(3, 2, false);
    m.hold->SetMerchantAuto(5, true);
    m.isPirate = true;
    m.mapPos = Vector3(12.5f, -3.75f, 0);
    std::string line = m.GetSaveString();
    EXPECT_EQ(m.myName, "Sea Wolf ");
    EXPECT_EQ(line.find(';'), std::string::npos);

    Manifest r;
    ASSERT_TRUE(r.LoadFromString(line));
    EXPECT_EQ(r.GetSaveString(), line);
    EXPECT_TRUE(r.IsShip());
    EXPECT_EQ(r.uid, m.uid);
    EXPECT_EQ(r.myName, "Sea Wolf ");
    ASSERT_TRUE(r.customColors.has_value());
    EXPECT_EQ(r.customColors->size(), 10u);
    ASSERT_TRUE(r.sailSymbols.has_value());
    EXPECT_EQ((*r.sailSymbols)[1].symbolUID, 65537);
    EXPECT_TRUE(r.captains->HasCaptain(4));
    EXPECT_EQ(r.inAppPurchaseInfo, "QUJD");
    EXPECT_EQ(r.galionUID, 7);
    bool isDouble = false;
    EXPECT_EQ(r.GetBatteryAmmo(1, isDouble), 0);
    EXPECT_TRUE(isDouble);
    EXPECT_EQ(r.batteryAmmoType[3], 2);
    EXPECT_TRUE(r.hold->GetMerchantAuto(5));
    EXPECT_TRUE(r.isPirate);
    EXPECT_FLOAT_EQ(r.mapPos.y, -3.75f);
}

// A stored ship line with a distinct value in every field, as the game has always written
// it: it must read into the right members and write back byte for byte, so that no field
// moves when the record's layout changes.
const std::string storedShipLine =
    "s,6,37,Windward,101,17,29,28,47,46,4,3,2,1,1,9,12,2,-16776961,-1724684800,918273,12.5,-3.75,131080,"
    "4|2|30|,120,0,0,0,0,0,6,0,0,11,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,QUJD,ss1,5,65537,-16711936,16711680,"
    "71,-65485,2,-1,3,1";

void MakeShipOfDistinctFields(Manifest& m) {
    MakeShip(m, shipType);
    m.aiType = eAI::attackWeaker;
    m.area = 37;
    m.myName = "Windward";
    m.crew = 17;
    m.sail = 29;
    m.sailBack = 28;
    m.hull = 47;
    m.hullLeft = 46;
    m.guns = {4, 3, 2, 1};
    m.isPirate = true;
    m.flag = 9;
    m.color = 12;
    m.customColors = std::vector<Color>{Color{1, 0, 0, 1}, Color{0, 0.4f, 0.2f, 0.6f}};
    m.uid = 918273;
    m.mapPos = Vector3(12.5f, -3.75f, 0);
    m.upgrade->Add(3);
    m.upgrade->Add(17);
    m.hold->SetSize(ShipData::GetCargoSize(m));
    m.captains->AddCaptain(4, 2, 30);
    for (int good = 0; good < 14; ++good) m.hold->SetHold(good, 0);
    m.hold->SetHold(5, 6);
    m.hold->SetHold(8, 11);
    m.hold->SetMerchantAuto(5, true);
    m.inAppPurchaseInfo = "QUJD";
    m.sailSymbols = std::vector<SaveSailSymbol>(1);
    (*m.sailSymbols)[0].sailUID = 5;
    (*m.sailSymbols)[0].symbolUID = 65537;
    (*m.sailSymbols)[0].color1 = Color{0, 1, 0, 1};
    (*m.sailSymbols)[0].color2 = Color{0, 0, 1, 0};
    m.galionUID = 71;
    m.galionCustomColor = Color{0.2f, 0, 1, 1};
    const int ammo[4] = {2, -1, 3, 1};
    std::copy(std::begin(ammo), std::end(ammo), m.batteryAmmoType);
}

TEST_F(ManifestLine, StoredLineOfDistinctFieldsReadsIntoItsMembersAndWritesBackByteForByte) {
    Manifest m;
    MakeShipOfDistinctFields(m);
    EXPECT_EQ(m.GetSaveString(), storedShipLine);

    Manifest r;
    ASSERT_TRUE(r.LoadFromString(storedShipLine));
    EXPECT_EQ(r.GetSaveString(), storedShipLine);
    EXPECT_EQ(r.aiType, eAI::attackWeaker);
    EXPECT_EQ(r.area, 37);
    EXPECT_EQ(r.myName, "Windward");
    EXPECT_EQ(r.typeID, shipType);
    EXPECT_EQ(r.crew, 17);
    EXPECT_EQ(r.sail, 29);
    EXPECT_EQ(r.sailBack, 28);
    EXPECT_EQ(r.hull, 47);
    EXPECT_EQ(r.hullLeft, 46);
    EXPECT_EQ(r.guns, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(r.isPirate);
    EXPECT_EQ(r.flag, 9);
    EXPECT_EQ(r.color, 12);
    ASSERT_TRUE(r.customColors.has_value());
    ASSERT_EQ(r.customColors->size(), 2u);
    EXPECT_EQ(Manifest::ColorToInt((*r.customColors)[1]), Manifest::ColorToInt(Color{0, 0.4f, 0.2f, 0.6f}));
    EXPECT_EQ(r.uid, 918273);
    EXPECT_EQ(r.mapPos, Vector3(12.5f, -3.75f, 0));
    EXPECT_TRUE(r.upgrade->Has(3));
    EXPECT_TRUE(r.upgrade->Has(17));
    EXPECT_TRUE(r.captains->HasCaptain(4));
    EXPECT_EQ(r.hold->GetCount(5), 6);
    EXPECT_EQ(r.hold->GetCount(8), 11);
    EXPECT_TRUE(r.hold->GetMerchantAuto(5));
    EXPECT_FALSE(r.hold->GetMerchantAuto(8));
    EXPECT_EQ(r.inAppPurchaseInfo, "QUJD");
    ASSERT_TRUE(r.sailSymbols.has_value());
    ASSERT_EQ(r.sailSymbols->size(), 1u);
    EXPECT_EQ((*r.sailSymbols)[0].sailUID, 5);
    EXPECT_EQ((*r.sailSymbols)[0].symbolUID, 65537);
    EXPECT_EQ(Manifest::ColorToInt((*r.sailSymbols)[0].color1), Manifest::ColorToInt(Color{0, 1, 0, 1}));
    EXPECT_EQ(Manifest::ColorToInt((*r.sailSymbols)[0].color2), Manifest::ColorToInt(Color{0, 0, 1, 0}));
    EXPECT_EQ(r.galionUID, 71);
    EXPECT_EQ(Manifest::ColorToInt(r.galionCustomColor), Manifest::ColorToInt(Color{0.2f, 0, 1, 1}));
    EXPECT_EQ(r.batteryAmmoType[0], 2);
    EXPECT_EQ(r.batteryAmmoType[1], -1);
    EXPECT_EQ(r.batteryAmmoType[2], 3);
    EXPECT_EQ(r.batteryAmmoType[3], 1);
}

TEST_F(ManifestLine, StoredBuildingLinesOfDistinctFieldsWriteBackByteForByte) {
    const std::string lines[] = {
        "b,3,6,2,10,4,-1,50,",
        "b,8,0,2,21,1,-7,65,13000,0,0,0,0,0,4,0,9,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        Manifest r;
        ASSERT_TRUE(r.LoadFromString(line));
        EXPECT_EQ(r.GetSaveString(), line);
    }
    Manifest w;
    ASSERT_TRUE(w.LoadFromString(lines[1]));
    EXPECT_EQ(w.area, 8);
    EXPECT_EQ(w.typeID, 0);
    EXPECT_EQ(w.b_level, 2);
    EXPECT_EQ(w.b_day, 21);
    EXPECT_EQ(w.b_slot, 1);
    EXPECT_EQ(w.b_dayR, -7);
    EXPECT_EQ(w.b_HP, 65);
    EXPECT_EQ(w.hold->GetCount(5), 4);
    EXPECT_EQ(w.hold->GetCount(7), 9);
    EXPECT_TRUE(w.hold->GetMerchantAuto(5));
}

TEST_F(ManifestLine, ShorterLinesOfOlderVersionsGetTheDefaults) {
    struct Case {
        std::string tail;
        bool flag5;
        std::string purchase;
        bool symbols;
        int galion;
        int32_t tint;
        int ammo3;
    };
    const int32_t black = Manifest::ColorToInt({0, 0, 0, 1});
    // Each row: what follows the amounts, then what the record reads from it.
    const Case cases[] = {
        // cut after the amounts
        {.tail = "", .flag5 = false, .purchase = "", .symbols = false, .galion = -2, .tint = black, .ammo3 = 0},
        // with the flags
        {.tail = flagsLine, .flag5 = true, .purchase = "", .symbols = false, .galion = -2, .tint = black, .ammo3 = 0},
        // purchase information
        {.tail = flagsLine + "QQ", .flag5 = true, .purchase = "QQ", .symbols = false, .galion = -2, .tint = black,
         .ammo3 = 0},
        // empty symbol list
        {.tail = flagsLine + ",ss0", .flag5 = true, .purchase = "", .symbols = true, .galion = -2, .tint = black,
         .ammo3 = 0},
        // figurehead only
        {.tail = flagsLine + ",0,5", .flag5 = true, .purchase = "", .symbols = false, .galion = 5, .tint = black,
         .ammo3 = 0},
        // figurehead not a number
        {.tail = flagsLine + ",0,x,255", .flag5 = true, .purchase = "", .symbols = false, .galion = 0, .tint = 255,
         .ammo3 = 0},
        // tint not a number
        {.tail = flagsLine + ",0,-1,y", .flag5 = true, .purchase = "", .symbols = false, .galion = -1, .tint = 0,
         .ammo3 = 0},
        // all ammunition
        {.tail = flagsLine + ",0,-1,0,1,2,3,1", .flag5 = true, .purchase = "", .symbols = false, .galion = -1,
         .tint = 0, .ammo3 = 1},
        // newer: extra fields
        {.tail = flagsLine + ",0,-1,0,1,2,3,1,9,extra", .flag5 = true, .purchase = "", .symbols = false,
         .galion = -1, .tint = 0, .ammo3 = 1},
    };
    for (const Case& c : cases) {
        std::string line = Head(shipType) + mid + c.tail;
        if (!line.empty() && line.back() == ',') line.pop_back();
        SCOPED_TRACE(line);
        Manifest r;
        ASSERT_TRUE(r.LoadFromString(line));
        EXPECT_EQ(r.hold->GetMerchantAuto(5), c.flag5);
        EXPECT_EQ(r.hold->GetCount(6), 0);
        EXPECT_EQ(r.inAppPurchaseInfo, c.purchase);
        EXPECT_EQ(r.sailSymbols.has_value(), c.symbols);
        EXPECT_EQ(r.galionUID, c.galion);
        EXPECT_EQ(Manifest::ColorToInt(r.galionCustomColor), c.tint);
        EXPECT_EQ(r.batteryAmmoType[3], c.ammo3);
        EXPECT_EQ(r.uid, 777);
        EXPECT_EQ(r.aiType, eAI::follow);
    }
}

TEST_F(ManifestLine, ColourAndSymbolListsKeepNoneApartFromEmpty) {
    Manifest m;
    MakeShip(m, shipType);
    std::vector<std::string> f = StringUtil::Split(m.GetSaveString(), ',');
    EXPECT_EQ(f[17], "0");
    EXPECT_EQ(f[18], std::to_string(m.uid));

    m.customColors = std::vector<Color>{};
    m.sailSymbols = std::vector<SaveSailSymbol>{};
    std::string line = m.GetSaveString();
    EXPECT_EQ(StringUtil::Split(line, ',')[17], "0");
    EXPECT_NE(line.find(",ss0,"), std::string::npos);
    Manifest r;
    ASSERT_TRUE(r.LoadFromString(line));
    EXPECT_FALSE(r.customColors.has_value());
    ASSERT_TRUE(r.sailSymbols.has_value());
    EXPECT_TRUE(r.sailSymbols->empty());

    m.sailSymbols.reset();
    Manifest none;
    ASSERT_TRUE(none.LoadFromString(m.GetSaveString()));
    EXPECT_FALSE(none.sailSymbols.has_value());
}

TEST_F(ManifestLine, ReadingClampsToTheMaxima) {
    const ShipDataElement* el = ShipData::Get(shipType);
    ASSERT_NE(el, nullptr);
    Manifest probe;
    probe.typeID = shipType;
    probe.upgrade = std::make_shared<Upgrade>();
    probe.upgrade->Init();
    const int maxCrew = ShipData::GetCrew(probe), maxHull = ShipData::GetHull(probe);
    const int maxSail = ShipData::GetSail(probe);
    ASSERT_GT(maxCrew, 2);

    struct Case {
        int crew, sail, hull, gun;
        int wantCrew, wantSail, wantHull, wantGun;
    };
    const Case cases[] = {
        {maxCrew - 1, -5, 1 << 30, -3, maxCrew, 0, maxHull, 0},
        {maxCrew - 2, maxSail + 1, -1, 1000, maxCrew - 2, maxSail, 0, el->GetGuns(0)},
        {-7, 2, 2, 1, 0, 2, 2, std::min(1, el->GetGuns(0))},
    };
    for (const Case& c : cases) {
        std::string line = "s,1,3,N," + std::to_string(shipType) + "," + std::to_string(c.crew) + "," +
                           std::to_string(c.sail) + ",1," + std::to_string(c.hull) + ",1," +
                           std::to_string(c.gun) + ",0,0,0,0,2,6,0,9,0,0,0,,100,-4," +
                           "0,0,0,0,0,0,0,0,0,0,0,0,-2";
        SCOPED_TRACE(line);
        Manifest r;
        ASSERT_TRUE(r.LoadFromString(line));
        EXPECT_EQ(r.crew, c.wantCrew);
        EXPECT_EQ(r.sail, c.wantSail);
        EXPECT_EQ(r.hull, c.wantHull);
        EXPECT_EQ(r.guns[0], c.wantGun);
        EXPECT_EQ(r.hold->GetSize(), ShipData::GetCargoSize(r));
        EXPECT_EQ(r.hold->GetCount(0), 0);
        EXPECT_EQ(r.hold->GetCount(13), 0);
    }
}

TEST_F(ManifestLine, HostileLinesFailOrStayInRange) {
    const std::string base = Head(shipType);
    const std::string bad[] = {
        "",
        "s",
        "s,1,2",
        base,                                                    // ends before the uid
        "s,9,3,N,101,1,1,1,1,1,0,0,0,0,0,2,6,0," + mid,          // unknown behaviour
        "s,x,3,N,101,1,1,1,1,1,0,0,0,0,0,2,6,0," + mid,          // behaviour not a number
        "s,1,3,N,101,one,1,1,1,1,0,0,0,0,0,2,6,0," + mid,        // crew not a number
        "s,1,3,N,101,20,1,1,1,1,0,0,0,0,0,53,6,0," + mid,        // flag beyond the parties
        "s,1,3,N,101,20,1,1,1,1,0,0,0,0,0,-1,6,0," + mid,        // negative flag
        base + "2147483647," + mid.substr(2),                           // colour count beyond the line
        base + "0,777,1.5,-2.25,0,,100,0,0,0",                   // cut inside the amounts
        base + "0,777,nan?,-2.25,0,,100",                        // position not a number
        base + "0,777,1,1,zz,,100,0,0,0,0,0,3,0,0,0,0,0,0,0,0",  // upgrade mask not a number
        base + mid + flagsLine + ",ss-1",                          // negative symbol count
        base + mid + flagsLine + ",ss99999999,1,2,3,4",            // symbols beyond the line
        base + mid + flagsLine + ",ssx",                           // symbol count not a number
        base + mid + flagsLine + ",0,1,1,a",                       // ammunition not a number
        "b,1,0",                                                 // building cut before field 7
        "b,1,0,1,0,0,-1,5,",                                     // warehouse without its hold
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        LogCapture log;
        Manifest r;
        EXPECT_FALSE(r.LoadFromString(line));
        EXPECT_FALSE(log.errors.empty());
    }

    // Out-of-range ammunition, paint preset and a negative colour count are read safely.
    Manifest r;
    std::string head = Head(shipType);
    head.replace(head.rfind(",6,"), 3, ",32,");
    ASSERT_TRUE(r.LoadFromString(head + "-4," + mid.substr(2) + flagsLine + ",0,-2,0,7,-9,-1,3"));
    EXPECT_EQ(r.color, 1);
    EXPECT_FALSE(r.customColors.has_value());
    EXPECT_EQ(r.batteryAmmoType[0], 0);
    EXPECT_EQ(r.batteryAmmoType[1], 0);
    EXPECT_EQ(r.batteryAmmoType[2], -1);
    EXPECT_EQ(r.batteryAmmoType[3], 3);
}

TEST_F(ManifestLine, UnknownTypeFollowsTheFallbackType) {
    LogCapture log;
    Manifest r;
    ASSERT_TRUE(r.LoadFromString(Head(99999) + "0," + mid.substr(2)));
    EXPECT_EQ(r.typeID, 99999);
    const ShipDataElement* fallback = ShipData::Get(99999);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(r.hold->GetSize(), ShipData::GetCargoSize(r));
}

TEST_F(ManifestLine, NamesCannotCarryTagsOrSeparators) {
    Manifest m;
    MakeShip(m, shipType);
    m.myName = "A,B;C#@!INAPPLOG!@#D@$!CCOUNTER!#$";
    std::string line = m.GetSaveString();
    EXPECT_EQ(m.myName, "A B CD");
    EXPECT_EQ(StringUtil::Split(line, ',')[3], "A B CD");
    EXPECT_EQ(line.find("INAPPLOG"), std::string::npos);

    // A line from outside never brings a tag into the record either.
    Manifest r;
    ASSERT_TRUE(r.LoadFromString(Head(shipType, "X5@J8#S$3-Y") + mid));
    EXPECT_EQ(r.myName, "XY");
}

// A name from outside (a gift, a peer's lobby line) is cut as a rename cuts a typed one: a
// gifted name of a megabyte once went into the save record whole. The player's own lines
// keep their names as stored.
TEST_F(ManifestLine, NamesFromOutsideAreCutAsARenameCutsThem) {
    struct Case {
        const char* name;
        std::string sent;
        std::string kept;
    };
    const Case cases[] = {
        {"longer than a rename allows", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"a megabyte", std::string(1 << 20, 'W'), std::string(16, 'W')},
        {"characters a rename spaces out", "Sea:Wolf/1<2>", "Sea Wolf 1 2 "},
        {"counted in characters, not bytes", "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00E4\u00F6",
         "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00E4"},
        {"short and plain", "Gull", "Gull"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = Head(shipType, c.sent) + mid;
        Manifest outside;
        ASSERT_TRUE(outside.LoadFromString(line, true));
        EXPECT_EQ(outside.myName, c.kept);
        EXPECT_LT(outside.GetSaveString().size(), 400u);
    }
    Manifest own;
    ASSERT_TRUE(own.LoadFromString(Head(shipType, "ABCDEFGHIJKLMNOPQRST") + mid));
    EXPECT_EQ(own.myName, "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(ManifestLine, PurchaseInformationFromOutsideIsDropped) {
    Manifest m;
    MakeShip(m, shipType);
    m.inAppPurchaseInfo = "UFVSQ0g=";
    std::string line = m.GetSaveString();
    Manifest own, peer;
    ASSERT_TRUE(own.LoadFromString(line));
    ASSERT_TRUE(peer.LoadFromString(line, true));
    EXPECT_EQ(own.inAppPurchaseInfo, "UFVSQ0g=");
    EXPECT_EQ(peer.inAppPurchaseInfo, "");
    EXPECT_EQ(peer.uid, own.uid);

    // Purchase information that is not Base64 could carry a record separator or tag: it is
    // neither read nor written.
    LogCapture log;
    Manifest bad;
    ASSERT_TRUE(bad.LoadFromString(Head(shipType) + mid + flagsLine + "a;b"));
    EXPECT_EQ(bad.inAppPurchaseInfo, "");
    EXPECT_FALSE(log.warnings.empty());
    m.inAppPurchaseInfo = "x;#@!INAPPLOG!@#";
    EXPECT_EQ(m.GetSaveString().find(';'), std::string::npos);
}

TEST_F(ManifestLine, BuildingLines) {
    struct Case {
        std::string line;
        bool hasHold;
        int size;
    };
    const std::string holdText = "12000,0,0,0,0,0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    const Case cases[] = {
        {"b,3,6,2,10,0,-1,50,", false, 0},            // tavern: no hold
        {"b,3,0,2,10,0,-1,50," + holdText, true, 13000},  // warehouse at level 2
        {"b,3,7,1,10,0,-1,50," + holdText, true, 1000000},  // shop
        {"b,3,0,2147483647,10,0,-1,50," + holdText, true, 2147483647},  // huge level saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Manifest r;
        ASSERT_TRUE(r.LoadFromString(c.line));
        EXPECT_FALSE(r.IsShip());
        EXPECT_EQ(r.area, 3);
        EXPECT_EQ(r.b_dayR, -1);
        EXPECT_EQ(r.b_HP, 50);
        ASSERT_EQ(r.hold != nullptr, c.hasHold);
        if (c.hasHold) {
            EXPECT_EQ(r.hold->GetSize(), c.size);
            EXPECT_EQ(r.hold->GetCount(5), 4);
        }
    }
    Manifest tavern;
    ASSERT_TRUE(tavern.LoadFromString(cases[0].line));
    EXPECT_EQ(tavern.GetSaveString(), cases[0].line);
}

// ---- Unique id, guns, prices, wear ----

class ManifestShip : public ManifestLine {};

TEST_F(ManifestShip, UniqueIdRedrawsOnClashesAndEndsWhenItsClockSaturates) {
    Random::InitState(7);
    const int32_t first = Manifest::DrawUniqueId({}, {});
    EXPECT_GE(first, 100000);
    Random::InitState(7);
    // A clash with the records redraws; a clash found among the live ships redraws again.
    const int32_t second = Manifest::DrawUniqueId({first}, {});
    EXPECT_NE(second, first);
    Random::InitState(7);
    const int32_t third = Manifest::DrawUniqueId({first}, {second});
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);

    // After about 59.6 hours every draw saturates to the same value: the draw still ends,
    // with an id no other record holds.
    Time::SetMaximumDeltaTime(1e6f);
    Engine::Get().RunFrame(300000.0f);
    ASSERT_GT(Time::time(), 250000.0f);
    const int32_t saturated = Manifest::DrawUniqueId({}, {});
    EXPECT_EQ(saturated, std::numeric_limits<int32_t>::max());
    const int32_t fallback = Manifest::DrawUniqueId({saturated, 100000}, {100001});
    EXPECT_EQ(fallback, 100002);
    EXPECT_EQ(Manifest::DrawUniqueId({}, {saturated}), 100000);
}

TEST_F(ManifestShip, CannonsFillBatteriesUpToTheirLimits) {
    Manifest m;
    MakeShip(m, shipType);
    m.guns = {4, 4, 0, 0};
    // Right and left are full and there is no front or back battery.
    EXPECT_FALSE(m.HasBattery(2));
    EXPECT_FALSE(m.AddCannon());
    EXPECT_EQ(m.GetTotalGunsCount(), 8);
    m.upgrade->Add(static_cast<int>(eUpgrade::cannonBack));
    EXPECT_TRUE(m.HasBattery(3));
    EXPECT_FALSE(m.AddCannon(2));
    EXPECT_TRUE(m.AddCannon());
    EXPECT_TRUE(m.AddCannon());
    EXPECT_FALSE(m.AddCannon());
    EXPECT_EQ(m.guns, (std::vector<int>{4, 4, 0, 2}));
    EXPECT_FALSE(m.HasBattery(4));
    EXPECT_FALSE(m.HasBattery(-1));
}

TEST_F(ManifestShip, PricesAndDamage) {
    Manifest m;
    MakeShip(m, shipType);  // hull 50 + 50, sails 30 + 30, 4 guns
    EXPECT_EQ(m.GetFlatSellPrice(), 170);
    EXPECT_EQ(m.GetBuyPrice(), 100 / 10 + 170 * 5);  // a military type
    EXPECT_TRUE(m.IsShipDamaged());                  // 4 of its 8 side guns
    m.guns = {4, 4, 0, 0};
    EXPECT_FALSE(m.IsShipDamaged());
    m.hull -= 1;
    EXPECT_TRUE(m.IsShipDamaged());
    m.guns = {1 << 30, 1 << 30, 1 << 30, 1 << 30};  // unchecked setters never overflow
    EXPECT_EQ(m.GetTotalGunsCount(), std::numeric_limits<int32_t>::max());
}

TEST_F(ManifestShip, WeeklyWearBelowTheMaintenanceCrew) {
    // Crew 20 gives a maintenance crew of round(20 × 0.04 + 1) = 2; the cutter's 40 gives 3.
    struct Case {
        int type, crew, value, want;
    };
    const Case cases[] = {
        {shipType, 2, 10, 10}, {shipType, 0, 10, 8}, {cutterType, 0, 4, 1}, {cutterType, 0, 1, 1}, {cutterType, 1, 5, 3},
    };
    for (const Case& c : cases) {
        Manifest m;
        MakeShip(m, c.type);
        m.crew = c.crew;
        m.hull = m.hullLeft = m.sail = m.sailBack = c.value;
        m.Maintanence();
        EXPECT_EQ(m.hull, c.want) << c.type << " " << c.crew << " " << c.value;
        EXPECT_EQ(m.sailBack, c.want);
    }
    Manifest building;
    building.hull = 1;
    building.Maintanence();
    EXPECT_EQ(building.hull, 1);
}

TEST_F(ManifestShip, ClampRemovesBlockedUpgradesAndTheSpecialTypesOnes) {
    Manifest cutter;
    MakeShip(cutter, cutterType);
    for (eUpgrade u : {eUpgrade::stay_Sail, eUpgrade::yard_Sail, eUpgrade::hp2})
        cutter.upgrade->Add(static_cast<int>(u));
    Manifest r;
    ASSERT_TRUE(r.LoadFromString(cutter.GetSaveString()));
    EXPECT_FALSE(r.upgrade->Has(static_cast<int>(eUpgrade::stay_Sail)));
    EXPECT_TRUE(r.upgrade->Has(static_cast<int>(eUpgrade::yard_Sail)));
    EXPECT_TRUE(r.upgrade->Has(static_cast<int>(eUpgrade::hp2)));

    Manifest special;
    MakeShip(special, 2581);
    for (int id = 1; id <= 29; ++id) special.upgrade->Add(id);
    Manifest s;
    ASSERT_TRUE(s.LoadFromString(special.GetSaveString()));
    EXPECT_TRUE(s.nautilus);
    std::vector<int> kept;
    for (int id = 1; id <= 31; ++id)
        if (s.upgrade->Has(id)) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<int>{13, 14, 17, 18, 24, 25, 27}));
}

TEST_F(ManifestShip, RandomUpgradesSkipBlockedOnes) {
    for (int seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        Manifest m;
        MakeShip(m, cutterType);
        m.AddRandomUpgrades();
        EXPECT_FALSE(m.upgrade->Has(static_cast<int>(eUpgrade::stay_Sail)));
        EXPECT_EQ(m.guns, (std::vector<int>{2, 2, 0, 0}));
    }
}

TEST_F(ManifestShip, UpgradesWithoutALiveShipChangeOnlyTheRecord) {
    Manifest m;
    MakeShip(m, shipType);
    m.AddUpgrade(static_cast<int>(eUpgrade::cargo2));
    EXPECT_EQ(m.hold->GetSize(), 140);  // round(1.4 × 100)
    m.AddUpgrade(static_cast<int>(eUpgrade::hp2));
    EXPECT_EQ(m.hull, 50);  // no live ship to repair
    m.hull = 70;
    m.RemoveUpgrade(static_cast<int>(eUpgrade::hp2));
    EXPECT_EQ(m.hull, 70);  // lowered only on a live ship; the next read clamps it
    m.RemoveUpgrade(static_cast<int>(eUpgrade::cargo2));
    EXPECT_EQ(m.hold->GetSize(), 100);

    // Below the sailing crew (round(20 × 0.35) = 7) the record stops.
    m.crew = 6;
    m.CheckCrew();
    EXPECT_EQ(m.aiType, eAI::stay);
    m.aiType = eAI::follow;
    m.crew = 7;
    m.CheckCrew();
    EXPECT_EQ(m.aiType, eAI::follow);
}

// ---- Set-up of new records, the sell price and spawning ----

// New records read the player's area and records and the live ships: all are reset
// around each test. The catalogue gets a cargo-class type and a whaler beside the small
// test types.
class ManifestSetUp : public ManifestLine {
protected:
    void SetUp() override {
        Reset();
        ManifestLine::SetUp();
        GameObject* root = ShipData::inst->gameObject();
        AddShipType(root, 1, eShipType::cargo, 30, 20, 10, 500, {0, 0, 0, 0}, {}, {});
        AddShipType(root, 2301, eShipType::whaler, 60, 40, 30, 900, {3, 3, 0, 0}, {}, {});
        ShipData::inst->InitiateData();
    }
    void TearDown() override {
        Reset();
        ManifestLine::TearDown();
    }
    static void Reset() {
        Player::ResetForTests();
        Map::ResetForTests();
        ShipsManager::ResetForTests();
    }
    static int Count(const CargoHold& h, eCargo g) { return h.GetCount(static_cast<int>(g)); }
};

TEST_F(ManifestSetUp, NewShipsTakeTheirTypesBaseValuesAndBuiltInUpgrades) {
    PlayerWrite(Player::area) = 17;
    PlayerWrite(Player::mapPos) = Vector3(2.5f, -1.0f, 0);
    struct Case {
        int typeID, party;
        eAI ai;
        int hull, sail, crew, holdSize;
        std::vector<int> guns;
        bool front;
    };
    const Case cases[] = {
        // The cutter builds in cannonFront, hp1 and cargo1: its hull is the base value
        // (set before the upgrades), its hold already the raised one (round(200 × 1.2)).
        {.typeID = cutterType, .party = 0, .ai = eAI::follow, .hull = 80, .sail = 40, .crew = 40, .holdSize = 240,
         .guns = {6, 6, 2, 0}, .front = true},
        // The sloop's type has front and back guns, but no battery for them is built in.
        {.typeID = shipType, .party = 3, .ai = eAI::attack, .hull = 50, .sail = 30, .crew = 20, .holdSize = 100,
         .guns = {4, 4, 0, 0}, .front = false},
    };
    for (const Case& c : cases) {
        Manifest m;
        m.Init(eManifest::ship, c.typeID, c.party);
        SCOPED_TRACE(c.typeID);
        EXPECT_TRUE(m.IsShip());
        EXPECT_EQ(m.aiType, c.ai);
        EXPECT_EQ(m.area, 17);
        EXPECT_TRUE(m.mapPos == Vector3(2.5f, -1.0f, 0));
        EXPECT_EQ(m.hull, c.hull);
        EXPECT_EQ(m.hullLeft, c.hull);
        EXPECT_EQ(m.sail, c.sail);
        EXPECT_EQ(m.sailBack, c.sail);
        EXPECT_EQ(m.crew, c.crew);
        EXPECT_EQ(m.guns, c.guns);
        EXPECT_EQ(m.HasBattery(2), c.front);
        EXPECT_FALSE(m.HasBattery(3));
        ASSERT_TRUE(m.captains && m.upgrade && m.hold);
        EXPECT_EQ(m.captains->GetCount(), 0);
        EXPECT_EQ(m.hold->GetSize(), c.holdSize);
        EXPECT_EQ(m.hold->shipGuns, m.GetTotalGunsCount());
        EXPECT_GT(Count(*m.hold, eCargo::ball), 0) << "a military first cargo";
        EXPECT_GE(m.uid, 100000);
        EXPECT_GE(m.color, 5);
        EXPECT_LE(m.color, 11);
        EXPECT_EQ(m.galionUID, -2);
        EXPECT_FALSE(m.nautilus);
    }
    Manifest cutter;
    cutter.Init(eManifest::ship, cutterType, 0);
    EXPECT_TRUE(cutter.upgrade->Has(static_cast<int>(eUpgrade::hp1)));
    EXPECT_TRUE(cutter.upgrade->Has(static_cast<int>(eUpgrade::cargo1)));
    EXPECT_FALSE(cutter.upgrade->Has(static_cast<int>(eUpgrade::cargo2)));
    EXPECT_EQ(ShipData::GetHull(cutter), 96) << "the maximum is raised, the new ship is not";

    Manifest sub;
    sub.Init(eManifest::ship, 2581, 0);
    EXPECT_TRUE(sub.nautilus);
}

TEST_F(ManifestSetUp, FirstCargoFollowsTheTypesClass) {
    Random::InitState(3);
    Manifest cargo, whaler;
    cargo.Init(eManifest::ship, 1, 5);
    whaler.Init(eManifest::ship, 2301, 5);
    // Floating cargo: only the floating goods, never ammunition.
    int floating = 0;
    for (int g = 0; g < 14; ++g) {
        bool isFloating = false;
        for (int f : Cargo::floatingCargo) isFloating = isFloating || f == g;
        if (!isFloating) EXPECT_EQ(cargo.hold->GetCount(g), 0) << g;
        else floating += cargo.hold->GetCount(g);
    }
    EXPECT_GT(floating, 0);
    // A whaler: round balls for its guns, then oil up to the free space.
    EXPECT_EQ(Count(*whaler.hold, eCargo::ball), 8 * 6);
    EXPECT_EQ(Count(*whaler.hold, eCargo::oil), (900 - 48) / 30);
    EXPECT_EQ(Count(*whaler.hold, eCargo::chainball), 0);
}

TEST_F(ManifestSetUp, NewBuildingsGetAHoldOnlyAsWarehouseOrShop) {
    Trl::ResetForTests();
    PlayerWrite(Player::area) = 4;
    struct Case {
        int kind;
        int holdSize;  // -1: no hold
    };
    for (const Case& c : {Case{0, 4}, Case{7, Cargo::shopSize}, Case{1, -1}}) {
        Manifest b;
        b.Init(eManifest::building, c.kind, 0);
        EXPECT_FALSE(b.IsShip());
        EXPECT_EQ(b.area, 4);
        EXPECT_EQ(b.typeID, c.kind);
        EXPECT_EQ(b.myName, BData::GetName(c.kind));
        EXPECT_EQ(b.uid, 0) << "buildings draw no id";
        if (c.holdSize < 0) {
            EXPECT_FALSE(b.hold) << c.kind;
        } else {
            ASSERT_TRUE(b.hold) << c.kind;
            EXPECT_EQ(b.hold->GetSize(), c.holdSize);
            EXPECT_EQ(b.hold->GetTotalWeight(), 0);
        }
    }
}

TEST_F(ManifestSetUp, UniqueIdsDifferFromTheRecordsAndTheLiveShips) {
    Random::InitState(11);
    auto first = std::make_shared<Manifest>();
    first->Init(eManifest::ship, shipType, 0);
    PlayerWrite(Player::manifest) = Player::ManifestList{first};

    // The same instant and the same draw: the clash with the player's record redraws.
    Random::InitState(11);
    Manifest second;
    second.Init(eManifest::ship, shipType, 0);
    EXPECT_NE(second.uid, first->uid);

    // A building record carrying the same number does not count.
    auto building = std::make_shared<Manifest>();
    building->uid = first->uid;
    PlayerWrite(Player::manifest) = Player::ManifestList{building};
    Random::InitState(11);
    Manifest third;
    third.Init(eManifest::ship, shipType, 0);
    EXPECT_EQ(third.uid, first->uid);

    // A live ship whose record holds the number redraws too.
    PlayerWrite(Player::manifest).reset();
    GameObject::Create("live")->AddComponent<Ship>()->manifest = first;
    Random::InitState(11);
    Manifest fourth;
    fourth.Init(eManifest::ship, shipType, 0);
    EXPECT_NE(fourth.uid, first->uid);
}

TEST_F(ManifestSetUp, SellPriceFollowsTheLevelAndTheTownSize) {
    GameObject* go = GameObject::Create("town");
    go->SetTag("Location");
    auto* town = go->AddComponent<Location>();
    town->area = 5;
    town->type = 1;
    town->size = 4;
    Map::InitLocations();

    Manifest m;
    MakeShip(m, shipType);
    const int flat = m.GetFlatSellPrice();
    ASSERT_EQ(flat, 170);
    struct Case {
        int level, area, price;
    };
    const Case cases[] = {
        {7, -1, flat},                                                 // open sea, no factor
        {0, -1, flat},
        {1, 5, static_cast<int>(2.0f * (4 * 0.2f + 0.3f) * flat)},    // 2.0 × 1.1
        {3, -1, static_cast<int>(1.7f * flat)},
        {6, 5, static_cast<int>(1.1f * (4 * 0.2f + 0.3f) * flat)},
    };
    for (const Case& c : cases) {
        PlayerWrite(Player::level) = c.level;
        PlayerWrite(Player::area) = c.area;
        EXPECT_EQ(m.GetSellPrice(), c.price) << "level " << c.level << " area " << c.area;
    }
    EXPECT_EQ(cases[2].price, 374);
}

TEST_F(ManifestSetUp, SpawningBindsTheLiveShipOrFailsHonestly) {
    LogCapture log;
    auto building = std::make_shared<Manifest>();
    EXPECT_EQ(building->SpawnShip(0, 0, 0, 0), nullptr);

    // The catalogue's types have no model: no ship, and the record stays unbound.
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, shipType, 0);
    EXPECT_EQ(record->SpawnShip(1, 2, 3, 90), nullptr);
    EXPECT_FALSE(record->ship);

    // A record no shared_ptr holds cannot be held by its ship.
    Manifest loose;
    loose.Init(eManifest::ship, shipType, 0);
    EXPECT_EQ(loose.SpawnShip(0, 0, 0, 0), nullptr);

    // With a model: the ship is made at (x, 0, z) and bound both ways.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("galeborn-spawn-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs" / "TestSloop.prefab.json")
        << R"({"object": {"name": "TestSloop", "components": [{"type": "Ship",
              "hull": {"ref": "TestSloop/Hull", "component": "Transform"}}, {"type": "Rigidbody"}],
              "children": [{"name": "Hull", "children": [{"name": "Head"}]}]}})";
    Resources::SetRoot(dir.string());
    Templates::Clear();
    ShipData::Get(shipType)->modelName = "Prefabs/TestSloop";
    Ship* ship = record->SpawnShip(10, 5, 20, 90);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(record->ship.get(), ship);
    EXPECT_EQ(ship->manifest, record);
    ASSERT_NE(record->holdCopyAtStart, nullptr);
    EXPECT_TRUE(ship->transform()->position() == Vector3(10, 0, 20));
    bool registered = false;
    for (const Ref<Ship>& s : ShipsManager::ships) registered = registered || s.get() == ship;
    EXPECT_TRUE(registered);

    Templates::Clear();
    Resources::SetRoot("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
