// The rules of a running match and its rematch on one device: the clock of a ship kept
// outside the allowed area, its warning and its penalty, the times reported by the peers;
// the fight watch of PvP; the rematch's requests, preparation, readiness and launch; and
// leaving a running match through the HUD's exit with its warning. Two players: the local
// one (number 1, party 17, team A, the host) and an enemy (number 2, party 51, team B).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "net/NetByteStream.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "support/BroadsideFixture.h"

namespace {

namespace P = MultiplayerPackets;

constexpr int own = 17, enemy = 51;
// The allowed area of these tests, in sea coordinates.
constexpr float areaEdge = 1000;

class MatchRulesTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        for (auto [num, party, team] : {std::tuple{1, own, TeamA}, {2, enemy, TeamB}}) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            p->party = party;
            p->team = team;
            p->isReady = true;
            game->players.push_back(p);
        }
        game->allPlayersOnStart = game->players;
        game->localPlayerNum = game->serverPlayerNum = 1;
        game->isServer = true;
        game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvP;
        game->gameConfig.playersCount = 2;
        game->gameAreaMin = Vector3(-areaEdge, 0, -areaEdge);
        game->gameAreaMax = Vector3(areaEdge, 0, areaEdge);
        // The HUD's warning line.
        ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
        ui->MultiplayerWarningWindow = GameObject::Create("Warning");
        ui->MultiplayerWarningWindow->SetActive(false);
        ui->MultiplayerWarningText = GameObject::Create("WarningText")->AddComponent<TextMesh>();
    }
    MultiplayerPlayer& Local() { return *game->players[0]; }
    // The local player's active ship, steered and known to the match, at sea (x, z).
    Ship* Active(float x, float z) {
        Ship* s = SetOut(own, x, z);
        s->manifest->multiplayerID = s->multiplayerID = 1;
        s->InitMultiplayer(false, false);
        ShipControl::instance = Controls({s});
        ShipControl::SelectShip(s);
        Local().round.controlledShipMultiplayerID = 1;
        game->round.gameStarted = true;
        return s;
    }
    static void MoveTo(Ship* s, float x, float z) { s->transform()->SetPosition(Vector3(x, 0, z)); }
    bool WarningShown() const { return ui->MultiplayerWarningWindow->activeSelf(); }
    std::string WarningText() const { return ui->MultiplayerWarningText->text(); }
    template <class Packet>
    void Deliver(const Packet& packet, int16_t from) {
        Velmora::NetByteStream s;
        P::Write(s, packet);
        game->Event_receivePacket(nullptr, from, 0, static_cast<int16_t>(Packet::number), s.CloneData());
    }

    MultiplayerGame* game = nullptr;
    Mission_UI* ui = nullptr;
};

// The clock starts only more than 10 units past the edge and resets only more than 10
// units inside it; between the bands it keeps its state.
TEST_F(MatchRulesTest, TheAreaClockStartsFarOutsideAndResetsWellInside) {
    Ship* ship = Active(0, 0);
    struct Step {
        float x;
        bool running;
        const char* where;
    };
    const Step steps[] = {
        {areaEdge + 5, false, "5 past the edge"},   {areaEdge + 11, true, "11 past the edge"},
        {areaEdge - 5, true, "5 inside the edge"},  {areaEdge + 11, true, "outside again: the clock runs on"},
        {areaEdge - 11, false, "11 inside the edge"},
    };
    float started = 0;
    for (const Step& s : steps) {
        MoveTo(ship, s.x, 0);
        Frames(1);
        const float start = Local().round.startTimeOutsideAllowedArea;
        EXPECT_EQ(start > 0, s.running) << s.where;
        if (s.running && started == 0) started = start;
        if (s.running) EXPECT_EQ(start, started) << s.where << ": the clock keeps its first time";
    }
    // On z as well, and in sea coordinates: the world offset moves the scene, not the area.
    CameraMovement::worldOffset = Vector3(0, 0, 500);
    MoveTo(ship, 0, areaEdge + 11);
    Frames(1);
    EXPECT_EQ(Local().round.startTimeOutsideAllowedArea, 0) << "sea z 511 lies inside";
    MoveTo(ship, 0, areaEdge + 511);
    Frames(1);
    EXPECT_GT(Local().round.startTimeOutsideAllowedArea, 0);
    CameraMovement::worldOffset = Vector3();
}

