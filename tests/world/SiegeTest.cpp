// Tests of the military fleets' schedule, the sieges of the player's towns and the guards
// of foreign towns.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "support/FleetFixture.h"
#include "support/PlaceMarker.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "world/CheckFleetsInTowns.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"
#include "world/SpawnTownProtectionFleet.h"
#include "world/Waynode.h"
#include "world/eBuilding.h"

namespace {

class SiegeTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        // The warship that the pickers fall back on, so that guards can be made.
        AddShipType(ShipData::inst->gameObject(), 254, eShipType::brig, 300, 200, 120, 800, {8, 8, 2, 2}, {}, {})
            ->modelName = "ships/Ship_sloop";
        ShipData::inst->InitiateData();
        // Town 101 of party 2 with its start island; party 2 keeps town 102.
        town = PlaceMarker(101, 3, 0, 1, 2);
        town->originalParty = 2;
        Location* island = PlaceMarker(201, 1, 0, 0, 16);
        auto* node = town->gameObject()->AddComponent<Waynode>();
        island->gameObject()->AddComponent<Waynode>()->nodes = {node};
        PlaceMarker(102, -3, 0, 1, 2)->originalParty = 2;
        base = PlaceMarker(450, 0, 4, 0, 36);
        base->sideQuestsGiverBase = 1;
        Map::InitLocations();
    }
    void TearDown() override {
        DateTime::SetNowOverride(std::nullopt);
        TestResets::RunAll();
        FleetFixture::TearDown();
    }
    Location* town = nullptr;
    Location* base = nullptr;
};

TEST_F(SiegeTest, ANewGameWaitsForAConquestAndTheFirstFleetComesAfterDelayAndSchedule) {
    FleetManager::ProcessGenerateFleet();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, -1) << "no town to attack";

    PlayerWrite(Player::day) = 0;
    Player::AddTown(101);
    FleetManager::ProcessGenerateFleet();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, -1) << "8 days after conquest at the earliest";

    PlayerWrite(Player::day) = 8;
    FleetManager::ProcessGenerateFleet();
    const int due = FleetManager::nextFleetGenerateDay;
    EXPECT_GE(due, 16);
    EXPECT_LE(due, 25);
    EXPECT_EQ(Fleet::GetCount(), 0);

    // Due, but the player comes from a giver's base: the day stays.
    PlayerWrite(Player::day) = due;
    PlayerWrite(Player::prevArea) = 450;
    FleetManager::ProcessGenerateFleet();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, due);
    EXPECT_EQ(Fleet::GetCount(), 0);

    PlayerWrite(Player::prevArea) = -1;
    FleetManager::ProcessGenerateFleet();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, 0);
    ASSERT_EQ(Fleet::GetMilitaryCount(), 1);
    EXPECT_EQ(Fleet::GetFleetHeadingTo(101)->party, 2);

    // One military fleet at a time: nothing is scheduled while it sails.
    FleetManager::ProcessGenerateFleet();
    EXPECT_EQ(FleetManager::nextFleetGenerateDay, 0);
    EXPECT_EQ(Fleet::GetMilitaryCount(), 1);
}

TEST_F(SiegeTest, EachScheduleDrawsEightToSeventeenDaysInclusive) {
    PlayerWrite(Player::day) = 20;
    Player::AddTown(101);
    PlayerWrite(Player::townsConquerDay)->at(0) = 0;
    // Each draw is seeded from the wall clock: 400 clocks show both ends of the range.
    std::set<int> seen;
    for (int ms = 0; ms < 400; ++ms) {
        DateTime::SetNowOverride(DateTime(2026, 1, 1, 12, ms % 60, (ms * 7) % 60, ms));
        FleetManager::nextFleetGenerateDay = 0;
        FleetManager::ProcessGenerateFleet();
        seen.insert(FleetManager::nextFleetGenerateDay - 20);
    }
    EXPECT_EQ(*seen.begin(), 8);
    EXPECT_EQ(*seen.rbegin(), 17);
    EXPECT_EQ(Fleet::GetCount(), 0);
}

TEST_F(SiegeTest, ProtectedTownsAreNotTargets) {
    PlayerWrite(Player::day) = 30;
    Player::AddTown(101);
    PlayerWrite(Player::townsConquerDay)->at(0) = 0;
    EXPECT_EQ(FleetManager::GetTownsPossibleToAttackByFleet(false), (std::vector<int>{101}));

    // A fort of level 6 protects it, unless that protection is switched off.
    auto fort = Building(static_cast<int>(eBuilding::Fort), 101);
    fort->b_level = 6;
    EXPECT_TRUE(FleetManager::GetTownsPossibleToAttackByFleet(false).empty());
    MUI_data::Set(eCheck::disableFortLvl6Protection, true);
    EXPECT_EQ(FleetManager::GetTownsPossibleToAttackByFleet(false), (std::vector<int>{101}));
    fort->b_level = 1;

    // A former owner without another town is left alone; a cannibal town is no town of
    // the owner's.
    Map::GetLocation(102)->originalParty = static_cast<int>(eParty::cannibal);
    EXPECT_TRUE(FleetManager::GetTownsPossibleToAttackByFleet(false).empty());
    MUI_data::Set(eCheck::disableAllTownsProtection, true);
    EXPECT_EQ(FleetManager::GetTownsPossibleToAttackByFleet(false), (std::vector<int>{101}));

    // A fleet already under way, or too soon after the conquest, only with the full test.
    Fleet::CreateMilitaryFleetHeadingTo(101);
    EXPECT_TRUE(FleetManager::GetTownsPossibleToAttackByFleet(false).empty());
    EXPECT_EQ(FleetManager::GetTownsPossibleToAttackByFleet(true), (std::vector<int>{101}));
}

