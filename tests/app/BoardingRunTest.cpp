// Boarding through the game executable, on a copy of the assets whose quest line makes an
// enemy ship beside the player and waits to capture it, and whose sea scene lays that ship
// alongside the player's (driver tooling). In one run the player starts the boarding fight,
// strikes until the enemy strikes its colours, boards it, takes part of its cargo and
// captures it: the stored fleet holds the captured ship and the quest line has moved on.
// In another the enemy's much larger crew starts the fight itself and takes the player's
// only ship.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

std::string Prop(const char* id, const char* kind, const std::string& v) {
    return std::string("<property><template_id>") + id + "</template_id><template_type>" + kind +
           "</template_type><value>" + v + "</value></property>";
}

// A quest ship of the type and party with this share of its crew, near the player.
std::string QuestShip(int uid, int type, int party, int crewPercent, int behaviour, const std::string& storeId) {
    return "<item><template_id>QAction_CreateShip</template_id><uid>" + std::to_string(uid) + "</uid><name>" +
           storeId + "</name>" + Prop("Id", "typeInt", std::to_string(type)) +
           Prop("Party", "typeEnum", std::to_string(party)) + Prop("CreateMarker", "typeString", "none") +
           Prop("HullPercent", "typeInt", "100") + Prop("SailsPercent", "typeInt", "100") +
           Prop("CrewPercent", "typeInt", std::to_string(crewPercent)) +
           Prop("AIBehaviour", "typeEnum", std::to_string(behaviour)) + Prop("Immortal", "typeBool", "0") +
           Prop("UseImmortalFog", "typeBool", "0") + Prop("Name", "typeString", "tQuestShip") +
           Prop("StoreId", "typeString", storeId) + "</item>\n";
}

// A quest line: the given ships, then the wait to capture the store "Prize" (uid 3) and
// a long wait (uid 4).
std::string Project(const std::string& ships) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n" + ships +
           "<item><template_id>QAction_WaitCaptureShip</template_id><uid>3</uid><name>Take her</name>" +
           Prop("TargetStoreId", "typeString", "Prize") +
           "</item>\n<item><template_id>QAction_WaitYield</template_id><uid>4</uid><name>Rest</name>" +
           Prop("WaitTime", "typeFloat", "100000") + "</item>\n</project>\n";
}

// The assets with the quest line and the driver tooling that lays the ship alongside.
// The assets with the quest line of these ships and the tooling, laying the ship alongside
// `delay` seconds after the start.
std::string Assets(const fs::path& root, const std::string& ships, float delay) {
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << Project(ships);
    boarding::AddAlongsideTooling(assets, delay);
    return "--assets " + assets.string();
}

std::vector<std::string> Ships(const std::vector<std::string>& record) {
    std::vector<std::string> ships;
    for (const std::string& f : record)
        if (StringUtil::StartsWith(f, "s,")) ships.push_back(f);
    return ships;
}

TEST(BoardingRun, TheEnemyIsFoughtToItsColoursBoardedLightenedAndCaptured) {
    const campaign::TempFolder root("galeborn-boarding-win");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // The quest line gives the player a frigate (crew 170, minimum 60), which the player
    // makes the active ship; the enemy frigate has 40 % of its crew: 68 men.
    const std::string options =
        Assets(root.path(), QuestShip(1, 950, 0, 100, 5, "Flagship") + QuestShip(2, 950, 2, 40, 0, "Prize"), 4);
    const std::string script =
        boarding::FightAndBoard() +
        "click MUI_Camera/Boarding/AbordageScreen/Grid2/CargoButtons/ball\n"
        "wait 2\n"
        "click MUI_Camera/Boarding/CargoHelper/OK\n"
        "waitfor Ship_UI_Abordage: moved 60\n"
        "click MUI_Camera/Boarding/AbordageScreen/Capture\n"
        "waitfor Ship_UI_Abordage: captured ship 60\n"
        "click MUI_Camera/Boarding/AbordageScreen/Close\n"
        "wait 1s\n"
        "send ShipControl ExitGame\n"
        "waitfor Scene loaded: mainmenu 600\n"
        "reject Ship_UI_Fight: boarding fight lost\n";
    const campaign::GameRun run = campaign::Play(data, script, 300, options);
    ASSERT_EQ(run.code, 0) << run.out;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(QAction_CreateShip: ship (\d+) of type 950 for party 2)")))
        << run.out;
    const std::string prize = m[1];
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(Ship_UI_Abordage: moved (\d+) of good (\d+) from ship )" +
                                                         prize + R"( to ship (\d+))")))
        << run.out;
    EXPECT_GT(std::stoi(m[1]), 0);

    const std::vector<std::string> ships = Ships(campaign::StoredRecord(data));
    ASSERT_EQ(ships.size(), 3u) << "the new campaign's ship, the frigate and the prize";
    const std::string* captured = nullptr;
    for (const std::string& s : ships)
        if (s.find("," + prize + ",") != std::string::npos) captured = &s;
    ASSERT_NE(captured, nullptr) << ships[0] << "\n" << ships[1] << "\n" << ships[2];
    const std::vector<std::string> f = StringUtil::Split(*captured, ',');
    EXPECT_EQ(f[4], "950");
    EXPECT_EQ(f[5], "60") << "manned with its minimum crew";
    // The capture finished the wait: the long wait (4) is active after it (3).
    EXPECT_TRUE(StringUtil::StartsWith(campaign::QuestRecord(campaign::StoredRecord(data)), "!#@QUESTS%^!,1,0,0,0,0,4,-1,0,-1,3,"))
        << campaign::QuestRecord(campaign::StoredRecord(data));
}

TEST(BoardingRun, AnEnemyWithAMuchLargerCrewStartsTheFightAndTakesThePlayersLastShip) {
    const campaign::TempFolder root("galeborn-boarding-loss");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // An enemy frigate with its whole crew of 170 against the 40 of the new campaign's ship.
    const std::string options = Assets(root.path(), QuestShip(2, 950, 2, 100, 0, "Prize"), 0);
    // The dialogue that says so stops game time: the run ends there.
    const campaign::GameRun run = campaign::Play(data,
                                                 "waitfor Scene loaded: sea 600\n"
                                                 "waitfor SceneAlongside: ship 600\n"
                                                 "waitfor Ship_UI_Fight: boarding fight started by the enemy, crews 40 "
                                                 "and 170 900\n"
                                                 "waitfor Ship_UI_Fight: boarding fight lost 1800\n"
                                                 "waitfor the boarding fight took the player's last ship 10\n"
                                                 "reject Ship_UI_Fight: boarding fight won\n"
                                                 "quit\n",
                                                 120, options);
    ASSERT_EQ(run.code, 0) << run.out;
}

}  // namespace
