// Tests of the mission record: what generating it sets for a town attack and for a match,
// and the mission object its start adds to the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Templates.h"
#include "quests/Mission.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"

namespace {

using MissionTest = FleetFixture;

TEST_F(MissionTest, ATownAttackGetsTwoToFiveWarshipsAndTheTownsParty) {
    for (const auto& [area, ships] : {std::pair{13, 3}, std::pair{12, 2}, std::pair{15, 5}}) {
        AddLocation(area, true, 3);
        Mission m;
        m.Generate(area, eMission::attackTown);
        EXPECT_EQ(m.area, area);
        EXPECT_EQ(m.party, 3);
        ASSERT_TRUE(m.ships) << area;
        EXPECT_EQ(int(m.ships->size()), ships) << area;
    }
    Mission match;
    match.Generate(500, eMission::multiplayer);
    EXPECT_EQ(match.type, eMission::multiplayer);
    EXPECT_EQ(match.area, 500);
    EXPECT_FALSE(match.ships);
}

TEST_F(MissionTest, StartingAddsTheKindsMissionObjectWhenItExists) {
    const auto root = dir_ / "assets";
    std::filesystem::create_directories(root / "Area");
    std::ofstream(root / "Area" / "Mission_Multiplayer.prefab.json") << R"({"object": {"name": "MatchMission"}})";
    Resources::SetRoot(root);
    Templates::Clear();

    LogCapture log;
    Mission match;
    match.Generate(500, eMission::multiplayer);
    match.StartMission();
    EXPECT_NE(GameObject::Find("MatchMission(Clone)"), nullptr);

    Mission fight;
    fight.Generate(7, eMission::fight);  // no template for this kind here
    fight.StartMission();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    Templates::Clear();
}

}  // namespace
