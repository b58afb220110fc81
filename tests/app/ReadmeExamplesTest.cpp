// The examples of the README, run as written against the game executable: the short run
// that boots the start scene and stops in the main menu, and the script commands that
// play the menus (start a campaign through the intro, skip it, leave the sea for the main
// menu). A path or option the README names that the game does not know fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

std::string Readme() {
    std::ifstream in(fs::path(GALEBORN_ASSETS_DIR).parent_path() / "README.md");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The paragraph of the README that begins with the text, up to the next empty line.
std::string Paragraph(const std::string& readme, const std::string& start) {
    const size_t from = readme.find(start);
    if (from == std::string::npos) return {};
    const size_t to = readme.find("\n\n", from);
    return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::vector<std::string> SceneLoads(const std::string& out) {
    std::vector<std::string> scenes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(line.substr(14));
    return scenes;
}

TEST(ReadmeExamples, TheShortRunBootsTheStartSceneAndStopsInTheMainMenu) {
    // "For example `scripts/run.sh --seconds 5` boots scene "start" ..., waits its 10
    // frames, moves on through the cloud scene "CloudSave" ... to "mainmenu" and stops."
    const std::string text = Paragraph(Readme(), "For example `scripts/run.sh");
    std::smatch options;
    ASSERT_TRUE(std::regex_search(text, options, std::regex("`scripts/run\\.sh ([^`]*)`"))) << "the example is gone";
    const campaign::TempFolder root("galeborn-readme-run");
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            (root / "data").string() + " " + options[1].str() + " 2>&1";
    const campaign::GameRun run = campaign::Run(cmd);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("StartApplication: waiting 10 frames"), std::string::npos) << run.out;
    EXPECT_EQ(SceneLoads(run.out), (std::vector<std::string>{"start", "CloudSave", "mainmenu"})) << run.out;
    EXPECT_TRUE(fs::exists(root / "data" / "galeborn.log"));
}

TEST(ReadmeExamples, TheMenuScriptCommandsPlayAsWritten) {
    // "`click Main/Start` in the main menu starts a new campaign through the intro (`click
    // Skip` there) ..., and `click MUI_Camera/HUD/Exit` at sea saves and goes back to the
    // main menu."
    const std::string text = Paragraph(Readme(), "A script plays the menus");
    std::vector<std::string> clicks;
    const std::regex command("`(click [^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it)
        clicks.push_back((*it)[1].str());
    ASSERT_EQ(clicks.size(), 3u) << text;
    const std::string script = "waitfor Scene loaded: mainmenu 600\nwait 2\n" + clicks[0] +
                               "\nwaitfor Scene loaded: intro 300\nwait 1.5s\n" + clicks[1] +
                               "\nwaitfor Scene loaded: sea 900\nwait 1s\n" + clicks[2] + "\nwait 1s\nquit\n";
    const campaign::TempFolder root("galeborn-readme-menus");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path scriptFile = root / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            data.string() + " --seed 3 --seconds 120 --script " + scriptFile.string() + " 2>&1";
    const campaign::GameRun run = campaign::Run(cmd);
    EXPECT_EQ(run.code, 0) << script << run.out;
    EXPECT_EQ(SceneLoads(run.out), (std::vector<std::string>{"start", "CloudSave", "mainmenu", "intro", "loading", "sea", "mainmenu"}))
        << run.out;
    EXPECT_FALSE(campaign::StoredText(data).empty()) << "leaving the sea saved the campaign";
}

}  // namespace
