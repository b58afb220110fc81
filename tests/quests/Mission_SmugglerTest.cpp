// Tests of the smugglers' meeting: the free-point search, the deal alongside, the fight when
// the smuggler is hit or the goods are missing, and the meeting's placement.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "quests/Mission_Smuggler.h"
#include "ships/Ship.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Party.h"
#include "support/LogCapture.h"

#include "SideQuestsFixture.h"

namespace {

// Fixture with the player's ship in area 300 and a rum meeting set there. The meeting's area and
// cargo are static and a finished meeting uses them up, so SetUp writes them afresh for every
// test. Tests either build a meeting by hand with Meeting, to call MakeDeal directly, or add the
// component and let its own watch spawn the smuggler.
class Mission_SmugglerTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        AddMissionShipTypes();
        GameObject::Create("HUD")->AddComponent<IngameUI>();
        me = PlayerShip(300);
        Mission_Smuggler::area = 300;
        Mission_Smuggler::cargo = eCargo::rum;
    }

    // The meeting object with a smuggler alongside whose hold has room for `room` units.
    Mission_Smuggler* Meeting(int room) {
        auto* meeting = GameObject::Create("Mission_Smuggler")->AddComponent<Mission_Smuggler>();
        auto record = Record(-1, 101);
        record->hold = std::make_shared<CargoHold>();
        // A hold is sized by weight, so the room in units is multiplied by the weight of one unit
        // of rum.
        record->hold->Init(room * Cargo::weight[ToInt(eCargo::rum)]);
        Ship* s = record->SpawnShip(20, 0, 0, 0);
        s->SetParty(smugglersParty);
        // The record is taken off the player's list so that the smuggler does not count as one of
        // the player's ships.
        Player::RemoveManifest(record);
        // Setting both ships directly lets MakeDeal run without a frame or the watch's distance
        // check.
        meeting->smuggler = s;
        meeting->myShip = me->ship.get();
        return meeting;
    }

    std::shared_ptr<Manifest> me;
};

// The amount sold is the smaller of what the player has and the larger of 5 and twice the room.
// Room 10 gives 20, room 2 gives 5 because 4 is under the minimum, room 0 still gives 5, and a
// player with 3 units sells just those 3.
TEST_F(Mission_SmugglerTest, TheDealSellsTwiceTheRoomButAtLeastFive) {
    const int price = Cargo::SellPriceSmuggler(ToInt(eCargo::rum));
    struct Row {
        int have, room, sold;
    } rows[] = {{30, 10, 20}, {30, 2, 5}, {30, 0, 5}, {3, 10, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.room);
        // The deal of the previous row used up the meeting, so its area and cargo are set again.
        Mission_Smuggler::area = 300;
        Mission_Smuggler::cargo = eCargo::rum;
        // Init must also empty the hold: the first row leaves 10 units, which would otherwise add
        // to the 30 of the second.
        me->hold->Init(100000);
        me->hold->Add(ToInt(eCargo::rum), r.have, true);
        Mission_Smuggler* meeting = Meeting(r.room);
        const int gold = Player::gold;
        meeting->MakeDeal();
        EXPECT_EQ(Player::gold, gold + r.sold * price);
        EXPECT_EQ(me->hold->GetCount(ToInt(eCargo::rum)), r.have - r.sold);
        EXPECT_TRUE(meeting->dealDone);
        EXPECT_FALSE(Mission_Smuggler::HasMission()) << "used up";
        // The player may still have rum here, so it is the finished deal that blocks a second
        // sale.
        meeting->MakeDeal();
        EXPECT_EQ(Player::gold, gold + r.sold * price) << "one deal only";
    }
}

// The player's hold gets no rum in this test. The failed deal pays nothing and turns into a fight,
// yet it uses up the meeting just as a sale does.
TEST_F(Mission_SmugglerTest, WithoutTheGoodsTheSmugglersFight) {
    Mission_Smuggler* meeting = Meeting(10);
    const int gold = Player::gold;
    meeting->MakeDeal();
    EXPECT_EQ(Player::gold, gold);
    EXPECT_TRUE(meeting->fight);
    EXPECT_FALSE(meeting->dealDone);
    EXPECT_FALSE(Mission_Smuggler::HasMission());
}

