// Tests of the quest record and the quest-held map state.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/text/Invariant.h"
#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "support/LogCapture.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Active action 120 after the last done 119, in a top-level folder 100, next item 121; a
// ship store "Escort" holding ship 31 made by action 118 in area 12; area 0 closed to
// civil fleets.
const std::string example =
    "!#@QUESTS%^!,1,0,0,0,0,120,121,100,-1,119,0,0,Escort&0&0&0&31&118&12&0&0,,1,,,0,0,";

// The quest record lives in static members of QuestsManager, so it outlasts a test. Resetting on
// both sides keeps a test from seeing what ran before it and from leaving anything to what
// follows.
class QuestsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        QuestsManager::ResetForTests();
        Engine::Get().ResetForTests();
        Map::ResetForTests();
    }
    // Loading replaces the whole quest state, so this can be called for one record after another
    // without a reset between them.
    static std::string RoundTrip(const std::string& s) {
        QuestsManager::LoadFromString(s);
        return QuestsManager::GetSaveString();
    }
};

TEST_F(QuestsManagerTest, ExampleRecordIsWrittenFromItsState) {
    // The state is set member by member and not loaded, so the writer is checked on its own and a
    // matching mistake in the reader cannot hide one in the writer.
    QuestsManager::saveActiveActionUID = 120;
    QuestsManager::saveActiveNextActionUID = 121;
    QuestsManager::saveActiveActionParentUID = 100;
    QuestsManager::lastDoneActionUID = 119;
    QActionItemsStore escort;
    escort.storeId = "Escort";
    // The parts are uid, action uid and area. They are written as 31&118&12&0&0, five parts to an
    // item, with two zeros at the end.
    escort.items.push_back({31, 118, 12});
    QuestsManager::storeData.push_back(escort);
    QActionItemsStore empty;  // a store without items is not written
    empty.storeId = "Gone";
    QuestsManager::storeData.push_back(empty);
    // Area and kind of fleet share one number. For the kind given as false it is the area times 2
    // plus 1: area 0 gives the 1 in the example, and area 10 gives the 21 used in other records
    // here.
    QuestsManager::DisableFleetsDestination(true, 0, false);
    EXPECT_EQ(QuestsManager::GetSaveString(), example);
    // A semicolon must not occur inside the record; MapStateChanges shows that names holding one
    // are kept out.
    EXPECT_EQ(QuestsManager::GetSaveString().find(';'), std::string::npos);
}

TEST_F(QuestsManagerTest, RecordsRoundTripUnchanged) {
    const std::vector<std::string> records = {
        example,
        "!#@QUESTS%^!,1,0,0,0,0,-1,-1,-1,-1,-1,0,0,,,,,,0,0,",
        // Every field used: two stores (in the order read), building, fleet and hidden-place
        // keys, two markers, switches on.
        "!#@QUESTS%^!,1,0,0,0,0,300,301,0,298,299,1,1,"
        "Zeta&1&0&0&5001&290&-1&0&0|Alpha&0&0&0&7&1&3&0&0&8&2&3&0&0,"
        "1205|305,21|0,77|12,#5_A&1.50&-2.25|#12_Dock&-100.00&0.01,1,1,",
        // A newer version's extra fields are kept.
        "!#@QUESTS%^!,1,0,0,0,0,1,2,0,-1,-1,0,0,,,,,,0,1,future&stuff,42,",
    };
    // The comparison is of the exact text, so the order of entries, the two decimals of positions
    // and the empty fields must all survive.
    for (const auto& r : records) EXPECT_EQ(RoundTrip(r), r);
}

