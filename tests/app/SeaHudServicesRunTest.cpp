// The sea HUD's quest information through the game executable: with a quest project whose
// log holds the current task, the HUD's quest button shows that task in the dialogue
// window under its title, said by Varnholt.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

TEST(SeaHudServicesRun, TheQuestInformationShowsTheCurrentQuestText) {
    const campaign::TempFolder root("galeborn-quest-info");
    const fs::path assets = root / "assets", data = root / "data";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Quests" / "QuestInfo.xml", assets / "Quests" / "Quests.xml",
                  fs::copy_options::overwrite_existing);
    const campaign::GameRun run = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\n"
        "wait 5s\n"
        "click MUI_Camera/HUD/QuestInfo\n"
        "wait 5\n"
        "expecttext MUI_Camera/Window_Quest/Text Your current task Hold Isla del esqueleto and build up its "
        "Warehouse.\n"
        "expecttext MUI_Camera/Window_Quest/Name Varnholt\n"
        "click MUI_Camera/Window_Quest/ButtonClose\n"
        "wait 5\n"
        "send ShipControl ExitGame\n"
        "waitfor Scene loaded: mainmenu 600\n"
        "quit\n",
        120, "--assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;
}

}  // namespace
