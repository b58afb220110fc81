// Tests of the world-map fleets' registry and their field in the save record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "support/LogCapture.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// One military fleet of party 3 with two ships of type 254, under way to area 12 from
// (1.25, -4.5), uid 123456.
const std::string oneFleet = "1,12,3,1.25,-4.5,1,123456,-1,2,254,254,";
// A military fleet arrived on day 7 and a civil one of three ships.
const std::string twoFleets = "2,5,1,10,20.5,1,100001,7,1,300,40,7,-0.125,3,0,200002,-1,3,11,12,13,";

// The registry is static, so everything is reset both before and after a test; otherwise fleets of
// one test would be counted in the next.
class FleetTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() { TestResets::RunAll(); }
    // Registration is left to the caller, so a test can set the fields first and choose the order
    // in which the slots fill.
    static Fleet* Make(int uid, bool military = true) {
        Fleet* f = Fleet::CreateMarker(military);
        f->uid = uid;
        return f;
    }
    // Lists the slots in order with -1 for an empty one, which shows where a fleet sits and not
    // just how many there are. The registry must exist, since it is dereferenced unchecked.
    static std::vector<int> SlotUids() {
        std::vector<int> out;
        for (const auto& slot : *Fleet::fleets) out.push_back(slot ? slot->uid : -1);
        return out;
    }
};

TEST_F(FleetTest, RegistryFillsSlotsGrowsByEightAndRemovesByMovingTheLastSlot) {
    Fleet* a = Make(1);
    Fleet* b = Make(2);
    Fleet* c = Make(3);
    Fleet::Register(a);
    Fleet::Register(b);
    Fleet::Register(a);  // twice: one entry
    Fleet::Register(c);
    ASSERT_TRUE(Fleet::fleets.has_value());
    // The first registration made eight slots at once. Three are taken, as the second call for a
    // found its entry and used no new slot.
    EXPECT_EQ(SlotUids(), (std::vector<int>{1, 2, 3, -1, -1, -1, -1, -1}));
    EXPECT_EQ(Fleet::GetCount(), 3);

    // The last slot (empty) moves into the first; the others keep their slots.
    Fleet::RemoveFleet(a);
    EXPECT_EQ(SlotUids(), (std::vector<int>{-1, 2, 3, -1, -1, -1, -1}));
    EXPECT_EQ(Fleet::GetFleetByUID(1), nullptr);
    EXPECT_EQ(Fleet::GetFleetByUID(3), c);
    Fleet::RemoveFleet(a);  // not registered any more: nothing
    EXPECT_EQ(Fleet::fleets->size(), 7u);

    // A full registry of 7 grows to 15 and the newcomer takes the first new slot.
    Fleet::Register(Make(4));  // into the empty slot 0
    // Uids 5 to 8 take slots 3 to 6. With 4 in slot 0 and 2 and 3 in their old places, all seven
    // slots are now full without any growth.
    for (int uid = 5; uid <= 8; ++uid) Fleet::Register(Make(uid));
    ASSERT_EQ(Fleet::fleets->size(), 7u);
    Fleet::Register(Make(10));
    EXPECT_EQ(Fleet::fleets->size(), 15u);
    EXPECT_EQ(SlotUids()[7], 10);
    EXPECT_EQ(Fleet::GetCount(), 8);
}

TEST_F(FleetTest, SlotOfADestroyedFleetCountsAsEmpty) {
    Fleet* a = Make(1);
    Fleet::Register(a);
    Fleet::Register(Make(2));
    // The object goes without a call to RemoveFleet, so its slot stays in the list and merely
    // reads as empty. The next registration reuses it, which puts uid 3 in slot 0.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Fleet::GetCount(), 1);
    Fleet::Register(Make(3));
    EXPECT_EQ(SlotUids()[0], 3);
}

