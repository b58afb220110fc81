// The game camera through the executable: at sea the view shortcuts switch the camera
// between its views, and each switch is written to the log as it happens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

// The views in the order the log names them ("Camera view: NAME").
std::vector<std::string> ViewsShown(const std::string& out) {
    std::vector<std::string> views;
    std::istringstream lines(out);
    const std::string mark = "Camera view: ";
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find(mark); at != std::string::npos) views.push_back(line.substr(at + mark.size()));
    return views;
}

// F the spyglass on and off, the quote key the top view on and off, then the zoom keys:
// '[' held until the orbit gives way to the first-person view, ']' held until it comes back.
TEST(CameraViews, TheShortcutsSwitchTheViewsAtSea) {
    const campaign::TempFolder root("galeborn-camera");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const campaign::GameRun run = campaign::Play(data,
                                                 "waitfor Scene loaded: sea 600\n"
                                                 "waitfor Camera view: orbit 600\n"
                                                 "wait 5\n"
                                                 "key F\n"
                                                 "waitfor Camera view: spyglass 30\n"
                                                 "wait 5\n"
                                                 "key F\n"
                                                 "wait 5\n"
                                                 "key Quote\n"
                                                 "waitfor Camera view: top 30\n"
                                                 "wait 5\n"
                                                 "key Quote\n"
                                                 "wait 5\n"
                                                 "keydown LeftBracket\n"
                                                 "waitfor Camera view: first person 600\n"
                                                 "keyup LeftBracket\n"
                                                 "wait 5\n"
                                                 "keydown RightBracket\n"
                                                 "wait 2s\n"
                                                 "keyup RightBracket\n"
                                                 "wait 5\n"
                                                 "quit\n",
                                                 120);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::vector<std::string> expected{"orbit", "spyglass", "orbit", "top", "orbit", "first person", "orbit"};
    EXPECT_EQ(ViewsShown(run.out), expected) << run.out;
}

}  // namespace