TEST_F(QuestsManagerTest, LoadReadsEveryField) {
    QuestsManager::LoadFromString(
        "!#@QUESTS%^!,1,0,0,0,0,300,301,0,298,299,1,0,Alpha&0&0&0&7&1&3&0&0&8&2&3&0&0,"
        "1205,21,77,#5_A&1.50&-2.25,1,0,");
    EXPECT_EQ(QuestsManager::saveActiveActionUID, 300);
    EXPECT_EQ(QuestsManager::saveActiveNextActionUID, 301);
    EXPECT_EQ(QuestsManager::saveActiveActionParentUID, 0);
    EXPECT_EQ(QuestsManager::logTextActionUID, 298);
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 299);
    EXPECT_TRUE(QuestsManager::IsHiddenMapUI());
    EXPECT_FALSE(QuestsManager::IsLockedMapUI());
    ASSERT_EQ(QuestsManager::storeData.size(), 1u);
    const auto& store = QuestsManager::storeData[0];
    EXPECT_EQ(store.storeId, "Alpha");
    // This member is not taken from the zeros in the store's text; a store that has been read
    // starts with this value.
    EXPECT_EQ(store.lastUpdateInArea, -1000000);
    ASSERT_EQ(store.items.size(), 2u);
    EXPECT_EQ(store.items[1].uid, 8);
    EXPECT_EQ(store.items[1].actionUID, 2);
    EXPECT_EQ(store.items[1].area, 3);
    // The key is the area times 100 plus the building: 12 * 100 + 5 = 1205. In the same way 305 is
    // building 5 of area 3.
    EXPECT_TRUE(QuestsManager::IsHiddenBuildingOnMap(12, 5));
    EXPECT_TRUE(QuestsManager::IsFleetDestinationDisabled(10, false));
    EXPECT_FALSE(QuestsManager::IsFleetDestinationDisabled(10, true));
    EXPECT_TRUE(QuestsManager::IsUnlockedHiddenLocation(77));
    ASSERT_EQ(QuestsManager::changedLocationMarkerPositions.size(), 1u);
    // A marker's key is a hash sign, the area, an underscore and the marker's name, so equal names
    // in different areas stay apart.
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[0].first, "#5_A");
    // The record holds x and z only; y comes back as 0.
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[0].second, Vector3(1.5f, 0, -2.25f));
    EXPECT_TRUE(QuestsManager::IsBlockedKrakenUse());
    EXPECT_FALSE(QuestsManager::IsDisabledBoarding());
}

// A stored record with a distinct value in every field (and a newer version's two extra
// fields), as the game has always written it: it reads into the right members and writes
// back byte for byte.
TEST_F(QuestsManagerTest, StoredRecordOfDistinctFieldsReadsIntoItsMembersAndWritesBackByteForByte) {
    const std::string stored =
        "!#@QUESTS%^!,1,0,0,0,0,310,311,300,305,309,2,3,"
        "Zeta&1&0&0&5001&290&-1&0&0|Alpha&3&0&0&7&1&13&0&0&8&2&14&0&0,"
        "1205|305,21|6,77|12,#5_A&1.50&-2.25|#12_Dock&-100.00&0.01,4,5,future&stuff,42,";
    // True means that the record was read without loss, extra fields included.
    EXPECT_TRUE(QuestsManager::LoadFromString(stored));
    EXPECT_EQ(QuestsManager::GetSaveString(), stored);
    EXPECT_EQ(QuestsManager::saveActiveActionUID, 310);
    EXPECT_EQ(QuestsManager::saveActiveNextActionUID, 311);
    EXPECT_EQ(QuestsManager::saveActiveActionParentUID, 300);
    EXPECT_EQ(QuestsManager::logTextActionUID, 305);
    EXPECT_EQ(QuestsManager::lastDoneActionUID, 309);
    // The switches are kept as the numbers read. Turning them into 0 or 1 would lose the 2, 3, 4
    // and 5 of this record, and it would no longer be written back unchanged.
    EXPECT_EQ(QuestsManager::hiddenMapUI, 2);
    EXPECT_EQ(QuestsManager::lockedMapUI, 3);
    EXPECT_EQ(QuestsManager::blockedKrakenUse, 4);
    EXPECT_EQ(QuestsManager::disabledBoarding, 5);
    ASSERT_EQ(QuestsManager::storeData.size(), 2u);
    EXPECT_EQ(QuestsManager::storeData[0].storeId, "Zeta");
    // The type is stored as the number of its enum value: 1 reads as fleet and 3 as floatingItem.
    // Renumbering the enum would change the meaning of records already saved.
    EXPECT_EQ(QuestsManager::storeData[0].type, QActionItemsStore::eType::fleet);
    ASSERT_EQ(QuestsManager::storeData[0].items.size(), 1u);
    EXPECT_EQ(QuestsManager::storeData[0].items[0].uid, 5001);
    EXPECT_EQ(QuestsManager::storeData[0].items[0].actionUID, 290);
    // An area of -1 is a legal value in an item and must not be dropped as damage.
    EXPECT_EQ(QuestsManager::storeData[0].items[0].area, -1);
    EXPECT_EQ(QuestsManager::storeData[1].type, QActionItemsStore::eType::floatingItem);
    ASSERT_EQ(QuestsManager::storeData[1].items.size(), 2u);
    EXPECT_EQ(QuestsManager::storeData[1].items[1].area, 14);
    EXPECT_EQ(QuestsManager::hiddenBuildingsOnMap, (std::vector<int32_t>{1205, 305}));
    EXPECT_EQ(QuestsManager::disabledFleetDestinations, (std::vector<int32_t>{21, 6}));
    EXPECT_EQ(QuestsManager::unlockedHiddenLocations, (std::vector<int32_t>{77, 12}));
    ASSERT_EQ(QuestsManager::changedLocationMarkerPositions.size(), 2u);
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[1].first, "#12_Dock");
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[1].second, Vector3(-100, 0, 0.01f));
    // Whatever follows the last known field is kept as raw text, its closing comma included, and
    // is appended again when the record is written.
    EXPECT_EQ(QuestsManager::unknownRestOfRecord, "future&stuff,42,");
}