TEST_F(MatchRulesTest, AShipOutsideIsWarnedOfTheSecondsLeftAndSinksAtTwoMinutes) {
    Ship* ship = Active(0, 0);
    // Two minutes of the match inside the area, in long frames.
    for (int i = 0; i < 500; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_FALSE(WarningShown());
    MoveTo(ship, areaEdge + 50, 0);
    Frames(1);
    ASSERT_GT(Local().round.startTimeOutsideAllowedArea, 0);
    EXPECT_TRUE(WarningShown());
    // 118.6 s outside: 1.4 s left shows as 1.
    Local().round.startTimeOutsideAllowedArea = Time::time() - 118.6f;
    game->CheckLocalPlayerOutsideAllowedArea();
    EXPECT_EQ(WarningText(), Trl::GetFormat("tNetPlayerOutsideAllowedArea", std::string("1")));
    EXPECT_NE(WarningText().find('1'), std::string::npos);
    EXPECT_TRUE(ship->IsAlive());
    // At 120 s the ship takes the penalty from no party.
    Local().round.startTimeOutsideAllowedArea = Time::time() - 120.0f;
    game->CheckLocalPlayerOutsideAllowedArea();
    EXPECT_FALSE(ship->IsAlive());
    EXPECT_EQ(Local().round.startTimeOutsideAllowedArea, -1);
    EXPECT_EQ(ship->netHitByParty, noParty);
    Frames(1);
    EXPECT_FALSE(WarningShown()) << "a sunk ship is warned no more";
}

// A peer's report counts while it is fresh; two seconds without one drop it. A report of
// no time left sinks the ship.
TEST_F(MatchRulesTest, APeersReportWarnsWhileFreshAndZeroLeftSinks) {
    Ship* ship = Active(areaEdge + 1, 0);  // outside by this device's own view, clock not started
    P::SetOutsideAllowedArea report;
    report.secondsLeft = 30.4f;
    Deliver(report, 2);
    Frames(1);
    EXPECT_EQ(Local().round.startTimeOutsideAllowedArea, 0);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(WarningText(), Trl::GetFormat("tNetPlayerOutsideAllowedArea", std::string("30")));
    report.secondsLeft = 12;
    Deliver(report, 2);
    report.secondsLeft = 20;
    Deliver(report, 2);
    Frames(1);
    EXPECT_EQ(WarningText(), Trl::GetFormat("tNetPlayerOutsideAllowedArea", std::string("12"))) << "the smallest";
    Seconds(2.2f);
    EXPECT_LT(game->round.receivedOutsideAllowedAreaLeftTime, 0) << "dropped 2 s after the last";
    EXPECT_FALSE(WarningShown());

    report.secondsLeft = 0;
    Deliver(report, 2);
    Frames(1);
    EXPECT_FALSE(ship->IsAlive());
}

// The fight watch with limits that make sense: 100 units near, 60 degrees ahead (40 once
// avoiding), a warning after 5 s and the penalty after 10 s.
class FightWatchTest : public MatchRulesTest {
protected:
    void SetUp() override {
        MatchRulesTest::SetUp();
        game->useCheckPvPAvoiding = true;
        game->avoidLimits = {100, 60, 40, 10, 5};
    }
};

TEST_F(FightWatchTest, KeepingAwayFromEveryEnemyIsWarnedThenSunk) {
    Ship* ship = Active(0, 0);  // bow north
    SetOut(enemy, 0, -300);     // far astern
    Seconds(4.9f);
    EXPECT_NEAR(game->round.avoidingTimeSum, 4.9f, 0.1f);
    EXPECT_FALSE(WarningShown());
    Seconds(0.8f);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(WarningText(), Trl::GetFormat("tNetPlayerAvoidFightWarning", std::string("4"))) << "10 - 5.75";
    // A shot of the active ship starts the sum again.
    game->OnShipShoot(ship);
    Frames(1);
    EXPECT_LT(game->round.avoidingTimeSum, 0.1f);
    EXPECT_FALSE(WarningShown());
    Seconds(10.1f);
    EXPECT_FALSE(ship->IsAlive());
    EXPECT_EQ(WarningText(), Trl::GetFormat("tNetPlayerAvoidFightWarning", std::string("0")));
}

TEST_F(FightWatchTest, AnEnemyNearOrAheadIsNoAvoidanceAndOnlyTheStopAngleEndsIt) {
    Ship* ship = Active(0, 0);            // bow north
    Ship* other = SetOut(enemy, 0, -50);  // astern but near
    Seconds(1);
    EXPECT_EQ(game->round.avoidingTimeSum, 0) << "near";
    MoveTo(other, 300, 300);  // 45 degrees off the bow, far
    Seconds(1);
    EXPECT_EQ(game->round.avoidingTimeSum, 0) << "ahead within 60 degrees";
    MoveTo(other, 300, -300);  // 135 degrees off: avoiding
    Seconds(1);
    EXPECT_GT(game->round.avoidingTimeSum, 0.9f);
    MoveTo(other, 300, 300);  // 45 degrees: beyond the stop angle, still avoiding
    Seconds(0.5f);
    EXPECT_GT(game->round.avoidingTimeSum, 1.4f);
    MoveTo(other, 30, -30);  // near, but nearness no longer counts once avoiding
    Seconds(0.5f);
    EXPECT_GT(game->round.avoidingTimeSum, 1.9f);
    MoveTo(other, 100, 300);  // 18 degrees: within the stop angle
    Frames(1);
    EXPECT_EQ(game->round.avoidingTimeSum, 0);
    EXPECT_TRUE(ship->IsAlive());
}

TEST_F(FightWatchTest, TheWatchStaysOffOutsidePvPWhenSwitchedOffOrWithoutALivingEnemy) {
    Active(0, 0);
    Seconds(1);
    EXPECT_EQ(game->round.avoidingTimeSum, 0) << "no enemy";
    Ship* other = SetOut(enemy, 0, -300);
    struct Row {
        eMultiGameType type;
        bool on;
        const char* why;
    };
    for (const Row& r : {Row{eMultiGameType::eMultiGameTypePvE, true, "PvE"},
                         Row{eMultiGameType::eMultiGameTypeRacing, true, "racing"},
                         Row{eMultiGameType::eMultiGameTypePvP, false, "switched off"}}) {
        game->gameConfig.gameType = r.type;
        game->useCheckPvPAvoiding = r.on;
        game->round.avoidingTimeSum = 0;
        Seconds(1);
        EXPECT_EQ(game->round.avoidingTimeSum, 0) << r.why;
    }
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvP;
    game->useCheckPvPAvoiding = true;
    other->HitHull(100000, noParty);
    Seconds(1);
    EXPECT_EQ(game->round.avoidingTimeSum, 0) << "the enemy sank";
}

// ---- Rematch ----

TEST_F(MatchRulesTest, TheRematchIsPreparedOnceEveryPlayerOfTheMatchAskedAndLaunchedOnceAllAreReady) {
    game->LateUpdate();  // nothing asked
    EXPECT_FALSE(game->IsRevengeRequestedByAnyPlayer());
    EXPECT_TRUE(game->IsRevengePossible());

    // A player who did not play the finished match is not heard.
    auto stranger = std::make_shared<MultiplayerPlayer>();
    stranger->networkNum = 7;
    game->players.push_back(stranger);
    P::RequestingRevenge ask;
    ask.playerNum = 7;
    Deliver(ask, 7);
    EXPECT_FALSE(stranger->round.requestingRevenge);
    EXPECT_FALSE(game->IsRevengePossible()) << "three players in a match for two";
    game->players.pop_back();

    ask.playerNum = 2;
    Deliver(ask, 2);
    EXPECT_TRUE(game->IsRevengeRequestedByAnyPlayer());
    EXPECT_FALSE(game->IsRevengeRequestedByLocalPlayer());
    game->LateUpdate();
    EXPECT_FALSE(game->IsRestartingRevenge()) << "the host has not asked";

    ask.playerNum = 1;
    Deliver(ask, 1);
    game->LateUpdate();
    EXPECT_TRUE(game->IsRestartingRevenge()) << "prepared";
    EXPECT_FALSE(game->round.loadingLevel);

    // Ready: the player's new seed and ship line.
    game->players[1]->selectedShips.emplace_back();
    P::ReadyStartRevenge ready;
    ready.playerNum = 2;
    ready.shipSave = "s,101,2";
    ready.newSeed = 4321;
    Deliver(ready, 2);
    EXPECT_TRUE(game->IsReadyStartRevengeByAnyPlayer());
    EXPECT_EQ(game->players[1]->initHoldRand, 4321u);
    EXPECT_EQ(game->players[1]->selectedShips.front().save, "s,101,2");
    game->LateUpdate();
    EXPECT_FALSE(game->round.loadingLevel) << "the host is not ready yet";

    ready.playerNum = 1;
    ready.shipSave = "";
    ready.newSeed = 99;
    Deliver(ready, 1);
    EXPECT_TRUE(game->IsReadyStartRevengeByLocalPlayer());
    game->LateUpdate();
    EXPECT_TRUE(game->round.loadingLevel) << "the rematch loads";
}

TEST_F(MatchRulesTest, APlayerWhoLeftStopsTheRematchAtEitherStep) {
    for (bool afterPreparing : {false, true}) {
        for (const auto& p : game->players) p->round.requestingRevenge = true;
        game->round.restartingRevenge = afterPreparing;
        if (afterPreparing)
            for (const auto& p : game->players) p->round.readyStartRevenge = true;
        auto left = game->players.back();
        game->players.pop_back();
        game->LateUpdate();
        EXPECT_EQ(game->IsRestartingRevenge(), afterPreparing) << "not prepared";
        EXPECT_FALSE(game->round.loadingLevel) << "not launched";
        game->players.push_back(left);
    }
}

// ---- Leaving a running match ----

TEST_F(MatchRulesTest, LeavingARunningOnlineMatchWithShipsWarnsAndCostsAPoint) {
    Active(0, 0);
    SetOut(enemy, 0, 300);
    ShipControl* controls = ShipControl::instance.get();
    controls->exitWarning = GameObject::Create("ExitWarning");
    controls->exitWarning->SetActive(false);
    controls->exitWarningText = GameObject::Create("ExitWarningText")->AddComponent<TextMesh>();
    controls->ExitGame();
    EXPECT_TRUE(controls->exitWarning->activeSelf());
    EXPECT_EQ(controls->exitWarningText->text(),
              Trl::Get("tExitWarningMultiWithPenalty") + "\n" + Trl::Get("tExitWarningMulti2FairnessRating"));
    EXPECT_FALSE(ui->IsClosingGame()) << "the warning does not leave";

    controls->ConfirmExitGame();
    Frames(1);
    EXPECT_TRUE(ui->IsClosingGame());
    EXPECT_EQ(game->round.finishMissionScorePoints, -1);
}

TEST_F(MatchRulesTest, ADecidedOrLanMatchIsLeftWithoutAPenalty) {
    Active(0, 0);
    ShipControl* controls = ShipControl::instance.get();
    controls->exitWarning = GameObject::Create("ExitWarning");
    controls->exitWarning->SetActive(false);
    controls->exitWarningText = GameObject::Create("ExitWarningText")->AddComponent<TextMesh>();
    game->gameConfig.onlyLANSession = true;
    controls->ExitGame();
    EXPECT_EQ(controls->exitWarningText->text(), Trl::Get("tExitWarningMultiNoPenalty")) << "one line";
    controls->exitWarning->SetActive(false);
    Local().round.victory = true;
    controls->ExitGame();
    EXPECT_FALSE(controls->exitWarning->activeSelf()) << "a decided match is left at once";
    Frames(1);
    EXPECT_TRUE(ui->IsClosingGame());
    EXPECT_EQ(game->round.finishMissionScorePoints, 0);
}

}  // namespace
