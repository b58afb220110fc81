// Tests of the player's fleet in a match: the chosen ships set out in columns at the
// party's start point with their match ids, the match scene's two start steps on a match
// map, undoing the fleet's match changes, and the return to the saved campaign with what
// each way of leaving carries over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/eBackFromMulti.h"
#include "platform/render/Renderer.h"
#include "state/Special.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

// Match tests on top of the fleet fixture. Match() builds the match object by hand and Records()
// fills the fleet. The tests then call the steps of Player directly, so no network or running
// scene is involved.
class PlayerMatchTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        ResetMatchState();
    }
    // The reverse order of SetUp: the match state goes first, while the base fixture is still in
    // place.
    void TearDown() override {
        ResetMatchState();
        FleetFixture::TearDown();
    }
    // These are static members that outlive a test object, so a value left behind would leak into
    // the next test. It runs both before and after each test.
    static void ResetMatchState() {
        MultiplayerConfig::ResetForTests();
        MultiplayerGame::instance = nullptr;
        PlayerWrite(Player::party) = 0;
        PlayerWrite(Player::lastAIType).reset();
        PlayerWrite(Player::nextMultiplayerID) = 1;
        PlayerWrite(Player::areaBeforeMulti) = 0;
        PlayerWrite(Player::anchored) = false;
    }

    // A match object whose local player (network number 1) plays `party` with the given
    // choices of ships; a second player (network number 2) when `opponent`.
    static MultiplayerGame* Match(int party, const std::vector<int>& choices, bool opponent = false) {
        auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
        auto local = std::make_shared<MultiplayerPlayer>();
        local->networkNum = 1;
        local->party = party;
        // The indexes are copied unchecked, so a test can pass ones that fit no record, such as
        // -1.
        for (int i : choices) {
            MultiplayerShipInfo info;
            info.localIndex = i;
            local->selectedShips.push_back(info);
        }
        game->players.push_back(local);
        if (opponent) {
            auto other = std::make_shared<MultiplayerPlayer>();
            other->networkNum = 2;
            other->party = 17;
            game->players.push_back(other);
        }
        // The local player is found by this number among the players' networkNum values, so it
        // must equal the 1 given above. A test sets it to 5 to have no local player.
        game->localPlayerNum = 1;
        return game;
    }

    // The tests use position n of the returned list as localIndex n, which holds only when the
    // fleet's record list was empty before the call.
    static std::vector<std::shared_ptr<Manifest>> Records(int n) {
        std::vector<std::shared_ptr<Manifest>> out;
        for (int i = 0; i < n; ++i) out.push_back(Record(0));
        return out;
    }
};

TEST_F(PlayerMatchTest, EightChosenShipsStandInColumnsOfSixRowsCloserWhenAnchored) {
    struct Case {
        bool anchored;
        float row;
    };
    for (const Case c : {Case{false, 50}, Case{true, 30}}) {
        SCOPED_TRACE(c.anchored ? "anchored" : "at sea");
        // Both rounds share one test body, so ships and records of the first are cleared here.
        // Otherwise the choices 0 to 7 would point at the old records. nextMultiplayerID is not
        // put back, so the ids 1 to 8 in the second round also check that the numbering starts
        // again.
        ShipsManager::ResetForTests();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        PlayerWrite(Player::anchored) = c.anchored;
        PlayerWrite(Player::party) = 19;
        auto recs = Records(8);
        // One record gets a behaviour other than stay, to show that setting out replaces it and
        // that lastAIType keeps the old one.
        recs[3]->aiType = eAI::follow;
        MultiplayerGame* game = Match(19, {0, 1, 2, 3, 4, 5, 6, 7});

        const Vector3 start(100, 0, -40);
        Player::SpawnShipsMulti(game->GetLocalPlayer().get(), start);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(recs[size_t(i)]->ship) << i;
            // Ships 0 to 5 fill the first column along z and ship 6 opens the next one 90 further
            // along x. At sea, ship 7 stands at (100 + 90, 0, -40 + 50) = (190, 0, 10); anchored,
            // its z is -10.
            const Vector3 offset = i < 6 ? Vector3(0, 0, c.row * float(i)) : Vector3(90, 0, c.row * float(i - 6));
            EXPECT_EQ(Pos(recs[size_t(i)]), start + offset) << i;
            EXPECT_EQ(recs[size_t(i)]->multiplayerID, i + 1);
            Ship* ship = recs[size_t(i)]->ship.get();
            EXPECT_TRUE(ship->isMultiplayer);
            EXPECT_FALSE(ship->isClient);
            EXPECT_EQ(ship->party, 19);
            EXPECT_EQ(recs[size_t(i)]->aiType, eAI::stay);
        }
        ASSERT_TRUE(Player::lastAIType);
        ASSERT_EQ(Player::lastAIType->size(), 8u);
        EXPECT_EQ((*Player::lastAIType)[3], eAI::follow);
        EXPECT_EQ(Player::nextMultiplayerID, 9);
        // Removed at once, so that the next round's match object does not exist beside this one.
        Object::DestroyImmediate(game->gameObject());
    }
}

