// The match's ships: the state text fixtures (cannon words, multi-ship records, the
// position, events and events-for-client records between an owner and a copy), the damage
// a peer computed applied by the owner alone, and the match controller's outcomes and
// rewards. Two players: the local one (number 1, party 17, team A) and an enemy (number 2,
// party 51, team B); ships are the sloop of the broadside fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <thread>
#include <functional>
#include <chrono>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "frame/Trl.h"
#include "multiplayer/Mission_Multiplayer.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/PlayerMulti.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "net/NetByteStream.h"
#include "net/QorNet.h"
#include "net/NetSession.h"
#include "net/NetPlayer.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "state/eParty.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "support/BroadsideFixture.h"
#include "support/LocalMatchSessions.h"
#include "support/LogCapture.h"

namespace {

// Party 18 belongs to a third player, number 3, on the local player's team. The tests use it to
// tell a friend's shots and reports from an enemy's, and as a team member who may have no ship at
// all.
constexpr int own = 17, enemy = 51, friendParty = 18;

// The match is built in memory without a session: tests call the packet handlers themselves and
// look at the state that follows. Outcomes of the match controller are read from the log, so the
// fixture collects log lines for as long as a test runs.
class MatchShipsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        // The order matters, because tests reach players by index: players[0] is number 1,
        // players[1] number 2 and players[2] number 3.
        for (auto [num, party, team] : {std::tuple{1, own, TeamA}, {2, enemy, TeamB}, {3, friendParty, TeamA}}) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            p->party = party;
            p->team = team;
            game->players.push_back(p);
        }
        // The local player is the host as well. Tests that need another device's view change
        // localPlayerNum or serverPlayerNum and leave the rest as it is.
        game->localPlayerNum = game->serverPlayerNum = 1;
        game->isServer = true;
        game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvP;
        Log::SetEchoToStderr(false);
        sink = Log::AddSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // The sink's lambda holds this fixture's address, so it is removed before the base teardown. A
    // sink left behind would write into lines after the fixture is gone.
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        BroadsideFixture::TearDown();
    }
    // A match ship: owned here (copy false) or a copy of a peer's.
    Ship* MatchShip(int party, bool copy, float x = 0, int id = 1) {
        Ship* s = SetOut(party, x, 0);
        // The id is set on both the manifest and the ship before multiplayer starts for it. Ships
        // are told apart by party and id together, so the default 1 serves one ship of each party;
        // a second ship of the same party needs another id.
        s->manifest->multiplayerID = s->multiplayerID = id;
        s->InitMultiplayer(copy, false);
        return s;
    }
    // Searches everything collected since SetUp or the last lines.clear(), by substring. A
    // negative check therefore covers the whole test up to that point, not just the last step.
    bool Logged(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    MultiplayerGame* game = nullptr;
    int sink = 0;
    std::vector<std::string> lines;
};

// Each word holds 32 cannons, lowest bit first: 0, 2 and 5 give 1 + 4 + 32 = 37, while 33 is bit 1
// of the second word. Cannon 31 sets the top bit, so the words must be written and read as
// unsigned. Empty words before a used one stay, since their place gives the cannon numbers.
TEST_F(MatchShipsTest, CannonListsTravelAsWordsOfBits) {
    struct Case {
        std::vector<int> cannons;
        std::string text;
    };
    for (const Case& c : {Case{{0, 2, 5}, "37"}, Case{{1, 33}, "2 2"}, Case{{31, 32}, "2147483648 1"}, Case{{}, "0"},
                          Case{{64}, "0 0 1"}}) {
        EXPECT_EQ(Ship::GetNetFireCannonsBits(c.cannons), c.text);
        EXPECT_EQ(Ship::GetNetFireCannons(c.text), c.cannons) << c.text;
    }
    // A word that is no number, a negative one and one above 32 bits give no cannons, instead of a
    // wrong volley or an exception.
    EXPECT_TRUE(Ship::GetNetFireCannons("x -1 99999999999").empty());
}

TEST_F(MatchShipsTest, MultiShipTextsKeepTheirCountAndSkipEmptyRecords) {
    // The leading 3 covers the pieces "1,2", the empty one and "2,5"; "9,9" is a fourth and is
    // left out. The empty piece uses up a place but gives no record, so two remain.
    const auto records = PlayerMulti::ReadRecords("3;1,2;;2,5;9,9;");
    ASSERT_EQ(records.size(), 2u) << "the empty piece counts, the one past the count does not";
    EXPECT_EQ(records[0], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"2", "5"}));
    // The count rules over what follows it, so a count of 0 hides the piece behind it. A missing
    // or unreadable count is taken as no records.
    EXPECT_TRUE(PlayerMulti::ReadRecords("0;1,2;").empty());
    EXPECT_TRUE(PlayerMulti::ReadRecords("").empty());
    EXPECT_TRUE(PlayerMulti::ReadRecords("x").empty());
}

