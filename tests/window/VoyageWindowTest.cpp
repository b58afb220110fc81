// A voyage through the chart in a window, played by the game executable on a new campaign
// whose quest line makes Petit-Goave known, sends a merchant fleet out of Montego Bay and
// then waits for the player to sail to that fleet: the chart shows the fleet's marker
// inside the quest's mark (kept as screenshots/chart_fleet_mark.png); a tap on Petit-Goave
// and its sail button take the ship there, a day's sail that arrives by daylight, and the
// sea shows the town's island with its houses and palms once the camera is dragged round
// from the bow (screenshots/second_town_sea.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowTestKit.h"

namespace {

using namespace windowkit;
namespace fs = std::filesystem;

constexpr const char* quests = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <template_file>#TEMPLATE#</template_file>
  <item>
    <template_id>QFolder</template_id>
    <uid>1</uid>
    <name>The second town's voyage</name>
    <item>
      <template_id>QAction_UncoverTown</template_id>
      <uid>2</uid>
      <name>Petit-Goave is known</name>
      <property><template_id>TargetLocation</template_id><template_type>typeInt</template_type><value>103</value></property>
    </item>
    <item>
      <template_id>QAction_CreateFleet</template_id>
      <uid>3</uid>
      <name>Merchants sail from Montego Bay</name>
      <property><template_id>CreateLocation</template_id><template_type>typeInt</template_type><value>106</value></property>
      <property><template_id>Military</template_id><template_type>typeBool</template_type><value>0</value></property>
      <property><template_id>Party</template_id><template_type>typeEnum</template_type><value>1</value></property>
      <property><template_id>ShipId</template_id><template_type>typeInt</template_type><value>-1</value></property>
      <property><template_id>SailToLocation</template_id><template_type>typeInt</template_type><value>104</value></property>
      <property><template_id>StoreId</template_id><template_type>typeString</template_type><value>VoyageMerchants</value></property>
      <property><template_id>ClearFleets</template_id><template_type>typeBool</template_type><value>0</value></property>
    </item>
    <item>
      <template_id>QAction_WaitSailToFleet</template_id>
      <uid>4</uid>
      <name>Meet the merchants</name>
      <property><template_id>TargetStoreId</template_id><template_type>typeString</template_type><value>VoyageMerchants</value></property>
      <property><template_id>TargetDistance</template_id><template_type>typeInt</template_type><value>100</value></property>
    </item>
  </item>
</project>
)";

// The civil fleet's marker, its cream, and the quest's mark, its yellow over the chart's water.
const Color fleetCream{0.92f, 0.9f, 0.82f, 1};
const Color questYellow{0.88f, 0.74f, 0.29f, 1};

// The screen points (from the bottom-left corner) of cream pixels with the mark's yellow
// 16 pixels away on all four sides: a fleet's marker inside its mark.
int MarkedFleetPixels(const Image& img) {
    constexpr int off = 16;
    const auto is = [&](int x, int y, const Color& c) { return Distance(img.At(x, y), c) < 0.08f; };
    int n = 0;
    for (int y = off; y < img.height - off; ++y)
        for (int x = off; x < img.width - off; ++x)
            n += is(x, y, fleetCream) && is(x - off, y, questYellow) && is(x + off, y, questYellow) &&
                 is(x, y - off, questYellow) && is(x, y + off, questYellow);
    return n;
}

// Roof tiles: a brick red well above green and blue, in the upper half below the HUD's
// top row and right of its ship plates (whose health bars are red too).
int Roofs(const Image& img) {
    int n = 0;
    for (int y = img.height / 2; y < img.height - 90; y += 2)
        for (int x = 530; x < img.width; x += 2) {
            const Color c = img.At(x, y);
            n += c.r > 0.4f && c.r > c.g + 0.2f && c.r > c.b + 0.2f ? 1 : 0;
        }
    return n;
}

TEST(WindowExecutable, TheChartShowsTheQuestsFleetMarkAndAVoyageShowsTheSecondTownsIsland) {
    NEED_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("galeborn-window-voyage-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(GALEBORN_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "Quests" / "Quests.xml", std::ios::trunc) << quests;
    const fs::path chart = ShotDir() / "chart_fleet_mark.png", sea = ShotDir() / "second_town_sea.png";
    // The town's boatswain may speak on arrival; his word is closed before the view.
    std::ofstream(dir / "script.txt")
        << "waitfor Scene loaded: sea 900\nwait 90\nclick MUI_Camera/HUD/MapButton\n"
           "waitfor Map: open in area 235 on day 0, 2 places and 1 fleets shown 30\nwait 10\n"
           "screenshot " << chart.string() << "\n"
           "click Map_UI/Scroll/Chart/Town_103\nwaitfor Map: selected area 103 10\n"
           "click Map_UI/Description/Button_SetSailPivot\nwait 2\nclick Map_UI/Description/Button_SetSailPivot\n"
           "waitfor Map: loading the sea for area 103 on day 1 100\nwaitfor Scene loaded: sea 300\n"
           "waitfor OpenWorld: area 103 loaded from Area/Area_Town 300\nwait 3s\n"
           "clickif MUI_Camera/Window_Quest/ButtonClose\nwait 2s\nclickif MUI_Camera/Window_Quest/ButtonClose\n"
           "wait 1s\ndrag 200,300 750,300\nwait 30\n"
           "screenshot " << sea.string() << "\nquit\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) +
                            " --window 1280x720 --scene sea --seed 7 --assets " + (dir / "assets").string() +
                            " --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                            " 2>&1";
    std::string out;
    ASSERT_EQ(RunCommand(cmd, out), 0) << out;

    const Image map = Load(chart);
    ASSERT_EQ(map.width, 1280);
    // The marker is some 18 pixels across inside a mark of some 50.
    EXPECT_GT(MarkedFleetPixels(map), 20) << "the merchants' marker inside the quest's mark";

    const Image view = Load(sea);
    ASSERT_EQ(view.width, 1280);
    EXPECT_GT(PalmGreens(view), 100) << "the palms over the island";
    EXPECT_GT(Roofs(view), 100) << "the town's roofs";
    fs::remove_all(dir);
}

}  // namespace
