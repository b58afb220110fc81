// Tests of the save record: the fields of a new game, exact round trips, older and newer
// records, damaged records, the tags found where the record places them, and the stored
// record's operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "platform/text/StringUtil.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Special.h"
#include "state/Upgrade.h"
#include "state/eParty.h"
#include "world/eBuilding.h"
#include "support/LogCapture.h"
#include "platform/core/GameObject.h"
#include "ships/Ship.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "support/SanitizerBuild.h"

namespace {

using Fields = std::vector<std::string>;

Fields Split(const std::string& record) { return StringUtil::Split(record, ';'); }

// The record cut after `count` fields (each with its ';').
std::string FirstFields(const std::string& record, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) at = record.find(';', at) + 1;
    return record.substr(0, at);
}

// The index of the first field equal to `value`.
size_t IndexOf(const Fields& f, const std::string& value) {
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i] == value) return i;
    return std::string::npos;
}

class PlayerSaveRecordTest : public PlayerFixture {
protected:
    // A campaign with something in every group.
    void FillCampaign() {
        Player::Init();
        Player::SetGold(1234);
        PlayerWrite(Player::day) = 40;
        Player::AddTown(300);
        Player::AddTown(301);
        Player::AddTreasureMap(250);
        Player::AddPremiumMap(3);
        Player::UncoverLocation(236);
        Player::AddShipPlans(2301, 40);
        Player::AddShipPlanDevelopment(2301, 7);
        Player::SetUsedFreeBonusItem(5);
        PlayerWrite(Player::customizedShipColors) = std::vector<Color>{Color(1, 0, 0, 1), Color(0, 0.5f, 1, 1)};
        Player::AddNetBannedPlayerID(4000000000u, "Señor; Bad|Name");
        PlayerWrite(Player::netFairnessRatingVal) = 3;
        PlayerWrite(Player::netFairnessRatingUpdateTime) = DateTime(2026, 12, 24, 18, 30, 5);
        Player::IncreaseCurrentChallangeOfTheDayCounter(7, 2, 5);
        Player::AddRubiesFromOtherSource(4);
        Player::SetTownAggressive(301, true);
        Player::AddInAppPurchaseLog("c2t1X2dhbGVib3JuMl9zaGlwXzF8c3RvcmU=");
        Player::AddSolvedSpecialTutorialStep(2);
        Player::SetChallangesData("login", "2026-12-20");
        PlayerWrite(Player::prevArea) = 236;
        Player::special->SetRemovedAds();
        Player::upgrade->AddFlag(4);
        Player::pirateFlags->AddFlag(25);
        Player::AddShip(101)->myName = "Second";
        PlayerWrite(Player::changesCounter) = 17;
    }
};

TEST_F(PlayerSaveRecordTest, NewGameWritesTheFieldsOfAFreshCampaign) {
    Player::Init();
    const std::string record = Player::GetSaveString();
    const Fields f = Split(record);
    const Fields expected = {"1",  "",  "5@J8#S$3-0", "0", "10", "235", "0", "13", "0",
                             "-2.3", "6.532", "0", "1", "0", "22", "0", "0", "1"};
    ASSERT_GT(f.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i == 1) {
            EXPECT_TRUE(StringUtil::StartsWith(f[1], "#!")) << f[1];
            continue;
        }
        EXPECT_EQ(f[i], expected[i]) << "field " << i;
    }
    // One record line; then groups 1-3 empty, the eight counters, group 5 = {235}.
    ASSERT_EQ(f[23], "1");
    EXPECT_TRUE(StringUtil::StartsWith(f[24], "s,"));
    EXPECT_EQ(f[25], "0");
    EXPECT_EQ(f[26], "0");
    EXPECT_EQ(f[27], "0");
    EXPECT_EQ(f[28], "0|0|0|0|0|0|0|0|");
    EXPECT_EQ(f[29], "1");
    EXPECT_EQ(f[30], "235");
    // The empty purchase log is its tag and the count 0.
    size_t tag = IndexOf(f, Player::inAppLogTag);
    ASSERT_NE(tag, std::string::npos);
    EXPECT_EQ(f[tag + 1], "0");
    EXPECT_TRUE(StringUtil::EndsWith(record, ";ver2.1;"));
    // The new game itself.
    ASSERT_TRUE(Player::manifest);
    ASSERT_EQ(Player::manifest->size(), 1u);
    EXPECT_EQ((*Player::manifest)[0]->typeID, 653);
    EXPECT_TRUE((*Player::manifest)[0]->captains->HasCaptain(1));
    EXPECT_EQ(Player::changesCounter, 0);
    EXPECT_EQ(GameDate::month, 3);
    EXPECT_EQ(GameDate::day, 19);
}