TEST_F(MatchShipsTest, ACopySnapsToItsFirstStateAndAfterAGapAndGlidesOtherwise) {
    Ship* owner = MatchShip(own, false);
    owner->transform()->SetPosition(Vector3(12.345f, 0, -6.789f));
    EXPECT_TRUE(owner->GetPacketPosition().empty()) << "the first call only draws the phase";
    Seconds(0.5f);
    // The position is set again because half a second of simulation has run since the first call,
    // and the record below is compared digit for digit.
    owner->transform()->SetPosition(Vector3(12.345f, 0, -6.789f));
    owner->currentSpeed = 3.5f;
    const std::string record = owner->GetPacketPosition();
    ASSERT_FALSE(record.empty());
    // The first field is the ship's id. Position and speed travel as hundredths cut toward zero:
    // 12.345 becomes 1234, -6.789 becomes -678 and the speed 3.5 becomes 350. Rounding would give
    // -679 for the second coordinate.
    EXPECT_EQ(record, "1,1234,-678,0,350,0");
    EXPECT_TRUE(owner->GetPacketPosition().empty()) << "one record per 0.3 s";

    Ship* copy = MatchShip(enemy, true, 100);
    const std::vector<std::string> fields{"1", "5000", "2000", "9000", "250", "2"};
    struct Step {
        int stamp;
        bool snaps;
    };
    // The gap is measured between stamps: 2299 - 1000 = 1299 still glides, 3599 - 2299 = 1300
    // snaps. The first state snaps because there is no earlier one to glide from.
    for (const Step s : {Step{1000, true}, Step{2299, false}, Step{3599, true}}) {
        copy->SetPacketPosition(s.stamp, fields);
        EXPECT_EQ(copy->posFromNetDelayed, s.snaps) << s.stamp;
        Frames(1);
    }
    EXPECT_TRUE(copy->updateFromNet);
    // The angle comes in hundredths too, so the field 9000 is read back as 90 degrees.
    EXPECT_FLOAT_EQ(copy->angleFromNet, 90);
    LogCapture log;
    owner->SetPacketPosition(5000, fields);
    EXPECT_FALSE(owner->updateFromNet) << "an owned ship is never moved by a peer";
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(MatchShipsTest, TheFirstEventsRecordCarriesTheHitPointsAndAZeroHullSinksTheCopy) {
    Ship* owner = MatchShip(own, false);
    const std::string first = owner->GetPacketEvents();
    ASSERT_FALSE(first.empty());
    // ReadRecords expects a count in front and a separator after each record, so a single ship's
    // record is wrapped before it is split into fields.
    const auto f = PlayerMulti::ReadRecords("1;" + first + ";")[0];
    EXPECT_EQ(f.size(), 16u);
    EXPECT_EQ(f[11], std::to_string(owner->manifest->hull));
    EXPECT_EQ(f[15], "52") << "no dealer";
    EXPECT_EQ(f[7], "-1") << "a ship that never fired aimed at no ship";
    EXPECT_EQ(f[8], "52") << "of no party";
    EXPECT_TRUE(owner->GetPacketEvents().empty()) << "nothing pending";

    Ship* copy = MatchShip(enemy, true, 60);
    // A record cut to ten fields ends before the hit points. It must be accepted and must leave
    // the copy's hull alone; reading the absent fields as zero would sink the ship.
    std::vector<std::string> tenFields(f.begin(), f.begin() + 10);
    copy->SetPacketEvents(tenFields, false);
    EXPECT_TRUE(copy->IsAlive());
    std::vector<std::string> sunk = f;
    // Field 12 is the hull that is left. Only this value changes from the owner's healthy record,
    // so the sinking can come from nothing else.
    sunk[12] = "0";
    copy->SetPacketEvents(sunk, false);
    EXPECT_EQ(copy->manifest->hullLeft, 0);
    EXPECT_FALSE(copy->IsAlive());
}

TEST_F(MatchShipsTest, APausedOwnersSinkingReachesEveryCopy) {
    Ship* copy = MatchShip(own, true, 0, 2);
    // The hull is lowered to exactly the 15 points that the report takes away.
    copy->manifest->hull = copy->manifest->hullLeft = 15;
    game->localPlayerNum = 2;  // this device is the enemy's, whose shots sank it
    // The fields are party 17, ship 2, the mark p for a paused owner, then the points lost, with
    // 15 for the hull. The last field, 1, says that the ship sank.
    PlayerMulti::SetPacketEventsForClient(enemy, "1;17,2,p,0,15,0,0,0,1;");
    EXPECT_EQ(copy->manifest->hull, 0);
    EXPECT_EQ(copy->manifest->hullLeft, 0);
    EXPECT_FALSE(copy->IsAlive());
}

TEST_F(MatchShipsTest, ThePeersDamageIsAppliedByTheOwnerWithItsFractionsAndBookedOnce) {
    Ship* owner = MatchShip(own, false);
    const int hull = owner->manifest->hull;
    const std::string point4 = "1;17,1,c,0.40,0.00,0.00,0.00,0.00,0.00,0.00,0,0,0,0;";
    // The reports add up to 0.4, 0.8 and 1.2, so the hull loses its first whole point at the
    // third. Cutting each report to whole points on its own would lose the damage for good.
    for (int expectLost : {0, 0, 1}) {
        PlayerMulti::SetPacketEventsForClient(enemy, point4);
        EXPECT_EQ(hull - owner->manifest->hull, expectLost);
    }
    // Three reports make one entry for their party, and it holds the whole point really taken, not
    // the 1.2 reported.
    ASSERT_EQ(game->round.receivedDamage.size(), 1u);
    EXPECT_EQ(game->round.receivedDamage[0].byParty, enemy);
    EXPECT_FLOAT_EQ(game->round.receivedDamage[0].hull, 1);
    EXPECT_FLOAT_EQ(game->round.totalReceivedDamage_hull, 1);

    // A friend's report wounds nobody.
    PlayerMulti::SetPacketEventsForClient(friendParty, "1;17,1,c,50.00,50.00,0.00,0.00,0.00,0.00,0.00,0,0,0,0;");
    EXPECT_EQ(hull - owner->manifest->hull, 1);

    // A copy applies the report to its own instance but books nothing.
    Ship* copy = MatchShip(friendParty, true, 80);
    const int copyHull = copy->manifest->hull;
    PlayerMulti::SetPacketEventsForClient(enemy, "1;18,1,c,5.00,0.00,0.00,0.00,0.00,0.00,0.00,0,0,0,0;");
    EXPECT_EQ(copyHull - copy->manifest->hull, 5);
    EXPECT_FLOAT_EQ(game->round.receivedDamage[0].hull, 1) << "only the owner books it";
}

TEST_F(MatchShipsTest, ARoguePeerNeitherMovesTheAIShipsNorDestroysAShipOwnedHere) {
    namespace P = MultiplayerPackets;
    Ship* owner = MatchShip(own, false);
    // Turns the packet into bytes and passes it through the match's receive handler, as if it came
    // from a peer. The sender is given apart from the packet, so a test can make it differ from
    // what the packet claims.
    auto deliver = [&](const auto& packet, int16_t from) {
        Velmora::NetByteStream s;
        P::Write(s, packet);
        game->Event_receivePacket(nullptr, from, 0, static_cast<int16_t>(packet.number), s.CloneData());
    };
    // A client's AI position text is dropped, however new its number.
    P::SetPlayerPositionsPacket positions;
    positions.playerNum = 2;
    positions.ai = true;
    positions.packetNum = 5;
    positions.packetPositions = "1;1,0,0,0,0,0;";
    deliver(positions, 2);
    // The counter moves only when a text is accepted, so 0 shows that packet 5 was dropped. Player
    // 2 is not the host, and the AI ships' positions are the host's to send.
    EXPECT_EQ(game->players[1]->round.lastAIPositionPacketNum, 0);
    // A peer's report of the owned ship's end is not obeyed.
    P::SetDestroyedShip destroyed;
    destroyed.party = own;
    destroyed.multiplayerID = 1;
    deliver(destroyed, 2);
    // A frame runs before the check so that a removal put off to the end of the frame would show
    // as well.
    Frames(1);
    EXPECT_TRUE(ShipsManager::FindMultiplayerShip(own, 1) == owner);
    // A chat line carries the name of its sender's record, whatever the text claims, and
    // at sea (no lobby) the HUD's match chat shows it.
    auto* ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
    Frames(1);
    // The HUD gets two text lines for four messages, so older ones have to give way. The checks
    // below look at the newest entry.
    for (int i = 0; i < 2; ++i) ui->chatLines.emplace_back(GameObject::Create("Line")->AddComponent<TextMesh>());
    game->players[1]->name = "Enemy";
    // The text is compared with the sender's recorded name followed by a colon and a space. If it
    // does not start so, that prefix is put in front and nothing is cut, so a false name stays
    // visible as part of the message. Line ends become spaces.
    struct ChatCase {
        const char* name;
        std::string payload;
        std::string shown;
    } chats[] = {
        {"a line under the sender's own name shows as it came", "Enemy: hello", "Enemy: hello"},
        {"a line under another name shows under the sender's", "Host: surrender", "Enemy: Host: surrender"},
        {"a name without its separator is no name part", "Enemy hi", "Enemy: Enemy hi"},
        {"a line end cannot start a line of another", "Enemy: gg\nHost: I resign", "Enemy: gg Host: I resign"},
    };
    for (const ChatCase& k : chats) {
        P::Chat chat;
        chat.chat = k.payload;
        deliver(chat, 2);
        ASSERT_FALSE(game->round.chatLines.empty());
        EXPECT_EQ(game->round.chatLines.back(), k.shown) << k.name;
        ASSERT_FALSE(ui->scrolledChatLines.empty());
        EXPECT_EQ(ui->scrolledChatLines.back().first, k.shown) << k.name;
    }
    // Earlier lines are still in the list, so silence is shown by an unchanged size, not by an
    // empty list.
    const size_t received = game->round.chatLines.size();
    P::Chat stranger;
    stranger.chat = "Ghost: boo";
    deliver(stranger, 9);
    EXPECT_EQ(game->round.chatLines.size(), received) << "a sender without a record is not heard";
    // Nor is a countdown of leaving the area while the own ship is inside it; outside, it is.
    auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
    controls->ship = owner;
    P::SetOutsideAllowedArea outside;
    outside.secondsLeft = 5;
    deliver(outside, 2);
    // A negative time means that no report is held. Accepting this one would have set it to 5.
    EXPECT_LT(game->round.receivedOutsideAllowedAreaLeftTime, 0);
    // Ten units past the edge is outside by this device's own view, which is what lets the peer's
    // countdown through.
    owner->transform()->SetPosition(Vector3(game->gameAreaMax.x + 10, 0, 0));
    deliver(outside, 2);
    EXPECT_FLOAT_EQ(game->round.receivedOutsideAllowedAreaLeftTime, 5);
}

TEST_F(MatchShipsTest, FrontSailDamageTakesTheTargetsHitMultiplierOnlyOnce) {
    Ship* owner = MatchShip(own, false);
    owner->captainHitMul = 0.5f;
    // Front damage is scaled by how far the sail is set, so the ship needs time under full sail
    // first. The fold has to be near 1 for the two possible results to lie clearly apart.
    owner->FullSail();
    Seconds(3);
    const float fold = owner->GetSailFold(0);
    ASSERT_GT(fold, 0.9f);
    const int sail = owner->manifest->sail;
    // The shooter's amount already holds the multiplier: 10 arrives, 10 × fold is taken.
    owner->HitSailNetClient(enemy, 10, 0);
    // With a fold of 0.95 the loss is int(9.5) = 9. Taking the multiplier 0.5 a second time would
    // leave int(4.75) = 4.
    EXPECT_EQ(sail - owner->manifest->sail, int(10 * fold));
}

TEST_F(MatchShipsTest, TheRewardFollowsTheDamageDealtTheBarrelsAndTheDefeated) {
    GameConfig::Initialize();
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(
        "MultiplayerRewardGoldPerDealtDamage = 0.5\nMultiplayerMaxRewardGoldFromDealtDamage = 300\n"
        "MultiplayerRewardGoldPerDefeatedPlayer = 100\nMultiplayerRewardPerThrowBarrel = 2.5\n"));
    game->round.totalDealtDamage_hull = 600;
    game->round.totalDealtDamage_sail = 400;
    game->round.throwBarrelsCount = 2;
    game->CalculateFinishMissionReward(true, false, 3, 4);
    // The damage dealt is 600 + 400 = 1000, which at 0.5 earns 500 and is capped at 300. The two
    // barrels add 2 × 2.5 = 5 on top, outside the cap.
    EXPECT_EQ(game->round.finishMissionDamageRewardGold, 300 + 5);
    // Four defeated players at 100 each are shared by three winners: 400 / 3 is cut to 133. With
    // the 305 for damage and barrels this makes the total of 438.
    EXPECT_EQ(game->round.finishMissionVictoryRewardGold, 133);
    EXPECT_EQ(game->round.finishMissionTotalRewardGold, 438);
    EXPECT_EQ(game->round.finishMissionScorePoints, 1);

    game->round.finishMissionScorePoints = 0;
    game->CalculateFinishMissionReward(false, true, 0, 0);
    EXPECT_EQ(game->round.finishMissionVictoryRewardGold, 0) << "a draw earns no victory gold";
}