TEST_F(FleetTest, ClearAllFleetsRemovesEveryFleetAndItsMarker) {
    std::vector<Ref<GameObject>> markers;
    // Nine fleets are one more than the first eight slots, so clearing is tested on a registry
    // that has grown.
    for (int uid = 1; uid <= 9; ++uid) {
        Fleet* f = Make(uid);
        // A Ref turns false once its object is destroyed, so the markers can still be asked about
        // after the fleets are gone.
        markers.emplace_back(f->gameObject());
        Fleet::Register(f);
    }
    Fleet::ClearAllMembers();
    EXPECT_EQ(Fleet::GetCount(), 0);
    EXPECT_EQ(Fleet::GetSaveString(), "0");
    // The registry is empty at once, but the markers are checked only after a frame, in which
    // pending destruction is carried out.
    Engine::Get().RunFrame(1.0f / 60);
    for (const auto& m : markers) EXPECT_FALSE(m) << "the marker is destroyed";
}

TEST_F(FleetTest, NoFleetsWriteZeroAndZeroOrLessLoadsNone) {
    EXPECT_EQ(Fleet::GetSaveString(), "0");
    for (const std::string s : {"0", "", "-3,1,2,3", "0,12,3,1,1,1,1,-1,0,"}) {
        // Each text is loaded over a registry holding one fleet, so a count of 0 also shows that
        // the old fleet was dropped. In the last text the leading 0 wins over the fleet data
        // behind it.
        Fleet::LoadFromString(oneFleet);
        Fleet::LoadFromString(s);
        EXPECT_EQ(Fleet::GetCount(), 0) << s;
        EXPECT_EQ(Fleet::GetSaveString(), "0") << s;
    }
}

// After the number of fleets, each fleet writes destination, party, x, y, military flag, uid,
// arrival day and number of ships, then one type per ship. Each value is followed by a comma, the
// last one too, whereas an empty registry writes a bare "0".
TEST_F(FleetTest, ExampleLineIsWrittenFromItsFleet) {
    Fleet* f = Make(123456, true);
    f->destinationArea = 12;
    f->party = 3;
    f->mapPos = Vector3(1.25f, -4.5f, 0);
    f->ships.Init(2, eParty::french, eAI::attack);
    (*f->ships.type)[0] = 254;
    (*f->ships.type)[1] = 254;
    Fleet::Register(f);
    EXPECT_EQ(Fleet::GetSaveString(), oneFleet);

    // A fleet without a ship list writes a ship count of 0 and nothing after it.
    f->ships.type.reset();
    EXPECT_EQ(Fleet::GetSaveString(), "1,12,3,1.25,-4.5,1,123456,-1,0,");
}

TEST_F(FleetTest, LoadRebuildsEveryFieldAndRoundTripsExactly) {
    Fleet::LoadFromString(twoFleets);
    ASSERT_EQ(Fleet::GetCount(), 2);
    EXPECT_EQ(Fleet::GetSaveString(), twoFleets);

    Fleet* m = Fleet::GetFleetByUID(100001);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->military);
    EXPECT_EQ(m->destinationArea, 5);
    EXPECT_EQ(m->party, 1);
    EXPECT_EQ(m->arrivedDay, 7);
    EXPECT_EQ(m->mapPos, Vector3(10, 20.5f, 0));
    EXPECT_EQ(m->transform()->localPosition(), Vector3(10, 20.5f, 0));
    ASSERT_EQ(m->ships.Count(), 1);
    // The record holds only a type per ship. Its AI and party are rebuilt from the fleet: military
    // flag 1 gives attack, and the fleet's party 1 gives british.
    EXPECT_EQ((*m->ships.ai)[0], eAI::attack);
    EXPECT_EQ((*m->ships.party)[0], eParty::british);

    Fleet* c = Fleet::GetFleetByUID(200002);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->military);
    EXPECT_EQ(*c->ships.type, (std::vector<int32_t>{11, 12, 13}));
    EXPECT_EQ((*c->ships.ai)[2], eAI::cargo);
    EXPECT_EQ(c->arrivedDay, -1);
    // Neither spawned nor interceptTime is in the record, so a loaded fleet starts with both at
    // rest.
    EXPECT_FALSE(c->spawned);
    EXPECT_EQ(c->interceptTime, -1.0f);
    // Markers stay hidden until the map shows them.
    EXPECT_FALSE(c->gameObject()->activeSelf());

    // Loading again replaces the fleets.
    Fleet::LoadFromString(oneFleet);
    EXPECT_EQ(Fleet::GetCount(), 1);
    EXPECT_EQ(Fleet::GetSaveString(), oneFleet);
}

