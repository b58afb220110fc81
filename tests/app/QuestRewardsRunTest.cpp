// The first orders of the quest line through the game executable, from a new campaign:
// after the tutorial a dialogue shows its text filled with its parameters, the rewards
// arrive, a second dialogue fills every other kind of parameter, a mission ends in its
// victory window, whose button returns to the campaign, the escort comes after a short while
// at sea, and the save keeps all of it, the new town's warehouse over a second load too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CampaignRun.h"
#include "state/Player.h"

namespace {

namespace fs = std::filesystem;

TEST(QuestRewardsRun, TheFirstOrdersSpeakPayAndAMissionEndsInVictory) {
    const campaign::TempFolder root("galeborn-rewards");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string text = "MUI_Camera/Window_Quest/Text";
    const campaign::GameRun run = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\n"
        "waitfor Tutorial SetStep 0 (-1, 0) -> raiseSails 600\n"
        "keydown W\n"
        "waitfor -> none 1800\n"
        "keyup W\n"
        "waitfor -> steerShip 120\n"
        "keydown D\n"
        "waitfor Tutorial SetStep 2 (-1, 0) -> none 3600\n"
        "keyup D\n"
        "wait 300\n"  // the tutorial's last wait, then the fade of the first orders
        "expecttext " + text + " Orders from the Admiralty, captain: 500 gold for the voyage, and word from "
        "Port Royal. Quessel comes aboard as our officer.\n"
        "click MUI_Camera/Window_Quest/ButtonClose\n"
        "wait 300\n"
        "expecttext " + text + " The Spanish ships keep clear of us, the British watch. Our Rum is stowed, the "
        "crew drinks to us with a barrel of rum. Fair winds! We have 2.5 days of water.\n"
        "click MUI_Camera/Window_Quest/ButtonClose\n"
        "wait 200\n"
        "endmission victory\n"
        "wait 10\n"
        "click MUI_Camera/Mission_UI/VictoryWindow/ButtonClose\n"
        "wait 30s\n"  // the short while at sea before the escort
        "send ShipControl ExitGame\n"
        "waitfor Scene loaded: mainmenu 600\n",
        300);
    ASSERT_EQ(run.code, 0) << run.out;

    const std::vector<std::string> saved = campaign::StoredRecord(data);
    const long gold = Player::SaveFieldIndex(saved, eSaveField::gold);
    ASSERT_GE(gold, 0) << run.out;
    EXPECT_EQ(saved[static_cast<size_t>(gold)], "510") << "the new campaign's 10 and the 500 of the orders";
    std::string quests;
    for (const std::string& f : saved)
        if (StringUtil::StartsWith(f, "!#@QUESTS%^!,")) quests = f;
    // The first orders are done, and the escort's folder (50), announced in the log (44), has
    // brought its escort, wreck, crate and merchants (52 to 64) and waits for the port (65),
    // with the fort of Montego Bay hidden, its warships kept away, the moved marker.
    EXPECT_TRUE(StringUtil::StartsWith(quests, "!#@QUESTS%^!,1,0,0,0,0,65,66,50,44,64,0,0,Escort&")) << quests;
    EXPECT_TRUE(StringUtil::EndsWith(quests, ",10612,1|212,,#300_Marker&40.00&-25.50,0,0,")) << quests;
    // The new campaign's ship (a hold of 50 weight units) carries shot for its guns beside
    // the quest's rum (20 balls of 1 and a barrel of 25), with room left to buy more.
    const auto ship = std::find_if(saved.begin(), saved.end(), [](const std::string& f) { return f.rfind("s,", 0) == 0; });
    ASSERT_NE(ship, saved.end());
    EXPECT_NE(ship->find(",50,20,0,0,0,0,0,0,0,0,1,0,0,0,0,"), std::string::npos) << *ship;

    // Montego Bay is on the chart, so the warehouse the orders gave it is kept when the
    // campaign is loaded again.
    const auto warehouse = [](const std::vector<std::string>& record) {
        return std::any_of(record.begin(), record.end(),
                           [](const std::string& f) { return f.rfind("b,106,0,2,", 0) == 0; });
    };
    ASSERT_TRUE(warehouse(saved));
    const campaign::GameRun again = campaign::Play(data,
                                                   "waitfor Scene loaded: sea 600\n"
                                                   "wait 3s\n"
                                                   "send ShipControl ExitGame\n"
                                                   "waitfor Scene loaded: mainmenu 600\n",
                                                   100);
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.out.find("FixMissingBuildings"), std::string::npos) << again.out;
    EXPECT_TRUE(warehouse(campaign::StoredRecord(data)));
}

}  // namespace
