// Tests of the mission record: what generating it sets for a town attack and for a match,
// and the mission object its start adds to the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "quests/Mission.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Party.h"
#include "state/eParty.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"

namespace {

using MissionTest = FleetFixture;

// Each row pairs an area with the exact number of warships the record must draw for it, so the
// draw depends on the town and not on chance. The 3 passed to AddLocation is the party that has to
// come back in m.party. The destination name is compared with the location's own name and then
// checked for being non-empty, since two empty names would also match.
TEST_F(MissionTest, ATownAttackGetsTwoToFiveWarshipsAndTheTownsParty) {
    for (const auto& [area, ships] : {std::pair{13, 3}, std::pair{12, 2}, std::pair{15, 5}}) {
        AddLocation(area, true, 3);
        Mission m;
        m.Generate(area, eMission::attackTown);
        EXPECT_EQ(m.area, area);
        EXPECT_EQ(m.party, 3);
        ASSERT_TRUE(m.ships) << area;
        EXPECT_EQ(int(m.ships->size()), ships) << area;
        EXPECT_EQ(m.destinationName, Map::GetLocation(area)->GetName()) << area;
        EXPECT_FALSE(m.destinationName.empty()) << area;
    }
    // No location is added for area 500, so a match must take its number without looking up a
    // town. Its ships stay unset, which is not the same as an empty list.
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
    // The clone is named after the "name" inside the template, not after its file:
    // Mission_Multiplayer.prefab.json gives MatchMission(Clone).
    EXPECT_NE(GameObject::Find("MatchMission(Clone)"), nullptr);

    Mission fight;
    fight.Generate(7, eMission::fight);  // no template for this kind here
    fight.StartMission();
    // A kind without a template must start quietly. The message with errors.front() is evaluated
    // only when the check fails, so an empty list is never read.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    Templates::Clear();
}

TEST_F(MissionTest, TheRecordRoundTripsAndAShortOrNonNumericRecordIsRefused) {
    Mission m;
    m.type = eMission::attackTown;
    m.area = 12;
    m.party = 2;
    m.ships = std::vector<int32_t>{105, 207, 301};
    // The order is type, area, party, number of ships, then the ship types, with a comma after
    // every value including the last. Here 6 is attackTown and 3 counts the ships 105, 207 and
    // 301.
    EXPECT_EQ(m.GetSaveString(), "6,12,2,3,105,207,301,");
    Mission back;
    ASSERT_TRUE(back.LoadFromString(m.GetSaveString()));
    EXPECT_EQ(back.GetSaveString(), m.GetSaveString());

    Mission none;
    none.type = eMission::multiplayer;
    none.area = 500;
    EXPECT_EQ(none.GetSaveString(), "11,500,0,0,");
    // Unset ships are written as a count of 0, so reading that record back cannot clear a list.
    // The three ships loaded into back above are still there afterwards.
    ASSERT_TRUE(back.LoadFromString("11,500,0,0,"));
    EXPECT_EQ(back.area, 500);
    EXPECT_TRUE(back.ships) << "a count of 0 leaves the ships as they were";

    LogCapture log;
    // The rows are an empty record, a missing count, a word for the area, a count of 3 with two
    // ships, a negative count and a ship type in exponent form.
    for (const char* bad : {"", "6,12,2", "6,x,2,0,", "6,12,2,3,105,207,", "6,12,2,-1,", "6,12,2,1,1e3,"}) {
        // A fresh copy for each row shows that a refused record changes nothing, even when its
        // first fields could be read.
        Mission kept = m;
        EXPECT_FALSE(kept.LoadFromString(bad)) << bad;
        EXPECT_EQ(kept.GetSaveString(), m.GetSaveString()) << bad;
    }
    // Each of the six refusals logs exactly one error.
    EXPECT_EQ(log.errors.size(), 6u);
}

TEST_F(MissionTest, WarshipsSpawnInLineAbreastAndPrizesBesideTheCargoPoint) {
    ShipDataElement* cargo = AddShipType(ShipData::inst->gameObject(), 1, eShipType::cargo, 60, 40, 10, 900,
                                         {0, 0, 0, 0}, {}, {});
    cargo->modelName = "ships/Ship_sloop";
    ShipData::inst->InitiateData();
    GameObject* enemy = GameObject::Create("Enemies");
    // StartMission finds its two anchor points by tag: Start_Enemy for the warships and
    // Start_Cargo for the prizes.
    enemy->SetTag("Start_Enemy");
    enemy->transform()->SetPosition(Vector3(100, 0, 500));
    GameObject* prize = GameObject::Create("Prizes");
    prize->SetTag("Start_Cargo");
    prize->transform()->SetPosition(Vector3(-300, 0, 200));

    Mission m;
    m.type = eMission::fight;
    m.area = 7;
    m.party = ToInt(eParty::french);
    // The position in this list is the slot. Type 1 in slot 2 is the cargo ship added above, which
    // makes it the prize among the 101 warships.
    m.ships = std::vector<int32_t>{101, 101, 1, 101};
    m.StartMission();
    std::vector<Ship*> ships;
    for (const Ref<Ship>& s : ShipsManager::GetShips())
        if (s) ships.push_back(s.get());
    ASSERT_EQ(ships.size(), 4u);
    // Four ships: h = 2, so the warships of slots 0, 1 and 3 stand at +80, +40 and -40.
    const float xs[] = {180, 140, 0, 60};
    // Slots are 40 apart around the enemy point at x = 100, giving 180, 140 and 60. The prize
    // keeps its slot number, so x = 100 stays open in the line, and the 0 in xs is only a filler.
    for (size_t i : {size_t(0), size_t(1), size_t(3)}) {
        const Vector3 p = ships[i]->transform()->position();
        EXPECT_NEAR(p.x, xs[i], 1e-3) << i;
        EXPECT_NEAR(p.z, 500, 1e-3) << i;
        EXPECT_EQ(ships[i]->GetParty(), 3) << i;
        EXPECT_EQ(ships[i]->manifest->color, 0) << i << ": the French warship colour";
    }
    // The prize of slot 2: cargo point x + 15 * 2 - 15, under the white flag.
    const Vector3 p = ships[2]->transform()->position();
    EXPECT_NEAR(p.x, -285, 1e-3);
    // Unlike x, the depth may differ from the cargo point's 200 by up to 15 either way.
    EXPECT_NEAR(p.z, 200, 15.001);
    EXPECT_EQ(ships[2]->GetParty(), ToInt(eParty::whiteFlag));

    // Pirate hunters fight under one drawn pirate party, in the colour of the mission's party.
    ShipsManager::ResetForTests();
    m.type = eMission::killPirates;
    m.ships = std::vector<int32_t>{101, 101};
    m.StartMission();
    std::vector<int> parties;
    for (const Ref<Ship>& s : ShipsManager::GetShips())
        if (s) parties.push_back(s->GetParty());
    ASSERT_EQ(parties.size(), 2u);
    EXPECT_TRUE(Party::IsPirate(parties[0]));
    // The party is drawn once for the whole mission; a draw per ship could set the hunters'
    // targets against each other.
    EXPECT_EQ(parties[0], parties[1]);
}

TEST_F(MissionTest, WarshipColoursAndTheInterceptDescription) {
    // The second argument is the random roll. France and Spain ignore it, while a pirate takes the
    // roll modulo 5, so 0, 3 and 999 give colours 0, 3 and 4.
    for (int r : {0, 3, 999}) {
        EXPECT_EQ(Mission::GetMilitaryColor(ToInt(eParty::french), r), 0);
        EXPECT_EQ(Mission::GetMilitaryColor(ToInt(eParty::spain), r), 4);
        EXPECT_EQ(Mission::GetMilitaryColor(ToInt(eParty::pirate1), r), r % 5);
    }
    Mission m;
    m.type = eMission::intercept;
    m.destinationName = "Port Vell";
    m.ships = std::vector<int32_t>{101};
    EXPECT_EQ(m.GetDescription(), "A merchant ship sails from Port Vell. Intercept it and take its cargo.\nShip: " +
                                      ShipData::GetTypeName(101));
    // The second ship switches the text from one merchant ship to a convoy and from a single line
    // to a list with one name per line.
    m.ships->push_back(201);
    EXPECT_EQ(m.GetDescription().find("A convoy of merchant ships sails from Port Vell."), 0u);
    EXPECT_NE(m.GetDescription().find("\nShips:\n" + ShipData::GetTypeName(101) + "\n" +
                                      ShipData::GetTypeName(201) + "\n"),
              std::string::npos);
    // The destination and ships are still filled in, so the empty text comes from the kind alone.
    m.type = eMission::fight;
    EXPECT_EQ(m.GetDescription(), "");
}

}  // namespace
