// The way into the match lobby through the game executable, as a player clicks it: from the
// main menu into a campaign, the HUD's map button and the world map's match button. A
// player not logged in to an online account gets the description window, which tells to
// log in and offers only its close button; a player logged in to the local online service
// enters the lobby scene on its start screen, and its back button returns to the sea.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"
#include "CloudRun.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* hashCode = "LobbyHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
constexpr const char* salt = "LobbySaltLobbySaltLobbySaltLobby";
constexpr const char* password = "Tide-Harbour-42";

std::string RegisterScript(const std::string& mail) { return cloudrun::RegisterScript(mail, password); }
const std::string toMap = std::string(cloudrun::toSea) + cloudrun::seaToMap;

class LobbyEntryRun : public cloudrun::ServiceTest {
protected:
    LobbyEntryRun() : ServiceTest("galeborn-lobby-entry", hashCode, salt) {}
    GameRun Play(const std::string& name, const std::string& script) {
        return ServiceTest::Play(Data(name), "waitfor Scene loaded: mainmenu 600\nwait 2\n" + script, 7);
    }
};

TEST_F(LobbyEntryRun, WithoutALoginTheMapDescribesMatchesAndOffersOnlyItsClose) {
    const GameRun run = Play("guest", toMap +
                                          "click Map_UI/MultiplayerDescriptionButton\nwait 2\n"
                                          "expecttext Map_UI/MultiplayerDescription/Text Log in to your online account "
                                          "to play matches against other players.\n"
                                          "click Map_UI/MultiplayerDescription/CloseNotAvailable\nwait 2\n"
                                          "click Map_UI/CloseButton\nwait 2\n");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("Scene loaded: MultiStart"), std::string::npos) << run.out;
}

TEST_F(LobbyEntryRun, ALoggedInPlayerEntersTheLobbyFromTheMapAndGoesBackToSea) {
    const GameRun run = Play("ann", RegisterScript("ann@harbour.org") + toMap +
                                        "click Map_UI/MultiplayerEnterButton\n"
                                        "waitfor Scene loaded: MultiStart 600\n"
                                        "waitfor Lobby: screen startScreen 300\nwait 2\n"
                                        "click Screens/Start/Back\n"
                                        "waitfornew Scene loaded: sea 900\nwait 2\n");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("Net: info tNetInfoDefinePlayerName"), std::string::npos) << run.out;
}

}  // namespace
