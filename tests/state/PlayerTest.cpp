// Tests of the campaign's lifecycle: new game and stored game, the migrations of a loaded
// record, the rewards written into the stored text, clearing, and the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/StringUtil.h"
#include "quests/Project.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Special.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"

namespace {

// Splits a stored record and picks one field by its zero-based index. at() throws when the record
// has fewer fields, so a short record fails the test instead of reading past the end.
std::string Field(const std::string& record, size_t i) { return StringUtil::Split(record, ';').at(i); }

// Sets just the type, kind and area, the values by which the clean-up steps below tell buildings
// apart.
std::shared_ptr<Manifest> Building(int kind, int area) {
    auto b = std::make_shared<Manifest>();
    b->type = eManifest::building;
    b->typeID = kind;
    b->area = area;
    return b;
}

using PlayerTest = PlayerFixture;

TEST_F(PlayerTest, InitLoadsTheStoredCampaignAndOnlyOnce) {
    Player::Init();
    Player::SetGold(500);
    Player::SaveMultiplayerChanges();
    // ResetForTests clears the members but leaves the stored record, so the next Init has to take
    // its 500 gold from there.
    Player::ResetForTests();

    Player::Init();
    EXPECT_EQ(Player::gold, 500);
    // A second call pays a pending daily reward and nothing else.
    Player::SetGold(1);
    Prefs::SetInt("DR1", 25);
    Player::Init();
    EXPECT_EQ(Player::gold, 26);
    EXPECT_FALSE(Prefs::HasKey("DR1"));
    EXPECT_EQ(Field(Player::LoadGameSave(), 4), "26");  // stored at once, also without ships
}

TEST_F(PlayerTest, AZeroDailyRewardStoresNothing) {
    // Starting a new game writes no record by itself, so a record found here could only come from
    // claiming a reward of nothing.
    Player::Init();
    Player::ClaimDailyReward();
    EXPECT_FALSE(Player::HaveGameSave());
}

TEST_F(PlayerTest, MainMenuRewardGoesIntoTheNewGameOrTheStoredRecord) {
    // With no record and no running game the reward waits in addInitGold. Init adds it to the 10
    // gold of a new game, which makes 60, and sets it back to 0.
    Player::AddRewardFromMainMenu(50);
    Player::Init();
    EXPECT_EQ(Player::gold, 60);
    EXPECT_EQ(Player::addInitGold, 0);

    Player::SaveMultiplayerChanges();
    // Once a record exists, the reward goes into its text (field 4 is the gold) and into the
    // running game as well: 60 + 50 = 110 in both. Changing one of them alone would let the two
    // drift apart.
    Player::AddRewardFromMainMenu(50);
    EXPECT_EQ(Field(Player::LoadGameSave(), 4), "110");
    EXPECT_EQ(Player::gold, 110);

    // A stored text with fewer than five ';' is left alone.
    Player::StoreGameSave("1;2;3;4");
    Player::AddRewardFromMainMenu(50);
    EXPECT_EQ(Player::LoadGameSave(), "1;2;3;4");
}

TEST_F(PlayerTest, DuplicateBuildingsKeepTheLastOfEachTownAndType) {
    // Pairs of type and area: two of 0/5, one of 1/5, one of 0/6 and three of 2/7. Keeping the
    // last of each leaves four, and the same type in another town is no duplicate.
    PlayerWrite(Player::manifest) = Player::ManifestList{Building(0, 5), Building(0, 5), Building(1, 5), Building(0, 6),
                                            Building(2, 7), Building(2, 7), Building(2, 7)};
    auto lastWarehouse5 = (*Player::manifest)[1];
    auto lastOf7 = (*Player::manifest)[6];
    // Both marks are set so that the repairs for older records stay out of this test.
    PlayerWrite(Player::loadededver17orLater) = PlayerWrite(Player::loadededver21orLater) = true;
    Player::PostLoadProcess();
    const auto& list = *Player::manifest;
    ASSERT_EQ(list.size(), 4u);
    auto has = [&](const std::shared_ptr<Manifest>& m) { return std::find(list.begin(), list.end(), m) != list.end(); };
    // The pointers are compared, not the contents, since duplicates look alike and just the
    // identity shows that the last one was kept.
    EXPECT_TRUE(has(lastWarehouse5));
    EXPECT_TRUE(has(lastOf7));
    for (const auto& m : list) EXPECT_NE(m->typeID, -1);
}

TEST_F(PlayerTest, OlderRecordsGetTheirShipsRepaired) {
    Player::Init();
    // The first entry of a new game's manifest is a ship. It is held by reference, so the changes
    // below act on the listed record itself.
    auto& ship = *(*Player::manifest)[0];
    const int hull = ShipData::GetHull(ship);
    struct Case {
        bool ver21;
        int percent;
        bool repaired;
    };
    // Without the 2.1 mark a hull at 40 percent is made whole and one at 25 percent is left, so
    // the limit lies between the two. With the mark nothing is repaired.
    const Case cases[] = {{false, 40, true}, {false, 25, false}, {true, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + (c.ver21 ? " with ver2.1" : " without"));
        ship.hull = hull * c.percent / 100;
        // The version 17 mark stays set in this loop, so that the separate rule for bought ships,
        // tested below, plays no part.
        PlayerWrite(Player::loadededver17orLater) = true;
        PlayerWrite(Player::loadededver21orLater) = c.ver21;
        const int before = ship.hull;
        Player::PostLoadProcess();
        EXPECT_EQ(ship.hull, c.repaired ? hull : before);
    }
    // Before version 17 a ship bought with money comes back whole.
    ship.hull = 1;
    ship.inAppPurchaseInfo = "cHJvZHVjdA==";
    PlayerWrite(Player::loadededver17orLater) = false;
    PlayerWrite(Player::loadededver21orLater) = true;
    Player::PostLoadProcess();
    EXPECT_EQ(ship.hull, hull);
}

TEST_F(PlayerTest, ARecordWithoutTheVersionMarkIsMigratedOnLoad) {
    Player::Init();
    auto& ship = *(*Player::manifest)[0];
    const int hull = ShipData::GetHull(ship);
    // Half the hull lies above the limit of the repair, so the ship qualifies once the mark is
    // gone.
    ship.hull = hull / 2;
    std::string record = Player::GetSaveString();
    // The mark is replaced by an empty field rather than cut out, since cutting it out would shift
    // every field behind it by one.
    record = StringUtil::Replace(record, ";ver2.1;", ";;");
    Player::ResetForTests();
    Player::StoreGameSave(record);
    // Load runs the migration itself; no separate call of PostLoadProcess is needed.
    ASSERT_TRUE(Player::Load());
    EXPECT_FALSE(Player::loadededver21orLater);
    EXPECT_EQ((*Player::manifest)[0]->hull, hull);
}

TEST_F(PlayerTest, AfterTheWhydahQuestTheGalleyBecomesTheWhydah) {
    GameObject* root = ShipData::inst->gameObject();
    AddShipType(root, 2471, eShipType::galley, 400, 200, 150, 500, {10, 10, 0, 0}, {}, {});
    AddShipType(root, 2461, eShipType::galley, 300, 150, 100, 400, {8, 8, 0, 0}, {}, {});
    // The two types were added after the fixture had prepared the catalogue, so it has to be
    // prepared again before a ship of them is created.
    ShipData::inst->InitiateData();
    // An empty fleet makes sure that no Whydah, type 2461, is there to block the change.
    PlayerWrite(Player::manifest) = Player::ManifestList{};
    auto galley = Player::AddShip(2471);
    galley->hull = galley->hullLeft = ShipData::GetHull(*galley);

    Player::PostQuestManagerInit();  // the quest is not done: nothing changes
    EXPECT_EQ(galley->typeID, 2471);

    // A campaign of three actions with the Whydah quest's uid in the middle.
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText("<p><item><template_id>A</template_id><uid>100</uid></item>"
                                                 "<item><template_id>A</template_id><uid>314</uid></item>"
                                                 "<item><template_id>A</template_id><uid>500</uid></item></p>"));
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    // Progress is judged by the order of the actions: the last one done, 500, comes after 314, so
    // the quest with uid 314 counts as done although it is not the last action itself.
    QuestsManager::lastDoneActionUID = 500;
    Player::PostQuestManagerInit();
    EXPECT_EQ(galley->typeID, 2461);
    EXPECT_EQ(galley->hull, ShipData::GetHull(*galley)) << "clamped to the new type";
    // With a Whydah in the fleet already, a galley stays as it is.
    auto second = Player::AddShip(2471);
    Player::PostQuestManagerInit();
    EXPECT_EQ(second->typeID, 2471);
}