TEST_F(PlayerSaveRecordTest, RoundTripIsExact) {
    FillCampaign();
    const std::string first = Player::GetSaveString();
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(first));
    EXPECT_EQ(Player::GetSaveString(), first);
    EXPECT_EQ(Player::gold, 1234);
    ASSERT_TRUE(Player::netBannedPlayersNames);
    EXPECT_EQ((*Player::netBannedPlayersNames)[0], "Señor; Bad|Name");
    EXPECT_EQ((*Player::netBannedPlayersIDs)[0], 4000000000u);
    EXPECT_EQ(Player::GetChallangesData("login"), "2026-12-20");
    EXPECT_TRUE(Player::IsTownAggressive(301));
    EXPECT_TRUE(Player::loadededver21orLater);
    EXPECT_EQ(Player::changesCounter, 17);
    EXPECT_EQ(Player::GetSaveChangesCounter(first), 17u);
}

TEST_F(PlayerSaveRecordTest, NewerRecordKeepsItsTrailingFields) {
    Player::Init();
    const std::string record = Player::GetSaveString() + "future;;42;";
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(record));
    EXPECT_EQ(Player::unknownRestOfSave, "future;;42");
    EXPECT_EQ(Player::GetSaveString(), record);
}

TEST_F(PlayerSaveRecordTest, OlderRecordsLoadWhatTheyHold) {
    FillCampaign();
    const std::string full = Player::GetSaveString();
    const Fields f = Split(full);
    const size_t afterGroup4 = 24 + 2 + 2 + 2 + 3 + 1;  // fixed part, 2 records, groups 1-4
    ASSERT_EQ(f[afterGroup4 - 1], Player::special->GetSaveString());
    const size_t versionMark = IndexOf(f, "ver2.1");

    struct Case {
        const char* name;
        size_t fields;
        bool knownLocationsRead, conquestDaysRead, sideQuestsRead, ver21;
    };
    const Case cases[] = {
        {"ends after the bought features", afterGroup4, false, false, false, false},
        {"ends before the conquest days", versionMark - 5, true, false, false, false},
        {"ends before the version mark", versionMark, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::ResetForTests();
        PlayerWrite(Player::knownLocations) = std::vector<int32_t>{999};
        PlayerWrite(Player::day) = 0;
        LogCapture log;
        ASSERT_TRUE(Player::LoadFromString(FirstFields(full, c.fields)));
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_FALSE(Player::lastLoadDamaged);
        EXPECT_EQ(Player::gold, 1234);
        EXPECT_EQ(Player::knownLocations->front() != 999, c.knownLocationsRead);
        ASSERT_TRUE(Player::townsConquerDay);
        // Conquered on day 40; without the group every town gets day - 10.
        EXPECT_EQ(Player::townsConquerDay->at(1), c.conquestDaysRead ? 40 : 30);
        EXPECT_EQ(Player::loadededver21orLater, c.ver21);
    }
}

TEST_F(PlayerSaveRecordTest, RecordsThatDoNotLoad) {
    Player::Init();
    const std::string good = Player::GetSaveString();
    Fields f = Split(good);
    auto with = [&](size_t i, const std::string& v) {
        Fields g = f;
        g[i] = v;
        return StringUtil::Join(g, ";");
    };
    const std::pair<const char*, std::string> cases[] = {
        {"version 2", with(0, "2")},
        {"gold not a number", with(4, "ten")},
        {"record count beyond the record", with(23, "1000")},
        {"cut inside the fixed part", FirstFields(good, 12)},
        {"no bought features", FirstFields(good, 24 + 1 + 3)},
        {"empty", ""},
    };
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        Player::ResetForTests();
        Player::SetGold(77);
        LogCapture log;
        EXPECT_FALSE(Player::LoadFromString(record));
        // Nothing of a record that does not load reaches the state.
        EXPECT_EQ(Player::gold, 77);
        EXPECT_FALSE(Player::manifest);
    }
}

