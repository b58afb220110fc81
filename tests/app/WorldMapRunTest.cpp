// The world map through the game executable, from a new campaign whose quest line marks
// Santiago on the chart, sends a merchant fleet out of Montego Bay, gives the player a
// second ship that stays in the start town and makes the crew pirates: the sea HUD's map
// button opens the chart with the places, the ship and the fleet; a tap on Santiago and
// two presses of its sail button make one voyage, on which a day passes and after which
// the stored position and day are Santiago's and its area is built with its fort; the
// ships list there shows the start town's ship, and a tap on it centres the chart on that
// port; sailing toward the fort draws its fire on the player's ship.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* quests = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <template_file>#TEMPLATE#</template_file>
  <item>
    <template_id>QFolder</template_id>
    <uid>1</uid>
    <name>The world map run</name>
    <item>
      <template_id>QAction_WaitYield</template_id>
      <uid>2</uid>
      <name>Let the ship settle on the water</name>
      <property><template_id>WaitTime</template_id><template_type>typeFloat</template_type><value>1</value></property>
    </item>
    <item>
      <template_id>QAction_SetSpawnedShipsPirateStatus</template_id>
      <uid>3</uid>
      <name>A pirate crew, whom every fort fires at</name>
      <property><template_id>Set</template_id><template_type>typeBool</template_type><value>1</value></property>
    </item>
    <item>
      <template_id>QAction_CreateShip</template_id>
      <uid>6</uid>
      <name>A second ship that stays in the start town</name>
      <property><template_id>Id</template_id><template_type>typeInt</template_type><value>653</value></property>
      <property><template_id>Party</template_id><template_type>typeEnum</template_type><value>0</value></property>
      <property><template_id>CreateMarker</template_id><template_type>typeString</template_type><value></value></property>
      <property><template_id>UseImmortalFog</template_id><template_type>typeBool</template_type><value>0</value></property>
      <property><template_id>HullPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
      <property><template_id>SailsPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
      <property><template_id>CrewPercent</template_id><template_type>typeInt</template_type><value>100</value></property>
      <property><template_id>AIBehaviour</template_id><template_type>typeEnum</template_type><value>stay</value></property>
      <property><template_id>Immortal</template_id><template_type>typeBool</template_type><value>0</value></property>
      <property><template_id>Name</template_id><template_type>typeString</template_type><value>Sparrow</value></property>
      <property><template_id>StoreId</template_id><template_type>typeString</template_type><value>RunSparrow</value></property>
    </item>
    <item>
      <template_id>QAction_UncoverTown</template_id>
      <uid>4</uid>
      <name>Mark Santiago</name>
      <property><template_id>TargetLocation</template_id><template_type>typeInt</template_type><value>102</value></property>
    </item>
    <item>
      <template_id>QAction_CreateFleet</template_id>
      <uid>5</uid>
      <name>Merchants sail from Montego Bay</name>
      <property><template_id>CreateLocation</template_id><template_type>typeInt</template_type><value>106</value></property>
      <property><template_id>Military</template_id><template_type>typeBool</template_type><value>0</value></property>
      <property><template_id>Party</template_id><template_type>typeEnum</template_type><value>1</value></property>
      <property><template_id>ShipId</template_id><template_type>typeInt</template_type><value>-1</value></property>
      <property><template_id>SailToLocation</template_id><template_type>typeInt</template_type><value>104</value></property>
      <property><template_id>StoreId</template_id><template_type>typeString</template_type><value>RunMerchants</value></property>
      <property><template_id>ClearFleets</template_id><template_type>typeBool</template_type><value>0</value></property>
    </item>
  </item>
</project>
)";