// A stored record with a distinct value in every field, as the game has always written it:
// it reads into the right members and writes back byte for byte.
TEST_F(FleetTest, StoredRecordOfDistinctFieldsReadsIntoItsMembersAndWritesBackByteForByte) {
    // Unlike in twoFleets, the second fleet's y (3.75) differs from its ship count (3), so a
    // mix-up of the two would show.
    const std::string stored = "2,5,1,10,20.5,1,100001,7,1,300,40,4,-0.125,3.75,0,200002,-1,3,11,12,13,";
    EXPECT_TRUE(Fleet::LoadFromString(stored));
    EXPECT_EQ(Fleet::GetSaveString(), stored);
    const Fleet* m = Fleet::GetFleetByUID(100001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->destinationArea, 5);
    EXPECT_EQ(m->party, 1);
    EXPECT_EQ(m->mapPos, Vector3(10, 20.5f, 0));
    EXPECT_TRUE(m->military);
    EXPECT_EQ(m->arrivedDay, 7);
    EXPECT_EQ(*m->ships.type, (std::vector<int32_t>{300}));
    const Fleet* c = Fleet::GetFleetByUID(200002);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->destinationArea, 40);
    EXPECT_EQ(c->party, 4);
    EXPECT_EQ(c->mapPos, Vector3(-0.125f, 3.75f, 0));
    EXPECT_FALSE(c->military);
    EXPECT_EQ(c->arrivedDay, -1);
    EXPECT_EQ(*c->ships.type, (std::vector<int32_t>{11, 12, 13}));
}

// Cuts the record at each length from 0 up to one short of the whole, so the end falls inside
// numbers, right after commas and between fleets. A cut number may still read as a smaller one, so
// exact counts are asked only where the first fleet is complete.
TEST_F(FleetTest, EveryTruncationOfARecordLoadsTheWholeFleetsWithoutReadingPastTheEnd) {
    LogCapture log;
    for (size_t len = 0; len < twoFleets.size(); ++len) {
        const std::string cut = twoFleets.substr(0, len);
        Fleet::LoadFromString(cut);
        const int count = Fleet::GetCount();
        EXPECT_LE(count, 2) << cut;
        // The first fleet ends at "300," (its 8 fixed fields and one ship type).
        const size_t firstEnds = twoFleets.find("300,") + 3;
        // find gives the index of the 3 in "300,", and 3 more makes the cut end right before the
        // comma: the last value counts even without its comma.
        if (len >= firstEnds) {
            ASSERT_GE(count, 1) << cut;
            EXPECT_EQ(Fleet::GetFleetByUID(100001)->ships.Count(), 1) << cut;
        }
        // What loaded is written out as a whole record again.
        const std::string again = Fleet::GetSaveString();
        Fleet::LoadFromString(again);
        EXPECT_EQ(Fleet::GetSaveString(), again) << cut;
    }
    // A fleet cut inside its ship types keeps the types that are there.
    Fleet::LoadFromString("1,12,3,1,2,0,77,-1,5,254,255,");
    ASSERT_EQ(Fleet::GetCount(), 1);
    EXPECT_EQ(*Fleet::GetFleetByUID(77)->ships.type, (std::vector<int32_t>{254, 255}));
    EXPECT_FALSE(log.warnings.empty());
}