TEST_F(PlayerSaveRecordTest, AnUnreadableStoredRecordIsKeptBeforeANewGame) {
    const std::string damaged = "1;#!5;5@J8#S$3-0;0;lots;";
    Player::StoreGameSave(damaged);
    LogCapture log;
    Player::Init();
    EXPECT_EQ(Player::gold, 10);  // a new game
    EXPECT_EQ(Prefs::GetString(Player::damagedSaveBackupName), damaged);
    EXPECT_NE(DevConsole::startText.find(Player::damagedSaveBackupName), std::string::npos);
    // The new game's first save replaces "SaveGame", never the kept text.
    Player::SaveMultiplayerChanges();
    EXPECT_NE(Player::LoadGameSave(), damaged);
    EXPECT_EQ(Prefs::GetString(Player::damagedSaveBackupName), damaged);
}

// A second unreadable record never replaces the first, which may be the only copy of the
// real campaign: each distinct text gets a key of its own, up to the bound, after which the
// newest key takes the latest text and the oldest stay.
TEST_F(PlayerSaveRecordTest, EveryUnreadableRecordIsKeptUnderAKeyOfItsOwn) {
    auto damaged = [](int n) { return "1;#!" + std::to_string(n) + ";5@J8#S$3-0;0;lots;"; };
    LogCapture log;
    for (int n = 1; n <= Player::unreadableRecordsKept + 2; ++n) {
        Player::ResetForTests();
        Player::StoreGameSave(damaged(n));
        Player::Init();
        Player::ResetForTests();
        // The same text found again is not kept twice.
        Player::StoreGameSave(damaged(n));
        Player::Init();
    }
    EXPECT_EQ(Player::UnreadableRecordKey(1), "SaveGame_unreadable");
    EXPECT_EQ(Player::UnreadableRecordKey(2), "SaveGame_unreadable_2");
    for (int n = 1; n < Player::unreadableRecordsKept; ++n)
        EXPECT_EQ(Prefs::GetString(Player::UnreadableRecordKey(n)), damaged(n)) << n;
    EXPECT_EQ(Prefs::GetString(Player::UnreadableRecordKey(Player::unreadableRecordsKept)),
              damaged(Player::unreadableRecordsKept + 2));
    EXPECT_FALSE(Prefs::HasKey(Player::UnreadableRecordKey(Player::unreadableRecordsKept + 1)));
    int full = 0;
    for (const std::string& w : log.warnings) full += w.find("keys of unreadable records are taken") != std::string::npos;
    EXPECT_EQ(full, 2);
}

TEST_F(PlayerSaveRecordTest, AnUnreadableRecordLineCostsOnlyThatRecord) {
    FillCampaign();
    Fields f = Split(Player::GetSaveString());
    f[25] = "s,garbage";  // the second record line
    const std::string record = StringUtil::Join(f, ";");
    Player::ResetForTests();
    Player::StoreGameSave(record);
    LogCapture log;
    ASSERT_TRUE(Player::Load());
    EXPECT_EQ(Player::manifest->size(), 1u);
    EXPECT_TRUE(Player::lastLoadDamaged);
    EXPECT_EQ(Prefs::GetString(Player::damagedSaveBackupName), record);
}

