// The world-map fleets through the game executable on a real data folder: a stored
// campaign whose conquered town is due a military fleet sends one from the town's start
// node and stores it, and a town besieged longer than its siege days is lost at the sea
// scene's start, its fleet gone from the stored record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

using campaign::voyageScript;
using campaign::Play;
using campaign::StoredRecord;
namespace fs = std::filesystem;

// Where the variable parts of a stored record lie: the fields after the ship and building
// records are lists written as a count and then that many fields.
struct RecordLayout {
    // heldTowns: the number of conquest days the record lists.
    RecordLayout(const std::vector<std::string>& f, size_t heldTowns) {
        const size_t records = std::stoul(f.at(23));
        size_t i = 24 + records;
        i += 1 + std::stoul(f.at(i));  // treasure-map areas
        i += 1 + std::stoul(f.at(i));  // premium maps
        towns = i;
        i += 1 + std::stoul(f.at(i));  // conquered towns
        i += 1;                        // bought features
        i += 1 + std::stoul(f.at(i));  // known locations
        fleets = i;
        // From the end: the version mark, the previous area, the side quests, then the
        // conquest days (a list) after the fleet generation day.
        const size_t mark = f.size() - 2;  // the record ends with ";"
        conquestDays = mark - 3 - heldTowns;
        generationDay = conquestDays - 1;
    }
    size_t towns = 0, fleets = 0, conquestDays = 0, generationDay = 0;
};

class WorldFleetsRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data);
        const campaign::GameRun first = Play(data, voyageScript);
        ASSERT_EQ(first.code, 0) << first.out;
        fields = StoredRecord(data);
        ASSERT_GT(fields.size(), 40u) << first.out;
        ASSERT_EQ(fields.back(), "") << "a record ends with ';'";
        const RecordLayout at(fields, 0);
        ASSERT_EQ(fields.at(at.towns), "0") << "a new campaign holds no town";
        ASSERT_EQ(fields.at(at.fleets), "0") << "and no world-map fleet";
        ASSERT_EQ(fields.at(at.generationDay), "-1") << "and schedules none";
        ASSERT_EQ(fields.at(at.conquestDays), "0");
    }

    // Stores the campaign on `day`, holding Port Royal (101) since day 0, with the given
    // fleet field and fleet generation day.
    void Store(int day, const std::string& fleet, const std::string& generationDay) {
        const RecordLayout at(fields, 0);
        std::vector<std::string> f = fields;
        f.at(6) = std::to_string(day);
        f.at(at.generationDay) = generationDay;
        f.at(at.conquestDays) = "1;0";
        f.at(at.fleets) = fleet;
        f.at(at.towns) = "1;101";
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("SaveGame", StringUtil::Join(f, ";"));
        ASSERT_TRUE(store.Save());
    }

    // The stored record after a run, with its layout.
    std::vector<std::string> Stored() { return StoredRecord(data); }

    campaign::TempFolder root{"galeborn-fleets-" +
                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path data = root / "data";
    std::vector<std::string> fields;
};

TEST_F(WorldFleetsRun, ADueMilitaryFleetSetsOutForTheConqueredTownAndIsStored) {
    Store(20, "0", "20");
    const campaign::GameRun run = Play(data, voyageScript);
    ASSERT_EQ(run.code, 0) << run.out;
    const auto after = Stored();
    const RecordLayout at(after, 1);
    ASSERT_EQ(after.at(at.towns), "1");
    EXPECT_EQ(after.at(at.towns + 1), "101") << "still the player's";
    // One fleet, to 101, of Port Royal's owner (party 1), from the island 231 that the
    // chart's route graph links to it: military, under way, with 20 mod 5 + 2 ships.
    const auto fleet = StringUtil::Split(after.at(at.fleets), ',');
    ASSERT_GE(fleet.size(), 9u) << run.out;
    EXPECT_EQ(std::vector<std::string>(fleet.begin(), fleet.begin() + 6),
              (std::vector<std::string>{"1", "101", "1", "-2.05", "7.1", "1"}))
        << after.at(at.fleets);
    EXPECT_GE(std::stoi(fleet[6]), 100000) << "its uid";
    EXPECT_EQ(fleet[7], "-1");
    EXPECT_EQ(fleet[8], "2");
    EXPECT_EQ(after.at(at.generationDay), "0") << "the schedule starts afresh at the next check";
}

TEST_F(WorldFleetsRun, ATownBesiegedLongerThanItsSiegeDaysIsLostAndItsFleetLeaves) {
    // On day 20: a fleet arrived on day 15 is still within its 8 siege days; one arrived
    // on day 5 has besieged the town too long.
    const struct {
        int arrived;
        bool lost;
    } rows[] = {{15, false}, {5, true}};
    for (const auto& r : rows) {
        const std::string fleet = "1,101,1,-1.75,6.2,1,123456," + std::to_string(r.arrived) + ",2,254,254,";
        Store(20, fleet, "0");
        const campaign::GameRun run = Play(data, voyageScript);
        ASSERT_EQ(run.code, 0) << run.out;
        const auto after = Stored();
        EXPECT_EQ(after.at(1), fields.at(1)) << "the stored campaign went on";
        EXPECT_EQ(after.at(6), "20");
        const RecordLayout at(after, r.lost ? 0 : 1);
        if (r.lost) {
            EXPECT_EQ(after.at(at.towns), "0") << "the town went back to its former owner\n" << run.out;
            EXPECT_EQ(after.at(at.fleets), "0") << "the besieging fleet left";
        } else {
            EXPECT_EQ(after.at(at.towns), "1") << run.out;
            EXPECT_EQ(after.at(at.fleets), fleet) << "the siege goes on";
        }
    }
}

}  // namespace
