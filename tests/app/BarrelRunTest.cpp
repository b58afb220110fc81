// Barrels overboard through the game executable: the test scene "BarrelChase" sets out the
// player's brig under full sail with powder barrels in its hold and a hostile brig 60 units
// astern, sent after the player. The script throws a barrel astern every two seconds
// through the ship controls; the driver's watch logs each barrel and both hulls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "TestSceneRun.h"

namespace {

struct Seen {
    double x = 0, z = 0, time = 0;
    int hull = 0;
};

std::vector<Seen> Lines(const std::string& out, const std::string& pattern, bool withHull) {
    std::vector<Seen> seen;
    const std::regex line(pattern);
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        Seen s;
        size_t k = 1;
        if (withHull) s.hull = std::stoi((*it)[k++]);
        s.x = std::stod((*it)[k++]);
        s.z = std::stod((*it)[k++]);
        s.time = std::stod((*it)[k]);
        seen.push_back(s);
    }
    return seen;
}

TEST(BarrelRun, BarrelsThrownFromTheFleeingShipBlowUpOnThePursuer) {
    std::string script = "waitfor is the active ship 600\nwait 5s\n";
    for (int i = 0; i < 10; ++i) script += "send ShipControl ThrowBarrel\nwait 2s\n";
    script += "wait 5s\nquit\n";
    const campaign::GameRun run = campaign::RunTestScene("BarrelChase", script);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;

    const std::string num = R"(([-0-9.eE+]+))";
    const std::string at = num + "," + num + ".* at time " + num;
    const auto thrown = Lines(out, "SceneWatch: barrel \\d+ thrown at " + at, false);
    const auto gone = Lines(out, "SceneWatch: barrel gone at " + at, false);
    const auto hostile = Lines(out, "SceneWatch: Hostile_0 hull (\\d+) .* at " + at, true);
    ASSERT_EQ(thrown.size(), 10u) << "a barrel every 2 s, ten in the hold\n" << out;

    // The thrower is under way: each barrel leaves it further along its course.
    for (size_t i = 1; i < thrown.size(); ++i) EXPECT_GT(thrown[i].z, thrown[i - 1].z + 3) << out;

    // The pursuer loses 10 hull points, the barrel's charge, in the very frame a barrel goes
    // off within its length, and every loss is such a blast (the player's ship, ahead of it,
    // brings no broadside to bear).
    ASSERT_GE(hostile.size(), 3u) << "two barrels at least blew up on the pursuer\n" << out;
    for (size_t i = 1; i < hostile.size(); ++i) {
        EXPECT_EQ(hostile[i - 1].hull - hostile[i].hull, 10) << "at " << hostile[i].time;
        const bool blast = std::any_of(gone.begin(), gone.end(), [&](const Seen& b) {
            return std::fabs(b.time - hostile[i].time) < 1e-3 &&
                   std::hypot(b.x - hostile[i].x, b.z - hostile[i].z) < 20;
        });
        EXPECT_TRUE(blast) << "hull lost at " << hostile[i].time << " with no barrel going off there\n" << out;
    }
    EXPECT_EQ(out.find("SceneFleet Player: ship 0 sank"), std::string::npos) << "the player's ship gets away";
}

}  // namespace
