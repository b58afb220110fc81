// The game's own offer wall through the executable, against the local service that serves
// the newer configuration with the offers. A stored campaign's player opens the offer wall
// from the main menu: the offer whose game the device has installed (the installed query's
// test hook) is claimed once, its gold goes into the stored campaign, and the claim stays
// across a restart, where only the other offers are listed and nothing is paid again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CampaignRun.h"
#include "CloudService.h"
#include "platform/http/TestCertificates.h"
#include "platform/io/PrefsStore.h"
#include "state/Player.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* configPath = "/Saltmere2/Android/GameConfig.txt";
constexpr const char* installedGame = "com.example.tidewatch";

// The built-in configuration with a higher version and the offers after it: the installed
// game, one that is not, a web page, and entries the wall refuses (a field before any id,
// an id with a blank, a negative reward read as none).
std::string NewerConfig() {
    std::ifstream in(fs::path(GALEBORN_ASSETS_DIR) / "Localization/GameConfig.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\nConfigVersion") + 1;
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, "ConfigVersion = 900.0");
    return text +
           "\nOfferWall_Reward = 5000\n"
           "OfferWall_ID = tidewatch\nOfferWall_Name_EN = Tidewatch\nOfferWall_Description_EN = Lighthouses\\nand storms\n"
           "OfferWall_GoogleBundleID = " + installedGame + "\n"
           "OfferWall_GoogleLink = https://play.google.com/store/apps/details?id=com.example.tidewatch\n"
           "OfferWall_Reward = 300\n"
           "OfferWall_ID = harbour puzzle\nOfferWall_Name_EN = Hidden\nOfferWall_GoogleLink = https://example.org/h\n"
           "OfferWall_ID = reefrunner\nOfferWall_Name_EN = Reef Runner\nOfferWall_GoogleBundleID = com.example.reefrunner\n"
           "OfferWall_GoogleLink = https://play.google.com/store/apps/details?id=com.example.reefrunner\n"
           "OfferWall_Reward = -200\n"
           "OfferWall_ID = chartroom\nOfferWall_Name_EN = Chart Room\nOfferWall_WWWLink = https://example.org/chartroom\n"
           "OfferWall_Reward = 150\n";
}

class OfferWallRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.ok());
        service = std::make_unique<CloudService>(CloudService::Options{(folder.path() / "service.sqlite").string(),
                                                                       certificates.server().cert,
                                                                       certificates.server().key, "hash", "salt", 0});
        ASSERT_TRUE(service->Start()) << service->error();
        service->ServeFile(configPath, NewerConfig());
    }
    // From the main menu (the cloud scene's account offer declined), with the game installed.
    GameRun Menu(const fs::path& data, const std::string& script) {
        const fs::path file = folder.path() / "offer-script.txt";
        std::ofstream(file) << "waitfor Scene loaded: CloudSave 600\nwait 1s\nclickif CloudInfo/No\n"
                               "waitfor Scene loaded: mainmenu 600\n"
                            << script << "quit\n";
        return campaign::Run("env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:" +
                             std::to_string(service->port()) + " GALEBORN_CA_FILE=" + certificates.caFile() +
                             " GALEBORN_INSTALLED_APPS=" + installedGame + " " + GALEBORN_EXE +
                             " --headless --data-dir " + data.string() + " --seconds 240 --speed 3 --seed 3 --script " +
                             file.string() + " 2>&1");
    }
    static int StoredGold(const fs::path& data) {
        const std::vector<std::string> record = campaign::StoredRecord(data);
        const long at = Player::SaveFieldIndex(record, eSaveField::gold);
        return at >= 0 ? std::stoi(record[static_cast<size_t>(at)]) : -1;
    }

    TestCertificates certificates;
    campaign::TempFolder folder{"galeborn-offer-wall"};
    std::unique_ptr<CloudService> service;
};

TEST_F(OfferWallRun, TheInstalledGamesRewardIsClaimedOnceAndKeptAcrossARestart) {
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(campaign::FirstVisit(data).code, 0);
    const int goldBefore = StoredGold(data);
    ASSERT_GE(goldBefore, 0);

    // Three offers listed (the unusable id and the field before any id are refused); the
    // installed one's button claims its 300 gold.
    GameRun claim = Menu(data,
                         "waitfor OfferWall: 3 offers checked 3000\n"
                         "wait 2\n"
                         "click Main/OfferWall/Button\n"
                         "waitfor OfferWall: 3 rows shown 60\n"
                         "expecttext OfferWallScreen/Items/Row0/Name Tidewatch\n"
                         "expecttext OfferWallScreen/Items/Row0/Info Installed: your 300 gold are waiting!\n"
                         "expecttext OfferWallScreen/Items/Row1/Info Install the game and get 0 gold\n"
                         "expecttext OfferWallScreen/Items/Row2/Button/Label Visit\n"
                         "click OfferWallScreen/Items/Row0/More\n"
                         "wait 2\n"
                         "expecttext OfferWallScreen/Description/Text Lighthouses and storms\n"
                         "click OfferWallScreen/Description/Close\n"
                         "wait 2\n"
                         "click OfferWallScreen/Items/Row0/Button\n"
                         "waitfor OfferWall: rewarded tidewatch with 300 gold 60\n"
                         "waitfor OfferWall: 2 rows shown 60\n"
                         "wait 2\n");
    ASSERT_EQ(claim.code, 0) << claim.out;
    EXPECT_NE(claim.out.find("Missing OfferWall_ID in GameConfig"), std::string::npos);
    EXPECT_NE(claim.out.find("OfferWall: unusable offer id \"harbour puzzle\""), std::string::npos);
    EXPECT_EQ(StoredGold(data), goldBefore + 300);
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        EXPECT_EQ(store.GetInt("OfferRewarded_tidewatch", -1), 300);
    }

    // The next start: the claimed offer is gone from the list, nothing is paid again.
    GameRun again = Menu(data,
                         "waitfor OfferWall: 3 offers checked 3000\n"
                         "wait 2\n"
                         "click Main/OfferWall/Button\n"
                         "waitfor OfferWall: 2 rows shown 60\n"
                         "expecttext OfferWallScreen/Items/Row0/Name Reef Runner\n"
                         "wait 2\n");
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("OfferWall: rewarded"), std::string::npos);
    EXPECT_EQ(StoredGold(data), goldBefore + 300);
}

}  // namespace