// The sea scene's start, day by day: a fleet arrived on day 10 in the player's town.
class SiegeTimelineTest : public SiegeTest {
protected:
    void SetUp() override {
        SiegeTest::SetUp();
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        GameObject* ui = GameObject::Create("Mission_UI");
        auto* mui = ui->AddComponent<Mission_UI>();
        GameObject* window = GameObject::Create("Window_Quest");
        window->SetActive(false);
        mui->windowQuest = window->AddComponent<Window_Quest>();
        dialogue = mui->windowQuest.get();
        sink = Log::AddSink([this](Log::Level, std::string_view line) {
            if (line.find("besiege days left") != std::string_view::npos) daysLeft.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        SiegeTest::TearDown();
    }
    // One start of the sea scene's check on the day; what the Bosun said in the dialogue
    // window after it (the text of any other speaker is named so).
    std::string StartOnDay(int day) {
        PlayerWrite(Player::day) = day;
        dialogue->characterTags.clear();
        dialogue->characterTexts.clear();
        GameObject* go = GameObject::Create("FleetManager");
        go->AddComponent<CheckFleetsInTowns>();
        for (int i = 0; i < 150; ++i) Engine::Get().RunFrame(1.0f / 60);
        Object::DestroyImmediate(go);
        if (dialogue->characterTags.empty()) return "";
        const std::string said = dialogue->characterTags == std::vector<std::string>{"Bosun"}
                                     ? dialogue->characterTexts.front()
                                     : "not the Bosun";
        // The player reads it and closes the window; the HUD comes back.
        dialogue->OnClose();
        for (int i = 0; i < 150 && dialogue->gameObject()->activeSelf(); ++i) Engine::Get().RunFrame(1.0f / 60);
        return said;
    }
    Window_Quest* dialogue = nullptr;
    int sink = 0;
    std::vector<std::string> daysLeft;
};

TEST_F(SiegeTimelineTest, ATownUnderSiegeForItsDaysIsThenLost) {
    PlayerWrite(Player::day) = 2;
    Player::AddTown(101);
    Fleet* f = Fleet::GetFleetByUID(Fleet::CreateFleet(true, 2, 101, -1, {254}));
    ASSERT_NE(f, nullptr);
    f->arrivedDay = 10;
    const std::string name = Map::GetLocationName(101);

    EXPECT_EQ(StartOnDay(10), "") << "nothing is said on the day of arrival";
    EXPECT_FALSE(Map::centerOnLocationAfterOpen);
    for (int day = 11; day <= 18; ++day) {
        Map::centerOnLocationAfterOpen = nullptr;
        EXPECT_EQ(StartOnDay(day), Trl::GetFormat("tTownUnderSiege", name)) << day;
        EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), town) << "the chart opens on the besieged town";
        ASSERT_EQ(daysLeft.size(), static_cast<size_t>(day - 10));
        EXPECT_NE(daysLeft.back().find("besiege days left: " + std::to_string(18 - day)), std::string::npos)
            << daysLeft.back();
        EXPECT_TRUE(Player::IsTownConquered(101));
    }
    Map::centerOnLocationAfterOpen = nullptr;
    EXPECT_EQ(StartOnDay(19), Trl::GetFormat("tTownLost", name));
    EXPECT_EQ(Map::centerOnLocationAfterOpen.get(), town) << "the chart opens on the lost town";
    EXPECT_FALSE(Player::IsTownConquered(101));
    EXPECT_EQ(town->GetParty(), 2) << "back to its former owner";
    EXPECT_EQ(Fleet::GetCount(), 0) << "the fleet leaves";
}

TEST_F(SiegeTimelineTest, AFleetInATownThePlayerDoesNotHoldIsLeftAlone) {
    Fleet* f = Fleet::GetFleetByUID(Fleet::CreateFleet(true, 2, 101, -1, {254}));
    ASSERT_NE(f, nullptr);
    f->arrivedDay = 1;
    EXPECT_EQ(StartOnDay(30), "");
    EXPECT_EQ(Fleet::GetCount(), 1);
}

TEST_F(SiegeTest, GuardsOfAForeignTownAreItsWarshipsAndLeaveWithItsArea) {
    town->size = 2;
    PlayerWrite(Player::area) = -1;  // sailing by: the player is in no area
    const std::vector<Ship*> guards = SpawnTownProtectionFleet::SpawnGuards(*town, Vector3(0, 0, 900));
    ASSERT_EQ(guards.size(), 4u) << "size + 2";
    for (Ship* s : guards) {
        EXPECT_EQ(s->party, 2);
        EXPECT_TRUE(s->manifest->townProtection);
        EXPECT_EQ(s->spawnArea, 101);
    }
    // A ship of the player's in the same area stays.
    PlayerWrite(Player::area) = 101;
    std::vector<Ship*> own = {Record(101)->SpawnShip(0, 0, 0, 0)};
    ASSERT_NE(own[0], nullptr);

    town->party = 0;
    EXPECT_TRUE(SpawnTownProtectionFleet::SpawnGuards(*town, Vector3(0, 0, 900)).empty()) << "the player's town";
    town->party = 2;

    SpawnTownProtectionFleet::OnDestroyingLocation(town);
    Engine::Get().RunFrame(1.0f / 60);
    int left = 0;
    for (const auto& s : ShipsManager::GetShips()) left += s != nullptr;
    EXPECT_EQ(left, 1) << "only the player's ship";
}

}  // namespace