TEST_F(FleetTest, StoredCountsAreCappedAndTheRestOfTheRecordStillLines) {
    LogCapture log;
    // 300 fleets of one ship each: only the first 256 are read.
    std::string many = "300,";
    // Uids run from 1000 to 1299, so a uid tells a fleet's place in the record: 1255 is the last
    // one kept and 1256 the first one dropped.
    for (int f = 0; f < 300; ++f) many += "12,3,1,2,1," + std::to_string(1000 + f) + ",-1,1,254,";
    Fleet::LoadFromString(many);
    EXPECT_EQ(Fleet::GetCount(), Fleet::maxSavedFleets);
    EXPECT_NE(Fleet::GetFleetByUID(1000 + Fleet::maxSavedFleets - 1), nullptr);
    EXPECT_EQ(Fleet::GetFleetByUID(1000 + Fleet::maxSavedFleets), nullptr);

    // A fleet listing 100 ships keeps 64, and the fleet after it is read from its place.
    std::string big = "2,12,3,1,2,1,77,-1,100,";
    // The 36 types above the limit must still be read past. If reading stopped at the 64th, the
    // next 254 would be taken for the destination of the following fleet.
    for (int j = 0; j < 100; ++j) big += "254,";
    big += "13,1,5,6,0,88,4,2,300,301,";
    Fleet::LoadFromString(big);
    ASSERT_EQ(Fleet::GetCount(), 2);
    EXPECT_EQ(Fleet::GetFleetByUID(77)->ships.Count(), Fleet::maxSavedShips);
    const Fleet* next = Fleet::GetFleetByUID(88);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->destinationArea, 13);
    EXPECT_EQ(next->arrivedDay, 4);
    EXPECT_EQ(*next->ships.type, (std::vector<int32_t>{300, 301}));
    // At least one warning is expected from each of the two loads: one for the fleets left out,
    // one for the ships.
    EXPECT_GE(log.warnings.size(), 2u);
}

TEST_F(FleetTest, DamagedValuesReadAsZeroAndHugeCountsStopAtTheEnd) {
    LogCapture log;
    // The count promises a billion fleets, but the text holds one, and reading ends with the text.
    // "x" and "abc" become 0 and still use up their fields, so y is 2 and the uid 9.
    Fleet::LoadFromString("1000000000,x,3,abc,2,1,9,-1,1,254,");
    ASSERT_EQ(Fleet::GetCount(), 1);
    Fleet* f = Fleet::GetFleetByUID(9);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->destinationArea, 0);
    EXPECT_EQ(f->mapPos.x, 0.0f);
    EXPECT_EQ(f->mapPos.y, 2.0f);
}

TEST_F(FleetTest, UnspawnAndClearMapDestinationTouchEveryFleet) {
    Fleet::LoadFromString(twoFleets);
    // Unused slots are empty references, so each one is checked before use. The values set here
    // differ from those of a loaded fleet, which makes the two resets visible.
    for (const auto& f : *Fleet::fleets)
        if (f) {
            f->spawned = true;
            f->interceptTime = 4.5f;
        }
    Fleet::UnspawnFleets();
    Fleet::ClearMapDestination();
    for (const auto& f : *Fleet::fleets)
        if (f) {
            EXPECT_FALSE(f->spawned);
            EXPECT_EQ(f->interceptTime, -1.0f);
        }
    EXPECT_EQ(Fleet::GetMilitaryCount(), 1);
    // The lookup by destination is not limited to military fleets: the one bound for area 40 is
    // civil.
    EXPECT_EQ(Fleet::GetFleetHeadingTo(40), Fleet::GetFleetByUID(200002));
}