TEST_F(PlayerTest, PostMapInitDropsBuildingsOutsideKnownTowns) {
    // Fills the registry directly instead of calling Map::InitLocations, and creates the list with
    // the first location.
    auto place = [](int area, int type) {
        auto* loc = GameObject::Create("loc" + std::to_string(area))->AddComponent<Location>();
        loc->area = area;
        loc->type = type;
        if (!Map::locations) Map::locations.emplace();
        Map::locations->emplace_back(loc);
    };
    place(5, 1);  // a known town
    place(6, 1);  // a town the player does not know
    place(7, 0);  // a mission place
    PlayerWrite(Player::knownLocations) = std::vector<int32_t>{5, 7};
    auto kept = Building(0, 5);
    // Three of the four fail for different reasons: 6 is a town but not known, 7 is known but no
    // town, and 8 has no location at all. Only the building in 5 meets both conditions.
    PlayerWrite(Player::manifest) = Player::ManifestList{Building(0, 6), kept, Building(1, 7), Building(2, 8)};
    Player::PostMapInit();
    ASSERT_EQ(Player::manifest->size(), 1u);
    EXPECT_EQ((*Player::manifest)[0], kept);
    // The number of removed buildings is reported in the start text of the console.
    EXPECT_NE(DevConsole::startText.find("Removed 3 buildings broken by FixMissingBuildings"), std::string::npos);
}

