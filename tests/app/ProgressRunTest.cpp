// The progress window through the game executable: a stored campaign in which the player
// owns the start town (a British town); anchored there, the port's progress button opens
// the window, whose British box counts the town as conquered, and the pirate lords panel
// opens from it.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"
#include "OwnedTownRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int startTown = owned::startTown;
// The ship and building records' count, the first record after it.
constexpr size_t recordCountField = 23, firstRecordField = 24;

// The field of the conquered towns' count: after the ship and building records, the
// treasure-map and premium-map lists (each a count, then its fields).
TEST(ProgressRun, TheProgressWindowCountsTheTownThePlayerOwns) {
    const campaign::TempFolder root("galeborn-progress");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // A first visit leaves a stored campaign; then the start town becomes the player's.
    campaign::GameRun first = campaign::FirstVisit(data);
    ASSERT_EQ(first.code, 0) << first.out;
    std::vector<std::string> record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << first.out;
    const size_t towns = owned::ConqueredTownsField(record);
    ASSERT_EQ(record.at(towns), "0") << StringUtil::Join(record, ";");
    record[towns] = "1";
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(towns) + 1, std::to_string(startTown));
    ASSERT_TRUE(campaign::StoreRecord(data, record));

    const std::string progress = "MUI_Camera/HUD/Port/Progress/";
    campaign::GameRun second = campaign::Play(
        data,
        std::string(campaign::anchorScript) +
            "click MUI_Camera/HUD/Port/Harbour/Progress\n"
            "wait 5\n"
            // The conquerable factions' boxes follow the found-only ones; the British come first.
            "expecttext " + progress + "BoxC(Clone)/Title British\n"
            "expecttext " + progress + "BoxC(Clone)/Conquered Conquered: 1 / 7\n"
            "expecttext " + progress + "Giver1/Count0 0 / 20\n"
            "click " + progress + "Pirates\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Pirates/Title Pirate lords\n"
            "click MUI_Camera/HUD/Port/Pirates/Close\n"
            "wait 5\n"
            "click " + progress + "Close\n"
            "wait 5\n" +
            campaign::leaveScript,
        120);
    ASSERT_EQ(second.code, 0) << second.out;
    record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << second.out;
    const size_t kept = owned::ConqueredTownsField(record);
    ASSERT_EQ(record.at(kept), "1") << StringUtil::Join(record, ";");
    EXPECT_EQ(record.at(kept + 1), std::to_string(startTown));
}

}  // namespace