TEST_F(FleetTest, MarkersSurviveASceneLoad) {
    // The process id in the folder name keeps test runs at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fleet-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Scenes");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the scene is loaded. The scene has no objects, so the fleets found
    // afterwards can only be the old ones.
    std::ofstream(dir / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
    Resources::SetRoot(dir.string());
    Fleet::LoadFromString(twoFleets);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Empty"));
    EXPECT_EQ(Fleet::GetCount(), 2);
    EXPECT_EQ(Fleet::GetSaveString(), twoFleets);
    // The root is set back before the folder is deleted, so later tests don't look for resources
    // in a folder that is gone.
    Resources::SetRoot({});
    std::filesystem::remove_all(dir);
}

// ---- Movement on the world map ------------------------------------------------------------

class FleetMoveTest : public FleetTest {
protected:
    // A destination `miles` east of the origin; the fleet starts at the origin.
    static Fleet* Heading(int area, float miles, bool military) {
        GameObject* go = GameObject::Create("Location" + std::to_string(area));
        auto* l = go->AddComponent<Location>();
        l->area = area;
        l->type = 1;
        go->transform()->SetLocalPosition(Vector3(Map::Miles2Map(miles), 0, 0));
        // Created only when unset: a second call must add its place to the list, not replace the
        // list and lose the first destination.
        if (!Map::locations) Map::locations.emplace();
        Map::locations->emplace_back(l);
        Fleet* f = Make(area * 10, military);
        f->destinationArea = area;
        f->SetPos(Vector3(0, 0, 0));
        Fleet::Register(f);
        return f;
    }
    // Distance from the origin, where Heading puts its fleets, so it equals the miles sailed so
    // far.
    static float Miles(const Fleet* f) { return Map::Map2Miles(f->mapPos.magnitude()); }
};

TEST_F(FleetMoveTest, FleetsSailThreeMilesAnHourAndAPlannedInterceptionTakesItsWholeHours) {
    Fleet* a = Heading(12, 1000, true);
    Fleet* b = Heading(13, 1000, true);
    b->interceptTime = 7.9f;
    Fleet::MoveFleets(10);
    EXPECT_NEAR(Miles(a), 30.0f, 0.01f);
    EXPECT_NEAR(Miles(b), 21.0f, 0.01f) << "7.9 planned hours sail 7";
    EXPECT_EQ(b->interceptTime, -1.0f) << "the plan is used up";
    EXPECT_EQ(a->transform()->localPosition().x, a->mapPos.x) << "the marker follows";
    Fleet::MoveFleets(10);
    // With the plan used up, the second trip counts in full: 21 + 10 * 3 = 51.
    EXPECT_NEAR(Miles(b), 51.0f, 0.01f);
}

TEST_F(FleetMoveTest, OnArrivalACivilFleetVanishesAndAMilitaryOneStaysWithTheDay) {
    PlayerWrite(Player::day) = 9;
    Fleet* military = Heading(12, 20, true);
    Heading(13, 20, false);
    // Six hours would make 18 miles and seven make 21, so both fleets reach their places in the
    // last hour. The one that stays stops at 20 and doesn't overshoot to 21.
    Fleet::MoveFleets(7);
    EXPECT_EQ(Fleet::GetCount(), 1);
    EXPECT_EQ(Fleet::GetFleetHeadingTo(13), nullptr);
    EXPECT_EQ(military->arrivedDay, 9);
    EXPECT_NEAR(Miles(military), 20.0f, 0.01f) << "it stands at the destination";
    // The day moves on, so a second arrival would show as 10.
    PlayerWrite(Player::day) = 10;
    Fleet::MoveFleets(5);
    EXPECT_EQ(military->arrivedDay, 9) << "an arrived fleet does not move";
}

TEST_F(FleetMoveTest, AFleetThatArrivedOnDayZeroStaysAndKeepsItsSiegeClock) {
    // Day 0 is the edge case: an arrival test of "above 0" would take this fleet for one still
    // under way, let it sail again and restart its clock.
    PlayerWrite(Player::day) = 0;
    Fleet* f = Heading(12, 20, true);
    Fleet::MoveFleets(10);
    ASSERT_EQ(f->arrivedDay, 0);
    PlayerWrite(Player::day) = 3;
    f->SetPos(Vector3(0, 0, 0));  // even away from the town, an arrived fleet stays
    Fleet::MoveFleets(10);
    EXPECT_EQ(f->arrivedDay, 0) << "not arrived again on day 3";
    EXPECT_EQ(Miles(f), 0.0f);
}

TEST_F(FleetMoveTest, RemovingTheFleetsOfADestinationLeavesTheOthers) {
    Heading(12, 100, true);
    Fleet* other = Heading(13, 100, false);
    // A second fleet for area 12 sits in a slot behind the one for 13, so removal must go on after
    // its first match.
    Fleet* second = Make(7);
    second->destinationArea = 12;
    Fleet::Register(second);
    Fleet::RemoveFleetsWithDestination(12);
    EXPECT_EQ(Fleet::GetCount(), 1);
    EXPECT_EQ(Fleet::GetFleetHeadingTo(13), other);
}

TEST_F(FleetMoveTest, SpawnedFleetsAndFleetsWithoutADestinationStay) {
    Fleet* spawned = Heading(12, 1000, true);
    spawned->spawned = true;
    Fleet* lost = Heading(13, 1000, true);
    // No location has area 99, so the fleet has no course and keeps its place.
    lost->destinationArea = 99;
    Fleet::MoveFleets(10);
    EXPECT_EQ(Miles(spawned), 0.0f);
    EXPECT_EQ(Miles(lost), 0.0f);
}

}  // namespace

