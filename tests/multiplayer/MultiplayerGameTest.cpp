// Tests of the match object's single instance, its player lookups, the allowed area read
// from the match scene's corner markers, and the settling of the score when a match ends.
#include <gtest/gtest.h>

#include <memory>

#include "multiplayer/MultiplayerGame.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/TestResets.h"
#include "state/ShipData.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"
#include "support/LogCapture.h"

namespace {

// The tests change static state such as MultiplayerGame::instance and CameraMovement::worldOffset,
// so the resets run on both sides of each test: nothing set by an earlier suite gets in, and
// nothing set here gets out.
class MultiplayerGameTest : public ::testing::Test {
protected:
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override { TestResets::RunAll(); }
};

TEST_F(MultiplayerGameTest, KeepsTheFirstMatchObjectAndClearsItWhenDestroyed) {
    auto* first = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_EQ(MultiplayerGame::instance.get(), first);
    {
        LogCapture log;
        GameObject* second = GameObject::Create("Match2");
        second->AddComponent<MultiplayerGame>();
        // The frame runs while the log is still captured, so the single expected error may come
        // from adding the second component or from its first frame.
        Engine::Get().RunFrame(1.0f / 60);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(MultiplayerGame::instance.get(), first);
    }
    // No frame is run after this, so the instance has to be cleared during the destruction itself.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(MultiplayerGame::instance);
}

// The area is checked in sea coordinates (the scene position less the world offset), and a
// margin shrinks it on x and on z; the edges themselves lie inside.
TEST_F(MultiplayerGameTest, APointIsOutsideTheAllowedAreaInSeaCoordinatesLessTheMargin) {
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->gameAreaMin = Vector3(-100, 0, -200);
    game->gameAreaMax = Vector3(100, 0, 200);
    // The offset is on x alone: in the rows below a scene x is 50 more than its sea x, while z is
    // the same in both.
    CameraMovement::worldOffset = Vector3(50, 0, 0);
    struct Row { Vector3 scene, margin; bool outside; };
    const Row rows[] = {
        {{150, 0, 0}, {}, false},            // sea x 100: on the edge
        {{151, 0, 0}, {}, true},             // sea x 101
        {{-51, 0, 0}, {}, true},             // sea x −101
        {{50, 0, 200}, {}, false},           // on the far z edge
        {{50, 0, 201}, {}, true},
        {{140, 0, 0}, {20, 0, 20}, true},    // sea x 90, beyond 100 − 20
        {{50, 0, -185}, {20, 0, 20}, true},  // z −185, below −200 + 20
        {{50, 0, 0}, {20, 0, 20}, false},
    };
    // The streamed text names the failing row by its point and margin, since the rows share one
    // check.
    for (const Row& r : rows)
        EXPECT_EQ(game->IsPointOutsideAllowedArea(r.scene, r.margin), r.outside)
            << r.scene.x << "," << r.scene.z << " margin " << r.margin.x;
    CameraMovement::worldOffset = Vector3();
}

// A rematch starts the round afresh, for the match and for each player (whose sequence
// starts again from its seed), and keeps the players, their teams and the settings.
TEST_F(MultiplayerGameTest, ARestartPutsTheRoundBackAndKeepsThePlayers) {
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    // Adding the component without a session already makes a local player record. Dropping it
    // leaves p as the only player, which the size check after the restart counts on.
    game->players.clear();
    auto p = std::make_shared<MultiplayerPlayer>();
    p->networkNum = 3;
    p->team = TeamB;
    // The seed and the running value differ, so finding 11 afterwards proves that the sequence
    // went back to its seed.
    p->initHoldRand = 11;
    p->holdRand = 99;
    p->round.victory = p->round.lostShips = p->round.requestingRevenge = true;
    p->round.startingLevel = 2;
    p->round.controlledShipMultiplayerID = 4;
    game->players.push_back(p);
    game->gameConfig.playersCount = 6;
    // Each round field checked below first gets a value other than the one expected after the
    // restart, so a field that was left alone makes the test fail.
    game->round.gameStarted = game->round.levelLoaded = game->round.restartingRevenge = true;
    game->round.holdRand = game->round.holdReefRand = 5;
    game->round.totalDealtDamage_hull = 30;
    game->round.finishMissionScorePoints = 2;
    game->round.receivedDamage.push_back({17, 1, 2, 3});
    game->round.chatLines.push_back("Host: again");
    game->round.receivedOutsideAllowedAreaLeftTime = 4;

    // The test keeps its own pointer to the player, so the checks through p also require the
    // restart to change the existing record. A fresh record put in its place would leave p with
    // holdRand 99.
    game->ResetAllOnRestart();

    EXPECT_FALSE(game->round.gameStarted || game->round.levelLoaded || game->round.restartingRevenge);
    EXPECT_EQ(game->round.holdRand, 0u);
    EXPECT_EQ(game->round.holdReefRand, 0u);
    EXPECT_EQ(game->round.totalDealtDamage_hull, 0);
    EXPECT_EQ(game->round.finishMissionScorePoints, 0);
    EXPECT_TRUE(game->round.receivedDamage.empty());
    EXPECT_TRUE(game->round.chatLines.empty());
    // A negative time means that none was reported, so going back to zero would not be enough.
    EXPECT_LT(game->round.receivedOutsideAllowedAreaLeftTime, 0) << "none reported";
    ASSERT_EQ(game->players.size(), 1u);
    EXPECT_EQ(game->gameConfig.playersCount, 6);
    EXPECT_EQ(p->team, TeamB);
    EXPECT_EQ(p->holdRand, 11u);
    EXPECT_FALSE(p->round.victory || p->round.lostShips || p->round.requestingRevenge);
    EXPECT_EQ(p->round.startingLevel, 0);
    EXPECT_EQ(p->round.controlledShipMultiplayerID, -1) << "no ship steered";
}

TEST_F(MultiplayerGameTest, FindsPlayersByNumberAndParty) {
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->players.clear();  // the local record made without a session
    // Player numbers (2, 5) and parties (17, 18) do not overlap, so a lookup that compared the
    // wrong field would find nobody. Party 18 must lead to the player numbered 5.
    for (int num : {2, 5}) {
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = num;
        p->party = num == 2 ? 17 : 18;
        game->players.push_back(p);
    }
    EXPECT_EQ(game->FindPlayerByParty(18)->networkNum, 5);
    EXPECT_EQ(game->FindPlayerByParty(19), nullptr);
    EXPECT_EQ(game->GetLocalPlayer(), nullptr) << "local number unknown";
    // The local player is looked up by this number at each call: the same records gave null just
    // before, and setting 2 is enough to find the player of party 17.
    game->localPlayerNum = 2;
    EXPECT_EQ(game->GetLocalPlayer()->party, 17);
}

TEST_F(MultiplayerGameTest, SessionInstanceFollowsItsObject) {
    auto* session = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
    EXPECT_EQ(MultiplayerSession::instance.get(), session);
    Object::DestroyImmediate(session->gameObject());
    EXPECT_FALSE(MultiplayerSession::instance);
}

// A match object whose local player (number 1) may have an opponent (number 2).
MultiplayerGame* Match(bool opponent) {
    // The component belongs to its game object, so the returned pointer is valid only until that
    // object is destroyed.
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->players.clear();  // the local record made without a session
    for (int num : {1, 2}) {
        if (num == 2 && !opponent) break;
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = num;
        game->players.push_back(p);
    }
    game->localPlayerNum = 1;
    return game;
}

// The object carries the same text as name and tag; the match looks for its corners by tag.
GameObject* Marker(const char* tag, const Vector3& at) {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    return go;
}

TEST_F(MultiplayerGameTest, TheAllowedAreaComesFromTheCornerMarkersAndIsLinedWithMarkers) {
    MultiplayerGame* game = Match(false);
    GameObject* limit = GameObject::Create("Limit");
    game->allowedAreaLimitObject = limit;
    game->allowedAreaLimitObjectDist = 50;
    // The x values are the wrong way round and the z values the right way, so the minimum must
    // take x -100 from the other marker and keep its own z -50. Height is not put in order: the 2
    // stays with the minimum although it is greater than 0.
    Marker("Area_Min", Vector3(100, 2, -50));
    Marker("Area_Max", Vector3(-100, 0, 50));

    LogCapture log;
    game->AfterPlayerStartMissionMulti();
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(game->gameAreaMin, Vector3(-100, 2, -50)) << "x swapped into order";
    EXPECT_EQ(game->gameAreaMax, Vector3(100, 0, 50));
    GameObject* parent = GameObject::Find("MultiplayerAllowedAreaLimitObjects");
    ASSERT_NE(parent, nullptr);
    // x edges: -100 to 100 in 4 steps, both sides; z edges: only z 0 between the corners.
    ASSERT_EQ(parent->transform()->childCount(), 12);
    int onMaxZ = 0, onMinX = 0;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
        Transform* t = parent->transform()->GetChild(i);
        EXPECT_FLOAT_EQ(t->position().y, 2);
        if (t->position().z == 50) {
            ++onMaxZ;
            // A turn of 180 on the far z edge and of 90 on the low x edge takes a facing along +z
            // to -z and to +x, so both point into the area.
            EXPECT_NEAR(t->eulerAngles().y, 180, 0.01f);
        }
        if (t->position().x == -100 && t->position().z == 0) {
            ++onMinX;
            EXPECT_NEAR(t->eulerAngles().y, 90, 0.01f);
        }
    }
    // The angle checks in the loop run only for objects at the matching positions, so these counts
    // prove that they ran at all. The five lie at x -100, -50, 0, 50 and 100.
    EXPECT_EQ(onMaxZ, 5);
    EXPECT_EQ(onMinX, 1);
    // The frame gives a removal that is put off until the end of a frame time to happen before the
    // search.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(GameObject::FindWithTag("Area_Min"), nullptr) << "the corner markers are removed";
}

