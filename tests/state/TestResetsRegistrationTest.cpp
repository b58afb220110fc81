#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/TestResets.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/Player.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "world/FleetManager.h"

namespace {

// The networking library stands alone: its tests reset it themselves.
bool Skipped(const std::filesystem::path& relative) { return relative.begin()->string() == "net"; }

}  // namespace

// A class that declares a reset for tests registers it beside its definition, so that the
// fixtures that reset everything need no list of their own.
TEST(TestResetsRegistration, EveryClassWithAResetForTestsRegistersIt) {
    const std::filesystem::path src = std::filesystem::path(GALEBORN_ASSETS_DIR).parent_path() / "src";
    ASSERT_TRUE(std::filesystem::is_directory(src));
    int classes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h") continue;
        const auto relative = std::filesystem::relative(entry.path(), src);
        if (Skipped(relative)) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("static void ResetForTests()") == std::string::npos) continue;
        ++classes;
        const std::string name = entry.path().stem().string();
        // The engine layer's input resets with the engine (its reset is private to it).
        if (name == "TouchScreenKeyboard") continue;
        EXPECT_TRUE(TestResets::Has(name.c_str())) << relative << " registers no reset";
    }
    EXPECT_GT(classes, 50);
    EXPECT_TRUE(TestResets::Has("Economy"));
}

using TestResetsRunAll = PlayerFixture;

TEST_F(TestResetsRunAll, PutsTheCampaignStaticsBackAtTheirStart) {
    const std::string noEvents = Economy::GetSaveString();
    Player::Init();
    Player::SetGold(77);
    PlayerWrite(Player::day) = 9;
    GameDate::year = 1730;
    FleetManager::nextFleetGenerateDay = 4;
    Economy::AddEvent(std::make_shared<EconomyEvent>());
    ASSERT_NE(Economy::GetSaveString(), noEvents);
    TestResets::RunAll();
    EXPECT_FALSE(Player::initialized);
    EXPECT_EQ(Player::gold, 0);
    EXPECT_EQ(Player::day, 0);
    EXPECT_EQ(GameDate::year, 1719);
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, -1);
    EXPECT_EQ(Economy::GetSaveString(), noEvents);
}
