// Matches between two game executables started at the same time, each played by a script
// of clicks as its player presses them: each registers an account with the local online
// service, starts a campaign, opens the world map and enters the lobby with its match
// button. Each test runs in a network namespace of its own, whose broadcast interface
// carries the lobby's beacons. A match has a time limit of 5 minutes chosen in the set-up
// form, on a game clock that moves with the simulated one (--clock), so that it ends on its
// own in a draw; each player then sees the result window, closes it and goes back to the
// sea through the lobby.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "CloudRun.h"
#include "MasterServer.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* hashCode = "MatchHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEF";
constexpr const char* salt = "MatchSaltMatchSaltMatchSaltMatch";
constexpr const char* password = "Tide-Harbour-42";
// Game seconds a run may take: the way to the lobby, a match of 5 minutes and the way back.
constexpr int runSeconds = 1500;
// Frames within which the match's time limit runs out (5 minutes at 60 frames a second,
// and what the start and the result take).
constexpr int matchFrames = 24000;
constexpr const char* clockOption = "--clock 2027-03-01T12:00:00";

// From the main menu: the account registered, a new campaign, the world map, the lobby.
std::string ToLobby(const std::string& mail) {
    return cloudrun::RegisterScript(mail, password) + cloudrun::toSea + cloudrun::seaToMap +
           "click Map_UI/MultiplayerEnterButton\nwaitfor Scene loaded: MultiStart 600\n"
           "waitfor Lobby: screen startScreen 300\nwait 2\n";
}

// The set-up form of a quick-play search on the local network with the campaign's ship,
// picked from the list of the ships that may sail a match, and a time limit of 5 minutes
// (the first step up from none).
constexpr const char* quickPlayForm =
    "click Screens/Start/QuickPlay\nwaitfor Lobby: screen startGameScreen 60\nwait 5\n"
    "click Screens/StartGame/ShipButton\nwait 20\nclick Screens/Ships/Scroll/Line0/Select\n"
    "waitfor Fleet list: picked ship 60\nwait 5\nclick Screens/Ships/Back\nwait 10\n"
    "expecttext Screens/StartGame/ShipButton/Label Sea Swallow - Brig\n"
    "click Screens/StartGame/TimeLimitNext\nwait 5\nclick Screens/StartGame/LanOnly\nwait 5\n"
    "expecttext Screens/StartGame/TimeLimitValue 5 min\n";

// From the lobby's start screen back to the sea.
constexpr const char* startToSea = "click Screens/Start/Back\nwaitfornew Scene loaded: sea 900\nwait 2\n";

// The match to its draw at the time limit and the result window closed, back in the lobby.
std::string DrawToLobby() {
    return "waitfor Match started 3600\n"
           "waitfor Mission_UI: draw " + std::to_string(matchFrames) + "\nwait 2s\n"
           "expecttext MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/Line0 Draw\n"
           // While the other player is still in the match, a rematch is possible and the
           // window's close stands beside the rematch button; once the other has left, alone.
           "clickif MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/ButtonClose2\nwait 2\n"
           "clickif MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/ButtonClose\n"
           "waitfornew Scene loaded: MultiStart 900\n";
}

// After quick play the lobby opens at its set-up form: back from there to the start
// screen, and to the sea.
std::string DrawAndBackToSea() {
    return DrawToLobby() + "waitfor Lobby: screen startGameScreen 300\nwait 30\n"
           "click Screens/StartGame/Back\nwaitfornew Lobby: screen startScreen 60\nwait 5\n" + startToSea;
}

class LobbyRun : public cloudrun::ServiceTest {
protected:
    LobbyRun() : ServiceTest("galeborn-lobby-run", hashCode, salt) {}

    // The two players' runs at the same time; each script follows the main menu.
    std::pair<GameRun, GameRun> PlayBoth(const fs::path& a, const std::string& scriptA, const fs::path& b,
                                         const std::string& scriptB) {
        const std::string menu = "waitfor Scene loaded: mainmenu 600\nwait 2\n";
        auto first = std::async(std::launch::async, [&] { return Play(a, menu + scriptA, 3, runSeconds, clockOption); });
        auto second = std::async(std::launch::async, [&] { return Play(b, menu + scriptB, 5, runSeconds, clockOption); });
        return {first.get(), second.get()};
    }
    static std::string LogOf(const fs::path& data) { return (data / "galeborn.log").string(); }
};

// Sessions made by hand: the host registers its session on the local master server, where
// the other player's sessions list finds it.
class SessionRun : public LobbyRun {
protected:
    void SetUp() override {
        LobbyRun::SetUp();
        ASSERT_TRUE(master.Start());
    }
    // A data folder whose game asks the local master server for sessions.
    fs::path MasterData(const std::string& name) {
        const std::string at = "127.0.0.1:";
        return Data(name, "MultiplayerServer = " + at + std::to_string(master.AddressPort()) + ";" + at +
                              std::to_string(master.SecondAddressPort()) + ";" + at +
                              std::to_string(master.SessionsPort()) + ";" + at + "9\n");
    }

    VelmoraMaster::MasterServer master;
};

// The host's set-up form of a new session: the campaign's ship, a time limit of 5 minutes
// and the clicks of `options`; started, the session room opens.
std::string CreateSession(const std::string& options = "") {
    return "click Screens/Start/CreateSession\nwaitfor Lobby: screen startGameScreen 60\nwait 5\n"
    "click Screens/StartGame/ShipButton\nwait 20\nclick Screens/Ships/Scroll/Line0/Select\n"
    "waitfor Fleet list: picked ship 60\nwait 5\nclick Screens/Ships/Back\nwait 10\n"
    "click Screens/StartGame/TimeLimitNext\nwait 5\nexpecttext Screens/StartGame/TimeLimitValue 5 min\n" +
           options + "click Screens/StartGame/Start\nwaitfor Net: created session 6000\n"
           "waitfor Lobby: screen manualLaunchSessionScreen 600\n";
}

