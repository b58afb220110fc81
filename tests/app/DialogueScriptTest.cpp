// The sea HUD's dialogue window and message box through the game executable, played from
// a script as the quests show them: a text of two speakers is paged with the next button,
// answered no after a fade that stops game time while it shows, a plain text is closed
// while game time runs on, and a yes/no box is answered yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CampaignRun.h"
#include "InputScript.h"

namespace {

using campaign::GameRun;
namespace fs = std::filesystem;

// Runs the sea scene on a copy of the assets whose English table holds the test texts.
GameRun PlaySea(const std::string& script) {
    campaign::TempFolder dir("galeborn-dialogue");
    fs::create_directories(dir.path() / "data");
    fs::copy(GALEBORN_ASSETS_DIR, dir.path() / "assets", fs::copy_options::recursive);
    // Seven lines of a narrator make two pages of six; the boatswain then asks.
    std::ofstream(dir.path() / "assets" / "Localization" / "locEN.txt", std::ios::app)
        << "\ntTestTwoSpeakers = One.^Two.^Three.^Four.^Five.^Six.^Seven.^#Bosun^Shall we sail on?\n"
           "tTestPlain = Fair winds.\n"
           "tTestQuestion = Drop anchor here?\n";
    return campaign::Play(dir.path() / "data", script, 100, "--assets " + (dir.path() / "assets").string());
}

// The number after `label` in the first line holding `prefix`, or -1.
double After(const std::string& out, const std::string& prefix, const std::string& label) {
    const size_t at = out.find(prefix);
    if (at == std::string::npos) return -1;
    const size_t num = out.find(label, at);
    if (num == std::string::npos) return -1;
    return std::stod(out.substr(num + label.size()));
}

TEST(DialogueScript, PagesAnswersAndTheFadeThatStopsGameTime) {
    const std::string w = "MUI_Camera/Window_Quest/";
    const GameRun run = PlaySea("waitfor Scene loaded: sea 1200\n"
                                    "wait 30\n"
                                    "dialogue tTestTwoSpeakers yesno fade\n"
                                    "wait 150\n"  // 2.5 s: the fade in takes one second of real time
                                    "click " + w + "ButtonNext\n"  // the narrator's second page
                                    "wait 3\n"
                                    "click " + w + "ButtonNext\n"  // the boatswain
                                    "wait 3\n"
                                    "click " + w + "ButtonNo\n"
                                    "waitfor Dialogue answer: no 200\n"
                                    "dialogue tTestPlain\n"
                                    "wait 60\n"
                                    "click " + w + "ButtonClose\n"
                                    "waitfor Dialogue answer: yes 30\n"
                                    "messagebox tTestQuestion yesno\n"
                                    "wait 3\n"
                                    "click MUI_Camera/Mission_UI/MessageBox/ButtonYes\n"
                                    "waitfor Message box answer: yes 30\n"
                                    "quit\n");
    ASSERT_EQ(run.code, 0) << run.out;
    // The dialogue with the fade stayed open for more than two seconds of real time, but
    // game time ran only while the screen darkened and lightened: half of each second.
    const double shown = After(run.out, "Dialogue tTestTwoSpeakers shown", "game time ");
    const double answered = After(run.out, "Dialogue answer: no", "game time ");
    ASSERT_GE(shown, 0) << run.out;
    EXPECT_NEAR(answered - shown, 1.0, 0.1) << run.out;
    EXPECT_EQ(After(run.out, "Dialogue answer: no", "time scale "), 1) << "the time scale is back before the answer";
    // Without the fade game time runs on: a second while it shows, and a few frames.
    const double plainShown = After(run.out, "Dialogue tTestPlain shown", "game time ");
    const double plainAnswered = After(run.out, "Dialogue answer: yes", "game time ");
    EXPECT_NEAR(plainAnswered - plainShown, 1.0, 0.1) << run.out;
    EXPECT_NE(run.out.find("Message box answer: yes"), std::string::npos);
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
}

TEST(DialogueScript, TheAnswerButtonsWaitForTheLastPage) {
    // The no button only shows on the boatswain's page: clicking it on the first fails.
    const GameRun run = PlaySea("waitfor Scene loaded: sea 1200\n"
                                    "wait 30\n"
                                    "dialogue tTestTwoSpeakers yesno\n"
                                    "wait 3\n"
                                    "click MUI_Camera/Window_Quest/ButtonNo\n"
                                    "quit\n");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("no active object 'MUI_Camera/Window_Quest/ButtonNo'"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Dialogue answer"), std::string::npos) << run.out;
}

TEST(DialogueScript, HelpExplainsTheCommandsAndMalformedLinesAreRefused) {
    const GameRun help = campaign::Run(std::string(GALEBORN_EXE) + " --help");
    for (const char* command : {"dialogue KEY [yesno] [fade]", "messagebox KEY [yesno]"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    for (const char* line : {"dialogue", "dialogue tX fast", "messagebox", "messagebox tX fade"}) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(line, error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << line;
    }
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse("dialogue tX fade yesno\ndialogue tX\nmessagebox tY yesno\nmessagebox tY\n", error)) << error;
}

}  // namespace
