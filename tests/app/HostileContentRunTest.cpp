// The game run on a copy of its content that a hostile or careless hand has changed: what
// it cannot use it refuses with a line that says so, and a run asked to go where the
// content does not lead ends at once with a bad-option exit code.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;
using campaign::voyageScript;

class HostileContentRun : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive); }
    campaign::GameRun Play(const std::string& script) {
        return campaign::Play(data, script, 60, "--assets " + assets.string());
    }
    // Rewrites a content file in the copy.
    void Edit(const std::string& relative, const std::function<std::string(std::string)>& change) {
        const fs::path file = assets / relative;
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << change(text);
    }

    campaign::TempFolder root{"galeborn-hostile-" +
                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path data = root / "data";
    fs::path assets = root / "assets";
};

TEST_F(HostileContentRun, ASceneTheContentDoesNotHaveEndsTheRunAsABadOption) {
    fs::create_directories(data);
    const campaign::GameRun run = campaign::Run(std::string(GALEBORN_EXE) + " --headless --data-dir " + data.string() +
                                                " --assets " + assets.string() + " --scene NoSuchSea --seconds 30 2>&1");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("--scene: the content has no scene \"NoSuchSea\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Scene loaded: mainmenu"), std::string::npos) << run.out;
}

TEST_F(HostileContentRun, ASeaSceneWithoutItsShipsRegistryIsSaidSo) {
    // The registry's object is renamed and loses its component.
    Edit("Scenes/sea.scene.json", [](std::string text) {
        return std::regex_replace(text, std::regex(R"("type":\s*"ShipsManager")"), R"("type": "Transform")");
    });
    const campaign::GameRun run = Play(voyageScript);
    EXPECT_NE(run.out.find("the sea scene has no ships registry"), std::string::npos) << run.out;
}

TEST_F(HostileContentRun, AFirstShipThatCannotBeBuiltSavesNothingAndSaysWhy) {
    // The first ship's type (a brig) has a model template that does not parse.
    Edit("ships/Ship_brig.prefab.json", [](std::string) { return std::string("{"); });
    const campaign::GameRun run = Play(voyageScript);
    EXPECT_NE(run.out.find("Player.Save: nothing was saved because the player's ship"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("could not be built at sea; the stored game of the last save is kept"), std::string::npos)
        << run.out;
    EXPECT_TRUE(campaign::StoredText(data).empty());
}

}  // namespace
