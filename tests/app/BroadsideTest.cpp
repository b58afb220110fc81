// A sea fight through the game executable: the test scene "Broadside" sets out two ships of
// hostile parties abeam at 60 units, each firing the battery that faces the other whenever
// it is ready. The weaker one loses a hull side, sinks to −20 and is removed, and its cargo
// wreck appears 6 s after it sank, with a hold filled from half of the sunk ship's hold.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

// The number after "at " on the first log line that holds `what`; -1 when there is none.
double TimeOf(const std::string& out, const std::string& what) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(what) == std::string::npos) continue;
        auto at = line.rfind(" at ");
        return at == std::string::npos ? -1 : std::stod(line.substr(at + 4));
    }
    return -1;
}

TEST(Broadside, TwoShipsExchangeBroadsidesUntilOneSinksAndLeavesItsWreck) {
    const campaign::TempFolder root("galeborn-broadside");
    const fs::path assets = root / "assets", data = root / "data";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / "Broadside.scene.json",
                  assets / "Scenes" / "Broadside.scene.json");
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " +
                            data.string() + " --assets " + assets.string() +
                            " --scene Broadside --seconds 90 --seed 7 2>&1";
    const campaign::GameRun run = campaign::Run(cmd);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;

    ASSERT_GE(TimeOf(out, "SceneShip Attacker: type 881"), 0) << out;
    const double lost = TimeOf(out, "SceneShip Target: lost a hull side");
    ASSERT_GT(lost, 0) << out;
    EXPECT_LT(TimeOf(out, "SceneShip Attacker: lost a hull side"), 0) << "the stronger ship stays afloat\n" << out;

    // Removed once below −20.
    std::smatch m;
    const std::regex removed("SceneShip Target: removed at y (-?[0-9.]+) at ([0-9.]+)");
    ASSERT_TRUE(std::regex_search(out, m, removed)) << out;
    const double y = std::stod(m[1]), gone = std::stod(m[2]);
    EXPECT_LE(y, -20.0 + 0.05);
    EXPECT_GT(y, -21.0);
    EXPECT_GT(gone, lost + 20) << "it sank slowly";

    // The wreck: 6 s after the loss, its hold filled from min(144 / 2, 1000) = 72 and then
    // sized to the goods' weight plus 500.
    const std::regex wreck("SceneShip Target: wreck with hold ([0-9]+) carrying ([0-9]+) at ([0-9.]+)");
    ASSERT_TRUE(std::regex_search(out, m, wreck)) << out;
    const int size = std::stoi(m[1]), weight = std::stoi(m[2]);
    const double appeared = std::stod(m[3]);
    EXPECT_NEAR(appeared, lost + 6, 0.05);
    EXPECT_EQ(size, weight + 500);
    EXPECT_GT(weight, 0);
    EXPECT_LE(weight, 72);
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

}  // namespace