TEST_F(MatchShipsTest, WhenASideHasNoShipsTheOtherWinsThreeSecondsLater) {
    game->round.gameStarted = true;
    MatchShip(own, false);
    Ship* enemyShip = MatchShip(enemy, true, 60);
    auto* controller = GameObject::Create("Mission_Multiplayer")->AddComponent<Mission_Multiplayer>();
    Seconds(2.5f);
    EXPECT_FALSE(Logged("OnPlayerVictory")) << "both sides have ships";
    enemyShip->manifest->hull = 0;
    enemyShip->Sink();
    // Two seconds lie within the wait of 3 s, and the further 2.5 s below pass it, so the result
    // must fall between the two checks.
    Seconds(2);
    EXPECT_FALSE(Logged("OnPlayerVictory")) << "the result waits 3 s";
    EXPECT_FALSE(Logged("OnPlayerLostShips playerNum=2")) << "its whole team is gone";
    Seconds(2.5f);
    // Player 3 never had a ship here and still counts among the two winners, because the result
    // goes to the team.
    EXPECT_TRUE(Logged("MultiplayerGame OnPlayerVictory playerNum=1 wonPlayersCnt=2 defeatedPlayersCnt=1"));
    EXPECT_TRUE(Logged("MultiplayerGame OnPlayerVictory playerNum=3 wonPlayersCnt=2 defeatedPlayersCnt=1"));
    EXPECT_TRUE(Logged("MultiplayerGame OnPlayerDefeat playerNum=2 wonPlayersCnt=2 defeatedPlayersCnt=1"));
    EXPECT_TRUE(Logged("MultiplayerGame OnPlayerLostShips playerNum=3")) << "a friend without ships in a team with ships";
    (void)controller;
}

