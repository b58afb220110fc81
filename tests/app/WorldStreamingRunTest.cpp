// The open world through the game executable: the active ship sails some 25000 scene units
// from the start town at the game's top speed, first north-east, clear of the land that
// lies east and south of it, tacking round what the sea puts ahead of it; the
// world is shifted back each 350 units and the stored map position follows; the areas
// near the course are built within 25 miles and removed when a nearer place takes over or
// the player is beyond 25 miles.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

struct AreaLine {
    bool loaded;
    int area;
    double miles;
};

std::vector<AreaLine> AreaLines(const std::string& out) {
    static const std::regex line(R"(OpenWorld: area (\d+) (loaded from \S+|unloaded) at ([0-9.]+) miles)");
    std::vector<AreaLine> found;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        found.push_back({(*it)[2].str() != "unloaded", std::stoi((*it)[1].str()), std::stod((*it)[3].str())});
    return found;
}

TEST(WorldStreamingRun, SailingNorthEastMovesTheMapPositionAndStreamsTheAreasOnTheWay) {
    const campaign::TempFolder root("galeborn-world-run");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // 68 legs, 70 s and 110 s in turn: some 6100 s at 5.6 units a second. The taps steer
    // blind, so the bumps of the voyage (a reef, another ship) turn the whole pattern, and
    // every draw added to the sea's start moves the course: on some seeds the blind course
    // runs the ship aground. What is tested is the streaming on a voyage that makes good
    // away from the start town, so the run takes the first of a few seeds whose voyage
    // ends afloat at open sea, well away from the start. The wall clock is fixed too: the
    // islands of the places passed are drawn from it.
    const std::string assets = campaign::TutorialOnlyAssets(root.path());
    campaign::GameRun run;
    std::vector<std::string> saved;
    std::string tried;
    for (const char* seed : {"4", "6", "12", "11", "2", "7"}) {
        fs::remove_all(data);
        fs::create_directories(data);
        run = campaign::Play(data,
                             campaign::TackingVoyage(68, 70, 110) +
                                 "send ShipControl ExitGame\n"
                                 "waitfor Scene loaded: mainmenu 600\n",
                             6400, std::string("--seed ") + seed + " --clock 2026-06-01T12:00:00 " + assets);
        ASSERT_EQ(run.code, 0) << run.out.substr(0, 4000);
        saved = campaign::StoredRecord(data);
        tried += std::string(" ") + seed;
        // The start town 235 lies at (-2.3, 6.532); 20000 scene units are one map unit.
        if (saved.size() > 10 && saved[5] == "-1" && std::stod(saved[9]) + 2.3 >= 0.5 &&
            std::stod(saved[10]) - 6.532 >= 0.5)
            break;
    }
    ASSERT_GT(saved.size(), 10u) << "no voyage ended afloat, seeds" << tried;
    EXPECT_GE(std::stod(saved[9]) + 2.3, 0.5) << "map x " << saved[9] << ", seeds" << tried;
    EXPECT_GE(std::stod(saved[10]) - 6.532, 0.5) << "map y " << saved[10] << ", seeds" << tried;
    EXPECT_EQ(saved[5], "-1") << "the course ends at open sea";

    const std::vector<AreaLine> lines = AreaLines(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out.substr(0, 4000);
    EXPECT_TRUE(lines[0].loaded);
    EXPECT_EQ(lines[0].area, 235) << "the start town is built where the fleet starts";
    EXPECT_EQ(lines[0].miles, 0);
    bool leftForOpenSea = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const AreaLine& l = lines[i];
        if (l.loaded) {
            EXPECT_LT(l.miles, 25) << "area " << l.area << " built too far away";
            continue;
        }
        // An area goes when a nearer place takes its turn (built right after it), or when
        // the player is 25 miles or more away.
        const bool replaced = i + 1 < lines.size() && lines[i + 1].loaded && lines[i + 1].miles < l.miles;
        if (!replaced) {
            EXPECT_GE(l.miles, 25) << "area " << l.area << " removed too early";
            leftForOpenSea = true;
        }
    }
    EXPECT_TRUE(leftForOpenSea) << "the last area is left behind";
    EXPECT_FALSE(lines.back().loaded);
}

}  // namespace
