// The ship book and the ship-class table through the game executable: on the first visit
// to the start town the book opens on the premium group with a preview ship, turns through
// every group in its order back to the first (each with ships, each showing one) and pages
// within a group; then the class table opens and both close back to the port root (the
// script's clicks on the port root fail the run otherwise).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ShipBookRun, TheBookOpensOnTheFirstVisitAndTurnsThroughEveryGroup) {
    const campaign::TempFolder root("galeborn-shipbook");
    const fs::path data = root / "data";
    fs::create_directories(data);

    const std::string book = "MUI_Camera/HUD/Port/ShipBook/";
    // A change of group or ship fades out and in (0.5 s each, 60 frames a second).
    const std::string pastFade = "wait 90\n";
    std::string script = std::string(campaign::anchorScript) + "click MUI_Camera/HUD/Port/Harbour/ShipBook\n" +
                         "waitfor ShipBook: showing 120\n" + "wait 10\n" + "click " + book + "NextShip\n" + pastFade;
    for (int i = 0; i < 6; ++i) script += "click " + book + "NextType\n" + pastFade;
    script += "click " + book + "PrevType\n" + pastFade + "click " + book + "Close\n" + pastFade +
              "click MUI_Camera/HUD/Port/Harbour/ShipTypes\n" + "wait 10\n" +
              "click MUI_Camera/HUD/Port/ShipTypes/Close\n" + "wait 10\n" + campaign::leaveScript;
    campaign::GameRun run = campaign::Play(data, script, 180);
    ASSERT_EQ(run.code, 0) << run.out;

    // The groups in the order they were shown, each with its count of ships.
    std::vector<int> groups;
    const std::regex group("ShipBook: group ([0-9]) with ([0-9]+) ships");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), group); it != std::sregex_iterator(); ++it) {
        groups.push_back(std::stoi((*it)[1]));
        EXPECT_GT(std::stoi((*it)[2]), 0) << "group " << (*it)[1] << " is empty in the shipped catalogue";
    }
    EXPECT_EQ(groups, (std::vector<int>{3, 1, 2, 6, 5, 4, 3, 4})) << run.out;
    // The first visit shows the first premium ship, then its neighbour, then one ship of
    // every group as it comes up.
    std::vector<std::string> shown;
    const std::regex showing("ShipBook: showing ([0-9]+)");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), showing); it != std::sregex_iterator(); ++it)
        shown.push_back((*it)[1]);
    ASSERT_EQ(shown.size(), 9u) << run.out;
    EXPECT_NE(shown[0], shown[1]) << "the next ship of the premium group";
    EXPECT_EQ(shown[7], shown[1]) << "back in the premium group: the ship it was left on";
    EXPECT_EQ(run.out.find("ShipBook: Not found"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("has no ships"), std::string::npos) << run.out;
    // Nothing went wrong from the opening of the book to the end of the run.
    const size_t opened = run.out.find("ShipBook: group");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_EQ(run.out.find("[error]", opened), std::string::npos) << run.out.substr(opened);
}

}  // namespace