TEST_F(QuestsManagerTest, OldShortAndDamagedRecords) {
    LogCapture log;
    // An older record ends after the store: empty map state, kraken free, boarding on.
    QuestsManager::LoadFromString("!#@QUESTS%^!,1,0,0,0,0,5,6,0,-1,4,0,1,S&0&0&0&1&2&3&0&0,");
    EXPECT_EQ(QuestsManager::saveActiveActionUID, 5);
    EXPECT_TRUE(QuestsManager::IsLockedMapUI());
    EXPECT_EQ(QuestsManager::storeData.size(), 1u);
    EXPECT_TRUE(QuestsManager::hiddenBuildingsOnMap.empty());
    EXPECT_FALSE(QuestsManager::IsBlockedKrakenUse());
    EXPECT_FALSE(QuestsManager::IsDisabledBoarding());

    // Bad store entries: too short (skipped, logged), a cut group (items before it kept).
    QuestsManager::LoadFromString(
        "!#@QUESTS%^!,1,0,0,0,0,x,6,0,-1,4,0,0,Short&0&0&0|Cut&0&0&0&1&2&3&0&0&9&9,x|7,,,a&1|b&1&2,0,0,");
    EXPECT_EQ(QuestsManager::saveActiveActionUID, -1) << "not a number reads as the fresh value";
    ASSERT_EQ(QuestsManager::storeData.size(), 1u);
    EXPECT_EQ(QuestsManager::storeData[0].storeId, "Cut");
    // The first five parts make a whole item. The 9&9 after them is an incomplete group, so it is
    // dropped and the item before it stays.
    EXPECT_EQ(QuestsManager::storeData[0].items.size(), 1u);
    // The key x is left out and the 7 after it is still read. In the same way marker a, which
    // lacks its second coordinate, does not stop marker b.
    EXPECT_EQ(QuestsManager::hiddenBuildingsOnMap, (std::vector<int32_t>{7}));
    ASSERT_EQ(QuestsManager::changedLocationMarkerPositions.size(), 1u);
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[0].first, "b");
    // The capture spans both loads, so the older, shorter record gave no warning. The three come
    // from the second record: the action uid x, the store Short and the store Cut. The skipped key
    // and marker add none.
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[0].find("unreadable"), std::string::npos);
    EXPECT_EQ(log.warnings[1], "too few store save data");
    EXPECT_EQ(log.warnings[2], "store save data - wrong number of params");

    // A wrong tag or an empty text leaves the state cleared; so does a bare tag.
    for (const char* s : {"", "QUESTS,1,0,0,0,0,5,6,0,-1,4,0,1,,", "!#@QUESTS%^!"}) {
        // The example is loaded first so that there is something to clear; on a fresh state the
        // checks below would pass even if the load did nothing.
        QuestsManager::LoadFromString(example);
        QuestsManager::LoadFromString(s);
        EXPECT_EQ(QuestsManager::saveActiveActionUID, -1) << s;
        EXPECT_EQ(QuestsManager::lastDoneActionUID, -1) << s;
        EXPECT_TRUE(QuestsManager::storeData.empty()) << s;
        EXPECT_TRUE(QuestsManager::disabledFleetDestinations.empty()) << s;
    }
}

