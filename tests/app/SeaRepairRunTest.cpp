// Repairs at sea through the executable, in a new campaign whose daily reward holds two
// repair kits: the quest line puts planks in the player's hold and makes an enemy sloop
// that lies still, which the driver tooling lays alongside to fire one broadside at the
// player's brig. Repair mode then mends the hull a plank at a time, and a repair kit
// repairs the rest at once, switches repair mode off and leaves one kit.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/io/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int planksInHold = 20;

std::string Prop(const char* id, const char* kind, const std::string& v) {
    return std::string("<property><template_id>") + id + "</template_id><template_type>" + kind +
           "</template_type><value>" + v + "</value></property>";
}

// Planks for the player, an enemy sloop that stays where it is and cannot be boarded,
// then a long wait.
std::string Project() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n"
           "<item><template_id>QAction_AddCargoToActiveShip</template_id><uid>1</uid><name>Planks</name>" +
           Prop("Type", "typeEnum", "5") + Prop("Amount", "typeInt", std::to_string(planksInHold)) +
           "</item>\n<item><template_id>QAction_CreateShip</template_id><uid>2</uid><name>Gunner</name>" +
           Prop("Id", "typeInt", "101") + Prop("Party", "typeEnum", "2") + Prop("CreateMarker", "typeString", "none") +
           Prop("HullPercent", "typeInt", "100") + Prop("SailsPercent", "typeInt", "100") +
           Prop("CrewPercent", "typeInt", "100") + Prop("AIBehaviour", "typeEnum", "0") +
           Prop("Immortal", "typeBool", "0") + Prop("UseImmortalFog", "typeBool", "0") +
           Prop("DisabledBoarding", "typeBool", "1") + Prop("Name", "typeString", "tQuestShip") +
           Prop("StoreId", "typeString", "Gunner") +
           "</item>\n<item><template_id>QAction_WaitYield</template_id><uid>3</uid><name>Rest</name>" +
           Prop("WaitTime", "typeFloat", "100000") + "</item>\n</project>\n";
}

struct Hull {
    int right, left, full;
};

// Every hull line the tooling logged for the active ship, in order.
std::vector<Hull> HullLog(const std::string& out) {
    std::vector<Hull> log;
    const std::regex line(R"(SceneAlongside: the active ship's hull (-?\d+) right, (-?\d+) left of (\d+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        log.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
    return log;
}

TEST(SeaRepairRun, DamageFromABroadsideIsMendedInRepairModeAndTheRestByAKit) {
    const campaign::TempFolder root("galeborn-searepair");
    const fs::path data = root / "data", assets = root / "assets";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << Project();
    boarding::AddAlongsideTooling(assets, 2, 20, 1);
    {
        // The daily reward waiting for the new campaign.
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetInt("DR3", 2);
        ASSERT_TRUE(store.Save());
    }
    const std::string message = "expecttext MUI_Camera/HUD/MessageLift/MessageHolder/Message/Text ";
    const campaign::GameRun run = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\n"
        "waitfor SceneAlongside: volley 1 of 1 600\n"
        "wait 10s\n"
        "expecttext MUI_Camera/HUD/RepairKit/Count 2\n"
        "click MUI_Camera/HUD/SailUI/Repair\nwait 10\n" +
            message +
            "Repair mode on: the crew mends the ship with planks, sail cloth and cannons from the hold.\n"
            // Three passes, 7 s apart.
            "wait 15s\n"
            "click MUI_Camera/HUD/RepairKit\nwait 10\n"
            "expecttext MUI_Camera/HUD/RepairKit/Count 1\n" +
            message + "Repair mode off.\n"
            "wait 10s\n"
            "send ShipControl ExitGame\n"
            "waitfor Scene loaded: mainmenu 600\n",
        180, "--assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;

    const std::vector<Hull> hull = HullLog(run.out);
    ASSERT_GE(hull.size(), 3u) << run.out;
    const int full = hull.front().full;
    EXPECT_EQ(hull.front().right, full) << "whole before the broadside";
    EXPECT_EQ(hull.front().left, full);
    // The broadside's hits, each a lower line, down to the lowest point.
    size_t low = 0;
    while (low + 1 < hull.size() && hull[low + 1].right + hull[low + 1].left < hull[low].right + hull[low].left)
        ++low;
    ASSERT_GT(low, 0u) << run.out;
    // More damage than the passes before the kit mend.
    EXPECT_LT(hull[low].right + hull[low].left, 2 * full - 15) << run.out;
    // Repair mode: 5 points per plank and pass, each pass a step up of 5 until the kit.
    size_t kit = low;
    while (kit + 1 < hull.size() && hull[kit + 1].right + hull[kit + 1].left == hull[kit].right + hull[kit].left + 5)
        ++kit;
    EXPECT_GE(kit - low, 2u) << "at least two passes of repair mode\n" << run.out;
    // The kit: whole at once, and nothing changes after it.
    ASSERT_EQ(kit + 2, hull.size()) << run.out;
    EXPECT_EQ(hull.back().right, full) << run.out;
    EXPECT_EQ(hull.back().left, full) << run.out;
}

}  // namespace
