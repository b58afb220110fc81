// Scripted side-quest missions at sea: each mission type armed on arrival, completed and
// failed as the player plays it, and paid (or not) when handed in at the giver.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Transform.h"
#include "quests/Project.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "ships/Ship.h"
#include "state/CargoHold.h"
#include "support/LogCapture.h"
#include "world/TreasureIsland.h"

#include "SideQuestsFixture.h"

namespace {

using T = eSideQuestMissionType;
using G = eSideQuestsGiver;

// Plays side-quest missions through the running sea scene. A test writes a giver record with a
// mission, moves the player by setting the area, and lets frames run so that the side-quest
// component can arm the mission, spawn its ships and judge the outcome. Results are read from the
// record's done, failed and progress members, and a hand-in at the giver's base shows whether gold
// is paid. The last tests cover encounters during a voyage and the unlocking of givers through the
// quest line.
constexpr int ghostBase = 450;
constexpr int merchantBase = 170;
constexpr int island = 300;
constexpr int otherIsland = 301;
constexpr int townA = 10;
constexpr int townB = 11;

// Sets up a small world for the missions: both givers' bases, two free islands, two towns of
// different parties, the player's ship and the running component. Tests with several passes clear
// the giver records themselves between passes, because SetUp runs once per test.
class SideQuestsMissionsTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        // Ship types and locations come before the component starts, since missions draw on both
        // as soon as frames run.
        AddMissionShipTypes();
        Island(ghostBase)->sideQuestsGiverBase = 1;
        Town(merchantBase, 36)->sideQuestsGiverBase = 2;
        Island(island);
        Island(otherIsland);
        Town(townA);
        Town(townB, 2);
        me = PlayerShip(-1);
        sq = Manager();
        // Lets the component get past its start before a test puts a mission in place.
        Seconds(1.5f);
    }

    // A giver record with a running mission of the type.
    std::shared_ptr<SideQuestData> Mission(G giver, T type, int target, int target2 = -1) {
        auto d = Giver(giver);
        d->currentMissionType = type;
        d->currentMissionTargetLocation = target;
        d->currentMissionTarget2Location = target2;
        // A smuggler mission needs its target in the smugglers' party; the other types use Spain,
        // which differs from the parties of both towns.
        d->currentMissionTargetParty = type == T::smuggler ? eParty::smugglers : eParty::spain;
        // A fixed seed keeps what is derived from the record the same in each run, so tests can
        // ask the manager for the expected ship count, name or cargo.
        d->currentMissionRandSeed = 31337;
        d->currentMissionRewardType = eSideQuestRewardType::gold;
        // Computed last because the reward is worked out from the record, which has to be filled
        // in by then.
        d->currentMissionRewardValue = SideQuestsManager::GetMissionReward(*d);
        return d;
    }

    // Anchoring is played by hand: the area and the anchored flag are set, one frame lets the
    // component notice the new area, and then its OnAnchored coroutine gets about three seconds to
    // finish. The flag is taken back so that later steps start under sail.
    void Anchor(int area) {
        PlayerWrite(Player::area) = area;
        PlayerWrite(Player::anchored) = true;
        Frames(1);
        sq->StartCoroutine(sq->OnAnchored());
        Seconds(3);
        PlayerWrite(Player::anchored) = false;
    }

    // Takes the hull to 0 in the record and leaves the consequences to the following frames, so a
    // test has to run some before it checks the mission.
    static void Sink(Ship* s) { s->manifest->SetHull(0); }

    // Reports a missing list but still returns null, because a gtest ASSERT cannot be used in a
    // function that returns a value. Callers that go on to use the ship check the pointer first.
    Ship* Target(size_t i = 0) {
        EXPECT_TRUE(sq->targetShips.has_value());
        if (!sq->targetShips || sq->targetShips->size() <= i) return nullptr;
        return (*sq->targetShips)[i].get();
    }

    // No giver records and no side-quest manager; a quest manager whose start is over.
    void NoGiversAndAStartedQuestLine() {
        SideQuestsManager::ClearAllMembers();
        // From here sq points to a destroyed component; a test must assign a new Manager() to it
        // before using Anchor or Target.
        Object::DestroyImmediate(sq->gameObject());
        GameObject* quests = GameObject::Create("Quests");
        // The object stays inactive, and the started flag and the instance are set by hand, so the
        // quest line counts as started without running one. Tests that use this helper set the
        // instance back to null at their end.
        quests->SetActive(false);
        auto* qm = quests->AddComponent<QuestsManager>();
        qm->started = true;
        QuestsManager::instance = qm;
    }

    static void HandIn(G giver) {
        // Forgets where the last message was shown, so the click is handled as a fresh visit to
        // the giver.
        SideQuestsManager::lastMessageArea = -1;
        SideQuestsManager::OnClickSideQuestGiverBase(giver);
    }

    std::shared_ptr<Manifest> me;
    SideQuestsManager* sq = nullptr;
};