TEST_F(Mission_SmugglerTest, TheWatchTradesAlongsideAndAShotEndsTheMeeting) {
    me->hold->Add(ToInt(eCargo::rum), 10);
    // No smuggler is set here; the component has to spawn one itself, 200 units from the player.
    auto* meeting = GameObject::Create("Mission_Smuggler")->AddComponent<Mission_Smuggler>();
    Seconds(1);
    ASSERT_NE(meeting->smuggler, nullptr) << "spawned away from the player";
    EXPECT_NEAR(Vector3::Distance(meeting->smuggler->transform()->position(), me->ship->transform()->position()), 200,
                1);
    EXPECT_EQ(Party::GetFriend(playerParty), smugglersParty) << "friends on the first frame";
    EXPECT_FALSE(meeting->dealDone) << "200 units away";
    // At 30 units the ships count as alongside, and the watch makes the deal without a call from
    // the test.
    me->ship->transform()->SetPosition(meeting->smuggler->transform()->position() + Vector3(30, 0, 0));
    Seconds(1);
    EXPECT_TRUE(meeting->dealDone);
    EXPECT_EQ(me->hold->GetCount(ToInt(eCargo::rum)), 0);
    // The first meeting has to be gone before the second is created, or both would watch the same
    // player.
    Object::DestroyImmediate(meeting->gameObject());

    // A shot before the deal: the meeting ends, the smugglers are no longer friends.
    me->ship->transform()->SetPosition(Vector3(0, 0, 0));
    // The deal cleared the area, so it has to be set again before a new meeting can start.
    Mission_Smuggler::area = 300;
    meeting = GameObject::Create("Mission_Smuggler")->AddComponent<Mission_Smuggler>();
    Seconds(1);
    ASSERT_NE(meeting->smuggler, nullptr);
    // One point of hull is enough to count as a shot. The ships are not alongside here, so the
    // fight cannot come from a failed deal.
    meeting->smuggler->manifest->SetHull(meeting->smuggler->manifest->GetHull() - 1);
    Seconds(1);
    EXPECT_TRUE(meeting->fight);
    EXPECT_FALSE(meeting->dealDone);
    EXPECT_FALSE(Mission_Smuggler::HasMission());
    EXPECT_NE(Party::GetFriend(playerParty), smugglersParty);
}

TEST_F(Mission_SmugglerTest, TheFreePointSearchKeepsItsDistanceAndSaysWhenNothingIsFree) {
    const Vector3 p(10, 0, 20);
    // The direction is random, so the search is repeated; each result must lie on the circle of
    // radius 300 and at sea level.
    for (int i = 0; i < 20; ++i) {
        const auto at = Mission_Smuggler::FindFreePointAround(p, 300, 60);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(Vector3::Distance(*at, p), 300, 0.01f);
        EXPECT_EQ(at->y, 0);
    }
    // Land everywhere: the search gives the position back and no ship is placed on it.
    GameObject::Create("Land")->AddComponent<BoxCollider>()->SetSize({5000, 10, 5000});
    Frames(1);
    // The two searches report failure differently: this one returns p itself, while
    // FindFreePointAround returns no value. A caller that places a ship needs the second to tell
    // the cases apart.
    EXPECT_EQ(Mission_Smuggler::GetFreeRandomPointAround(p, 300, 60), p);
    EXPECT_FALSE(Mission_Smuggler::FindFreePointAround(p, 300, 60).has_value());
}

TEST_F(Mission_SmugglerTest, AMeetingIsPlacedNearAKnownTownAndOnlyInItsArea) {
    Mission_Smuggler::Clear();
    Mission_Smuggler::Generate();
    EXPECT_FALSE(Mission_Smuggler::HasMission()) << "no known town";
    Location* town = Town(10);
    Location* isle = Island(260);
    // The island lies one unit from the known town, which makes it the place Generate must pick.
    isle->transform()->SetPosition(town->transform()->position() + Vector3(1, 0, 0));
    Mission_Smuggler::Generate();
    ASSERT_EQ(Mission_Smuggler::area, 260);
    // Placing the meeting also makes its island known to the player.
    EXPECT_TRUE(Player::IsLocationKnown(260));
    // The value num stands for no cargo chosen.
    EXPECT_NE(Mission_Smuggler::cargo, eCargo::num);
    EXPECT_FALSE(Mission_Smuggler::GetDescription(260).empty());
    EXPECT_TRUE(Mission_Smuggler::GetDescription(10).empty());
    // Loading another area must leave the meeting's object uncreated; only area 260 gives an
    // instance, and unloading clears the pointer again.
    Mission_Smuggler::LoadLocation(10);
    EXPECT_EQ(Mission_Smuggler::instance, nullptr);
    LogCapture log;
    Mission_Smuggler::LoadLocation(260);
    ASSERT_NE(Mission_Smuggler::instance, nullptr);
    EXPECT_NE(Mission_Smuggler::instance->GetComponent<Mission_Smuggler>(), nullptr);
    Mission_Smuggler::UnloadLocation();
    EXPECT_EQ(Mission_Smuggler::instance, nullptr);
}

}  // namespace
