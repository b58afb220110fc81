// Tests of the side-quest record and the side quests' map markers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "quests/SideQuestsManager.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Checks the side-quest save record and the static queries that work on it. Saved text goes
// through LoadFromString into static members and the questsData list, and GetSaveString writes it
// back, so the first tests compare text with members or with a second write. The later ones fill
// SideQuestData records by hand and ask which location gets a map marker, whether a voyage is
// interrupted and whether the open sea must stay free. That state is static and outlives a test,
// so it is reset around each one.
const std::string emptyRecord = "!@#SIDEQUEST!%^,1,0,-1,0,0,0,-1,0,";
// Ghost: a running captureShip mission with two used stories; Merchant: a record without
// stories whose passenger mission is done.
const std::string ghostRecord = "1|1|4|2|30|1|3|17|2|123456|1|950|B|0|0|2|1:A|3:C|-1|52|1|0|0";
// Fields in order: giver, introduced, completed count, previous type, next day, invited, type,
// target, party, seed, reward type and value, story suffix, done, failed, story count, the
// stories, then second target, its party, two progress values and the interrupted flag. Here the
// suffix after 300 is empty and the story count is 0, so 41 follows directly as the second target.
const std::string merchantRecord = "2|0|0|0|12|0|7|40|1|99|1|300||1|0|0|41|1|1|0|1";
// The outer fields are separated by commas: tag, 1, last message giver 2 (Merchant), its area 40,
// two zeros, the giver count 2, one field per giver, then encounter area 17 and encounter giver 1
// (Ghost). The giver count decides where the encounter fields are found.
const std::string twoGivers =
    "!@#SIDEQUEST!%^,1,2,40,0,0,2," + ghostRecord + "," + merchantRecord + ",17,1,";

// The same reset runs before and after a test: before, because another suite in the program may
// have left static state behind, and after, so that nothing is handed on to the next one.
class SideQuestsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SideQuestsManager::ResetForTests();
        Player::ResetForTests();
        Engine::Get().ResetForTests();
        Map::ResetForTests();
    }
};

// The record must come back character for character, because a save written from a loaded game
// would otherwise lose or change data. The third text adds fields after the encounter giver to
// show that they survive too.
TEST_F(SideQuestsManagerTest, RecordsRoundTripUnchanged) {
    EXPECT_EQ(SideQuestsManager::GetSaveString(), emptyRecord);
    for (const std::string& r : {emptyRecord, twoGivers,
                                 // a newer version's extra fields are kept
                                 twoGivers + "7,x|y,"}) {
        SideQuestsManager::LoadFromString(r);
        EXPECT_EQ(SideQuestsManager::GetSaveString(), r);
        // A semicolon is not allowed anywhere in the record;
        // TextsWithSeparatorsNeverReachTheRecord holds the same rule for texts that contain one.
        EXPECT_EQ(r.find(';'), std::string::npos);
    }
}