TEST_F(SideQuestsMissionsTest, DestroyShipsCompletesWhenEveryTargetIsDownAndFailsWhenLeft) {
    Player::UnlockShipClass(1);
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "sunk" : "left");
        SideQuestsManager::ClearAllMembers();
        auto d = Mission(G::Ghost, T::destroyManyShips, island);
        // The count comes from the same record the spawning uses, so the test does not depend on a
        // particular draw.
        const int n = SideQuestsManager::GetMissionDestroyShipsCount(*d);
        SailTo(island);
        Seconds(1);
        ASSERT_EQ(SideQuestsManager::currentMission, d);
        ASSERT_EQ(static_cast<int>(sq->targetShips->size()), n);
        for (size_t i = 0; i < sq->targetShips->size(); ++i) {
            const Ship* s = Target(i);
            EXPECT_EQ(s->party, ToInt(eParty::spain));
            EXPECT_NEAR(Vector3::Distance(s->transform()->position(), me->ship->transform()->position()), 300, 1)
                << "placed away from the player";
        }
        EXPECT_TRUE(SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission());
        if (finish) {
            Sink(Target(0));
            // The first target is sunk and the others strike to the white flag, which shows that a
            // surrendered ship counts as down just like a sunk one.
            for (size_t i = 1; i < sq->targetShips->size(); ++i) Target(i)->SetParty(whiteFlagParty);
            Seconds(3);
            EXPECT_TRUE(d->currentMissionDone);
            // The completed count goes up when the mission is done at sea, before anything is
            // handed in.
            EXPECT_EQ(d->completedQuestsCount, 1);
        } else {
            // Moves straight to another area with the targets still afloat, which counts as
            // leaving the mission.
            Voyage(otherIsland);
            Seconds(3);
            EXPECT_TRUE(d->currentMissionFailed);
        }
        EXPECT_EQ(SideQuestsManager::currentMission, nullptr);
        // Back to the open sea, so that the next pass arrives at the island anew and its mission
        // is armed.
        SailTo(-1);
    }
}

// The same mission brings the same ships after a reload.
TEST_F(SideQuestsMissionsTest, ArrivingAfterAReloadSpawnsTheSameShips) {
    // Classes are unlocked first so that there are several ship types to choose from, which makes
    // an equal list more telling.
    Player::UnlockShipClass(3);
    Mission(G::Ghost, T::captureShipWithEscort, island);
    // Arrives, notes the type of every ship but the player's in order, then removes them and
    // leaves. The target's name has to be read before the ships are destroyed.
    auto types = [&] {
        SailTo(island);
        Seconds(1);
        std::vector<int> t;
        for (const Ref<Ship>& r : ShipsManager::GetAllShips())
            if (r && r.get() != me->ship.get()) t.push_back(r->manifest->typeID);
        std::string name = Target()->manifest->myName;
        for (const Ref<Ship>& r : ShipsManager::GetAllShips())
            if (r && r.get() != me->ship.get()) Object::Destroy(r->gameObject());
        // The running mission and its ships are dropped by hand, as a reload would, so the second
        // arrival has to arm and spawn again from the record.
        SideQuestsManager::currentMission.reset();
        sq->targetShips.reset();
        SailTo(-1);
        return std::pair{t, name};
    };
    const auto first = types();
    // Sends the record through its saved text. What the ships are drawn from, such as the seed,
    // must survive this for the second list to match the first.
    SideQuestsManager::LoadFromString(SideQuestsManager::GetSaveString());
    EXPECT_EQ(types(), first);
    EXPECT_GE(first.first.size(), 3u) << "two or more escorts and the ship to capture";
}