// An unreadable number in the record reads as the field's fresh value, with a line that
// names the field: an unreadable last done action read as 0 once made every action of the
// campaign count as done.
TEST_F(QuestsManagerTest, UnreadableNumbersReadAsTheirFreshValuesWithALine) {
    // A campaign of three actions.
    std::vector<std::unique_ptr<Qorquest::ProjectItem>> items;
    for (int uid : {10, 11, 12}) {
        // The vector owns the items while projectItems holds bare pointers to them, so the items
        // have to live for as long as the quest code looks them up.
        items.push_back(std::make_unique<Qorquest::ProjectItem>());
        items.back()->uid = uid;
        QuestsManager::projectItems.push_back(items.back().get());
    }
    // A record of distinct numbers in fields 6 to 12, 18 and 19; each in turn is damaged.
    const std::string good[] = {"!#@QUESTS%^!", "1", "0", "0", "0", "0", "20", "21", "22", "23", "11", "2",
                                "3",           "",  "",  "",  "",  "",  "4",  "5"};
    // Positions in the comma-separated text, counted from 0 at the tag. Fields 13 to 17 hold lists
    // and not single numbers, so they are left out here.
    const size_t numbers[] = {6, 7, 8, 9, 10, 11, 12, 18, 19};
    for (size_t field : numbers) {
        SCOPED_TRACE(field);
        std::string record;
        // Rebuilds the record with a single field damaged. The text x1 has a digit in it, so a
        // reader that skipped ahead to the first digit would be caught as well.
        for (size_t i = 0; i < std::size(good); ++i) record += (i == field ? std::string("x1") : good[i]) + ",";
        LogCapture log;
        // The answer is false although the other fields are read: it reports a loss and does not
        // mean that the record was refused.
        EXPECT_FALSE(QuestsManager::LoadFromString(record));
        const int32_t read[] = {QuestsManager::saveActiveActionUID, QuestsManager::saveActiveNextActionUID,
                                QuestsManager::saveActiveActionParentUID, QuestsManager::logTextActionUID,
                                QuestsManager::lastDoneActionUID, QuestsManager::hiddenMapUI,
                                QuestsManager::lockedMapUI, QuestsManager::blockedKrakenUse,
                                QuestsManager::disabledBoarding};
        for (size_t k = 0; k < std::size(numbers); ++k) {
            // Fields 6 to 10 are action uids, where -1 means none; the later ones are switches
            // that start at 0. A damaged field 10 must give -1 and a damaged field 11 must give 0.
            const int32_t fresh = numbers[k] <= 10 ? -1 : 0;
            // All nine members are compared each time, so damage to one field must not shift or
            // spoil its neighbours.
            const int32_t want = numbers[k] == field ? fresh : Invariant::ParseIntOr(good[numbers[k]], 0);
            EXPECT_EQ(read[k], want) << "field " << numbers[k];
        }
        // One damaged field gives exactly one warning, and the line quotes the text that could not
        // be read.
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("\"x1\""), std::string::npos) << log.warnings[0];
    }
    // None done: no action of the campaign counts as done.
    QuestsManager::LoadFromString("!#@QUESTS%^!,1,0,0,0,0,20,21,22,23,?,0,0,,,,,,0,0,");
    EXPECT_FALSE(QuestsManager::IsDoneAction(10));
    EXPECT_FALSE(QuestsManager::IsDoneAction(12));
    // The counterpart with a readable value: with 11 done last, action 10 counts as done and 12
    // does not. Without it the two checks above would also pass if IsDoneAction always said no.
    QuestsManager::LoadFromString("!#@QUESTS%^!,1,0,0,0,0,20,21,22,23,11,0,0,,,,,,0,0,");
    EXPECT_TRUE(QuestsManager::IsDoneAction(10));
    EXPECT_FALSE(QuestsManager::IsDoneAction(12));
}