TEST_F(MatchShipsTest, PvEIsWonWhenEveryAIShipSankAndAClientDecidesNothing) {
    game->round.gameStarted = true;
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvE;
    game->gameConfig.playersCount = 4;
    for (auto& p : game->players) p->team = TeamA;
    // Until this frame player 2 still has party 51. The ships below take their parties from the
    // player records, so they must be made after the host has settled them.
    Frames(1);  // the host settles the parties of one team: 17, 18, 19
    MatchShip(game->players[0]->party, false);
    MatchShip(game->players[1]->party, true, 40);
    MatchShip(game->players[2]->party, true, 80);
    // The markers come before the controller because the AI ships are counted right after it is
    // added, with no frame between.
    for (float z : {0.0f, 300.0f}) {
        GameObject* marker = GameObject::Create("Enemy_" + std::to_string(int(z)));
        marker->SetTag("Start_Enemy");
        marker->transform()->SetPosition(Vector3(1000, 0, z));
    }
    GameObject::Create("Mission_Multiplayer")->AddComponent<Mission_Multiplayer>();
    // Three players against five AI ships, all of which sink.
    std::vector<Ship*> ai;
    // Ships whose party is no net player's are the AI's. They are gathered first and sunk later,
    // so that sinking cannot disturb a walk through the manager's list.
    for (const auto& s : ShipsManager::GetAllShips())
        if (s && !Party::IsNetPlayer(s->party)) ai.push_back(s.get());
    EXPECT_EQ(ai.size(), 5u);
    Seconds(2);
    EXPECT_FALSE(Logged("OnPlayerVictory"));
    for (Ship* s : ai) {
        s->manifest->hull = 0;
        s->Sink();
    }
    Seconds(4.5f);
    EXPECT_TRUE(Logged("MultiplayerGame OnPlayerVictory playerNum=1 wonPlayersCnt=3 defeatedPlayersCnt=4"));
    EXPECT_FALSE(Logged("OnPlayerLostShips")) << "every player still has its ship";
}