// Several values here coincide or are 0, so two swapped fields could go unnoticed; the test on
// distinct fields below covers that. This one ties the stored numbers to their enum names instead,
// such as mission type 3 to captureShip.
TEST_F(SideQuestsManagerTest, LoadReadsEveryGiverField) {
    SideQuestsManager::LoadFromString(twoGivers);
    EXPECT_EQ(SideQuestsManager::lastMessageGiver, eSideQuestsGiver::Merchant);
    EXPECT_EQ(SideQuestsManager::lastMessageArea, 40);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, 17);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterGiver, eSideQuestsGiver::Ghost);
    ASSERT_EQ(SideQuestsManager::questsData.size(), 2u);
    const SideQuestData& g = *SideQuestsManager::questsData[0];
    EXPECT_EQ(g.giver, eSideQuestsGiver::Ghost);
    EXPECT_TRUE(g.shownIntroduce);
    EXPECT_EQ(g.completedQuestsCount, 4);
    EXPECT_EQ(g.prevMissionType, eSideQuestMissionType::destroyManyShips);
    EXPECT_EQ(g.nextQuestDay, 30);
    EXPECT_TRUE(g.currentMissionInvited);
    EXPECT_EQ(g.currentMissionType, eSideQuestMissionType::captureShip);
    EXPECT_EQ(g.currentMissionTargetLocation, 17);
    EXPECT_EQ(g.currentMissionTargetParty, eParty::spain);
    EXPECT_EQ(g.currentMissionRandSeed, 123456);
    EXPECT_EQ(g.currentMissionRewardType, eSideQuestRewardType::gold);
    EXPECT_EQ(g.currentMissionRewardValue, 950);
    EXPECT_EQ(g.currentMissionDialogStorySuffix, "B");
    EXPECT_EQ(g.usedStoriesTexts, (std::vector<std::string>{"1:A", "3:C"}));
    EXPECT_EQ(g.currentMissionTarget2Location, -1);
    // The stored 52 is eParty::num, which together with location -1 stands for a mission without a
    // second target.
    EXPECT_EQ(g.currentMissionTarget2Party, eParty::num);
    EXPECT_EQ(g.currentMissionProgressParam1, 1);
    EXPECT_FALSE(g.currentMissionWasBrakenByEncounter);
    const SideQuestData& m = *SideQuestsManager::questsData[1];
    EXPECT_TRUE(m.currentMissionDialogStorySuffix.empty());
    EXPECT_TRUE(m.currentMissionDone);
    EXPECT_EQ(m.currentMissionTarget2Location, 41);
    EXPECT_TRUE(m.currentMissionWasBrakenByEncounter);
    // Loading does not arm a mission. The Ghost's captureShip is running in its record, yet
    // currentMission stays null until the player arrives in the area at sea.
    EXPECT_EQ(SideQuestsManager::currentMission, nullptr);
}

// A stored record with a distinct value in every field (and a newer version's extra
// fields), as the game has always written it: it reads into the right members and writes
// back byte for byte.
TEST_F(SideQuestsManagerTest, StoredRecordOfDistinctFieldsReadsIntoItsMembersAndWritesBackByteForByte) {
    // Neighbouring numbers differ, so a reader that is off by one field fails a check: target 18,
    // party 5 and seed 123456 on one side, second target 41, party 9 and progress 6 and 8 on the
    // other.
    const std::string ghost = "1|1|4|2|30|1|3|18|5|123456|1|950|B|1|0|2|1:A|3:C|41|9|6|8|1";
    const std::string merchant = "2|0|7|1|12|0|4|40|3|99|2|300|Q|0|1|0|43|11|14|15|0";
    const std::string stored = "!@#SIDEQUEST!%^,1,2,44,0,0,2," + ghost + "," + merchant + ",17,1,7,x|y,";
    EXPECT_TRUE(SideQuestsManager::LoadFromString(stored));
    EXPECT_EQ(SideQuestsManager::GetSaveString(), stored);
    EXPECT_EQ(SideQuestsManager::lastMessageGiver, eSideQuestsGiver::Merchant);
    EXPECT_EQ(SideQuestsManager::lastMessageArea, 44);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, 17);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterGiver, eSideQuestsGiver::Ghost);
    // Whatever follows the encounter giver is held as raw text, including its bar and its last
    // comma, and is appended unchanged on the next write.
    EXPECT_EQ(SideQuestsManager::unknownRestOfRecord, "7,x|y,");
    ASSERT_EQ(SideQuestsManager::questsData.size(), 2u);
    const SideQuestData& g = *SideQuestsManager::questsData[0];
    EXPECT_EQ(g.giver, eSideQuestsGiver::Ghost);
    EXPECT_TRUE(g.shownIntroduce);
    EXPECT_EQ(g.completedQuestsCount, 4);
    // Enum members are compared as plain numbers here, because renumbering an enum would change
    // the meaning of saves that already exist, and a comparison by name would not show it.
    EXPECT_EQ(static_cast<int>(g.prevMissionType), 2);
    EXPECT_EQ(g.nextQuestDay, 30);
    EXPECT_TRUE(g.currentMissionInvited);
    EXPECT_EQ(static_cast<int>(g.currentMissionType), 3);
    EXPECT_EQ(g.currentMissionTargetLocation, 18);
    EXPECT_EQ(static_cast<int>(g.currentMissionTargetParty), 5);
    EXPECT_EQ(g.currentMissionRandSeed, 123456);
    EXPECT_EQ(static_cast<int>(g.currentMissionRewardType), 1);
    EXPECT_EQ(g.currentMissionRewardValue, 950);
    EXPECT_EQ(g.currentMissionDialogStorySuffix, "B");
    EXPECT_TRUE(g.currentMissionDone);
    EXPECT_FALSE(g.currentMissionFailed);
    EXPECT_EQ(g.usedStoriesTexts, (std::vector<std::string>{"1:A", "3:C"}));
    EXPECT_EQ(g.currentMissionTarget2Location, 41);
    EXPECT_EQ(static_cast<int>(g.currentMissionTarget2Party), 9);
    EXPECT_EQ(g.currentMissionProgressParam1, 6);
    EXPECT_EQ(g.currentMissionProgressParam2, 8);
    EXPECT_TRUE(g.currentMissionWasBrakenByEncounter);
    const SideQuestData& m = *SideQuestsManager::questsData[1];
    EXPECT_EQ(m.completedQuestsCount, 7);
    EXPECT_FALSE(m.currentMissionDone);
    EXPECT_TRUE(m.currentMissionFailed);
    EXPECT_TRUE(m.usedStoriesTexts.empty());
    EXPECT_EQ(m.currentMissionTarget2Location, 43);
    EXPECT_EQ(m.currentMissionProgressParam2, 15);
    EXPECT_FALSE(m.currentMissionWasBrakenByEncounter);
}