// Taking the ship is played by changing its party to the player's. The same mission therefore ends
// in opposite ways: captured is done, sunk is failed.
TEST_F(SideQuestsMissionsTest, CaptureShipCountsATakenShipAndFailsOnASunkOne) {
    for (bool take : {true, false}) {
        SideQuestsManager::ClearAllMembers();
        auto d = Mission(G::Ghost, T::captureShip, island);
        SailTo(island);
        Seconds(1);
        Ship* target = Target();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->manifest->myName, SideQuestsManager::GetCaptureOrEscortShipName(*d));
        EXPECT_TRUE(SideQuestsManager::IsShipPossibleToBoardByQuests(target));
        if (take)
            target->SetParty(playerParty);
        else
            Sink(target);
        Seconds(3);
        EXPECT_EQ(d->currentMissionDone, take);
        EXPECT_EQ(d->currentMissionFailed, !take);
        SailTo(-1);
    }
}

TEST_F(SideQuestsMissionsTest, CaptureTownAndFindTreasure) {
    auto town = Mission(G::Ghost, T::captureTown, townA);
    SailTo(townA);
    EXPECT_TRUE(SideQuestsManager::IsPlayerNowInCurrentMission());
    // The capture of a different town is reported first and must leave the mission running.
    SideQuestsManager::OnTownCaptured(townB);
    Seconds(3);
    EXPECT_FALSE(town->currentMissionDone) << "another town";
    SideQuestsManager::OnTownCaptured(townA);
    Seconds(3);
    EXPECT_TRUE(town->currentMissionDone);

    SideQuestsManager::ClearAllMembers();
    town = Mission(G::Ghost, T::captureTown, townA);
    // The player is still in the town from the first half. Leaving and coming back arms the new
    // mission, and an unarmed one could not fail by being left.
    SailTo(-1);
    SailTo(townA);
    Voyage(townB);
    Seconds(3);
    EXPECT_TRUE(town->currentMissionFailed) << "left before the capture";

    // The treasure: found on its island completes at once; an armed search whose island
    // scene ends fails and takes the map away.
    SideQuestsManager::ClearAllMembers();
    auto treasure = Mission(G::Ghost, T::findTreasure, island);
    // Only the area is written and no frame runs, so the treasure queries are asked before any
    // arming. On the wrong island nothing is found and the difficulty is -1.
    PlayerWrite(Player::area) = otherIsland;
    EXPECT_FALSE(SideQuestsManager::OnFoundTreasureOnTreasureIsland());
    EXPECT_EQ(SideQuestsManager::GetTreasureIslandDifficulty(), -1);
    PlayerWrite(Player::area) = island;
    EXPECT_EQ(SideQuestsManager::GetTreasureIslandDifficulty(), SideQuestsManager::GetTreasureIslandDifficulty(*treasure));
    EXPECT_TRUE(SideQuestsManager::OnFoundTreasureOnTreasureIsland());
    EXPECT_TRUE(treasure->currentMissionDone);

    SideQuestsManager::ClearAllMembers();
    treasure = Mission(G::Ghost, T::findTreasure, island);
    Player::AddTreasureMap(island);
    // Set by hand, because the search is armed in another scene. With the sea scene running, the
    // mission is seen as one whose island visit ended without a find.
    SideQuestsManager::currentMission = treasure;  // armed in the island's scene
    Seconds(3);
    EXPECT_TRUE(treasure->currentMissionFailed);
    EXPECT_FALSE(Player::IsTreasureInArea(island));
}