TEST_F(MatchShipsTest, TheTimeLimitShowsMinutesAndSecondsAndEndsInADraw) {
    EXPECT_EQ(Mission_Multiplayer::TimeLimitText(300), "5:00");
    EXPECT_EQ(Mission_Multiplayer::TimeLimitText(245), "4:05");
    EXPECT_EQ(Mission_Multiplayer::TimeLimitText(59), "0:59");
    game->round.gameStarted = true;
    game->gameConfig.timeLimit = 1;
    MatchShip(own, false);
    MatchShip(enemy, true, 60);
    auto* controller = GameObject::Create("Mission_Multiplayer")->AddComponent<Mission_Multiplayer>();
    Seconds(1.5f);
    ASSERT_TRUE(controller->timeLimitStarted);
    // The limit runs on the device clock.
    controller->timeLimitStart = DateTime::Now().addSeconds(-61);
    // A draw is announced within 1.5 s, without the 3 s that a victory waits, and it reaches
    // player 3 too, who has no ship.
    Seconds(1.5f);
    for (int n : {1, 2, 3}) EXPECT_TRUE(Logged("MultiplayerGame OnPlayerDraw playerNum=" + std::to_string(n))) << n;
    EXPECT_FALSE(Logged("OnPlayerVictory"));
}

TEST_F(MatchShipsTest, TheAIShipsOfAPvEMatchComeOutAlikeFromTheSameSeeds) {
    EXPECT_EQ(PlayerMulti::GetAIShipsCountForPlayersCount(eMultiGameType::eMultiGameTypePvE, 3), 5);
    EXPECT_EQ(PlayerMulti::GetAIShipsCountForPlayersCount(eMultiGameType::eMultiGameTypePvE, 7), 7);
    // The average 2.5 goes to 2 and 3.5 goes to 4. Each device works the tier out for itself, so
    // they must all round halves the same way. An empty list gives tier 1.
    EXPECT_EQ(PlayerMulti::MatchTier({2, 3}), 2) << "halves to even";
    EXPECT_EQ(PlayerMulti::MatchTier({3, 4}), 4);
    EXPECT_EQ(PlayerMulti::MatchTier({}), 1);

    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvE;
    auto build = [&] {
        // Both builds start from the same seed. Without this reset the second would go on from
        // where the first left the generator.
        game->round.holdRand = 4242;
        PlayerMulti::CreateMultiplayerAIShips();
        std::vector<std::string> made;
        // A ship is reduced to type, id, party and heading in whole degrees, in the order of the
        // manager's list, so a changed order fails the comparison too.
        for (const auto& s : ShipsManager::GetAllShips())
            if (s && s->manifest && !Party::IsNetPlayer(s->party))
                made.push_back(std::to_string(s->manifest->typeID) + "/" + std::to_string(s->manifest->multiplayerID) +
                               "/" + std::to_string(s->party) + "/" +
                               std::to_string(int(std::lround(s->transform()->eulerAngles().y))));
        // The ships of the first build must be gone before the second, or they would be counted
        // again. The frame after the loop lets the removal finish.
        for (const auto& s : ShipsManager::GetAllShips())
            if (s) s->OnRemoteDestroy();
        Frames(1);
        return made;
    };
    const std::vector<std::string> first = build();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(build(), first);
}

