// The tavern and the wait in port through the game executable: in the start town the player
// buys a drink and hears what the regulars say (the price leaves the purse), then waits a
// day in port: the sea scene is loaded again and the game carries on in the same town.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t goldField = 4;

TEST(TavernRun, ADrinkInTheTavernBringsARumourAndADayPassesInPort) {
    const campaign::TempFolder root("galeborn-tavern");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // A first visit leaves a stored campaign; the purse is then filled for the drinks.
    campaign::GameRun first = campaign::FirstVisit(data);
    ASSERT_EQ(first.code, 0) << first.out;
    auto record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), goldField) << first.out;
    record[goldField] = "500";
    ASSERT_TRUE(campaign::StoreRecord(data, record));

    campaign::GameRun second = campaign::Play(
        data,
        std::string(campaign::anchorScript) +
            "click MUI_Camera/HUD/Port/Harbour/Tavern\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Tavern/Buy\n"
            "waitfor Tavern: a drink for 30\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Tavern/Close\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Harbour/SkipDay\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/SkipDay/Skip1\n"
            "waitfor Skip days: 1 120\n"
            "waitfor Scene loaded: sea 600\n"
            "wait 5s\n"
            "send ShipControl ExitGame\n"
            "waitfor Scene loaded: mainmenu 600\n"
            "quit\n",
        120);
    ASSERT_EQ(second.code, 0) << second.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(second.out, m, std::regex("Tavern: a drink for ([0-9]+) gold, rumour ([0-9]+)")))
        << second.out;
    const int price = std::stoi(m[1]);
    EXPECT_GE(price, 5);
    EXPECT_LE(price, 30);
    // The sea scene loaded again a day later, in the same town.
    const size_t skipped = second.out.find("Skip days: 1");
    ASSERT_NE(skipped, std::string::npos) << second.out;
    EXPECT_NE(second.out.find("Map: open in area 235 on day 1,", skipped), std::string::npos) << second.out;
    record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), goldField) << second.out;
    EXPECT_EQ(record[goldField], std::to_string(500 - price)) << second.out;
}

}  // namespace