TEST_F(SideQuestsMissionsTest, PassengerIsPickedUpAndCarriedOrLost) {
    auto d = Mission(G::Merchant, T::passengerTransport, townA, townB);
    // Goes to the destination first: with nobody aboard this neither delivers nor fails, and the
    // voyage cannot be interrupted either.
    Anchor(townB);
    EXPECT_EQ(d->currentMissionProgressParam1, 0) << "not at the pickup yet";
    EXPECT_EQ(SideQuestsManager::GetBreakMapSailingByEncounter(townA, townB, false), -1) << "nothing aboard";
    Anchor(townA);
    EXPECT_EQ(d->currentMissionProgressParam1, 1);
    EXPECT_EQ(SideQuestsManager::GetBreakMapSailingByEncounter(townA, townB, false), 0);
    Anchor(townB);
    EXPECT_TRUE(d->currentMissionDone);

    // Picked up, then sailed to a third place: failed.
    SideQuestsManager::ClearAllMembers();
    d = Mission(G::Merchant, T::passengerTransport, townA, townB);
    SailTo(-1);
    SailTo(townA);
    Anchor(townA);
    // Makes sure that the mission is armed before the player leaves, since the failure below is
    // judged on the armed mission.
    ASSERT_EQ(SideQuestsManager::currentMission, d);
    Voyage(island);
    Seconds(3);
    EXPECT_TRUE(d->currentMissionFailed);
}

TEST_F(SideQuestsMissionsTest, TradeGoodsCountWhereverBoughtAndOnlyWhileAboard) {
    auto d = Mission(G::Merchant, T::buySellGoods, townA);
    const int cargo = SideQuestsManager::GetBuySellGoodsCargoType(*d);
    const int need = SideQuestsManager::GetBuySellGoodsCargoCount(*d);
    // Enlarges the hold so that the required amount fits whatever cargo and count the seed gives.
    me->hold->Init(100000);
    SideQuestsManager::OnBoughtCargo(cargo, need - 1);
    // Another kind of goods must not be counted. The remainder keeps the neighbouring index valid
    // when the cargo is the last kind, so purchases of need - 1 and 1 add up to exactly need.
    SideQuestsManager::OnBoughtCargo((cargo + 1) % goodsCount, 50);
    SideQuestsManager::OnBoughtCargo(cargo, 1);
    EXPECT_EQ(d->currentMissionProgressParam1, need);
    Anchor(townA);
    EXPECT_FALSE(d->currentMissionDone) << "bought but not aboard";
    me->hold->Add(cargo, need + 3, true);
    Anchor(townB);
    EXPECT_FALSE(d->currentMissionDone) << "another town";
    Anchor(townA);
    EXPECT_TRUE(d->currentMissionDone);
    // Only the required amount is taken on delivery: need + 3 were loaded, so 3 stay in the hold.
    EXPECT_EQ(me->hold->GetCount(cargo), 3);

    // A trade abandoned at the giver pays nothing.
    SideQuestsManager::ClearAllMembers();
    d = Mission(G::Merchant, T::buySellGoods, townA);
    const int gold = Player::gold;
    PlayerWrite(Player::area) = merchantBase;
    // Handing in an unfinished mission abandons it: the record goes back to no mission and the
    // gold stays as it was.
    HandIn(G::Merchant);
    EXPECT_EQ(Player::gold, gold);
    EXPECT_EQ(d->currentMissionType, T::none);
}

TEST_F(SideQuestsMissionsTest, SmugglerIsMetAtSeaAndItsGoodsDelivered) {
    auto d = Mission(G::Merchant, T::smuggler, island, townA);
    SailTo(island);
    Seconds(1);
    Ship* smuggler = Target();
    ASSERT_NE(smuggler, nullptr);
    EXPECT_EQ(smuggler->party, smugglersParty);
    Seconds(1);
    EXPECT_EQ(d->currentMissionProgressParam1, 0) << "300 units away";
    // Spawned ships wait 300 units away, too far for a meeting, so the player's ship is put 30
    // units from the smuggler. The next second then records the meeting as progress 1.
    me->ship->transform()->SetPosition(smuggler->transform()->position() + Vector3(30, 0, 0));
    Seconds(1);
    EXPECT_EQ(d->currentMissionProgressParam1, 1);
    Anchor(townA);
    EXPECT_TRUE(d->currentMissionDone);

    // Sunk before the meeting: failed.
    SideQuestsManager::ClearAllMembers();
    SailTo(-1);
    d = Mission(G::Merchant, T::smuggler, island, townA);
    SailTo(island);
    Seconds(1);
    ASSERT_NE(Target(), nullptr);
    Sink(Target());
    Seconds(3);
    EXPECT_TRUE(d->currentMissionFailed);
}