// The HUD's map button, Santiago on the chart (north-west of the start town, on screen
// once the chart is centred on the ship) and its sail button, pressed twice during the
// fade. After the arrival the ship raises its sails and turns some 60 degrees to port,
// toward the fort north-east of the harbour.
constexpr const char* mapScript =
    "waitfor Scene loaded: sea 600\n"
    "wait 90\n"
    "click MUI_Camera/HUD/MapButton\n"
    "waitfor Map: open in area 235 on day 0, 2 places and 1 fleets shown 30\n"
    "wait 5\n"
    "click Map_UI/Scroll/Chart/Town_102\n"
    "waitfor Map: selected area 102 10\n"
    "expecttext Map_UI/Description/LocationName Santiago\n"
    "click Map_UI/Description/Button_SetSailPivot\n"
    "wait 2\n"
    "click Map_UI/Description/Button_SetSailPivot\n"
    "waitfor Map: loading the sea for area 102 on day 1 100\n"
    "waitfor Scene loaded: sea 300\n"
    "waitfor OpenWorld: area 102 loaded from Area/Area_Town 300\n"
    "waitfor Fort: the fort of area 102 stands with 6 guns 300\n"
    // The boatswain tells whether the town can be attacked; his word is closed.
    "waitfor Mission_AttackTown: tEnemyTown 600\n"
    "wait 5\n"
    "click MUI_Camera/Window_Quest/ButtonClose\n"
    "wait 60\n"
    "click MUI_Camera/HUD/MapButton\n"
    "wait 5\n"
    "click Map_UI/ShipsListButton\n"
    "wait 2\n"
    "expecttext Map_UI/ShipsList/PortHeading_1 Isla del esqueleto\n"
    "click Map_UI/ShipsList/ShipRow_1000000\n"
    "waitfor Map: the ships list centres on area 235 10\n"
    "click Map_UI/CloseButton\n"
    "wait 2\n"
    "keydown W\nwait 60\nkeyup W\n"
    "keydown A\nwait 170\nkeyup A\n"
    "waitfor Fort gun of area 102: fires at Ship_ 6000\n"
    "quit\n";

// Plays the script on a new campaign in `root` whose quest line is the one above.
campaign::GameRun PlayWithTheRunsQuests(const campaign::TempFolder& root, const char* script, int seconds) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << quests;
    return campaign::Play(data, script, seconds, "--assets " + assets.string());
}

TEST(WorldMapRun, TheMapTakesThePlayerOnAVoyageToAnEnemyTownWhoseFortFires) {
    const campaign::TempFolder root("galeborn-worldmap");
    const fs::path data = root / "data";
    const campaign::GameRun run = PlayWithTheRunsQuests(root, mapScript, 400);
    ASSERT_EQ(run.code, 0) << run.out;

    size_t moves = 0;
    for (size_t at = run.out.find("Map: loading the sea"); at != std::string::npos;
         at = run.out.find("Map: loading the sea", at + 1))
        ++moves;
    EXPECT_EQ(moves, 1u) << "two presses, one scene move";

    const auto saved = campaign::StoredRecord(data);
    ASSERT_GT(saved.size(), 10u) << run.out;
    EXPECT_EQ(saved[5], "102") << "the area";
    EXPECT_EQ(saved[6], "1") << "the voyage of some 63 miles lasts into the next day";
    EXPECT_NEAR(std::stod(saved[9]), -3.1, 1e-4) << "Santiago's map position";
    EXPECT_NEAR(std::stod(saved[10]), 7.35, 1e-4);
}

// The map's shortcut (F5) opens the chart as the HUD's map button does.
TEST(WorldMapRun, TheMapShortcutOpensTheChart) {
    const campaign::TempFolder root("galeborn-worldmap-key");
    const campaign::GameRun run = PlayWithTheRunsQuests(root,
                                                        "waitfor Scene loaded: sea 600\n"
                                                        "wait 90\n"
                                                        "key F5\n"
                                                        "waitfor Map: open in area 235 30\n"
                                                        "quit\n",
                                                        60);
    ASSERT_EQ(run.code, 0) << run.out;
}

}  // namespace