TEST_F(QuestsManagerTest, DamagedStoreEntriesAreLoggedAndSkipped) {
    // One damaged store list with what must be left of it. The length of itemsKept is also the
    // number of stores expected to survive.
    struct Case {
        const char* name;
        const char* stores;
        std::vector<size_t> itemsKept;  // per store read, in order
        const char* warning;
    };
    // Damage to the type costs the whole store, so only B is left. Damage to one item costs that
    // item alone, so A keeps its first item and both stores stay.
    const Case cases[] = {
        {"type not a number", "A&x&0&0&1&2&3&0&0|B&0&0&0&4&5&6&0&0", {1}, "store save data - wrong store type 'x' of store A"},
        {"type unknown", "A&9&0&0&1&2&3&0&0|B&0&0&0&4&5&6&0&0", {1}, "store save data - wrong store type '9' of store A"},
        {"item not a number", "A&0&0&0&1&2&3&0&0&4&y&6&0&0|B&3&0&0&4&5&6&0&0", {1, 1},
         "store save data - damaged item of store A"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        QuestsManager::LoadFromString(std::string("!#@QUESTS%^!,1,0,0,0,0,5,6,0,-1,4,0,0,") + c.stores + ",,,,,0,0,");
        // This check is fatal because the loop below indexes storeData by the expected count.
        ASSERT_EQ(QuestsManager::storeData.size(), c.itemsKept.size()) << c.name;
        for (size_t i = 0; i < c.itemsKept.size(); ++i)
            EXPECT_EQ(QuestsManager::storeData[i].items.size(), c.itemsKept[i]) << c.name;
        // Comparing the whole list also proves that nothing else was warned about.
        EXPECT_EQ(log.warnings, std::vector<std::string>{c.warning}) << c.name;
        EXPECT_EQ(QuestsManager::saveActiveActionUID, 5) << c.name << ": the rest of the record is read";
    }
}

TEST_F(QuestsManagerTest, EveryTruncationLoadsAndWritesAWholeRecord) {
    // The lines caught here are not checked; many of the cut records are damaged on purpose.
    LogCapture log;
    const std::string full =
        "!#@QUESTS%^!,1,0,0,0,0,300,301,0,298,299,1,1,Zeta&1&0&0&5001&290&-1&0&0|"
        "Alpha&0&0&0&7&1&3&0&0,1205|305,21|0,77|12,#5_A&1.50&-2.25,1,1,";
    // The end is included, so the run goes from the empty text to the complete record.
    for (size_t len = 0; len <= full.size(); ++len) {
        QuestsManager::LoadFromString(full.substr(0, len));
        const std::string again = QuestsManager::GetSaveString();
        // A cut record need not give back its source: cut inside 300 it may leave 30, which is a
        // valid number. So the test asks for stability instead: what was written must load and be
        // written again as the same text.
        QuestsManager::LoadFromString(again);
        EXPECT_EQ(QuestsManager::GetSaveString(), again) << len;
    }
}

TEST_F(QuestsManagerTest, MapStateChanges) {
    QuestsManager::HideBuildingOnMap(true, 12, 3);
    QuestsManager::HideBuildingOnMap(true, 12, 3);
    // Hiding is a state and not a count. If the second call had added another entry, this one
    // would leave the building hidden.
    QuestsManager::HideBuildingOnMap(false, 12, 3);
    EXPECT_FALSE(QuestsManager::IsHiddenBuildingOnMap(12, 3)) << "hidden twice, shown once";

    QuestsManager::SetLocationMarkerPosition(5, "A", Vector3(1.5f, 0, -2.25f));
    EXPECT_NE(QuestsManager::GetSaveString().find(",#5_A&1.50&-2.25,"), std::string::npos);
    // The zero position stands for no move at all, so a marker cannot be stored as moved to the
    // exact origin of its location.
    QuestsManager::SetLocationMarkerPosition(5, "A", Vector3(0, 0, 0));
    EXPECT_TRUE(QuestsManager::changedLocationMarkerPositions.empty()) << "zero removes it";

    // A name holding a separator is never written into the record.
    LogCapture log;
    QActionItemsStore bad;
    // The semicolon here and the comma in the marker name below would each split the saved text in
    // the wrong place.
    bad.storeId = "a;b";
    bad.items.push_back({1, 2, 3});
    QuestsManager::storeData.push_back(bad);
    QuestsManager::SetLocationMarkerPosition(1, "x,y", Vector3(1, 0, 1));
    const std::string s = QuestsManager::GetSaveString();
    EXPECT_EQ(s.find(';'), std::string::npos);
    // Both entries are left out whole, and the rest is the same record that a cleared state gives.
    EXPECT_EQ(s, "!#@QUESTS%^!,1,0,0,0,0,-1,-1,-1,-1,-1,0,0,,,,,,0,0,");
    // One error for each refused name.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(QuestsManagerTest, AMovedMarkerIsSeenAtItsStoredLocalPositionAndKeepsItsOwn) {
    GameObject* location = GameObject::Create("Area5");
    location->transform()->SetPosition(Vector3(100, 0, 50));
    GameObject* marker = GameObject::Create("A");
    marker->transform()->SetParent(location->transform());
    marker->transform()->SetLocalPosition(Vector3(3, 0, 4));
    // With no move stored, the answer is the marker's own world position: 100 + 3 and 50 + 4.
    EXPECT_EQ(QuestsManager::GetChangedLocationMarkerPosition(5, "A", marker), Vector3(103, 0, 54));
    QuestsManager::SetLocationMarkerPosition(5, "A", Vector3(1.5f, 0, -2.25f));
    // The stored position is local to the marker's parent: 100 + 1.5 = 101.5 and 50 - 2.25 =
    // 47.75.
    EXPECT_EQ(QuestsManager::GetChangedLocationMarkerPosition(5, "A", marker), Vector3(101.5f, 0, 47.75f));
    // The move is worked out for the answer only. The marker object keeps its place, so removing
    // the move brings the old position back.
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(3, 0, 4));
    EXPECT_EQ(QuestsManager::GetChangedLocationMarkerPosition(6, "A", marker), Vector3(103, 0, 54))
        << "a move belongs to its area";

    // The first argument hides the map's interface and the second locks it. They are separate
    // switches, written as the neighbouring 1 and 0 in the record below.
    QuestsManager::LockMapUI(true, false);
    QuestsManager::BlockKrakenUse(true);
    QuestsManager::DisableBoarding(true);
    EXPECT_TRUE(QuestsManager::IsHiddenMapUI());
    EXPECT_FALSE(QuestsManager::IsLockedMapUI());
    EXPECT_TRUE(QuestsManager::IsBlockedKrakenUse());
    EXPECT_TRUE(QuestsManager::IsDisabledBoarding());
    EXPECT_EQ(QuestsManager::GetSaveString(), "!#@QUESTS%^!,1,0,0,0,0,-1,-1,-1,-1,-1,1,0,,,,,#5_A&1.50&-2.25,1,1,");
}