TEST_F(PlayerTest, ClearSavegameForgetsTheCampaign) {
    Player::Init();
    Player::SaveMultiplayerChanges();
    Prefs::SetInt("SkippedIntro", 1);
    // Clears the stored record, the mark of the skipped intro and the members in memory. The level
    // goes back to 1, its lowest value, and not to 0.
    Player::ClearSavegame(false);
    EXPECT_FALSE(Player::HaveGameSave());
    EXPECT_FALSE(Prefs::HasKey("SkippedIntro"));
    EXPECT_FALSE(Player::initialized);
    EXPECT_FALSE(Player::manifest);
    EXPECT_EQ(Player::level, 1);
    // Works as a fresh start because initialized was cleared; while it is set, Init does not load
    // or begin a game.
    Player::Init();  // a new game again
    EXPECT_EQ(Player::gold, 10);
}

TEST_F(PlayerTest, RestartMissionReloadsOrClears) {
    Player::Init();
    Player::SetGold(300);
    Player::SaveMultiplayerChanges();
    // This value is not saved, so the restart has to bring back the stored 300.
    Player::SetGold(5);
    Player::RestartMission();
    EXPECT_EQ(Player::gold, 300);
    Player::DeleteGameSave(false);
    // Without a record the restart leaves the cleared state and begins no new game: the gold is 0
    // and not the 10 that Init would give.
    Player::RestartMission();
    EXPECT_FALSE(Player::initialized);
    EXPECT_EQ(Player::gold, 0);
}