TEST_F(MultiplayerGameTest, MissingCornerMarkersKeepTheDefaultArea) {
    MultiplayerGame* game = Match(false);
    LogCapture log;
    game->AfterPlayerStartMissionMulti();
    // Both errors are expected, minimum first, so the search must go on after the first missing
    // corner.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "Multiplayer Area_Min tag object missing");
    EXPECT_EQ(log.errors[1], "Multiplayer Area_Max tag object missing");
    EXPECT_EQ(game->gameAreaMin, Vector3(-1500, 0, -1500));
    EXPECT_EQ(game->gameAreaMax, Vector3(1500, 0, 1500));
}

TEST_F(MultiplayerGameTest, LeavingEarlyCostsAPointUnlessAReasonExcusesIt) {
    // Each later case changes one thing from the first, which costs the point, so a score of 0 can
    // be put down to that one reason. The lambdas capture nothing and therefore convert to plain
    // function pointers.
    struct Case {
        const char* what;
        bool opponent;
        void (*prepare)(MultiplayerGame&);
        int score;
    };
    const Case cases[] = {
        {"left a running match", true, [](MultiplayerGame&) {}, -1},
        {"the local player has a result", true, [](MultiplayerGame& g) { g.GetLocalPlayer()->round.defeat = true; }, 0},
        {"only watching", true, [](MultiplayerGame& g) { g.GetLocalPlayer()->round.lostShips = true; }, 0},
        {"LAN-only", true, [](MultiplayerGame& g) { g.gameConfig.onlyLANSession = true; }, 0},
        {"against the computer", true,
         [](MultiplayerGame& g) { g.gameConfig.gameType = eMultiGameType::eMultiGameTypePvE; }, 0},
        {"host lost", true, [](MultiplayerGame& g) { g.round.disconnectedFromServer = true; }, 0},
        {"nobody else left", false, [](MultiplayerGame&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultiplayerGame* game = Match(c.opponent);
        c.prepare(*game);
        game->SendScoreToServer();
        EXPECT_EQ(game->round.finishMissionScorePoints, c.score);
        // The match object has to go before the next round of the loop, because a second one
        // created beside it would log an error and not become the instance.
        Object::DestroyImmediate(game->gameObject());
    }
}

TEST_F(MultiplayerGameTest, OnlyAnOnlineMatchWithAShipAndASessionReportsAScore) {
    // The conditions are met one at a time, first the ship and then the session, so each refusal
    // has a single cause.
    MultiplayerGame* game = Match(true);
    EXPECT_FALSE(game->HaveScorePointsToSend(false)) << "no local ship";
    game->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    EXPECT_FALSE(game->HaveScorePointsToSend(false)) << "no master-server session";
    game->masterServerSessionID = 7;
    EXPECT_TRUE(game->HaveScorePointsToSend(true));
    // The argument says whether an earlier report counts. Once the score is marked as sent, true
    // gives no and false still gives yes.
    game->round.scoreWasSendToServer = true;
    EXPECT_FALSE(game->HaveScorePointsToSend(true));
    EXPECT_TRUE(game->HaveScorePointsToSend(false));
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvE;
    EXPECT_FALSE(game->HaveScorePointsToSend(false));

    // The score goes to the score service once, without the tournament points held back.
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvP;
    game->round.scoreWasSendToServer = false;
    // A victory is a result for the local player, so the penalty for leaving early does not apply
    // and the 1 point set next is kept.
    game->GetLocalPlayer()->round.victory = true;
    game->round.finishMissionScorePoints = 1;
    game->round.notSendMissionTournamentPoints = true;
    game->masterServerSessionKey = 55;
    game->SendScoreToServer();
    EXPECT_TRUE(game->round.scoreWasSendToServer);
    EXPECT_EQ(game->round.finishMissionScorePoints, 1);
    EXPECT_EQ(game->round.finishMissionTournamentPoints, 0);
    GameObject* report = GameObject::Find("MultiplayerWWW_Multi_AddPlayerScore");
    ASSERT_TRUE(report);
    const MultiplayerWWW::Params& sent = report->GetComponent<MultiplayerWWW>()->parameters;
    const MultiplayerWWW::Params expected = {{"ClansOnlyGame", "0"}, {"NotSetPoints", "0"}, {"AddPoints", "1"},
                                             {"NotSetTournamentPoints", "1"}, {"TournamentPoints", "0"},
                                             {"Type", std::to_string(ShipData::GetTierByID(0))},
                                             {"SessionID", "7"}, {"SessionKey", "55"}};
    // Only the last parameter, the hash, is left out of the expected list, and it is checked by
    // name alone. The size must be asserted first, because std::equal reads as many entries from
    // sent as expected has. It compares by position, so the order of the parameters matters too.
    ASSERT_EQ(sent.size(), expected.size() + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sent.begin()));
    EXPECT_EQ(sent.back().first, "SessionHash");
    game->SendScoreToServer();
    // No frame has run since the first report, so its object is still there and a second report
    // would raise the count to 2.
    EXPECT_EQ(GameObject::FindObjectsOfType<MultiplayerWWW>().size(), 1u) << "sent once";
}

TEST_F(MultiplayerGameTest, TheLocalPlayerWatchesOnceItsShipsAreLost) {
    MultiplayerGame* game = Match(true);
    EXPECT_FALSE(game->IsLocalPlayerObserver());
    game->GetLocalPlayer()->round.lostShips = true;
    EXPECT_TRUE(game->IsLocalPlayerObserver());
    // The match has only players 1 and 2, so number 9 finds no record. The answer must then be
    // false, although player 1 still has its ships marked as lost.
    game->localPlayerNum = 9;
    EXPECT_FALSE(game->IsLocalPlayerObserver()) << "no local record";
}

}  // namespace