TEST_F(QuestsManagerTest, UnlockHiddenLocationOnlyForPlacesHiddenByQuests) {
    // Builds the little of a place that the unlocking needs: the tag, the area number and the flag
    // that says whether quests hide it.
    auto make = [](int area, bool hidden) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->hiddenByQuests = hidden;
    };
    make(4, true);
    make(6, false);
    GameObject* screen = GameObject::Create("MapScreen");
    // The Map component is added while its object is inactive, and the object is switched on last,
    // when the places already exist.
    screen->SetActive(false);
    screen->AddComponent<Map>();
    screen->SetActive(true);

    // The four calls cover a hidden place, the same place again, a place that quests do not hide
    // and an area without a place. Only the first may add an entry, so the list ends as a single
    // 4.
    QuestsManager::UnlockHiddenLocation(4);
    QuestsManager::UnlockHiddenLocation(4);
    QuestsManager::UnlockHiddenLocation(6);
    QuestsManager::UnlockHiddenLocation(99);
    EXPECT_EQ(QuestsManager::unlockedHiddenLocations, (std::vector<int32_t>{4}));
    EXPECT_TRUE(QuestsManager::IsUnlockedHiddenLocation(4));
    EXPECT_FALSE(QuestsManager::IsUnlockedHiddenLocation(6));
}

TEST_F(QuestsManagerTest, InstanceIsTheSceneManagerAndNoActionMarksNothing) {
    EXPECT_EQ(QuestsManager::instance, nullptr);
    GameObject* go = GameObject::Create("Quests");
    auto* qm = go->AddComponent<QuestsManager>();
    // Adding the component is enough to make it the instance; no other call registers it.
    EXPECT_EQ(QuestsManager::instance.get(), qm);
    EXPECT_EQ(QuestsManager::GetLocationSelectionOnMap(12), 5);
    // The immediate form is needed because no frame runs before the next check, which expects the
    // instance to be gone already.
    Object::DestroyImmediate(go);
    EXPECT_EQ(QuestsManager::instance, nullptr);
}

