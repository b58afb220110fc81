// Thirty minutes of game time of open-sea sailing through the game executable, at the
// game's top speed (x5) with a fixed seed: the active ship leaves the start town on the
// north-easterly course that clears its land and tacks every 90 s between north and
// east (the wind blows from the west), as a captain would to keep clear of what the sea
// puts ahead of the ship; on their timers the sea brings waves of traffic, a whaler,
// groups of reefs, a floating crate, survivors and a wreck; a warship of another nation
// takes the player's ship as its target. The run is followed through
// the generator's trace lines in the log. The bosun's dialogue about a ghost ship hides
// the HUD (and with it the traffic) until it is closed, so the script closes it whenever
// it is open.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

struct Placed {
    std::string kind;
    int slot;  // -1 for the kinds that have no slot
};

std::vector<Placed> PlacedLines(const std::string& out) {
    static const std::regex line(R"(OpenWorld: placed ([a-z ]+?)(?: in slot (\d+))? at \()");
    std::vector<Placed> found;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        found.push_back({(*it)[1].str(), (*it)[2].matched ? std::stoi((*it)[2].str()) : -1});
    return found;
}

TEST(SeaEncountersRun, ThirtyMinutesAtTopSpeedBringTrafficAWhalerReefsACrateSurvivorsAndAWreck) {
    const campaign::TempFolder root("galeborn-encounters-run");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // Twenty legs of 90 s, tacking between north and east.
    std::string script = campaign::TackingVoyage(20, 90, 90);
    script += "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\n";
    // The seed is one whose wind and traffic let the tacks keep clear of the shore north-east
    // of the start town: short rudder taps cannot turn a ship that stopped with its bow
    // on land, and on many seeds the voyage ends on that shore (the sea then brings nothing
    // new: nothing is left behind, and the ships in the slots stay near). Every draw added
    // to the start (the music's first tune among them) moves the course, and so does the
    // pace of the taps (the on-screen wheel turns the rudder for the steering keys); seed 2
    // is one of the few of the first sixteen whose course clears the shore and passes land
    // near enough for a wreck today.
    const campaign::GameRun run =
        campaign::Play(data, script, 2000,
                       "--seed 2 --clock 2026-06-01T12:00:00 " + campaign::TutorialOnlyAssets(root.path()));
    ASSERT_EQ(run.code, 0) << run.out.substr(0, 4000);
    // At x5, 1800 s of game time take some 22000 frames of 1/60 s; at x1 they would take
    // 108000.
    static const std::regex stopped(R"(Stopped after (\d+) frames)");
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(run.out, frames, stopped));
    EXPECT_LT(std::stol(frames[1].str()), 30000) << "the game ran at its top speed";

    const std::vector<Placed> placed = PlacedLines(run.out);
    std::map<std::string, int> count;
    std::set<int> shipSlots, reefSlots;
    int reefGroups = 0;
    for (const Placed& p : placed) {
        ++count[p.kind];
        if (p.kind == "reef") {
            reefSlots.insert(p.slot);
            reefGroups += p.slot == 0;
        } else if (p.slot >= 0) {
            shipSlots.insert(p.slot);
        }
    }
    const int ships = count["merchant"] + count["warship"] + count["whaler"] + count["ghost ship"];
    // A wave every 50.2 s once the town lies 1500 behind; slot 0 is tried in every one.
    EXPECT_GE(ships, 10) << run.out;
    EXPECT_GE(count["merchant"], 1);
    EXPECT_GE(count["warship"], 1);
    EXPECT_TRUE(shipSlots.count(0));
    EXPECT_GE(shipSlots.size(), 3u) << "the later slots by their chances";
    EXPECT_GE(count["whaler"], 1) << "the fourth ship chosen is a whaler";
    // A new reef group at the first 44.2 s step after the last one's anchor lies 1500
    // behind; a group is one to three reefs.
    EXPECT_GE(reefGroups, 2) << "a group was replaced";
    EXPECT_GE(reefSlots.size(), 2u) << "a group of more than one reef";
    // The crate is moved ahead each time the ship leaves it 1200 behind; survivors come
    // after 180..359 s; the first wreck after 50..249 s beside the land near the course.
    EXPECT_GE(count["crate"], 2);
    EXPECT_GE(count["survivors"], 1);
    EXPECT_GE(count["wreck"], 1) << run.out.substr(run.out.size() > 6000 ? run.out.size() - 6000 : 0);

    // A warship of a nation other than the player's comes for the player's ship: it takes
    // it as its target once within 900.
    static const std::regex warship(R"(OpenWorld: placed warship in slot \d+ at \([^)]*\), type \d+, party (\d+))");
    static const std::regex hunter(R"(ShipAI: \S+ of party (\d+) takes the player's ship)");
    std::set<std::string> warshipParties, hunterParties;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), warship), end; it != end; ++it)
        warshipParties.insert((*it)[1].str());
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), hunter), end; it != end; ++it)
        hunterParties.insert((*it)[1].str());
    bool warshipCame = false;
    for (const std::string& p : hunterParties) warshipCame = warshipCame || warshipParties.count(p);
    EXPECT_TRUE(warshipCame) << "a warship of the traffic targets the player's ship";

    // The voyage stayed in open water, unhurt: the ship made its way some 8000 units
    // north-east (the start town 235 lies at map (-2.3, 6.532); 20000 scene units are one
    // map unit). A ship aground or caught on a reef would end far short of this.
    const auto saved = campaign::StoredRecord(data);
    ASSERT_GT(saved.size(), 10u) << run.out.substr(run.out.size() > 6000 ? run.out.size() - 6000 : 0);
    EXPECT_GE(std::stod(saved[9]) + 2.3, 0.25) << "map x " << saved[9];
    EXPECT_GE(std::stod(saved[10]) - 6.532, 0.25) << "map y " << saved[10];
}

}  // namespace