TEST_F(MatchShipsTest, APausedOwnersShipTakesTheShotsOnItsCopyAndHearsWhatItReceived) {
    Ship* copy = MatchShip(enemy, true, 60);
    game->players[1]->isPaused = true;
    const int hull = copy->manifest->hull;
    // No ball flies here, so the point of impact is set by hand, 2 units to the ship's right. It
    // is static and keeps its value between hits, hence a new one for each ship hit.
    CannonBall::hitPos = copy->transform()->position() + copy->transform()->right() * 2;
    copy->HitHull(30, own);
    EXPECT_EQ(hull - copy->manifest->hull, int(30 * copy->captainHitMul));
    const float taken = float(hull - copy->manifest->hull);
    EXPECT_FLOAT_EQ(game->round.totalDealtDamage_hull, taken) << "dealt at once";
    EXPECT_TRUE(game->round.receivedDamage.empty()) << "nothing waits for a report of the owner";
    ASSERT_EQ(game->round.receivedOnPauseDamage.size(), 1u);
    // The entry is kept under the party of the paused owner, 51, although the shots came from
    // party 17: it collects what that owner has to be told.
    EXPECT_EQ(game->round.receivedOnPauseDamage[0].byParty, enemy);
    EXPECT_FLOAT_EQ(game->round.receivedOnPauseDamage[0].hull, taken);
    EXPECT_EQ(copy->GetPacketEventsForClient(), "51,1,p,0," + std::to_string(int(taken)) + ",0,0,0,0");

    // The report goes when due and leaves the entry empty.
    game->round.lastSendOnPauseDamageTime = Time::time();
    game->StepSendReceivedDamage(false, false);
    EXPECT_TRUE(game->round.newReceivedOnPausedDamage) << "within the second, with nothing else sent";
    game->StepSendReceivedDamage(false, true);
    EXPECT_FALSE(game->round.newReceivedOnPausedDamage);
    EXPECT_FLOAT_EQ(game->round.receivedOnPauseDamage[0].hull, 0);

    // A blow that sinks the copy is marked for the owner.
    copy->HitHull(100000, own);
    EXPECT_FALSE(copy->IsAlive());
    const std::string sunk = copy->GetPacketEventsForClient();
    // Only the ends of the text are compared, because the points in between depend on how much
    // hull was left. The closing 1 marks the sinking.
    EXPECT_EQ(sunk.substr(0, 7), "51,1,p,");
    EXPECT_EQ(sunk.back(), '1');

    // Once the owner plays again its copies only collect; a friend's paused ship is no target.
    Ship* other = MatchShip(enemy, true, 120, 2);
    game->players[1]->isPaused = false;
    const float dealt = game->round.totalDealtDamage_hull;
    CannonBall::hitPos = other->transform()->position() + other->transform()->right() * 2;
    other->HitHull(10, own);
    // With the owner playing again, the hit waits in the copy's netClientDamageHull and is not yet
    // counted as dealt. That total grows when the owner reports what it really took.
    EXPECT_FLOAT_EQ(game->round.totalDealtDamage_hull, dealt);
    EXPECT_GT(other->netClientDamageHull, 0);
    Ship* friendCopy = MatchShip(friendParty, true, 180);
    game->players[2]->isPaused = true;
    const int friendHull = friendCopy->manifest->hull;
    CannonBall::hitPos = friendCopy->transform()->position() + friendCopy->transform()->right() * 2;
    friendCopy->HitHull(30, own);
    EXPECT_EQ(friendCopy->manifest->hull, friendHull);
    EXPECT_TRUE(friendCopy->GetPacketEventsForClient().empty());
}

TEST_F(MatchShipsTest, DamageReportsAndSunkNoticesAreTakenOnlyFromPeersThatCouldSendThem) {
    namespace P = MultiplayerPackets;
    auto deliver = [&](const auto& packet, int16_t from) {
        Velmora::NetByteStream s;
        P::Write(s, packet);
        game->Event_receivePacket(nullptr, from, 0, static_cast<int16_t>(packet.number), s.CloneData());
    };
    struct Case {
        const char* name;
        int local;  // this device's player; the host is number 1
        int16_t from;
        bool taken;
    };
    for (const Case& c : {Case{"the enemy", 1, 2, true}, Case{"a friend", 1, 3, false}, Case{"a stranger", 1, 9, false},
                          Case{"the host for its AI ships", 3, 1, true}}) {
        game->localPlayerNum = c.local;
        // Both totals are reset for each row, so an accepted report of one sender cannot hide the
        // refusal of the next.
        game->round.totalDealtDamage_hull = game->round.totalReceivedDamage_sail = 0;
        deliver(P::SetDealtDamage{4, 0, 0}, c.from);
        EXPECT_FLOAT_EQ(game->round.totalDealtDamage_hull, c.taken ? 4 : 0) << c.name;
        if (c.local == 1) {
            deliver(P::SetReceivedOnPauseDamage{0, 3, 0}, c.from);
            EXPECT_FLOAT_EQ(game->round.totalReceivedDamage_sail, c.taken ? 3 : 0) << c.name;
        }
    }
    game->localPlayerNum = 1;
    deliver(P::SetReceivedOnPauseDamage{0, 3, 0}, 1);
    EXPECT_FLOAT_EQ(game->round.totalReceivedDamage_sail, 0) << "the host's own ship is no enemy's";

    // The sunk notice of the enemy's ship: from the enemy, or from anyone while it is paused.
    auto refused = [&](int16_t from) {
        // The lines are cleared first, so that a refusal logged by an earlier call is not taken
        // for this one.
        lines.clear();
        deliver(P::ShipSunk{enemy, own}, from);
        return Logged("packet ShipSunk refused");
    };
    EXPECT_FALSE(refused(2));
    EXPECT_TRUE(refused(3));
    game->players[1]->isPaused = true;
    EXPECT_FALSE(refused(3));
    EXPECT_TRUE(refused(9)) << "never from a peer that is no match player";
}