TEST_F(PlayerTest, ClearAllMembersResetsTheListedStateAndKeepsTheRest) {
    Player::Init();
    // Every member away from what a cleared state or the process start holds.
    Player::SetFlag(5), Player::SetGold(70);
    PlayerWrite(Player::day) = 3, PlayerWrite(Player::hour) = 4, PlayerWrite(Player::minute) = 5;
    PlayerWrite(Player::area) = 12, PlayerWrite(Player::prevArea) = 11, PlayerWrite(Player::changesCounter) = 6;
    PlayerWrite(Player::saveUID) = "#!1", PlayerWrite(Player::unknownRestOfSave) = "x;y";
    PlayerWrite(Player::experience) = 8, PlayerWrite(Player::skillPoints) = 2, PlayerWrite(Player::level) = 4;
    Player::UnlockShipClass(3);
    PlayerWrite(Player::towns) = std::vector<int32_t>{12}, PlayerWrite(Player::townsConquerDay) = std::vector<int32_t>{1};
    PlayerWrite(Player::treasureMap) = PlayerWrite(Player::premiumMap) = PlayerWrite(Player::knownLocations) = PlayerWrite(Player::shipPlans) = std::vector<int32_t>{1};
    PlayerWrite(Player::anchored) = true;
    PlayerWrite(Player::netFairnessRatingVal) = 9, PlayerWrite(Player::netFairnessRatingStartedGame) = PlayerWrite(Player::netFairnessRatingChanged) = true;
    PlayerWrite(Player::customizedShipColors) = std::vector<Color>{Color{1, 0, 0, 1}};
    PlayerWrite(Player::netBannedPlayersIDs) = std::vector<uint32_t>{7}, PlayerWrite(Player::netBannedPlayersNames) = std::vector<std::string>{"a"};
    PlayerWrite(Player::netBannedPlayersChanged) = true;
    PlayerWrite(Player::usedFreeBonusItems) = std::vector<int32_t>{2};
    PlayerWrite(Player::lastCompletedChallangeOfTheDayId) = PlayerWrite(Player::currentChallangeOfTheDayId) = 3;
    PlayerWrite(Player::currentChallangeOfTheDayCounter1) = PlayerWrite(Player::currentChallangeOfTheDayCounter2) = 4;
    PlayerWrite(Player::currentRubyCount) = PlayerWrite(Player::totalReceivedRubyCount) = 5;
    PlayerWrite(Player::shipPlansDeveloped) = {1, 2, 3}, PlayerWrite(Player::aggressiveTowns)[12] = true;
    PlayerWrite(Player::inAppPurchasesLog) = {"QQ"}, PlayerWrite(Player::solvedSpecialTutorialSteps) = {1}, PlayerWrite(Player::challangesData)["k"] = "v";
    PlayerWrite(Player::party) = 17, PlayerWrite(Player::lastPaymentDay) = 6, PlayerWrite(Player::lastAIType) = std::vector<eAI>{eAI::stay};
    PlayerWrite(Player::missionDamage) = PlayerWrite(Player::captureExp) = 7;
    PlayerWrite(Player::currSpawnShipsStartPos) = PlayerWrite(Player::currSpawnShipBookPos) = Vector3(1, 2, 3);
    PlayerWrite(Player::canShowAdsInCurrentTrip) = true, PlayerWrite(Player::addInitGold) = 40, PlayerWrite(Player::nextMultiplayerID) = 9;
    PlayerWrite(Player::areaBeforeMulti) = 8, PlayerWrite(Player::infoMerchantsAutoGold) = PlayerWrite(Player::infoMerchantsExtraAutoGold) = 3;
    PlayerWrite(Player::infoMerchantsAutoCargo).assign(14, 2);
    // The clearing copies this account id into startGameCloudSaveUserID, so that member ends up
    // with 4242 instead of 0.
    CloudSave_UserSession::logged_account_id = 4242;
    // What the clearing does not name.
    PlayerWrite(Player::mapPos) = Vector3(1.5f, 2.5f, 0);
    Player::SetDestinationPos(31, Vector3(3, 4, 0));
    PlayerWrite(Player::currTreasureIslandArea) = 44, PlayerWrite(Player::spawnspread) = 51, PlayerWrite(Player::maxspawninrow) = 2;
    PlayerWrite(Player::shipBookMode) = true, PlayerWrite(Player::manifestsRemovedInMultiplayer).emplace();
    PlayerWrite(Player::loadededver17orLater) = PlayerWrite(Player::loadededver21orLater) = PlayerWrite(Player::lastLoadDamaged) = true;

    Player::ClearAllMembers();

    EXPECT_EQ(Player::flag, 0);
    EXPECT_EQ(Player::prevArea, 0);
    for (int v : {Player::gold, Player::day, Player::hour, Player::minute, Player::area, Player::changesCounter,
                  Player::experience, Player::skillPoints, Player::maxShipClass, Player::netFairnessRatingVal,
                  Player::lastCompletedChallangeOfTheDayId, Player::currentChallangeOfTheDayId,
                  Player::currentChallangeOfTheDayCounter1, Player::currentChallangeOfTheDayCounter2,
                  Player::currentRubyCount, Player::totalReceivedRubyCount, Player::party, Player::lastPaymentDay,
                  Player::missionDamage, Player::captureExp, Player::addInitGold, Player::areaBeforeMulti,
                  Player::infoMerchantsAutoGold, Player::infoMerchantsExtraAutoGold})
        EXPECT_EQ(v, 0);
    // Two counters start at 1: the level and the next multiplayer id. They are therefore checked
    // apart from the zeros above.
    EXPECT_EQ(Player::level, 1);
    EXPECT_EQ(Player::nextMultiplayerID, 1);
    EXPECT_EQ(Player::startGameCloudSaveUserID, 4242);
    EXPECT_TRUE(Player::saveUID.empty() && Player::unknownRestOfSave.empty());
    EXPECT_FALSE(Player::manifest || Player::upgrade || Player::special || Player::pirateFlags);
    EXPECT_FALSE(Player::towns || Player::townsConquerDay || Player::treasureMap || Player::premiumMap ||
                 Player::knownLocations || Player::shipPlans || Player::usedFreeBonusItems);
    EXPECT_FALSE(Player::customizedShipColors || Player::netBannedPlayersIDs || Player::netBannedPlayersNames ||
                 Player::lastAIType);
    EXPECT_FALSE(Player::anchored || Player::initialized || Player::canShowAdsInCurrentTrip ||
                 Player::netBannedPlayersChanged || Player::netFairnessRatingStartedGame ||
                 Player::netFairnessRatingChanged);
    // The cleared time is the earliest date, year 1, and not the current moment.
    EXPECT_EQ(Player::netFairnessRatingUpdateTime.toSortableString(), "0001-01-01T00:00:00");
    EXPECT_TRUE(Player::shipPlansDeveloped.empty() && Player::aggressiveTowns.empty() &&
                Player::inAppPurchasesLog.empty() && Player::solvedSpecialTutorialSteps.empty() &&
                Player::challangesData.empty());
    EXPECT_EQ(Player::currSpawnShipsStartPos, Vector3(0, 0, 0));
    EXPECT_EQ(Player::currSpawnShipBookPos, Vector3(0, 0, 0));
    // The list keeps its 14 entries and each is set to 0. Emptying it would break code that
    // indexes it by cargo.
    EXPECT_EQ(Player::infoMerchantsAutoCargo, std::vector<int32_t>(14, 0));

    EXPECT_EQ(Player::mapPos, Vector3(1.5f, 2.5f, 0));
    EXPECT_EQ(Player::destinationPos, Vector3(3, 4, 0));
    EXPECT_EQ(Player::destinationArea, 31);
    EXPECT_EQ(Player::currTreasureIslandArea, 44);
    EXPECT_EQ(Player::spawnspread, 51);
    EXPECT_EQ(Player::maxspawninrow, 2);
    EXPECT_TRUE(Player::shipBookMode && Player::manifestsRemovedInMultiplayer);
    EXPECT_TRUE(Player::loadededver17orLater && Player::loadededver21orLater && Player::lastLoadDamaged);
    // The account id is no member of Player, so the test puts it back itself.
    CloudSave_UserSession::logged_account_id = 0;
}