TEST_F(PlayerMatchTest, MatchIdsFollowTheChoiceAndBadChoicesTakeNoIdNorPlace) {
    auto recs = Records(3);
    recs[0]->hold->ExpandBy(10000);  // room for the test ammunition
    MultiplayerConfig::addDebugAmmo = true;
    // With three records only the indexes 0, 1 and 2 are valid, so -1 and 3 are refused with one
    // error each. The others take ids 1, 2, 3 and rows 0, 50, 100 in the order 2, 0, 1, without a
    // gap where a bad choice stood.
    MultiplayerGame* game = Match(17, {2, -1, 0, 3, 1});
    LogCapture log;
    Player::SpawnShipsMulti(game->GetLocalPlayer().get(), Vector3(0, 0, 0));

    EXPECT_EQ(recs[2]->multiplayerID, 1);
    EXPECT_EQ(recs[0]->multiplayerID, 2);
    EXPECT_EQ(recs[1]->multiplayerID, 3);
    EXPECT_EQ(Pos(recs[2]), Vector3(0, 0, 0));
    EXPECT_EQ(Pos(recs[0]), Vector3(0, 0, 50));
    EXPECT_EQ(Pos(recs[1]), Vector3(0, 0, 100));
    ASSERT_EQ(log.errors.size(), 2u);
    // The text repeats the logged wording letter for letter, so a change of that message has to be
    // made here too.
    for (const auto& e : log.errors) EXPECT_NE(e.find("invalic localIndex"), std::string::npos);
    // A lower bound, so the test does not depend on ammunition the hold may already have had.
    for (int kind = 0; kind < 4; ++kind) EXPECT_GE(recs[0]->hold->GetCount(kind), 100) << kind;
    EXPECT_EQ(recs[0]->hold->GetCount(4), 0) << "balls only";
}

TEST_F(PlayerMatchTest, MatchSceneStartSetsOutTheFleetAtThePartysStartPointOfTheMap) {
    auto recs = Records(2);
    PlayerWrite(Player::area) = 7;
    AddLocation(500, false);
    // The choice is the reverse of the record order, so record 1 must get the start point and id
    // 1, and record 0 the next row.
    MultiplayerGame* game = Match(18, {1, 0});
    game->gameConfig.map = 3;

    LogCapture log;
    // The first step places the map and the second looks for its start points, so their order
    // matters. The point is read between the two, to have the expected position before any ship is
    // set out.
    Player::StartMissionMulti1();
    GameObject* point = GameObject::Find("Start_netPlayer2");
    ASSERT_NE(point, nullptr) << "the match map is placed";
    Vector3 start = point->transform()->position();
    // Ships stand at height 0 whatever the height of the marker, so only its x and z count.
    start.y = 0;

    Player::StartMissionMulti2();
    EXPECT_EQ(Player::party, 18);
    EXPECT_TRUE(Party::IsPlayer(18));
    ASSERT_TRUE(recs[1]->ship);
    ASSERT_TRUE(recs[0]->ship);
    EXPECT_EQ(Pos(recs[1]), start);
    EXPECT_EQ(Pos(recs[0]), start + Vector3(0, 0, 50));
    EXPECT_EQ(recs[1]->multiplayerID, 1);
    // The markers only give positions, and the second step must leave none of them drawn.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Start_netPlayer"))
        EXPECT_FALSE(go->GetComponent<Renderer>()->enabled()) << go->name();
    EXPECT_EQ(game->gameAreaMin, Vector3(-1100, 0, -1100));
    EXPECT_EQ(game->gameAreaMax, Vector3(1100, 0, 1100));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    // The end of the match gives every record its behaviour back.
    ASSERT_TRUE(Player::lastAIType);
    // The entries follow the record order, not the order of choice: entry 0 goes back to record 0,
    // although that ship was chosen second. Two different values, neither of them stay, make a
    // swap or a skipped record visible.
    ASSERT_EQ(Player::lastAIType->size(), 2u);
    (*PlayerWrite(Player::lastAIType))[0] = eAI::cargo;
    (*PlayerWrite(Player::lastAIType))[1] = eAI::attackPlayer;
    Player::EndMultiMission();
    EXPECT_EQ(recs[0]->aiType, eAI::cargo);
    EXPECT_EQ(recs[1]->aiType, eAI::attackPlayer);
    EXPECT_FALSE(Player::lastAIType);
    EXPECT_EQ(Player::party, 0);
}