TEST_F(SideQuestsManagerTest, ShortOldAndDamagedRecords) {
    // Ends just before the giver count, so each text below supplies its own count, giver records
    // and, where wanted, encounter fields.
    const std::string head = "!@#SIDEQUEST!%^,1,0,-1,0,0,";
    // Story count 3 but only 2 stories: both load, the five trailing fields keep defaults.
    SideQuestsManager::LoadFromString(head + "1,1|0|0|0|5|0|1|8|3|7|1|100|A|0|0|3|1:A|1:B,");
    ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
    const SideQuestData& d = *SideQuestsManager::questsData[0];
    EXPECT_EQ(d.usedStoriesTexts, (std::vector<std::string>{"1:A", "1:B"}));
    EXPECT_EQ(d.currentMissionTarget2Location, -1);
    EXPECT_EQ(d.currentMissionTarget2Party, eParty::num);
    EXPECT_EQ(d.currentMissionProgressParam1, 0);
    EXPECT_FALSE(d.currentMissionWasBrakenByEncounter);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, -1) << "older record";

    // A short giver record is dropped, the next loads; an encounter area of 0 is none.
    SideQuestsManager::LoadFromString(head + "2,1|0|0,2|0|0|0|12|0|0|-1|52|0|0|0||0|0|0,0,2,");
    // The record "1|0|0" stops after three fields and is left out, but it still uses up one of the
    // two announced places. The second ends right after its story count of 0 and is accepted, so
    // the trailing fields are optional. The encounter fields 0 and 2 are then read from their
    // proper place.
    ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
    EXPECT_EQ(SideQuestsManager::questsData[0]->giver, eSideQuestsGiver::Merchant);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, -1);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterGiver, eSideQuestsGiver::Merchant);

    // A count larger than the record stops at its end.
    SideQuestsManager::LoadFromString(head + "1000," + ghostRecord + ",");
    // The count is 1000 but one record follows, so the loop has to end with the text and not with
    // the count.
    EXPECT_EQ(SideQuestsManager::questsData.size(), 1u);

    // Not numbers read as 0; an empty text or a wrong tag loads nothing.
    SideQuestsManager::LoadFromString("!@#SIDEQUEST!%^,1,zz,qq,0,0,0,-1,0,");
    EXPECT_EQ(SideQuestsManager::lastMessageArea, 0);
    LogCapture log;
    for (const char* s : {"", "!@#SIDEQUEST!%", "QUEST,1,1,5,0,0,0,9,1,"}) {
        // A full record is loaded first on purpose: the bad text must also clear what was there
        // before, which loading into an already empty state could not show.
        SideQuestsManager::LoadFromString(twoGivers);
        SideQuestsManager::LoadFromString(s);
        EXPECT_TRUE(SideQuestsManager::questsData.empty()) << s;
        EXPECT_EQ(SideQuestsManager::lastMessageArea, -1) << s;
        EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, -1) << s;
        EXPECT_EQ(SideQuestsManager::GetSaveString(), emptyRecord) << s;
    }
}