// A field whose own reader cannot read it whole (a damaged quest-record tag among them) loads
// what it can, but the record is kept under the backup key before any save replaces it.
TEST_F(PlayerSaveRecordTest, AFieldItsReaderCannotReadWholeKeepsTheRecord) {
    FillCampaign();
    const Fields good = Split(Player::GetSaveString());
    const size_t mark = IndexOf(good, "ver2.1");
    auto startingWith = [&](const std::string& tag) {
        for (size_t i = 0; i < good.size(); ++i)
            if (good[i].rfind(tag, 0) == 0) return i;
        return std::string::npos;
    };
    const size_t quests = startingWith(QuestsManager::tagSaveQuests);
    const size_t sideQuests = startingWith(SideQuestsManager::tagSaveQuests);
    ASSERT_NE(quests, std::string::npos);
    ASSERT_EQ(sideQuests, mark - 2);
    struct Case {
        const char* name;
        size_t field;
        std::string text;
    };
    std::string damagedTag = good[quests];
    damagedTag[1] = '?';
    const Case cases[] = {
        {"quests", quests, damagedTag},
        {"quests", quests, good[quests].substr(0, good[quests].size() - 1) + "x|y,"},
        {"side quests", sideQuests, "!@#SIDE!%^,0,"},
        {"price events", mark - 7, "2,1,5,200,"},
        {"fleet generation day", mark - 6, "soon"},
        {"tutorial", 18, "step,3,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.text));
        Fields f = good;
        f[c.field] = c.text;
        const std::string record = StringUtil::Join(f, ";");
        Player::ResetForTests();
        Prefs::DeleteKey(Player::damagedSaveBackupName);
        Player::StoreGameSave(record);
        LogCapture log;
        ASSERT_TRUE(Player::Load());
        EXPECT_EQ(Player::gold, 1234) << "the rest of the record is read";
        EXPECT_TRUE(Player::lastLoadDamaged);
        EXPECT_EQ(Prefs::GetString(Player::damagedSaveBackupName), record);
        bool said = false;
        for (const std::string& e : log.errors)
            said = said || e.find(std::string("the field of the ") + c.name + " cannot be read whole") != std::string::npos;
        EXPECT_TRUE(said);
    }
    // The record as written reads whole and is not copied.
    Player::ResetForTests();
    Prefs::DeleteKey(Player::damagedSaveBackupName);
    Player::StoreGameSave(StringUtil::Join(good, ";"));
    LogCapture log;
    ASSERT_TRUE(Player::Load());
    EXPECT_FALSE(Player::lastLoadDamaged);
    EXPECT_FALSE(Prefs::HasKey(Player::damagedSaveBackupName));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A record of very many ship and building lines reads in linear time (each line used to be
// compared with every other), and keeps the rules: ships sharing a uid get new ones, and of
// two buildings of one type in one town the later stays.
TEST_F(PlayerSaveRecordTest, AVeryLongFleetReadsInLinearTime) {
    constexpr int ships = 40000, buildings = 60000;
    FillCampaign();
    const std::string line = Player::manifest->front()->GetSaveString();
    for (int i = 0; i < ships; ++i) {
        auto copy = std::make_shared<Manifest>();
        ASSERT_TRUE(copy->LoadFromString(line));
        PlayerWrite(Player::manifest)->push_back(copy);  // every one with the first ship's uid
    }
    for (int i = 0; i < buildings; ++i) {
        auto b = std::make_shared<Manifest>();
        b->Init(eManifest::building, static_cast<int>(eBuilding::Lumbermill), static_cast<int>(eParty::num));
        b->area = i;
        b->b_level = i == buildings - 1 ? 2 : 1;
        PlayerWrite(Player::manifest)->push_back(b);
    }
    // The last building shares its town and type with the one before it.
    Player::manifest->back()->area = buildings - 2;
    const std::string record = Player::GetSaveString();
    Player::ResetForTests();
    Player::StoreGameSave(record);
    LogCapture log;

    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(Player::Load());
    const auto took = std::chrono::steady_clock::now() - begin;
    // Comparing every line with every other would take far longer than either bound.
    EXPECT_LT(took, std::chrono::seconds(sanitizerBuild ? 60 : 20));

    std::set<int32_t> uids;
    int shipCount = 0, buildingCount = 0;
    const Manifest* inLastTown = nullptr;
    for (const auto& m : *Player::manifest) {
        if (m->IsShip()) {
            ++shipCount;
            uids.insert(m->uid);
        } else {
            ++buildingCount;
            if (m->area == buildings - 2) inLastTown = m.get();
        }
    }
    EXPECT_EQ(shipCount, ships + 2);
    EXPECT_EQ(uids.size(), size_t(ships + 2)) << "every ship has a uid of its own";
    EXPECT_EQ(buildingCount, buildings - 1);
    ASSERT_NE(inLastTown, nullptr);
    EXPECT_EQ(inLastTown->b_level, 2) << "the later of the two stays";
}

TEST_F(PlayerSaveRecordTest, ConquestDaysAlwaysMatchTheTowns) {
    FillCampaign();  // two towns, conquered on day 40
    Fields f = Split(Player::GetSaveString());
    const size_t days = IndexOf(f, "ver2.1") - 5;
    ASSERT_EQ(f[days], "2");
    f[days] = "1";
    f.erase(f.begin() + long(days) + 2);  // one day for two towns
    Player::ResetForTests();
    LogCapture log;
    ASSERT_TRUE(Player::LoadFromString(StringUtil::Join(f, ";")));
    ASSERT_TRUE(Player::townsConquerDay);
    EXPECT_EQ(*Player::townsConquerDay, (std::vector<int32_t>{40, 30}));
    EXPECT_TRUE(Player::lastLoadDamaged);
    Player::RemoveTown(300);  // moves the last town and its day: both lists must have it
    EXPECT_EQ(Player::towns->size(), Player::townsConquerDay->size());
}

TEST_F(PlayerSaveRecordTest, DuplicateShipUidsAreMadeUnique) {
    Player::Init();
    auto second = Player::AddShip(101);
    second->uid = (*Player::manifest)[0]->uid;
    const std::string record = Player::GetSaveString();
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(record));
    ASSERT_EQ(Player::manifest->size(), 2u);
    const auto& list = *Player::manifest;
    EXPECT_NE(list[0]->uid, list[1]->uid);
    EXPECT_EQ(list[0]->uid, second->uid);  // the earlier ship keeps its uid
}

TEST_F(PlayerSaveRecordTest, TagsAreFoundWhereTheRecordPlacesThem) {
    Player::Init();
    PlayerWrite(Player::changesCounter) = 17;
    // Text that looks like the tags, earlier in the record than the real fields.
    Player::SetChallangesData("x", Player::changesCounterTag + "99");
    std::string record = Player::GetSaveString();
    EXPECT_EQ(Player::GetSaveChangesCounter(record), 17u);
    EXPECT_EQ(Player::GetSaveChangesCounter("1;2;3;"), 0u);
    EXPECT_EQ(Player::GetSaveChangesCounter(""), 0u);

    CloudSave_UserSession::logged_account_id = 0;
    PlayerWrite(Player::startGameCloudSaveUserID) = 4321;
    record = Player::GetSaveString();
    EXPECT_EQ(Player::GetSaveCloudUserId(record), 4321u);
    EXPECT_EQ(Player::GetSaveCloudUserId("1;#!1;" + Player::cloudSaveIDTag + "x;0;"), 0u);
    EXPECT_EQ(Player::GetSaveCloudUserId("1;" + Player::cloudSaveIDTag + "55;"), 0u);  // not in field 2

    // The purchase log as stored, equal entries each counted; a record cut inside it holds none.
    Player::AddInAppPurchaseLog("QQ==");
    Player::AddInAppPurchaseLog("Qg==");
    Player::AddInAppPurchaseLog("QQ==");
    record = Player::GetSaveString();
    EXPECT_EQ(Player::GetSavePurchaseLog(record), (std::vector<std::string>{"QQ==", "Qg==", "QQ=="}));
    const std::string lastTwo = "Qg==;QQ==";
    const size_t end = record.find(lastTwo, record.find(Player::inAppLogTag)) + lastTwo.size();
    EXPECT_TRUE(Player::GetSavePurchaseLog(record.substr(0, end)).empty()) << "the last entry's ';' is missing";
    EXPECT_TRUE(Player::GetSavePurchaseLog("1;2;3;").empty());
}

TEST_F(PlayerSaveRecordTest, ChallengeDataWithTheSeparatorIsLeftOut) {
    Player::Init();
    Player::SetChallangesData("good", "1");
    Player::SetChallangesData("bad", "a;b");
    LogCapture log;
    const std::string record = Player::GetSaveString();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "challangesData - error - ';' not allowed");
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(record));
    EXPECT_EQ(Player::GetChallangesData("good"), "1");
    EXPECT_EQ(Player::GetChallangesData("bad"), "");
    EXPECT_TRUE(Player::loadededver21orLater);  // nothing after the entry shifted
}

