// A town attacked and taken through the game executable: the quest line waits for Santiago
// to be conquered; the fleet sails from the start town into Santiago's area, where driver
// tooling (in place of the mortars and broadsides) blows up the fort and sinks the guards;
// the town's watch reports the fort destroyed, takes the town once no guard is left, and the
// quest line's capture mission completes. The stored record keeps the town conquered and
// the quest line finished.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int santiago = 102;

// A quest line of one capture mission: Santiago marked on the chart, then taken, the town's
// news left on.
std::string CaptureQuestLine() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n  <template_file>#TEMPLATE#</template_file>\n"
           "  <item><template_id>QAction_UncoverTown</template_id><uid>22</uid><name>Mark Santiago</name>\n"
           "    <property><template_id>TargetLocation</template_id><template_type>typeInt</template_type><value>" +
           std::to_string(santiago) + "</value></property></item>\n"
           "  <item><template_id>QAction_WaitConquerTown</template_id><uid>77</uid><name>Take Santiago</name>\n"
           "    <property><template_id>TargetLocation</template_id><template_type>typeInt</template_type><value>" +
           std::to_string(santiago) +
           "</value></property>\n"
           "    <property><template_id>RemoveTown</template_id><template_type>typeBool</template_type><value>0</value>"
           "</property>\n"
           "    <property><template_id>ClearFleets</template_id><template_type>typeBool</template_type><value>0</value>"
           "</property>\n"
           "    <property><template_id>TownInfoDisabled</template_id><template_type>typeBool</template_type><value>0"
           "</value></property></item>\n</project>\n";
}

using campaign::CloseDialogue;

TEST(TownAttackRun, TheFortFallsTheGuardsSinkAndTheTakenTownCompletesTheCaptureMission) {
    const campaign::TempFolder root("galeborn-town-attack");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << CaptureQuestLine();
    boarding::AddSeaSceneObject(assets, "{\"name\": \"Assault\", \"components\": [{\"type\": \"SceneTownAssault\", "
                                        "\"inArea\": " + std::to_string(santiago) +
                                        ", \"delay\": 6, \"guardsDelay\": 8}]}");

    // The watch's news hides the HUD, and the town is only taken while it shows: every
    // dialogue is closed as it comes.
    std::string closing;
    for (int i = 0; i < 30; ++i) closing += CloseDialogue();
    const campaign::GameRun run = campaign::Play(
        data,
        "reject Mission_AttackTown: tEnemyTownCaptured\n"
        "waitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() + campaign::SailOverChart(santiago) +
            "waitfor SceneTownAssault: area 102 with a fort 600\n" + closing +
            "waitfor SceneTownAssault: fort of area 102 hit down to 0 10\n"
            "waitfor Mission_AttackTown: tEnemyFortDestroyed 10\n"
            "waitfor Mission_AttackTown: tQD_Town_Conquered_Start 10\n"
            "waitfor QuestsManager: the campaign is finished after uid=77 300\n" + CloseDialogue() +
            "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\nquit\n",
        900, "--assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;

    // In order: the fort falls and is reported, then the guards are sunk, then the town is
    // taken (the watch reports a fallen fort on one attempt and takes the town on a later one).
    const size_t fortDown = run.out.find("SceneTownAssault: fort of area 102 hit down");
    const size_t reported = run.out.find("Mission_AttackTown: tEnemyFortDestroyed");
    const size_t sunk = run.out.find(" afloat", reported);
    const size_t taken = run.out.find("Mission_AttackTown: tQD_Town_Conquered_Start");
    ASSERT_NE(taken, std::string::npos) << run.out;
    EXPECT_LT(fortDown, reported);
    EXPECT_LT(reported, sunk);
    EXPECT_LT(sunk, taken);
    std::smatch m;
    const std::string guards = run.out.substr(0, taken);
    ASSERT_TRUE(std::regex_search(guards, m, std::regex(R"(SceneTownAssault: (\d+) guards of area 102 sunk, 0 afloat)")))
        << run.out;
    EXPECT_GT(std::stoi(m[1].str()), 0) << "the town had guards to sink";

    // After the ship and building records (their count in field 23): the treasure-map and
    // premium-map lists, then the conquered towns (each list a count, then its fields).
    const std::vector<std::string> record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), 24u) << run.out;
    size_t at = 24 + std::stoul(record[23]);
    at += 1 + std::stoul(record.at(at));
    at += 1 + std::stoul(record.at(at));
    ASSERT_EQ(record.at(at), "1") << StringUtil::Join(record, ";");
    EXPECT_EQ(record.at(at + 1), std::to_string(santiago));
    // The quest record's last done action is the capture.
    const std::vector<std::string> quests = StringUtil::Split(campaign::QuestRecord(record), ',');
    ASSERT_GT(quests.size(), 10u) << StringUtil::Join(record, ";");
    EXPECT_EQ(quests[10], "77") << campaign::QuestRecord(record);
}

}  // namespace