// The guest, once the host's session is up: the sessions list, the host's line clicked,
// the ship picked in the list of the ships of the session's tiers, back in the session room.
std::string JoinListedSession(const fs::path& hostData) {
    return "waitforfile " + (hostData / "galeborn.log").string() +
           " masterServerSessionID= 6000\nwait 2s\n"
           "click Screens/Start/JoinSession\nwaitfor Lobby: screen manualSessionsListScreen 6000\nwait 2s\n"
           "click Screens/SessionsList/Line0\nwaitfor Net: Session received Event_joinSessionCompleted 1200\nwait 20\n"
           "click Screens/Ships/Scroll/Line0/Select\nwaitfor Fleet list: picked ship 60\nwait 5\n"
           "click Screens/Ships/Back\nwaitfor Lobby: screen manualLaunchSessionScreen 300\nwait 20\n";
}

// The host's search finds no session within the discovery time and hosts one; the guest
// starts its search once the host's session is up, finds its beacon and joins; both are
// made ready and the host starts the match.
TEST_F(LobbyRun, QuickPlayOnTheLocalNetworkEndsInADrawThatBothPlayersSee) {
    const fs::path host = Data("host"), guest = Data("guest");
    const auto [h, g] =
        PlayBoth(host, ToLobby("hanna@harbour.org") + quickPlayForm + "click Screens/StartGame/Start\n" +
                           DrawAndBackToSea(),
                 guest, ToLobby("gil@harbour.org") + quickPlayForm + "waitforfile " + LogOf(host) +
                            " Net: created session 6000\nclick Screens/StartGame/Start\n" + DrawAndBackToSea());
    ASSERT_EQ(h.code, 0) << h.out;
    ASSERT_EQ(g.code, 0) << g.out;
    for (const GameRun* run : {&h, &g}) {
        EXPECT_NE(run->out.find("Match started, players:"), std::string::npos) << run->out;
        EXPECT_NE(run->out.find("MultiplayerGame SetPlayerDraw"), std::string::npos) << run->out;
    }
    EXPECT_NE(h.out.find("Net: created session"), std::string::npos) << h.out;
    EXPECT_NE(g.out.find("Net: Session received Event_joinSessionCompleted"), std::string::npos) << g.out;
}

// After a session's match the lobby opens at its start screen.
std::string DrawFromSessionToSea() {
    return DrawToLobby() + "waitfor Lobby: screen startScreen 300\nwait 30\n" + startToSea;
}

// The host sets up a session with a time limit; the guest finds it in the sessions list,
// joins by a click and picks its ship; both are ready in the session room, the host starts,
// and the match ends in a draw at the limit.
TEST_F(SessionRun, ASessionSetUpByHandIsJoinedFromTheListAndPlayedToADraw) {
    const fs::path host = MasterData("host"), guest = MasterData("guest");
    const auto [h, g] = PlayBoth(
        host, ToLobby("hanna@harbour.org") + CreateSession() + "waitforfile " + LogOf(guest) +
                  " Trace: Screens/Session OnReady 6000\nwait 2\nclick Screens/Session/Ready\nwait 10s\n"
                  "click Screens/Session/Start\n" + DrawFromSessionToSea(),
        guest, ToLobby("gil@harbour.org") + JoinListedSession(host) +
                   "trace Screens/Session\nclick Screens/Session/Ready\n" + DrawFromSessionToSea());
    EXPECT_EQ(h.code, 0) << h.out;
    EXPECT_EQ(g.code, 0) << g.out;
}

// The host removes the guest from the session room of a reserved session and bars its account in the removal's
// confirmation; the guest sees why it left, goes back and tries the same session from the
// list again, and the host refuses it with its message.
TEST_F(SessionRun, APlayerRemovedWithABanIsRefusedWhenJoiningAgain) {
    const fs::path host = MasterData("host"), guest = MasterData("guest");
    const auto [h, g] = PlayBoth(
        host, ToLobby("hanna@harbour.org") +
                  CreateSession("click Screens/StartGame/Reserved\nwait 5\n") + "waitforfile " + LogOf(guest) +
                  " Lobby: screen manualLaunchSessionScreen 6000\nwait 2s\n"
                  "click Screens/Session/Kill1\nwait 10\n"
                  "expecttext Screens/Session/KillConfirm/Text Remove gil from the session?\n"
                  "click Screens/Session/KillConfirm/Ban\nwait 5\nclick Screens/Session/KillConfirm/OK\n"
                  "waitforfile " + LogOf(guest) + " Net: info tNetErrorFailedConnectPlayerBanned 6000\nwait 2\n",
        guest, ToLobby("gil@harbour.org") + JoinListedSession(host) +
                   "waitfor Net: info tNetInfoRemovedFromSessionByHost 3000\nwait 10\n"
                   "expecttext Screens/Info/Text The host removed you from the session.\n"
                   "click Screens/Info/Back\nwaitfornew Lobby: screen startScreen 300\nwait 10\n"
                   "click Screens/Start/JoinSession\nwaitfornew Lobby: screen manualSessionsListScreen 6000\nwait 2s\n"
                   "click Screens/SessionsList/Line0\n"
                   "waitfor Net: info tNetErrorFailedConnectPlayerBanned 3000\nwait 10\n"
                   "expecttext Screens/Info/Text The host does not let you join.\n");
    EXPECT_EQ(h.code, 0) << h.out;
    EXPECT_EQ(g.code, 0) << g.out;
}

}  // namespace