// Cuts the record at each length from 0 to its full size. A cut text cannot be expected to come
// back as it was, so the test asks for a stable result instead: what is written after the first
// load must load and write again without a change.
TEST_F(SideQuestsManagerTest, EveryTruncationLoadsAndWritesAWholeRecord) {
    LogCapture log;
    for (size_t len = 0; len <= twoGivers.size(); ++len) {
        SideQuestsManager::LoadFromString(twoGivers.substr(0, len));
        const std::string again = SideQuestsManager::GetSaveString();
        SideQuestsManager::LoadFromString(again);
        EXPECT_EQ(SideQuestsManager::GetSaveString(), again) << len;
    }
}

// Texts holding a separator would shift the fields behind them, so they are dropped when the
// record is written and an error is logged for each. The suffix "A;B" and the stories "1:x|y" and
// "2;C" make the three errors, and "1:A" is the one story left after reloading.
TEST_F(SideQuestsManagerTest, TextsWithSeparatorsNeverReachTheRecord) {
    LogCapture log;
    auto d = std::make_shared<SideQuestData>();
    d->giver = eSideQuestsGiver::Ghost;
    d->currentMissionDialogStorySuffix = "A;B";
    d->usedStoriesTexts = {"1:A", "1:x|y", "2;C"};
    SideQuestsManager::questsData.push_back(d);
    const std::string s = SideQuestsManager::GetSaveString();
    EXPECT_EQ(s.find(';'), std::string::npos);
    SideQuestsManager::LoadFromString(s);
    ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
    EXPECT_EQ(SideQuestsManager::questsData[0]->usedStoriesTexts, (std::vector<std::string>{"1:A"}));
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(SideQuestsManagerTest, MapMarkersOfGiverBasesAndMissionTargets) {
    auto make = [](int area, int giver) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        // The cast takes its type from the member itself, so the helper can be given a plain
        // number for the giver.
        loc->sideQuestsGiverBase = static_cast<decltype(loc->sideQuestsGiverBase)>(giver);
    };
    make(1, 1);  // Ghost's base
    make(17, 0);
    make(18, 0);
    GameObject* screen = GameObject::Create("MapScreen");
    // The map component is added while its object is inactive and is switched on afterwards, when
    // the tagged locations are already in place.
    screen->SetActive(false);
    screen->AddComponent<Map>();
    screen->SetActive(true);

    // The raw selection values the query returns: 4 marks a side quest, 5 means no marker.
    constexpr int sideQuest = 4, none = 5;
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(1), none) << "no record for the giver";
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(99), none) << "no location";

    auto g = std::make_shared<SideQuestData>();
    g->giver = eSideQuestsGiver::Ghost;
    g->nextQuestDay = 5;
    SideQuestsManager::questsData.push_back(g);
    PlayerWrite(Player::day) = 4;
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(1), none) << "offer not due yet";
    // The marker comes on the day itself, not the day after: with nextQuestDay 5, day 4 gives none
    // and day 5 gives the side-quest marker.
    PlayerWrite(Player::day) = 5;
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(1), sideQuest) << "offer ready";

    g->currentMissionType = eSideQuestMissionType::passengerTransport;
    g->currentMissionTargetLocation = 17;
    g->currentMissionTarget2Location = 18;
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(1), none) << "mission running";
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(17), sideQuest) << "current target";
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(18), none);
    g->currentMissionProgressParam1 = 1;  // passenger aboard: the destination is the target
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(17), none);
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(18), sideQuest);

    // A finished mission moves the marker from its target back to the giver's base, where the
    // result is handed in, although the offer day no longer matters here.
    g->currentMissionDone = true;
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(1), sideQuest) << "result waits";
    EXPECT_EQ(SideQuestsManager::GetLocationSelectionOnMap(18), none);
}

