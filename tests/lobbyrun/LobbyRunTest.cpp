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

// The match to its draw at the time limit, the result window closed, and from the
// lobby's quick-play form and start screen back to the sea.
std::string DrawAndBackToSea() {
    return "waitfor Match started 3600\n"
           "waitfor Mission_UI: draw " + std::to_string(matchFrames) + "\nwait 2s\n"
           "expecttext MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/Line0 Draw\n"
           // While the other player is still in the match, a rematch is possible and the
           // window's close stands beside the rematch button; once the other has left, alone.
           "clickif MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/ButtonClose2\nwait 2\n"
           "clickif MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/ButtonClose\n"
           "waitfornew Scene loaded: MultiStart 900\nwaitfor Lobby: screen startGameScreen 300\nwait 30\n"
           "click Screens/StartGame/Back\nwaitfornew Lobby: screen startScreen 60\nwait 5\n"
           "click Screens/Start/Back\nwaitfornew Scene loaded: sea 900\nwait 2\n";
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

}  // namespace
