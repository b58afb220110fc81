// The way into the match lobby through the game executable, as a player clicks it: from the
// main menu into a campaign, the HUD's map button and the world map's match button. A
// player not logged in to an online account gets the description window, which tells to
// log in and offers only its close button; a player logged in to the local online service
// enters the lobby scene on its start screen, and its back button returns to the sea.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CampaignRun.h"
#include "CloudRun.h"
#include "CloudService.h"
#include "platform/http/TestCertificates.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* hashCode = "LobbyHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
constexpr const char* salt = "LobbySaltLobbySaltLobbySaltLobby";
constexpr const char* password = "Tide-Harbour-42";

std::string RegisterScript(const std::string& mail) { return cloudrun::RegisterScript(mail, password); }
constexpr const char* toMap =
    "click Main/Start\nwaitfor Scene loaded: intro 300\nwait 1.5s\nclick Skip\nwaitfor Scene loaded: sea 900\nwait 1s\n"
    "click MUI_Camera/HUD/MapButton\nwaitfor Map: open 60\nwait 1\n";

class LobbyEntryRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.ok());
        service = std::make_unique<CloudService>(CloudService::Options{
            (folder.path() / "service.sqlite").string(), certificates.server().cert, certificates.server().key,
            hashCode, salt, 0});
        ASSERT_TRUE(service->Start()) << service->error();
    }
    GameRun Play(const std::string& name, const std::string& script) {
        const fs::path data = cloudrun::Data(folder.path() / name, *service, hashCode, salt);
        return cloudrun::Play(data, "waitfor Scene loaded: mainmenu 600\nwait 2\n" + script, 7, certificates.caFile(),
                              300);
    }

    TestCertificates certificates;
    campaign::TempFolder folder{"galeborn-lobby-entry"};
    std::unique_ptr<CloudService> service;
};

TEST_F(LobbyEntryRun, WithoutALoginTheMapDescribesMatchesAndOffersOnlyItsClose) {
    const GameRun run = Play("guest", std::string(toMap) +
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
                                        "send MultiplayerSession OnBackFromStartScreen\n"
                                        "waitfor Scene loaded: sea 900\nwait 2\n");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("Net: info tNetInfoDefinePlayerName"), std::string::npos) << run.out;
}

}  // namespace