TEST_F(PlayerMatchTest, AMapWithoutStartPointsSetsTheFleetOutAtTheOrigin) {
    auto recs = Records(1);
    AddLocation(500, false);
    MultiplayerGame* game = Match(20, {0});
    game->gameConfig.map = 42;  // no such match map
    // Capturing starts before the first step, so errors of both steps are seen. Only those about
    // start points are counted below, as other errors may come with an unknown map.
    LogCapture log;
    Player::StartMissionMulti1();
    Player::StartMissionMulti2();
    ASSERT_TRUE(recs[0]->ship);
    EXPECT_EQ(Pos(recs[0]), Vector3(0, 0, 0));
    int missingPoints = 0;
    for (const auto& e : log.errors)
        if (e.find("Not found start point for party netPlayer") != std::string::npos) ++missingPoints;
    EXPECT_EQ(missingPoints, 10);
}

TEST_F(PlayerMatchTest, WithoutALocalPlayerNothingIsSetOut) {
    auto recs = Records(1);
    MultiplayerGame* game = Match(18, {0});
    // The only player has number 1, so the search for number 5 finds nobody. The step must then
    // stop before it sets the party or a ship, with a single error.
    game->localPlayerNum = 5;
    LogCapture log;
    Player::StartMissionMulti2();
    EXPECT_FALSE(recs[0]->ship);
    EXPECT_EQ(Player::party, 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Cen't find localplayer"), std::string::npos);
}

TEST_F(PlayerMatchTest, AMissingRecordListSetsUpTheCampaignBeforeTheFleet) {
    PlayerWrite(Player::manifest).reset();
    // Only the record list is missing while Player still counts as initialized. Choice 0 of the
    // match then has to mean the first record of the newly set up campaign.
    PlayerWrite(Player::initialized) = true;
    Match(17, {0});
    LogCapture log;
    Player::StartMissionMulti2();
    ASSERT_TRUE(Player::manifest);
    ASSERT_FALSE(Player::manifest->empty());
    EXPECT_TRUE(Player::manifest->front()->ship) << "the new campaign's first ship is set out";
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find("Player.manifest is missing"), std::string::npos);
}

// The return to the campaign: a stored save, then a match played on the copy.
class PlayerBackFromMatchTest : public PlayerMatchTest {
protected:
    // The order matters: the campaign is built and stored first, the figures to compare with are
    // read next, and only then does the match change anything. A change made before the save would
    // count as part of the campaign.
    void SetUp() override {
        PlayerMatchTest::SetUp();
        Player::Init();
        Player::SetGold(100);
        Player::special->SetRepairKitCount(1);
        PlayerWrite(Player::netFairnessRatingVal) = 3;
        sailing = Player::AddShip(101);
        removed = Player::AddShip(101);
        idle = Player::AddShip(101);
        ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
        // Read back through LoadGameSave, so that later comparisons set two results of the same
        // call against each other.
        stored = Player::LoadGameSave();
        experience = Player::GetExperience();
        ships = Player::TotalShipsCount();

        // The match: cargo taken on by a ship at sea and by a ship that left the fleet,
        // gold and repair kits changed, a ship bought that must not survive the return.
        rum = sailing->hold->GetCount(9);
        planks = removed->hold->GetCount(5);
        explBalls = idle->hold->GetCount(3);
        // No ships are chosen, so the one spawned on the next line is the only one of the three
        // records at sea.
        game = Match(18, {}, true);
        ASSERT_NE(sailing->SpawnShip(0, 0, 0, 0), nullptr);
        // Room is made first so that the goods added below fit and the expected sums are exact.
        sailing->hold->ExpandBy(1000);
        removed->hold->ExpandBy(1000);
        sailing->hold->Add(9, 7);
        removed->hold->Add(5, 4);
        idle->hold->Add(3, 2);
        Player::RemoveManifest(removed);  // kept aside while a match object exists
        Player::SetGold(150);
        Player::special->SetRepairKitCount(3);
        Player::AddShip(201);
        // With the 150 gold set above, the reward makes 175. The damage sums to 10.5 + 4.4 + 0.3 =
        // 15.2 and gives 15 experience; cutting each part to a whole number first would give only
        // 14.
        game->round.finishMissionTotalRewardGold = 25;
        game->round.totalDealtDamage_hull = 10.5f;
        game->round.totalDealtDamage_sail = 4.4f;
        game->round.totalDealtDamage_crew = 0.3f;
    }