// The static instance must follow the component's life: it is set once the component is added and
// is null again after the object is destroyed, so callers can test it.
TEST_F(SideQuestsManagerTest, InstanceIsTheLiveComponent) {
    GameObject* go = GameObject::Create("SideQuests");
    auto* sq = go->AddComponent<SideQuestsManager>();
    EXPECT_EQ(SideQuestsManager::instance.get(), sq);
    EXPECT_EQ(SideQuestsManager::merchantTownParty, eParty::p15);
    Object::DestroyImmediate(go);
    EXPECT_EQ(SideQuestsManager::instance, nullptr);
}


// Which running mission a voyage to an area is interrupted for, without the draw.
TEST(SideQuestEncounters, TheFirstRunningMissionBoundForTheAreaWithACargoAboard) {
    // There is no fixture in this test, so it resets the static state itself here and at its end.
    SideQuestsManager::ResetForTests();
    using T = eSideQuestMissionType;
    struct Case {
        // One row is one mission state. The destination of a mission is its second target, except
        // for buySellGoods, which goes to the first; progress 1 means that something is aboard.
        const char* name;
        T type;
        int target, target2, progress;
        bool done, failed, broken;
        bool interrupts;
    };
    const Case cases[] = {
        {"passenger aboard, to the second location", T::passengerTransport, 5, 9, 1, false, false, false, true},
        {"passenger not aboard yet", T::passengerTransport, 5, 9, 0, false, false, false, false},
        {"trade goes to the first location", T::buySellGoods, 9, 5, 0, false, false, false, true},
        {"a delivery is done while it delivers", T::captureShipAndDeliver, 5, 9, 1, true, false, false, true},
        {"another done mission", T::escortShip, 5, 9, 1, true, false, false, false},
        {"failed", T::smuggler, 5, 9, 1, false, true, false, false},
        {"interrupted before", T::smuggler, 5, 9, 1, false, false, true, false},
        {"a type without encounters", T::destroyOneShip, 9, 9, 1, false, false, false, false},
        {"for another area", T::smuggler, 5, 8, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideQuestsManager::questsData.clear();
        // An idle record takes index 0, so the mission under test has index 1. The expected result
        // then proves that the query returns the record's position and skips a giver without a
        // mission.
        SideQuestsManager::questsData.push_back(std::make_shared<SideQuestData>());  // no mission
        auto d = std::make_shared<SideQuestData>();
        d->giver = eSideQuestsGiver::Ghost;
        d->currentMissionType = c.type;
        d->currentMissionTargetLocation = c.target;
        d->currentMissionTarget2Location = c.target2;
        d->currentMissionProgressParam1 = c.progress;
        d->currentMissionDone = c.done;
        d->currentMissionFailed = c.failed;
        d->currentMissionWasBrakenByEncounter = c.broken;
        SideQuestsManager::questsData.push_back(d);
        // Asks for a voyage from area 1 to area 9 with the random draw turned off, which makes the
        // answer depend on the record alone.
        const int idx = SideQuestsManager::GetBreakMapSailingByEncounter(1, 9, false);
        EXPECT_EQ(idx, c.interrupts ? 1 : -1);
        // Recording asks only whether the mission could be interrupted at all.
        const bool eligible = !c.failed && !c.broken && (!c.done || c.type == T::captureShipAndDeliver);
        SideQuestsManager::SetBreakingByEncounter(1, 77);
        // Recording is less strict than the query: a passenger not yet aboard gives -1 above, but
        // is still marked here and sets area 77. A mission interrupted before keeps its flag and
        // leaves the area at -1.
        EXPECT_EQ(d->currentMissionWasBrakenByEncounter, eligible || c.broken);
        EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, eligible ? 77 : -1);
        // Cleared by hand, since the next row expects -1 whenever its own mission cannot be
        // recorded.
        SideQuestsManager::currentBreakingByEncounterArea = -1;
    }
    // The list holds two records at this point, so index 5 must change nothing and must not reach
    // past the end.
    SideQuestsManager::SetBreakingByEncounter(5, 1);  // out of range: nothing
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, -1);
    SideQuestsManager::ResetForTests();
}
}  // namespace