TEST_F(PlayerSaveRecordTest, ExportWithoutAStoredRecordHasAnEmptyUid) {
    const Fields f = Split(Player::ExportCloudSave());
    ASSERT_GT(f.size(), 2u);
    EXPECT_EQ(f[1], "0");
    EXPECT_TRUE(Player::initialized);
    EXPECT_FALSE(Player::HaveGameSave());
}

TEST_F(PlayerSaveRecordTest, SaveWritesOnlyWhileTheShipControlKnowsAShip) {
    Player::Init();
    Player::Save();
    EXPECT_FALSE(Player::HaveGameSave());
    auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
    auto* ship = GameObject::Create("Ship")->AddComponent<Ship>();
    ship->manifest = (*Player::manifest)[0];
    controls->AddShipLocal(ship);
    controls->ship = ship;
    Player::Save();
    ASSERT_TRUE(Player::HaveGameSave());
    EXPECT_EQ(Split(Player::LoadGameSave())[22], std::to_string((*Player::manifest)[0]->uid));
}

// A save skipped for want of a ship at sea says why, and the stored game stays at the last
// save: the campaign that lost its last ship goes back there.
TEST_F(PlayerSaveRecordTest, ASaveWithoutAShipAtSeaSaysWhyAndKeepsTheLastSave) {
    Player::Init();
    LogCapture log;
    auto saidOnce = [&log](const std::string& reason) {
        const bool said = log.warnings.size() == 1 &&
                          log.warnings[0].find("Player.Save: nothing was saved because " + reason) != std::string::npos;
        log.warnings.clear();
        return said;
    };
    Player::Save();
    EXPECT_TRUE(saidOnce("this scene has no fleet control"));

    auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
    // The scene has not set out the fleet yet: the save waits for it, said once, no warning.
    std::vector<std::string> infos;
    const int sink = Log::AddSink([&infos](Log::Level level, std::string_view line) {
        if (level == Log::Level::Info) infos.emplace_back(line);
    });
    Player::Save();
    Player::Save();
    Log::RemoveSink(sink);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& l) {
                                return l.find("Player.Save: the save waits for the player's ships") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_FALSE(Player::HaveGameSave());
    // Set out, but the ship could not be built: the save that waited says why.
    Player::OnFleetSpawned();
    EXPECT_TRUE(saidOnce("the player's ship \"" + (*Player::manifest)[0]->myName + "\" could not be built at sea"));
    Player::Save();
    EXPECT_TRUE(saidOnce("the player's ship \"" + (*Player::manifest)[0]->myName + "\" could not be built at sea"));
    EXPECT_FALSE(Player::HaveGameSave());

    auto* ship = GameObject::Create("Ship")->AddComponent<Ship>();
    const std::shared_ptr<Manifest> record = (*Player::manifest)[0];
    ship->manifest = record;
    record->ship = ship;
    controls->AddShipLocal(ship);
    controls->ship = ship;
    Player::Save();
    ASSERT_TRUE(Player::HaveGameSave());
    const std::string stored = Player::LoadGameSave();

    // The last ship is lost: its record leaves the fleet and the controls.
    controls->RemoveShipLocal(ship);
    Player::RemoveManifest(record);
    Player::AddGold(500);
    Player::Save();
    EXPECT_TRUE(saidOnce("the player has no ship at sea (the last one was lost)"));
    EXPECT_EQ(Player::LoadGameSave(), stored);
}

// The sea scene builds the fleet a few frames after it starts (a start's pending purchases
// are granted before): a save asked for meanwhile is made once the controls have the ship.
TEST_F(PlayerSaveRecordTest, ASaveAskedForWhileTheFleetIsBuiltIsMadeOnceItIsAtSea) {
    Player::Init();
    LogCapture log;
    auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
    Player::AddGold(300);
    Player::Save();
    EXPECT_FALSE(Player::HaveGameSave());

    // Built and set out; the controls find it a few frames later.
    auto* ship = GameObject::Create("Ship")->AddComponent<Ship>();
    const std::shared_ptr<Manifest> record = (*Player::manifest)[0];
    ship->manifest = record;
    record->ship = ship;
    Player::OnFleetSpawned();
    Player::Save();
    EXPECT_FALSE(Player::HaveGameSave()) << "still on its way";

    controls->AddShipLocal(ship);
    controls->ship = ship;
    controls->ready = true;
    Player::SaveWaitingForFleet();
    ASSERT_TRUE(Player::HaveGameSave());
    EXPECT_EQ(Player::LoadGameSave(), Player::GetSaveString()) << "the state of now";
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
