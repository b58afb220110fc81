// The test quest project through the game executable: every quest action class, played in
// one headless run from a new campaign. The player makes the quest's frigate the active
// ship, wins the boarding fight against the enemy frigate laid alongside (driver tooling),
// captures it by moving crew, closes the dialogues as they come, and leaves; the stored
// quest record shows the campaign finished after its last item.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

TEST(QuestPlayThrough, TheWholeTestProjectCompletesInOneRun) {
    const campaign::TempFolder root("galeborn-quest-playthrough");
    const fs::path assets = root / "assets", data = root / "data";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Quests" / "Campaign.xml", assets / "Quests" / "Quests.xml",
                  fs::copy_options::overwrite_existing);
    boarding::AddAlongsideTooling(assets, 4);

    const std::string w = "MUI_Camera/Window_Quest/";
    std::string script =
        boarding::FightAndBoard() +
        "click MUI_Camera/Boarding/AbordageScreen/Capture\n"
        "waitfor Ship_UI_Abordage: captured ship 60\n"
        "click MUI_Camera/Boarding/AbordageScreen/Close\n";
    // The two dialogues of the orders, page by page.
    for (int i = 0; i < 40; ++i)
        script += "wait 20\nclickif " + w + "ButtonNext\nwait 20\nclickif " + w + "ButtonClose\n";
    script +=
        "waitfor QuestsManager: the campaign is finished after uid=1209 1200\n"
        "wait 2\n"
        "send ShipControl ExitGame\n"
        "waitfor Scene loaded: mainmenu 600\n"
        "reject no action class\n"
        "reject QuestsManager.QuestFailed\n"
        "reject Ship_UI_Fight: boarding fight lost\n";
    const campaign::GameRun run = campaign::Play(data, script, 600, "--assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;
    // Finished: no action active, the sea monster's call (1209) the last one done.
    EXPECT_TRUE(StringUtil::StartsWith(campaign::QuestRecord(campaign::StoredRecord(data)), "!#@QUESTS%^!,1,0,0,0,0,-1,-1,-1,"))
        << campaign::QuestRecord(campaign::StoredRecord(data));
    EXPECT_NE(campaign::QuestRecord(campaign::StoredRecord(data)).find(",1209,"), std::string::npos)
        << campaign::QuestRecord(campaign::StoredRecord(data));
}

}  // namespace