TEST_F(SideQuestsMissionsTest, ACapturedShipIsPaidOnlyWhenDelivered) {
    auto d = Mission(G::Merchant, T::captureShipAndDeliver, island, merchantBase);
    SailTo(island);
    Seconds(1);
    Ship* prize = Target();
    ASSERT_NE(prize, nullptr);
    // Keeps the prize's record alive after it leaves the fleet, because its uid is needed for the
    // last check.
    auto prizeRecord = prize->manifest;
    // Boarding is played in three steps: the ship changes party, its record joins the player's
    // fleet, and the ship control takes it over. All three are needed for it to count as the
    // player's ship later.
    prize->SetParty(playerParty);
    Player::AddManifest(prizeRecord);
    ShipControl::instance->AddShipLocal(prize);
    Seconds(3);
    ASSERT_TRUE(d->currentMissionDone);
    // The prize is remembered by its uid, so the hand-in can find this very ship in the fleet
    // again.
    EXPECT_EQ(d->currentMissionProgressParam2, prizeRecord->uid);
    EXPECT_EQ(SideQuestsManager::currentMission, d) << "waits for the delivery";
    // The mission is already done but its cargo is the prize itself, so the voyage to the giver
    // can still be interrupted.
    EXPECT_EQ(SideQuestsManager::GetBreakMapSailingByEncounter(island, merchantBase, false), 0);
    SailTo(merchantBase);
    const int gold = Player::gold;
    const int reward = d->currentMissionRewardValue;
    ASSERT_GT(reward, 0);
    HandIn(G::Merchant);
    EXPECT_EQ(Player::gold, gold + reward);
    EXPECT_EQ(prize->party, ToInt(eParty::p15)) << "handed over to the giver's party";
    EXPECT_EQ(Player::FindManifestByUID(prizeRecord->uid), nullptr);
}

// A capture recorded as done whose ship cannot be handed over (the player's only ship, or
// a ship no longer there) is no delivery: it is handed in as failed, unpaid.
TEST_F(SideQuestsMissionsTest, ACaptureThatWasNotDeliveredIsNotPaid) {
    for (bool onlyShip : {true, false}) {
        SCOPED_TRACE(onlyShip ? "the player's only ship" : "no such ship");
        SideQuestsManager::ClearAllMembers();
        auto d = Mission(G::Merchant, T::captureShipAndDeliver, island, merchantBase);
        d->currentMissionDone = true;
        d->currentMissionProgressParam1 = 1;
        // Points the delivery either at the player's own ship, which cannot be given away because
        // it is the last one, or at a uid that no ship has.
        d->currentMissionProgressParam2 = onlyShip ? me->uid : 987654;
        PlayerWrite(Player::area) = merchantBase;
        const int gold = Player::gold;
        HandIn(G::Merchant);
        EXPECT_EQ(Player::gold, gold);
        EXPECT_EQ(d->currentMissionType, T::none);
        EXPECT_EQ(me->ship->party, playerParty) << "the player keeps the ship";
        EXPECT_NE(Player::FindManifestByUID(me->uid), nullptr);
    }
}

// The prize and the smuggler wait at the first location only: arriving first at the second
// (the giver's base, where a capture is taken) arms nothing and spawns nothing there, and the
// mission is armed with its ship when the player reaches the first.
TEST_F(SideQuestsMissionsTest, ShipsWaitingAtTheFirstLocationAreNotSpawnedAtTheSecond) {
    for (const T type : {T::captureShipAndDeliver, T::smuggler}) {
        SCOPED_TRACE(static_cast<int>(type));
        SideQuestsManager::ClearAllMembers();
        // The ship list belongs to the component and not to the giver records, and the check below
        // needs it empty at the start of each pass.
        sq->targetShips.reset();
        auto d = Mission(G::Merchant, type, island, townA);
        SailTo(townA);
        Seconds(1);
        EXPECT_EQ(SideQuestsManager::currentMission, nullptr);
        EXPECT_FALSE(sq->targetShips.has_value());
        SailTo(island);
        Seconds(1);
        EXPECT_EQ(SideQuestsManager::currentMission, d);
        EXPECT_NE(Target(), nullptr);
        EXPECT_FALSE(d->currentMissionFailed);
    }
}

