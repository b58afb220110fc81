// The ship's mortar through the game executable: the test scene "MortarShot" sets out the
// player's brig with the mortar upgrade and shells in its hold, in guns mode, and a hostile
// brig holding its place on the mortar's bearing, its stern where the shells come down (the
// furled sails above its deck would take them with no harm to the hull). The script fires
// eight shells; the driver's watch logs the range marker, each shell and the hulls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "TestSceneRun.h"

namespace {

constexpr double radToDeg = 57.29577951308232;

struct Point {
    double x = 0, z = 0, time = 0, height = 0;
};

double BearingOf(const Point& from, const Point& to) { return std::atan2(to.x - from.x, to.z - from.z) * radToDeg; }
double DistanceOf(const Point& from, const Point& to) { return std::hypot(to.x - from.x, to.z - from.z); }

TEST(MortarRun, ShellsComeDownOnTheMarkedBearingAndHoleTheHullTheyStrike) {
    // The first shot waits out one reload from the start of game time.
    std::string script = "waitfor is the active ship 600\nwait 3s\n";
    for (int i = 0; i < 8; ++i) script += "send ShipControl FireMortar\nwait 2.5s\n";
    script += "wait 10s\nquit\n";
    const campaign::GameRun run = campaign::RunTestScene("MortarShot", script);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;

    const std::string num = R"(([-0-9.e+]+))";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("SceneWatch: mortar mark at " + num + "," + num))) << out;
    const Point mark{std::stod(m[1]), std::stod(m[2])};
    std::vector<Point> fired, down;
    std::vector<double> fireBearings;
    const std::regex firedLine("SceneWatch: shell \\d+ fired at " + num + "," + num + " bearing " + num);
    for (std::sregex_iterator it(out.begin(), out.end(), firedLine), end; it != end; ++it) {
        fired.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
        fireBearings.push_back(std::stod((*it)[3]));
    }
    const std::regex downLine("SceneWatch: shell down at " + num + "," + num + " height " + num + " at time " + num);
    for (std::sregex_iterator it(out.begin(), out.end(), downLine), end; it != end; ++it)
        down.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[4]), std::stod((*it)[3])});
    ASSERT_EQ(fired.size(), 8u) << "a shot every 2.5 s, the reload being 2 s\n" << out;
    ASSERT_EQ(down.size(), 8u) << out;

    // The marker stands 170 units out along the mortar's bearing; every shell leaves within
    // the 2 degrees of the spread about it and comes down on it, about as far out.
    const Point muzzle = fired.front();
    const double marked = BearingOf(muzzle, mark);
    EXPECT_NEAR(DistanceOf(muzzle, mark), 170, 3);
    for (double b : fireBearings) EXPECT_NEAR(b, marked, 2.1);
    std::vector<double> spread;
    for (const Point& p : down) {
        EXPECT_NEAR(BearingOf(muzzle, p), marked, 2.5) << p.x << "," << p.z;
        EXPECT_NEAR(DistanceOf(muzzle, p), DistanceOf(muzzle, mark), 15) << p.x << "," << p.z;
        spread.push_back(BearingOf(muzzle, p));
    }
    EXPECT_GT(*std::max_element(spread.begin(), spread.end()) - *std::min_element(spread.begin(), spread.end()), 2)
        << "the shots are spread about the bearing";

    // The enemy's hull loses points in the very frame a shell comes down on its deck, and
    // only then; the player's ship is untouched.
    const std::regex hullLine("SceneWatch: Hostile_0 hull (\\d+) .* at time " + num);
    std::vector<std::pair<int, double>> hulls;
    for (std::sregex_iterator it(out.begin(), out.end(), hullLine), end; it != end; ++it)
        hulls.emplace_back(std::stoi((*it)[1]), std::stod((*it)[2]));
    ASSERT_GE(hulls.size(), 2u) << "a shell holed the enemy's hull\n" << out;
    for (size_t i = 1; i < hulls.size(); ++i) {
        EXPECT_LT(hulls[i].first, hulls[i - 1].first);
        const bool struck = std::any_of(down.begin(), down.end(), [&](const Point& p) {
            return std::fabs(p.time - hulls[i].second) < 1e-3 && p.height > -1;
        });
        EXPECT_TRUE(struck) << "hull lost at " << hulls[i].second << " with no shell striking then\n" << out;
    }
    const std::regex playerHull("SceneWatch: Player_0 hull");
    EXPECT_EQ(std::distance(std::sregex_iterator(out.begin(), out.end(), playerHull), std::sregex_iterator()), 1)
        << out;
}

}  // namespace