TEST_F(SideQuestsManagerTest, TheOpenSeaIsKeptFreeDuringAMissionsShipsAnEncounterAndAfterAFinishDialogue) {
    EXPECT_FALSE(SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission()) << "no side-quest component";
    auto* m = GameObject::Create("SideQuests")->AddComponent<SideQuestsManager>();
    // Runs 400 frames of 0.1 s, about 40 s of game time. The last row needs a moment 31 s ago that
    // is still above 0, and the reset value 0 must be old enough not to restrict anything in the
    // other rows.
    for (int i = 0; i < 400; ++i) Engine::Get().RunFrame(0.1f);
    const float now = Time::time();
    ASSERT_GT(now, 31);
    auto mission = std::make_shared<SideQuestData>();
    mission->currentMissionType = eSideQuestMissionType::captureShip;
    mission->currentMissionTargetLocation = 12;
    struct Row {
        // Each row changes the cleared state through its function and names the answer expected.
        // An engaged but empty targetShips still restricts in the mission's area, while
        // encounteredShips needs at least one entry, even a null one. The two dialogue rows place
        // the limit between 29 and 31 s.
        const char* name;
        std::function<void()> set;
        bool restricted;
    };
    const Row rows[] = {
        {"nothing running", [] {}, false},
        {"the mission's ships out in its area", [&] { SideQuestsManager::currentMission = mission;
                                                       PlayerWrite(Player::area) = 12;
                                                       m->targetShips.emplace(); }, true},
        {"the mission's ships elsewhere", [&] { SideQuestsManager::currentMission = mission;
                                                 PlayerWrite(Player::area) = 13;
                                                 m->targetShips.emplace(); }, false},
        {"a mission done whose dialogue was not shown", [&] { SideQuestsManager::currentMission = mission;
                                                              mission->currentMissionDone = true;
                                                              PlayerWrite(Player::area) = 12;
                                                              m->targetShips.emplace(); }, true},
        {"done and its dialogue shown", [&] { SideQuestsManager::currentMission = mission;
                                               mission->currentMissionDone = true;
                                               mission->currentMissionDisplayedFinishDlg = true;
                                               PlayerWrite(Player::area) = 12;
                                               m->targetShips.emplace(); }, false},
        {"an encounter with its ships", [&] { SideQuestsManager::currentBreakingByEncounterArea = 3;
                                               m->encounteredShips.emplace(1, nullptr); }, true},
        {"an encounter whose list is empty", [&] { SideQuestsManager::currentBreakingByEncounterArea = 3;
                                                   m->encounteredShips.emplace(); }, false},
        {"a finish dialogue 29 s ago", [&] { m->lastMissionDisplayedFinishDlgTime = now - 29; }, true},
        {"a finish dialogue 31 s ago", [&] { m->lastMissionDisplayedFinishDlgTime = now - 31; }, false},
    };
    for (const Row& r : rows) {
        SideQuestsManager::currentMission.reset();
        SideQuestsManager::currentBreakingByEncounterArea = -1;
        *mission = SideQuestData{};
        // The record is overwritten in place and not replaced, because the row functions captured
        // this pointer and must keep working on the same object. Its type and target are then
        // filled in again.
        mission->currentMissionType = eSideQuestMissionType::captureShip;
        mission->currentMissionTargetLocation = 12;
        m->targetShips.reset();
        m->encounteredShips.reset();
        m->lastMissionDisplayedFinishDlgTime = 0;
        // No frame runs between setting the row and asking, so the component cannot alter the
        // state in between.
        r.set();
        EXPECT_EQ(SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission(), r.restricted) << r.name;
    }
}