TEST_F(PlayerTest, HasRemovedAdsBeforeAndAfterInit) {
    // With neither a game nor a record the answer is false. After the reset below there is no
    // loaded game either, so the answer has to be read from the stored text without starting the
    // campaign.
    EXPECT_FALSE(Player::HasRemovedAds());
    Player::Init();
    Player::special->SetRemovedAds();
    Player::SaveMultiplayerChanges();
    Player::ResetForTests();
    EXPECT_TRUE(Player::HasRemovedAds());  // from field 3 of the stored record
    Player::Init();
    EXPECT_TRUE(Player::HasRemovedAds());
}

TEST_F(PlayerTest, TheClockCarriesAndResetsTheChangesCounter) {
    struct Case {
        int day, hour, minute;
        int addMinutes, addHours;
        int wantDay, wantHour, wantMinute;
    };
    // The second row: 13 + 50 = 63 hours, which is two days and 15 hours, and the 20 minutes are
    // dropped because adding hours sets the minute to 0. The third row changes no hour and still
    // resets the changes counter.
    const Case cases[] = {
        {.day = 3, .hour = 23, .minute = 59, .addMinutes = 1, .addHours = 0,
         .wantDay = 4, .wantHour = 0, .wantMinute = 0},
        {.day = 0, .hour = 13, .minute = 20, .addMinutes = 0, .addHours = 50,
         .wantDay = 2, .wantHour = 15, .wantMinute = 0},
        {.day = 0, .hour = 10, .minute = 30, .addMinutes = 1, .addHours = 0,
         .wantDay = 0, .wantHour = 10, .wantMinute = 31},
    };
    for (const Case& c : cases) {
        PlayerWrite(Player::day) = c.day, PlayerWrite(Player::hour) = c.hour, PlayerWrite(Player::minute) = c.minute;
        PlayerWrite(Player::changesCounter) = 9;
        // An amount of 0 skips the call, so each row tests exactly one of the two methods.
        if (c.addMinutes) Player::AddMinutes(c.addMinutes);
        if (c.addHours) Player::AddHours(c.addHours);
        EXPECT_EQ(Player::day, c.wantDay);
        EXPECT_EQ(Player::hour, c.wantHour);
        EXPECT_EQ(Player::minute, c.wantMinute);
        EXPECT_EQ(Player::changesCounter, 0);
    }
    // Day 0 is 19 March 1719. Day 282 as 1 January fits months of 30 days: 11 days reach 30 March,
    // 270 more 30 December, and one more the new year. Day -100 would fall before January 1719 and
    // is held at its first day.
    const std::pair<int, std::array<int, 3>> dates[] = {{0, {1719, 3, 19}}, {282, {1720, 1, 1}}, {-100, {1719, 1, 1}}};
    for (const auto& [d, want] : dates) {
        PlayerWrite(Player::day) = d;
        // The calendar fields are derived from Player::day when Init runs, so it has to be called
        // after the day is set.
        GameDate::Init();
        EXPECT_EQ((std::array<int, 3>{GameDate::year, GameDate::month, GameDate::day}), want) << d;
    }
}

}  // namespace