TEST_F(SideQuestsMissionsTest, ALeftBehindCaptureFailsAndTheShipGoes) {
    auto d = Mission(G::Merchant, T::captureShipAndDeliver, island, merchantBase);
    SailTo(island);
    Seconds(1);
    Ship* prize = Target();
    ASSERT_NE(prize, nullptr);
    auto prizeRecord = prize->manifest;
    prize->SetParty(playerParty);
    Player::AddManifest(prizeRecord);
    ShipControl::instance->AddShipLocal(prize);
    Seconds(3);
    ASSERT_TRUE(d->currentMissionDone);
    // Sails to a town that is neither the place of capture nor the giver's base. This turns a done
    // mission back into a failed one, and the prize is removed from the fleet.
    Voyage(townA);
    Seconds(3);
    EXPECT_TRUE(d->currentMissionFailed);
    EXPECT_FALSE(d->currentMissionDone);
    EXPECT_EQ(Player::FindManifestByUID(prizeRecord->uid), nullptr);
}

TEST_F(SideQuestsMissionsTest, EscortArrivesOrIsTakenBackWhenAbandoned) {
    for (bool arrive : {true, false}) {
        SCOPED_TRACE(arrive ? "arrives" : "abandoned");
        SideQuestsManager::ClearAllMembers();
        PlayerWrite(Player::area) = merchantBase;
        auto d = Giver(G::Merchant);
        SideQuestsManager::missionParams.clear();
        // Refills the parameter table, whose weights the previous pass had set to 0, before all
        // types except the escort are given weight 0 again.
        SideQuestsManager::ResetParams();
        for (auto& p : SideQuestsManager::missionParams)
            if (p.mission != T::escortShip) p.selectWeight = 0;
        // A draw of 0 still picks the first type: draw again until the escort comes.
        for (int i = 0; i < 50 && d->currentMissionType != T::escortShip; ++i) {
            // The mission just drawn is thrown away before each new draw, so nothing of another
            // type stays in the record.
            SideQuestsManager::ResetMission(*d, false);
            ASSERT_TRUE(SideQuestsManager::GenerateMission(*d));
        }
        ASSERT_EQ(d->currentMissionType, T::escortShip);
        Seconds(2);
        // The escorted ship joins during the following frames, and its uid is then stored here; 0
        // means that there is no such ship yet.
        ASSERT_NE(d->currentMissionProgressParam2, 0) << "the escorted ship joined the fleet";
        auto escorted = Player::FindManifestByUID(d->currentMissionProgressParam2);
        ASSERT_NE(escorted, nullptr);
        ASSERT_NE(escorted->ship.get(), nullptr);
        Ship* ship = escorted->ship.get();
        const int destination = d->currentMissionTarget2Location;
        if (arrive) {
            SailTo(-1);
            Anchor(destination);
            EXPECT_TRUE(d->currentMissionDone);
        } else {
            HandIn(G::Merchant);
            EXPECT_EQ(d->currentMissionType, T::none);
        }
        // Whether the escort arrives or is given up, the ship ends up with the Merchant's party
        // p15 and outside the player's fleet, so abandoning cannot be used to gain a ship.
        EXPECT_EQ(ship->party, ToInt(eParty::p15));
        EXPECT_EQ(Player::FindManifestByUID(escorted->uid), nullptr) << "the ship left the fleet";
        SailTo(-1);
    }
}

TEST_F(SideQuestsMissionsTest, JustForFunCompletesOnAnchoringAndIsAbandonedAtTheGiver) {
    auto d = Mission(G::Merchant, T::justForFun, townA);
    Anchor(townB);
    EXPECT_FALSE(d->currentMissionDone);
    Anchor(townA);
    EXPECT_TRUE(d->currentMissionDone);
    const int gold = Player::gold;
    const int reward = d->currentMissionRewardValue;
    PlayerWrite(Player::area) = merchantBase;
    HandIn(G::Merchant);
    EXPECT_EQ(Player::gold, gold + reward);
    EXPECT_EQ(d->completedQuestsCount, 1);

    // Mission() adds a second record for the same giver, so its content is copied into d and the
    // extra record is removed again. The second hand-in then meets a mission that has not been
    // done.
    SideQuestsManager::ResetMission(*d, false);
    *d = *Mission(G::Merchant, T::justForFun, townA);
    SideQuestsManager::questsData.pop_back();
    HandIn(G::Merchant);
    EXPECT_EQ(Player::gold, gold + reward) << "abandoned: nothing more";
    EXPECT_EQ(d->currentMissionType, T::none);
}

}  // namespace