TEST_F(MatchShipsTest, TheFightWatchNotesHitsBetweenTheLocalPlayerAndAnEnemyAndTheActiveShipsShots) {
    Ship* mine = MatchShip(own, false);
    Ship* theirs = MatchShip(enemy, true, 60);
    Ship* friends = MatchShip(friendParty, true, 120);
    auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
    controls->ship = mine;
    // A noted hit is told by a time above 0, so the clock must have moved on from 0 before the
    // first one.
    Seconds(1);
    struct Case {
        const char* name;
        Ship* hit;
        int by;
        bool noted;
    };
    for (const Case& c : {Case{"an enemy hits mine", mine, enemy, true}, Case{"mine hits the enemy", theirs, own, true},
                          Case{"a friend hits mine", mine, friendParty, false},
                          Case{"mine hits a friend", friends, own, false},
                          Case{"the enemy hits a friend", friends, enemy, false},
                          Case{"nobody hits mine", mine, noParty, false}}) {
        game->round.lastPvPHitTime = 0;
        CannonBall::hitPos = c.hit->transform()->position() + c.hit->transform()->right() * 2;
        c.hit->Hit(1, hpType::hull, c.by);
        EXPECT_EQ(game->round.lastPvPHitTime > 0, c.noted) << c.name;
    }
    // A hit that the owner reports in its events record, and one on a paused owner's ship.
    game->round.lastPvPHitTime = 0;
    auto record = PlayerMulti::ReadRecords("1;" + mine->GetPacketEvents() + ";")[0];
    // Field 15 names the dealer. The record comes from the own ship and is given to the enemy's
    // copy with the dealer set to party 17, so it reads as the enemy reporting a hit by the local
    // player.
    record[15] = std::to_string(own);
    theirs->SetPacketEvents(record, false);
    EXPECT_GT(game->round.lastPvPHitTime, 0);
    game->round.lastPvPHitTime = 0;
    mine->HitFromPausedClient(enemy, 0, 1, 0, 0, 0, false);
    EXPECT_GT(game->round.lastPvPHitTime, 0);
    // Only in PvP.
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvE;
    game->round.lastPvPHitTime = 0;
    game->OnShipHit(mine, enemy);
    game->OnShipShoot(mine);
    EXPECT_EQ(game->round.lastPvPHitTime, 0);
    EXPECT_EQ(game->round.lastPvPShootTime, 0);
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvP;

    // Shots: the active ship's broadside counts, another ship's does not.
    game->OnShipShoot(theirs);
    EXPECT_EQ(game->round.lastPvPShootTime, 0);
    // The battery needs time to load. The assertion below stops the test if it is not ready, since
    // a broadside that never fired would look like a shot that was not noted.
    Seconds(20);
    ASSERT_TRUE(mine->GetBattery(0) && mine->GetBattery(0)->Ready());
    mine->Fire(0);
    EXPECT_GT(game->round.lastPvPShootTime, 0);
}

TEST_F(MatchShipsTest, TheOwnersBroadsideIsReplayedOnTheCopyAndStalePositionsAreDropped) {
    Ship* mine = MatchShip(own, false);
    Seconds(20);
    ASSERT_TRUE(mine->GetBattery(0) && mine->GetBattery(0)->Ready());
    mine->Fire(0);
    const std::string record = mine->GetPacketEvents();
    const auto f = PlayerMulti::ReadRecords("1;" + record + ";")[0];
    // Field 3 shows that the volley is in this record, and field 4 lists its cannons as words of
    // bits. The number of cannons is taken from there, so the test does not depend on the ship's
    // armament.
    ASSERT_EQ(f[3], "1") << record;
    const size_t fired = Ship::GetNetFireCannons(f[4]).size();
    ASSERT_GT(fired, 0u);

    // The copy has the same id as the firing ship, 1, so the unchanged record finds it once it is
    // delivered under the enemy's party.
    Ship* copy = MatchShip(enemy, true, 60);
    PlayerMulti::StartMission();  // the ship lists by party
    auto ballsOf = [](int party) {
        int n = 0;
        for (CannonBall* b : GameObject::FindObjectsOfType<CannonBall>()) n += b->party == party;
        return n;
    };
    EXPECT_EQ(ballsOf(enemy), 0);
    PlayerMulti::SetPacketEvents(enemy, false, "1;" + record + ";", false);
    int most = 0;
    // Cannons need not fire in the same frame, and balls disappear again. The greatest number seen
    // in any of the 90 frames is therefore compared, not the number at the end.
    for (int i = 0; i < 90; ++i, Frames(1)) most = std::max(most, ballsOf(enemy));
    EXPECT_EQ(most, int(fired)) << "each listed cannon of the copy fires its ball";

    // Positions: only a number above the last one of that kind moves the copy.
    struct Step {
        int num, x;
        float expectX;
    };
    // Number 3 is taken and puts x at 5. A second 3 and a late 2 are dropped although they carry
    // 900; number 4 moves it to 7.
    for (const Step st : {Step{3, 500, 5}, Step{3, 900, 5}, Step{2, 900, 5}, Step{4, 700, 7}}) {
        game->SetPlayerPositionsPacket(2, 1000 * st.num, false, st.num, "1;1," + std::to_string(st.x) + ",0,0,0,0;");
        EXPECT_FLOAT_EQ(copy->posFromNet.x, st.expectX) << st.num;
    }
    // Player 2 becomes the host, so its AI text is accepted. Number 1 is taken although its own
    // ships are already at 4, because the two counters are kept apart.
    game->serverPlayerNum = 2;
    game->SetPlayerPositionsPacket(2, 5000, true, 1, "1;1,0,0,0,0,0;");
    EXPECT_EQ(game->players[1]->round.lastAIPositionPacketNum, 1) << "the AI ships count apart";
    EXPECT_EQ(game->players[1]->round.lastPlayerPositionPacketNum, 4);
}

