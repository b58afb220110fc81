// The main menu through the game executable, as a player clicks it: from a fresh data
// folder the start button leads through the intro into the sea, the HUD's menu button
// back to the main menu, and the start button again, now with a save and the intro
// skipped, through the loading scene into the same campaign.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct MenuRun {
    int code = -1;
    std::string out;
};

MenuRun PlayMenu(const fs::path& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    // The configuration download goes to a closed port on loopback, never out.
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " +
                            (dir / "data").string() + " --seed 3 --seconds 120 --script " +
                            (dir / "script.txt").string() + " 2>&1";
    MenuRun run;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
        const int status = ::pclose(p);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

TEST(MainMenuScript, StartIntroSeaAndBackThenContinueThroughTheLoadingScene) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-menu-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A waitfor matches any line of the run so far, so the second visit to a scene is
    // awaited by time, and the order of the scene loads is checked afterwards.
    const MenuRun run = PlayMenu(dir,
                                 "waitfor Scene loaded: mainmenu 600\n"
                                 "wait 2\n"
                                 "click Main/Start\n"
                                 "waitfor Scene loaded: intro 300\n"
                                 "wait 1.5s\n"  // the first page fades in, then its skip button shows
                                 "click Skip\n"
                                 "waitfor Scene loaded: sea 900\n"
                                 "wait 1s\n"
                                 "click MUI_Camera/HUD/Exit\n"
                                 "wait 1s\n"
                                 "click Main/Start\n"
                                 "wait 3s\n"
                                 "click MUI_Camera/HUD/Exit\n"
                                 "wait 1s\n"
                                 "quit\n");
    EXPECT_EQ(run.code, 0) << run.out;
    std::vector<std::string> scenes;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(line.substr(14));
    const std::vector<std::string> expected = {"start", "CloudSave", "mainmenu", "intro", "loading", "sea",
                                               "mainmenu", "loading", "sea", "mainmenu"};
    EXPECT_EQ(scenes, expected) << run.out;
    EXPECT_EQ(Count(run.out, "player starts in area=235"), 1u) << "the second visit continues the campaign";
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

// In Chinese, a language with a font of its own: the language screen's button switches
// the game to it, its back button returns to the main screen, the start button leads
// through the intro into the sea and the HUD's menu button back, and the exit button fades
// out and quits well before the run's two minutes are up.
TEST(MainMenuScript, InChineseIntoTheSeaAndBackThenTheExitButton) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-menu-ch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const MenuRun run = PlayMenu(dir,
                                 "waitfor Scene loaded: mainmenu 600\n"
                                 "wait 2\n"
                                 "click Main/Languages\n"
                                 "wait 2\n"
                                 "click Languages/CH\n"
                                 "waitfor Set Language CH 60\n"
                                 "click Languages/Back\n"
                                 "wait 2\n"
                                 "click Main/Start\n"
                                 "waitfor Scene loaded: intro 300\n"
                                 "wait 1.5s\n"
                                 "click Skip\n"
                                 "waitfor Scene loaded: sea 900\n"
                                 "wait 1s\n"
                                 "click MUI_Camera/HUD/Exit\n"
                                 "wait 1s\n"
                                 "click Main/Exit\n");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("Set Language CH  tran len: "), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.out, "Scene loaded: mainmenu"), 2u) << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << "a font row for the language, among others\n"
                                                          << run.out;
    const size_t at = run.out.find("Stopped after ");
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_LT(std::stoi(run.out.substr(at + 14)), 60 * 20) << "quit by the button, not by the run's end";
    fs::remove_all(dir);
}

}  // namespace
