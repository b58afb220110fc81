// Tests of the military fleet schedule's field in the save record.
#include <gtest/gtest.h>

#include "world/FleetManager.h"

namespace {

// Checks that the day of the next fleet survives being written as text and read back, and that
// clearing sets it to -1.
TEST(FleetManagerTest, FieldRoundTripsAndBadTextGivesZero) {
    FleetManager::ResetForTests();
    EXPECT_EQ(FleetManager::SaveToString(), "-1") << "nothing scheduled in a new game";
    // The whole text must be an integer: "1.5" gives 0, not 1.
    const struct {
        const char* text;
        int day;
    } cases[] = {{"42", 42}, {"-1", -1}, {"0", 0}, {"", 0}, {"abc", 0}, {"12x", 0}, {"1.5", 0}};
    for (const auto& c : cases) {
        // No row expects 99, so a load that changed nothing would fail.
        FleetManager::nextFleetGenerateDay = 99;
        FleetManager::LoadFromString(c.text);
        EXPECT_EQ(FleetManager::nextFleetGenerateDay, c.day) << c.text;
    }
    FleetManager::LoadFromString("123");
    EXPECT_EQ(FleetManager::SaveToString(), "123");
    FleetManager::ClearAllMembers();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, -1);
    FleetManager::ResetForTests();
}

}  // namespace
