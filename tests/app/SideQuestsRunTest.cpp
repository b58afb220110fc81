// A side quest through the game executable, as a player would play it: the quest line's
// last action unlocks the Merchant, whose invitation centres the chart on Tortuga; the
// fleet sails there, docks at the giver's base and takes a mission (the configuration of
// the run leaves only the just-for-fun errand, which needs no fight). The game is left
// and started again mid-mission, then the fleet sails to the errand's town, anchors,
// sails back and is paid at the giver; a second errand taken there on the next visit and
// given up on the one after fails and pays nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

// The unlocking action of the Merchant (the last action of the fifth mission).
constexpr const char* kQuests = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <template_file>#TEMPLATE#</template_file>
  <item>
    <template_id>QAction_WaitYield</template_id>
    <uid>166</uid>
    <name>The Merchant hears of the captain</name>
    <property><template_id>WaitTime</template_id><template_type>typeFloat</template_type><value>1</value></property>
  </item>
</project>
)";

// Every Merchant type but the errand out of the pick, and no delay between offers.
constexpr const char* kConfig =
    "\nSQ_passengerTransport_chance = 0\nSQ_buySellGoods_chance = 0\nSQ_smuggler_chance = 0\n"
    "SQ_captureShipAndDeliver_chance = 0\nSQ_escortShip_chance = 0\nSQ_justForFun_chance = 1000000\n"
    "SQ_Merchant_days_min = 0\nSQ_Merchant_days_max = 0\n";

const std::string kDialogue = "MUI_Camera/Window_Quest/";
// The campaign's start town, next to the Merchant's on the chart.
constexpr int startArea = 235;

// The side quests' texts open the window with a fade of one second (60 frames), and close it
// with one: the buttons show once the fade in is over, and the darkened backdrop takes every
// click until the fade out is over.
std::string CloseDialogue() {
    return "wait 70\nclickif " + kDialogue + "ButtonNext\nwait 2\nclickif " + kDialogue + "ButtonNext\nwait 2\nclickif " +
           kDialogue + "ButtonClose\nwait 70\n";
}

// A voyage over the chart to the area's town (on screen once the chart is centred). The
// click takes a few frames (a log line of an earlier selection would pass a waitfor).
std::string SailTo(int area) {
    const std::string a = std::to_string(area);
    return "click MUI_Camera/HUD/MapButton\nwait 40\n"
           "click Map_UI/Scroll/Chart/Town_" + a + "\nwait 5\nwaitfor Map: selected area " + a + " 10\n"
           "click Map_UI/Description/Button_SetSailPivot\nwait 2\nclickif Map_UI/Description/Button_SetSailPivot\n"
           "waitfor Map: loading the sea for area " + a + " 100\nwaitfor Scene loaded: sea 300\nwait 90\n" +
           CloseDialogue();
}

const char* const kExit = "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\nquit\n";

// The Merchant's giver record in the stored save record.
std::vector<std::string> MerchantRecord(const fs::path& data) {
    for (const std::string& field : campaign::StoredRecord(data)) {
        if (!StringUtil::StartsWith(field, "!@#SIDEQUEST!%^,")) continue;
        for (const std::string& part : StringUtil::Split(field, ','))
            if (StringUtil::StartsWith(part, "2|")) return StringUtil::Split(part, '|');
    }
    return {};
}

TEST(SideQuestsRun, TheMerchantPaysForAnErrandKeptOverARestartAndNothingForAFailedOne) {
    const campaign::TempFolder root("galeborn-sidequests");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << kQuests;
    std::ofstream(assets / "Localization" / "GameConfig.txt", std::ios::app) << kConfig;
    const std::string options = "--assets " + assets.string();

    // The quest line's action is done; at the next start the Merchant is unlocked, and his
    // invitation centres the chart on his base.
    const campaign::GameRun opening = campaign::Play(data, "waitfor Scene loaded: sea 600\nwait 120\n" + std::string(kExit),
                                                     300, options);
    ASSERT_EQ(opening.code, 0) << opening.out;
    const campaign::GameRun first = campaign::Play(
        data,
        "waitfor SideQuests - giver unlocked: Merchant 600\nwait 500\n" + CloseDialogue() + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\n"
            "waitfor SideQuests - mission generated: Merchant justForFun 10\n" +
            CloseDialogue() + kExit,
        600, options);
    ASSERT_EQ(first.code, 0) << first.out;
    std::vector<std::string> merchant = MerchantRecord(data);
    ASSERT_GT(merchant.size(), 11u) << first.out;
    EXPECT_EQ(merchant[6], "12") << "a just-for-fun errand is running";
    const std::string target = merchant[7];
    const int reward = std::stoi(merchant[11]);
    EXPECT_GE(reward, 200) << "150 and a draw from 30 up to 60, rounded up to 50";
    EXPECT_LE(reward, 250);
    const int goldBefore = std::stoi(campaign::StoredRecord(data).at(4));

    // Started again mid-mission: the errand is the same; its town, then back to the giver.
    const campaign::GameRun second = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() + SailTo(std::stoi(target)) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
            "waitfor SideQuests - mission done: justForFun 20\nwait 200\n" + CloseDialogue() +
            "click MUI_Camera/HUD/Port/Harbour/SetSail\nwait 300\n" + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n"
            "expecttext " + kDialogue + "Text Ha! They say you drank like a whale. Here are your " + std::to_string(reward) +
            " gold.\n" + CloseDialogue() +
            // A second errand on the next visit, given up on the one after: the giver calls it
            // failed and pays nothing (he hears the captain once a visit; the voyages between
            // go to the start town and back).
            SailTo(startArea) + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\n"
            "waitfor SideQuests - mission generated: Merchant justForFun 10\n" +
            CloseDialogue() + SailTo(startArea) + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n"
            "expecttext " + kDialogue + "Text You did not even go? No gold for you.\n" +
            CloseDialogue() + kExit,
        900, options);
    ASSERT_EQ(second.code, 0) << second.out;
    merchant = MerchantRecord(data);
    ASSERT_GT(merchant.size(), 11u) << second.out;
    EXPECT_EQ(merchant[2], "1") << "one mission completed, the second failed";
    EXPECT_EQ(merchant[6], "0") << "both handed in";
    EXPECT_EQ(merchant[3], "12") << "the previous type";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward) << "the failed errand pays nothing";
}

}  // namespace
