// A gift of gold between two accounts through the game executable against the local online
// service: the second account registers; the first plays a campaign, registers, anchors in
// a town and gives gold from the port to the second account's address; the second, at its
// next start (logged in again in the background), is asked at sea and takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <chrono>

#include "CampaignRun.h"
#include "CloudRun.h"
#include "support/RawSqlite.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* hashCode = "GiftHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
constexpr const char* salt = "GiftSaltGiftSaltGiftSaltGiftSalt";
constexpr const char* password = "Tide-Harbour-42";

using cloudrun::TypeInto;
std::string RegisterScript(const std::string& mail) { return cloudrun::RegisterScript(mail, password); }
using cloudrun::toSea;

class GiftRun : public cloudrun::ServiceTest {
protected:
    GiftRun() : ServiceTest("galeborn-gift-run", hashCode, salt) {}

    // A value of the service's store, read again while the service's own connection holds
    // it busy ("" when it stays empty).
    std::string ServiceText(const std::string& sql) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            RawSqlite db(folder.path() / "service.sqlite");
            const std::string text = db.Text(sql);
            if (!text.empty()) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }
};

TEST_F(GiftRun, GoldGivenFromThePortReachesTheSecondAccountAtItsNextLogin) {
    const fs::path b = Data("b");
    GameRun run = Play(b, "waitfor Scene loaded: mainmenu 600\nwait 2\n" + RegisterScript("bob@harbour.org"), 5);
    ASSERT_EQ(run.code, 0) << run.out;

    const fs::path a = Data("a");
    run = Play(a,
               std::string("waitfor Scene loaded: mainmenu 600\nwait 2\n") + RegisterScript("ann@harbour.org") + toSea +
                   campaign::anchorScript +
                   "click MUI_Camera/HUD/Port/Harbour/GiftGold\nwait 10\n"
                   "click MUI_Camera/HUD/Port/GiftGold/Next\nwait 10\n" +
                   TypeInto("MUI_Camera/HUD/Port/GiftGiver/Receiver", "bob@harbour.org") +
                   TypeInto("MUI_Camera/HUD/Port/GiftGiver/Message", "Fair winds") +
                   "click MUI_Camera/HUD/Port/GiftGiver/Give\n"
                   "waitfor Gift: the service took the gift 600\nwait 2\n"
                   "click MUI_Camera/HUD/Port/GiftGiver/Back\nwait 5\n" + campaign::leaveScript,
               3);
    ASSERT_EQ(run.code, 0) << run.out;
    std::smatch sent;
    ASSERT_TRUE(std::regex_search(run.out, sent, std::regex("Gift: the service took the gift of ([0-9]+) gold")))
        << run.out;
    const int gold = std::stoi(sent[1]);
    EXPECT_GT(gold, 0) << "half of the purse";
    EXPECT_EQ(ServiceText("SELECT item FROM gifts"), "gold=" + std::to_string(gold));

    // B's next start logs in again with the stored login; at sea the gift is asked about.
    run = Play(b,
               "waitfor CloudSave: Login succeeded 1800\nwaitfor Scene loaded: mainmenu 600\nwait 2\n" +
                   std::string(toSea) +
                   "waitfor Gift: asking about 1 gifts 900\nwait 10\n"
                   "click MUI_Camera/Mission_UI/MessageBox/ButtonYes\n"
                   "waitfor Gift: taken 300\nwaitfor Gift: the service knows 600\nwait 2\n"
                   "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\n",
               5);
    ASSERT_EQ(run.code, 0) << run.out;
    std::smatch taken;
    ASSERT_TRUE(std::regex_search(run.out, taken, std::regex("Gift: taken, gold now ([0-9]+)"))) << run.out;
    EXPECT_GE(std::stoi(taken[1]), gold);
    EXPECT_EQ(ServiceText("SELECT done FROM gifts"), "1") << "the service was told it was taken";
}

}  // namespace