namespace {

// The fleets the sea scene and the map ask about: in a town, at the player's map
// position, around a marker; and what spawning marks.
TEST_F(FleetTest, FleetsInTownsAtAMapPointAndAroundAPlace) {
    Fleet* arrivedDay0 = Make(1);
    arrivedDay0->destinationArea = 12;
    arrivedDay0->arrivedDay = 0;
    Fleet* arrived = Make(2);
    arrived->destinationArea = 12;
    arrived->arrivedDay = 3;
    Fleet* sailing = Make(3);
    sailing->SetPos(Vector3(1, 1, 0));
    for (Fleet* f : {arrivedDay0, arrived, sailing}) Fleet::Register(f);

    // Day 0 is a day of arrival like any other: the fleet is in the town.
    EXPECT_EQ(Fleet::GetFleetInTown(12), arrivedDay0);
    EXPECT_EQ(Fleet::GetFleetInTown(13), nullptr);
    // Both arrived fleets are listed, in the order of their slots; the single lookup above gives
    // the first of them.
    const auto inTown = Fleet::GetFleetsInTown(12);
    ASSERT_TRUE(inTown.has_value());
    EXPECT_EQ(*inTown, (std::vector<Fleet*>{arrivedDay0, arrived}));
    // An empty result is an unset optional, not an empty list, so callers must test it before use.
    EXPECT_FALSE(Fleet::GetFleetsInTown(0).has_value()) << "the fleet under way is in no town";

    const auto at = Fleet::GetFleetsAtMap(Vector3(1.099f, 1, 0));
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, (std::vector<Fleet*>{sailing}));
    EXPECT_FALSE(Fleet::GetFleetsAtMap(Vector3(1.1f, 1, 0)).has_value()) << "0.1 away is not at the point";
    EXPECT_TRUE(Fleet::IsFleetAround(Vector3(1.5f, 1, 0), 0.6f));
    // The radius is exclusive: 1.5 is 0.5 away and inside 0.6, while 1.6 lies right on the limit
    // and is outside.
    EXPECT_FALSE(Fleet::IsFleetAround(Vector3(1.6f, 1, 0), 0.6f));

    EXPECT_TRUE(sailing->CanSpawn());
    sailing->Spawn(Vector3(0, 0, 0));
    EXPECT_TRUE(sailing->spawned) << "a fleet without ships still counts as spawned";
    // The mark set by Spawn blocks a second spawn until UnspawnFleets clears it.
    EXPECT_FALSE(sailing->CanSpawn());
    EXPECT_EQ(sailing->HoursToDestination(), 10000) << "no destination place";
}

}  // namespace