namespace {

// With the draw on, about 1020 of 2000 voyages should be interrupted. The limits of 920 and 1120
// lie over four standard deviations away, so chance alone hardly ever breaks the test.
TEST_F(SideQuestsMissionsTest, AVoyageIsInterruptedAboutHalfTheTime) {
    auto d = Mission(G::Merchant, T::smuggler, island, townA);
    d->currentMissionProgressParam1 = 1;
    int interrupted = 0;
    for (int i = 0; i < 2000; ++i)
        if (SideQuestsManager::GetBreakMapSailingByEncounter(island, townA, true) == 0) ++interrupted;
    // A draw from 0 to 99 at most 50: 51 in 100.
    EXPECT_GT(interrupted, 2000 * 46 / 100);
    EXPECT_LT(interrupted, 2000 * 56 / 100);
    EXPECT_EQ(SideQuestsManager::GetBreakMapSailingByEncounter(island, townB, false), -1) << "another destination";
}

TEST_F(SideQuestsMissionsTest, AnEncounterAttacksAtSeaUntilItsShipsAreDown) {
    constexpr int sea = 700;
    Player::UnlockShipClass(4);
    auto d = Mission(G::Merchant, T::smuggler, island, townA);
    // Something has to be aboard, as a mission without cargo gives no reason for an interruption.
    d->currentMissionProgressParam1 = 1;
    SideQuestsManager::SetBreakingByEncounter(0, sea);
    ASSERT_TRUE(SideQuestsManager::IsCurrentBreakingByEncounter());
    // The voyage stops at sea and the scene starts there.
    Object::DestroyImmediate(sq->gameObject());
    PlayerWrite(Player::area) = sea;
    // The component is created again in the new area, because the encounter's ships are brought
    // out when the sea scene starts.
    sq = Manager();
    Seconds(1.5f);
    ASSERT_TRUE(sq->encounteredShips.has_value());
    const size_t n = sq->encounteredShips->size();
    EXPECT_GE(n, 2u);
    EXPECT_LE(n, 4u) << "class 4: from 2 up to 5, exclusive";
    for (const Ref<Ship>& s : *sq->encounteredShips) {
        // The destination townA belongs to party 1, and its own ships must not attack a player
        // bound for it.
        EXPECT_NE(s->party, ToInt(eParty::british)) << "not the town's party at the destination";
        EXPECT_NEAR(Vector3::Distance(s->transform()->position(), me->ship->transform()->position()), 200, 1);
    }
    EXPECT_TRUE(SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission());
    EXPECT_EQ(SideQuestsManager::GetBreakMapSailingByEncounter(island, townA, false), -1) << "once per mission";
    for (const Ref<Ship>& s : *sq->encounteredShips) Sink(s.get());
    // Two frames are enough: the restriction ends as soon as the ships are down, while the
    // encounter itself stays recorded until the player changes area.
    Frames(2);
    EXPECT_FALSE(SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission()) << "lifted at once";
    EXPECT_TRUE(SideQuestsManager::IsCurrentBreakingByEncounter()) << "pending until the player leaves";
    EXPECT_FALSE(d->currentMissionFailed) << "the encounter's area does not fail the mission";
    Voyage(townA);
    EXPECT_FALSE(SideQuestsManager::IsCurrentBreakingByEncounter());
}

// The givers are unlocked by the quest line, one per start of the sea scene.
TEST_F(SideQuestsMissionsTest, GiversAreUnlockedOnePerStart) {
    NoGiversAndAStartedQuestLine();
    // A start uid of 0 puts no condition on a giver, so the number of starts alone decides how
    // many are unlocked.
    for (SideQuestsGiverParams& g : SideQuestsManager::giversParams) g.startQuestUID = 0;
    PlayerWrite(Player::area) = townA;
    for (size_t starts = 1; starts <= 3; ++starts) {
        sq = Manager();
        Frames(2);
        // The records are static and outlive each destroyed component. The count goes 1, 2, 2: the
        // third start finds both givers present and must not add one twice.
        EXPECT_EQ(SideQuestsManager::questsData.size(), std::min<size_t>(starts, 2)) << starts;
        Object::DestroyImmediate(sq->gameObject());
    }
    EXPECT_EQ(SideQuestsManager::questsData[0]->giver, G::Ghost);
    EXPECT_EQ(SideQuestsManager::questsData[0]->nextQuestDay, Player::day) << "the first offer is ready at once";
    EXPECT_TRUE(Player::IsLocationKnown(ghostBase));
    EXPECT_TRUE(Player::IsLocationKnown(merchantBase));
    // A giver whose unlocking action is not done stays locked.
    SideQuestsManager::ClearAllMembers();
    // The Ghost is first in the table, so this also shows that a locked giver does not hold back
    // the one behind it.
    SideQuestsManager::giversParams[0].startQuestUID = 621;
    sq = Manager();
    Frames(2);
    ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
    EXPECT_EQ(SideQuestsManager::questsData[0]->giver, G::Merchant);
    // The instance is static, so it is cleared by hand and does not reach the next test.
    QuestsManager::instance = nullptr;
}

// The shipped quest line reaches both givers' unlocking actions, the Ghost's at the end of
// one mission and the Merchant's at the end of the next, after the missions before them.
TEST_F(SideQuestsMissionsTest, TheShippedQuestLineUnlocksBothGivers) {
    // Reads the quest file that ships with the game instead of a made-up one, so an edit to the
    // campaign that removes or moves an unlocking action is noticed here.
    std::ifstream in(std::string(GALEBORN_ASSETS_DIR) + "/Quests/Quests.xml");
    std::stringstream text;
    text << in.rdbuf();
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    ASSERT_TRUE(QuestsManager::project->LoadText(text.str()));
    QuestsManager::FillActionObjectTypes();
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    for (const Qorquest::ProjectItem* item : QuestsManager::projectItems)
        EXPECT_NE(QuestsManager::GetActionObjectType(item->id), nullptr) << item->uid << " " << item->id;
    // The lookup gives a position in the flat item list, so comparing two positions compares their
    // order in the campaign. A negative result means that the uid is not in it.
    const int ghost = QuestsManager::FindProjectItemIndexByUID(QuestsManager::mission4LastActionUID);
    const int merchant = QuestsManager::FindProjectItemIndexByUID(QuestsManager::mission5LastActionUID);
    ASSERT_GE(ghost, 0) << "the Ghost's action is in the campaign";
    ASSERT_GE(merchant, 0) << "the Merchant's action is in the campaign";
    EXPECT_LT(QuestsManager::FindProjectItemIndexByUID(77), ghost);
    EXPECT_LT(ghost, merchant);
    // Each ends its mission: the next item lies in another folder (or there is none).
    for (const int at : {ghost, merchant}) {
        const Qorquest::ProjectItem* item = QuestsManager::projectItems[static_cast<size_t>(at)];
        // Being the last child of its folder is what makes the action the end of its mission.
        EXPECT_EQ(item->parent->childs.back().get(), item) << item->uid;
    }

    NoGiversAndAStartedQuestLine();
    PlayerWrite(Player::area) = townA;
    // Mission four done: the Ghost, and not the Merchant, even at a second start.
    QuestsManager::lastDoneActionUID = QuestsManager::mission4LastActionUID;
    // The second start would add the Merchant if progress were ignored, and would add the Ghost
    // again if existing records were not checked; one record in the end rules out both.
    for (int start = 0; start < 2; ++start) {
        sq = Manager();
        Frames(2);
        Object::DestroyImmediate(sq->gameObject());
    }
    ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
    EXPECT_EQ(SideQuestsManager::questsData[0]->giver, G::Ghost);
    // Mission five done: the Merchant joins at the next start.
    QuestsManager::lastDoneActionUID = QuestsManager::mission5LastActionUID;
    sq = Manager();
    Frames(2);
    // The Ghost's record is kept and the Merchant's is added behind it, so the order in the list
    // follows the order of unlocking.
    ASSERT_EQ(SideQuestsManager::questsData.size(), 2u);
    EXPECT_EQ(SideQuestsManager::questsData[1]->giver, G::Merchant);
    QuestsManager::instance = nullptr;
}

}  // namespace