// A record with very many entries (a 300 000-marker record took minutes while each entry
// was looked for among those read before it) reads in linear time and whole.
TEST_F(QuestsManagerTest, AVeryLongRecordReadsInLinearTime) {
    constexpr int markers = 300000, keys = 300000, stores = 100000;
    auto& m = QuestsManager::changedLocationMarkerPositions;
    // The index makes every key different, so no entries merge on reading and the counts below
    // must match. The y is 0 because the record does not keep it.
    for (int i = 0; i < markers; ++i) m.emplace_back("#" + std::to_string(i) + "_Pier", Vector3(i % 97, 0, 1));
    for (int i = 0; i < keys; ++i) {
        QuestsManager::hiddenBuildingsOnMap.push_back(i);
        QuestsManager::unlockedHiddenLocations.push_back(i);
    }
    for (int i = 0; i < stores; ++i) {
        QActionItemsStore store;
        store.storeId = "S" + std::to_string(i);
        store.items.push_back({i, 7, 12});
        QuestsManager::storeData.push_back(std::move(store));
    }
    const std::string record = QuestsManager::GetSaveString();
    // Guards the test itself: a short record would be read quickly by a slow reader too. The
    // markers alone take at least 18 characters each, about 5.4 million in all.
    ASSERT_GT(record.size(), 4000000u);

    // Only the load is timed; filling the state and writing the record stay outside the
    // measurement.
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(QuestsManager::LoadFromString(record));
    const auto took = std::chrono::steady_clock::now() - begin;
    // The limit is wide so that a slow machine passes, yet far below the minutes that a search
    // through all earlier entries would take.
    EXPECT_LT(took, std::chrono::seconds(20));
    // The state filled above was still in place when the load began. Had the load added to it
    // instead of replacing it, the counts would not match.
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions.size(), size_t(markers));
    EXPECT_EQ(QuestsManager::hiddenBuildingsOnMap.size(), size_t(keys));
    EXPECT_EQ(QuestsManager::storeData.size(), size_t(stores));
    EXPECT_EQ(QuestsManager::GetSaveString(), record);
}

// What the reader leaves out or cannot read is told to the save record's reader.
TEST_F(QuestsManagerTest, AReadOnlyInPartIsReported) {
    LogCapture log;
    // The first 13 fields, tag to locked switch, all readable. What a case appends starts at the
    // store field, so the four commas before #1_A&1 skip stores, buildings, fleets and hidden
    // places to reach the markers.
    const std::string head = "!#@QUESTS%^!,1,0,0,0,0,120,121,100,-1,119,0,0,";
    const std::pair<const char*, std::string> cases[] = {
        {"no tag", "!#@QUEST,1,"},
        {"a number that is not one", "!#@QUESTS%^!,1,0,0,0,0,x,"},
        {"a store cut short", head + "Escort&0&0,"},
        {"a store of an unknown type", head + "Escort&9&0&0&31&118&12&0&0,"},
        {"a key that is not a number", head + ",1|z,"},
        {"a marker of two parts", head + ",,,,#1_A&1,"},
    };
    for (const auto& [name, record] : cases) {
        SCOPED_TRACE(name);
        // Each case has a single defect, so a false answer can only come from that one.
        EXPECT_FALSE(QuestsManager::LoadFromString(record));
    }
    EXPECT_TRUE(QuestsManager::LoadFromString(example));
    // An empty text is no damage: it clears the state, as a game without quest progress would have
    // it, and counts as read in full.
    EXPECT_TRUE(QuestsManager::LoadFromString(""));
    // A key given twice, and a marker given twice, are read once (the later position wins).
    EXPECT_TRUE(QuestsManager::LoadFromString(head + ",5|5,,,#1_A&1&2|#1_A&3&4,"));
    EXPECT_EQ(QuestsManager::hiddenBuildingsOnMap, (std::vector<int32_t>{5}));
    ASSERT_EQ(QuestsManager::changedLocationMarkerPositions.size(), 1u);
    EXPECT_EQ(QuestsManager::changedLocationMarkerPositions[0].second, Vector3(3, 0, 4));
}

}  // namespace