    // The return loads the campaign anew, so the record is looked up by uid instead of reading the
    // match's copy. -1 means that no such record exists, which an empty hold's 0 could not show.
    static int Cargo(const std::shared_ptr<Manifest>& was, int good) {
        auto now = Player::FindManifestByUID(was->uid);
        return now ? now->hold->GetCount(good) : -1;
    }

    // These shared pointers keep the match's records alive after the fleet has dropped them, so
    // their uids can still be read.
    std::shared_ptr<Manifest> sailing, removed, idle;
    std::string stored;
    int experience = 0;
    int ships = 0;
    // Cargo of the three records as stored.
    int rum = 0, planks = 0, explBalls = 0;
    MultiplayerGame* game = nullptr;
};

TEST_F(PlayerBackFromMatchTest, AFinishedMatchCarriesCargoKitsGoldRewardAndExperience) {
    Player::BackFromMulti(int(eBackFromMulti::Victory));

    EXPECT_EQ(Player::TotalShipsCount(), ships) << "the bought ship is gone, the removed one back";
    EXPECT_EQ(Cargo(sailing, 9), rum + 7);
    EXPECT_EQ(Cargo(removed, 5), planks + 4);
    EXPECT_EQ(Cargo(idle, 3), explBalls) << "a ship not at sea carries nothing";
    EXPECT_EQ(Player::GetGold(), 175);
    EXPECT_EQ(Player::special->GetRepairKitCount(), 3);
    EXPECT_EQ(Player::GetExperience(), experience + 15);
    // The list of records kept aside is dropped once their cargo is carried over, so a later match
    // does not meet them again.
    EXPECT_FALSE(Player::manifestsRemovedInMultiplayer);
    EXPECT_NE(Player::LoadGameSave(), stored) << "the carried state is stored";
    // Loading again shows that the 175 gold is in the save and not just in memory.
    Player::Load();
    EXPECT_EQ(Player::GetGold(), 175);
}

TEST_F(PlayerBackFromMatchTest, DisconnectedCarriesNothingButSendsTheScoreAndKeepsTheFairness) {
    // The save holds 3, so a 7 after the return can only come from the match. It is the one value
    // that outlives the restore here.
    PlayerWrite(Player::netFairnessRatingVal) = 7;
    PlayerWrite(Player::netFairnessRatingChanged) = true;
    Player::BackFromMulti(int(eBackFromMulti::Disconnected));

    EXPECT_EQ(Player::GetGold(), 100);
    EXPECT_EQ(Player::special->GetRepairKitCount(), 1);
    EXPECT_EQ(Player::GetExperience(), experience);
    EXPECT_EQ(Cargo(sailing, 9), rum);
    EXPECT_EQ(Cargo(removed, 5), planks);
    EXPECT_EQ(Player::TotalShipsCount(), ships);
    EXPECT_EQ(Player::netFairnessRatingVal, 7);
    EXPECT_FALSE(Player::netFairnessRatingChanged);
    EXPECT_EQ(game->round.finishMissionScorePoints, -1) << "the score was settled: a match left early";
    Player::Load();
    EXPECT_EQ(Player::netFairnessRatingVal, 7) << "the restored rating is stored";
    EXPECT_EQ(Player::GetGold(), 100);
}

TEST_F(PlayerBackFromMatchTest, LeavingTheLobbyCarriesNothingAndSendsNoScore) {
    Player::BackFromMulti(int(eBackFromMulti::BackFromSessionMenu));
    EXPECT_EQ(Player::GetGold(), 100);
    EXPECT_EQ(Player::special->GetRepairKitCount(), 1);
    EXPECT_EQ(Cargo(sailing, 9), rum);
    EXPECT_EQ(Player::TotalShipsCount(), ships);
    // The score stays at 0, in contrast to the -1 after a disconnect, which shows that no score
    // was settled.
    EXPECT_EQ(game->round.finishMissionScorePoints, 0);
    EXPECT_EQ(Player::LoadGameSave(), stored) << "nothing to store";
}

}  // namespace
