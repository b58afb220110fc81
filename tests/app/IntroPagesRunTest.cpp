// The opening story through the game executable: at the first start the main menu's start
// button leads to the intro, whose three pages are read to the end with the next button;
// after the last one the sea loads, and the intro is not remembered as skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRun.h"
#include "platform/io/PrefsStore.h"

namespace fs = std::filesystem;

TEST(IntroPagesRun, TheFirstStartShowsTheThreePagesAndGoesOnToTheSea) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-intro-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << "waitfor Scene loaded: mainmenu 600\n"
                                         "wait 2\n"
                                         "click Main/Start\n"
                                         "waitfor IntroPage: page 1 shown 600\n"
                                         "click Intro/Next\n"
                                         "waitfor IntroPage: page 2 shown 600\n"
                                         "click Intro/Next\n"
                                         "waitfor IntroPage: page 3 shown 600\n"
                                         "click Intro/Next\n"
                                         "waitfor Scene loaded: sea 900\n"
                                         "wait 1s\n"
                                         "quit\n";
    // The configuration download goes to a closed port on loopback, never out.
    const campaign::GameRun run =
        campaign::Run("GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                      (dir / "data").string() + " --seed 3 --seconds 120 --script " + (dir / "script.txt").string() +
                      " 2>&1");
    EXPECT_EQ(run.code, 0) << run.out;
    std::vector<std::string> scenes;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(line.substr(14));
    EXPECT_EQ(scenes, (std::vector<std::string>{"start", "CloudSave", "mainmenu", "intro", "loading", "sea"})) << run.out;
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(run.out.find("IntroPage: page " + std::to_string(page) + " shown"), std::string::npos) << page;
    EXPECT_EQ(run.out.find("IntroPage: page 4"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    PrefsStore prefs(dir / "data" / "prefs.sqlite");
    ASSERT_TRUE(prefs.Open());
    EXPECT_FALSE(prefs.HasKey("SkippedIntro")) << "read to the end, not skipped";
    fs::remove_all(dir);
}