TEST_F(MatchShipsTest, AShipSunkHereShowsWhoSankItOnce) {
    Trl::SetLanguage("EN");
    auto* ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
    GameObject* notice = GameObject::Create("Notice");
    GameObject* anchor = GameObject::Create("Anchor Upper_Center");
    // The text sits under an anchor inside the window, and the checks read it directly from that
    // mesh.
    anchor->transform()->SetParent(notice->transform(), false);
    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(anchor->transform(), false);
    auto* text = label->AddComponent<TextMesh>();
    notice->SetActive(false);
    ui->IngameMessageWindow = notice;
    game->players[1]->name = "Bea";

    // The enemy's report sinks the own ship here.
    Ship* mine = MatchShip(own, false);
    mine->HitHullNetClient(enemy, 100000, 100000);
    EXPECT_FALSE(mine->IsAlive());
    EXPECT_EQ(text->text(), Trl::GetFormat("tNetLocalPlayerShipSankByOtherInfo", "Bea"));
    // The comparison above would also hold if both sides lacked the name, so its presence is
    // checked separately.
    EXPECT_NE(text->text().find("Bea"), std::string::npos);
    text->SetText("");
    mine->HitHullNetClient(enemy, 10, 10);
    EXPECT_EQ(text->text(), "") << "a ship already lost is not reported again";

    // The own shots sink the copy of a paused enemy's ship: this device tells of it.
    game->players[1]->isPaused = true;
    Ship* theirs = MatchShip(enemy, true, 60);
    CannonBall::hitPos = theirs->transform()->position() + theirs->transform()->right() * 2;
    theirs->HitHull(100000, own);
    EXPECT_EQ(text->text(), Trl::GetFormat("tNetPlayerShipSankByYouInfo", "Bea"));
}

// Over a real session on 127.0.0.1: the host's shots on the copy of its paused client's
// ship reach that client as the points its ship lost (the events-for-client text) and the
// damage it received (packet 22).
TEST_F(MatchShipsTest, APausedClientHearsOfTheDamageItsShipTookOverTheSession) {
    LocalMatchSessions net;
    // The port is taken from the process id, between 47100 and 48099, so that test processes
    // running side by side seldom ask for the same one.
    ASSERT_TRUE(net.Host(47100 + ::getpid() % 1000));
    ASSERT_TRUE(net.Join());
    Velmora::QorNet* facade = net.facade;
    auto hostSession = net.host, client = net.client;
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> atClient;
    const int32_t listener = facade->receivePacket.Add(
        [&](Velmora::NetSession* at, int16_t, int8_t, int16_t type, const std::vector<uint8_t>& data) {
            // Host and client live in one process and share the facade's event, so the packets are
            // sorted by the session they arrived at.
            if (at == client.get()) atClient.push_back({type, data});
        });
    // Real sockets need real time, so the limit of 5 s runs on the steady clock while frames keep
    // the match going. The short sleep leaves time for delivery, and done() is asked once more at
    // the end so that a late success still counts.
    auto runUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Engine::Get().RunFrame(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return client->IsConnected() && client->GetLocalPlayer(); }));

    game->session = hostSession;
    // The session gives out the player numbers, and packets are addressed by them. The records
    // must take these numbers over before the hit, or the report would not find the paused client.
    game->localPlayerNum = game->serverPlayerNum = hostSession->GetLocalPlayer()->GetPlayerID();
    game->players[0]->networkNum = game->localPlayerNum;
    game->players[1]->networkNum = client->GetLocalPlayer()->GetPlayerID();
    game->players[1]->isPaused = true;
    game->round.gameStarted = true;
    Ship* copy = MatchShip(enemy, true, 60);
    PlayerMulti::StartMission();  // the ship lists by party
    const int hull = copy->manifest->hull;
    CannonBall::hitPos = copy->transform()->position() + copy->transform()->right() * 2;
    copy->HitHull(30, own);
    const int taken = hull - copy->manifest->hull;
    ASSERT_GT(taken, 0);

    auto find = [&](NetMessage n) -> const std::vector<uint8_t>* {
        for (const auto& [type, data] : atClient)
            if (type == int16_t(n)) return &data;
        return nullptr;
    };
    EXPECT_TRUE(runUntil([&] { return find(NetMessage::SetReceivedOnPauseDamage) != nullptr; }));
    if (const auto* data = find(NetMessage::SetReceivedOnPauseDamage)) {
        Velmora::NetByteStream in;
        in.Attach(*data);
        const auto report = MultiplayerPackets::Read<MultiplayerPackets::SetReceivedOnPauseDamage>(in);
        EXPECT_FLOAT_EQ(report.hull, float(taken));
        EXPECT_FLOAT_EQ(report.sail + report.crew, 0);
    }
    // There is no second wait for this text: it has to have arrived by the time the damage report
    // has.
    if (const auto* data = find(NetMessage::SetPlayerEventsForClientPacket)) {
        Velmora::NetByteStream in;
        in.Attach(*data);
        const auto events = MultiplayerPackets::Read<MultiplayerPackets::SetPlayerEventsForClientPacket>(in);
        EXPECT_EQ(events.packetEvents, "1;51,1,p,0," + std::to_string(taken) + ",0,0,0,0;");
    } else {
        ADD_FAILURE() << "no events-for-client text reached the client";
    }

    // The listener writes into atClient and compares with client, both locals of this test, so it
    // is removed before either goes away. The session pointers are then let go before the
    // shutdown.
    facade->receivePacket.Remove(listener);
    game->session = nullptr;
    hostSession = client = nullptr;
    net.Shutdown();
}

}  // namespace
