// Building in a town the player owns, through the game executable: in the start town,
// stored as conquered, the player pulls down the town's lumbermill, builds a new one and
// raises it to level 2 on the buildings screen, waits three days in port, anchors again
// and reads the towns overview, which shows the town's planks (no other building makes
// them); the stored record keeps the building.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "CampaignRun.h"
#include "OwnedTownRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t goldField = 4;
constexpr int startTown = owned::startTown;
// Lumbermill, record kind building.
constexpr int lumbermill = 2;

TEST(TownBuildingsRun, ALumbermillBuiltAndUpgradedShowsItsPlanksInTheOverviewAfterSkippedDays) {
    const campaign::TempFolder root("galeborn-town-buildings");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // A first visit leaves a stored campaign; then the start town is the player's and the
    // purse holds enough for a lumbermill and its upgrade (300 + 200).
    campaign::GameRun first =
        campaign::Play(data, std::string(campaign::anchorScript) + campaign::leaveScript, 120);
    ASSERT_EQ(first.code, 0) << first.out;
    auto record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), 24u) << first.out;
    record[goldField] = "600";
    const size_t towns = owned::ConqueredTownsField(record);
    ASSERT_EQ(record.at(towns), "0") << StringUtil::Join(record, ";");
    record[towns] = "1";
    record.insert(record.begin() + static_cast<long>(towns) + 1, std::to_string(startTown));
    ASSERT_TRUE(campaign::StoreRecord(data, record));

    campaign::GameRun second = campaign::Play(
        data,
        std::string(campaign::anchorScript) +
            owned::RebuildLumbermillScript() + owned::WaitThreeDaysScript() +
            "click MUI_Camera/HUD/Port/Harbour/Overview\n"
            "waitfor Overview: 1 towns 60\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Overview/Close\n"
            "wait 5\n" +
            campaign::leaveScript,
        180);
    ASSERT_EQ(second.code, 0) << second.out;
    // The overview after the skipped days: one town, planks 6 a day (a level-2 lumbermill).
    std::smatch m;
    ASSERT_TRUE(std::regex_search(second.out, m, std::regex("Overview: 1 towns, ([0-9]+) buildings, production "
                                                           "[0-9]+/6/[0-9]+/[0-9]+")))
        << second.out;
    EXPECT_GE(std::stoi(m[1]), 1);
    const size_t skipped = second.out.find("Skip days: 3");
    ASSERT_NE(skipped, std::string::npos);
    EXPECT_NE(second.out.find("Overview: 1 towns", skipped), std::string::npos) << "read after the skip";

    // The stored record: the purse paid 500 and a level-2 lumbermill stands in the town.
    record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), 24u) << second.out;
    EXPECT_EQ(record[goldField], "100") << second.out;
    bool found = false;
    const size_t lines = std::stoul(record[23]);
    for (size_t i = 24; i < 24 + lines; ++i) {
        const std::vector<std::string> f = StringUtil::Split(record[i], ',');
        // "b", area, kind, level, ...
        if (f.size() > 3 && f[0] == "b" && f[1] == std::to_string(startTown) && f[2] == std::to_string(lumbermill))
            found = f[3] == "2";
    }
    EXPECT_TRUE(found) << StringUtil::Join(record, ";");
}

}  // namespace
