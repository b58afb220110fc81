// The game executable run as a player would: boot, options, scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "InputScript.h"
#include "Options.h"

namespace {
struct GameRun {
    int code;
    std::string out;
};

GameRun RunGame(const std::string& args) {
    auto dir = std::filesystem::temp_directory_path() / ("galeborn-app-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The configuration download goes to a closed port on loopback, never out.
    std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " + dir.string() + " " + args + " 2>&1";
    GameRun run{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    int status = ::pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dir);
    return run;
}

std::string WriteScript(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << text;
    return path.string();
}
}  // namespace

TEST(Driver, BootsStartThenMainMenuAndStops) {
    GameRun r = RunGame("--frames 100");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Scene loaded: start"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Scene loaded: mainmenu"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Stopped after 100 frames"), std::string::npos) << r.out;
}

TEST(Driver, HelpExplainsEveryOptionAndBadOptionsFail) {
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--help", "--data-dir", "--assets", "--frames", "--seconds", "--fps",
                               "--speed", "--script", "--scene", "send PATH"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(RunGame("--frames").code, 2);
    EXPECT_EQ(RunGame("--bogus").code, 2);
    EXPECT_EQ(RunGame("--frames -3").code, 2);
}

TEST(Driver, ScriptExpectationsDecideTheExitCode) {
    std::string good = WriteScript("good", "expect Scene loaded: mainmenu\nwaitfor Scene loaded: mainmenu 60\nkey Space\nquit\n");
    GameRun ok = RunGame("--script " + good);
    EXPECT_EQ(ok.code, 0) << ok.out;

    std::string missed = WriteScript("missed", "expect no such line\nwait 5\n");
    GameRun bad = RunGame("--script " + missed + " --frames 20");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("never showed \"no such line\""), std::string::npos) << bad.out;

    std::string rejected = WriteScript("rejected", "reject mainmenu\nwait 30\n");
    EXPECT_EQ(RunGame("--script " + rejected).code, 1);

    std::string timeout = WriteScript("timeout", "waitfor never comes 10\n");
    EXPECT_EQ(RunGame("--script " + timeout).code, 1);

    std::string clickNothing = WriteScript("click", "wait 20\nclick NoSuchObject\n");
    EXPECT_EQ(RunGame("--script " + clickNothing).code, 1);
    for (auto* p : {&good, &missed, &rejected, &timeout, &clickNothing}) std::filesystem::remove(*p);
}

TEST(Driver, SceneOptionAndSentMessages) {
    // The main menu hands over to the asked scene; a message goes to the named object as a
    // bound button would send it (this object has no receiver, which the log reports).
    std::string script = WriteScript("send", "waitfor Scene loaded: loading 120\nsend Progress NoSuchMethod\nwait 2\n");
    GameRun r = RunGame("--scene loading --script " + script);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("SendMessage NoSuchMethod has no receiver! (object 'Progress')"), std::string::npos) << r.out;
    std::string missing = WriteScript("sendmissing", "wait 5\nsend NoSuchObject Anything\n");
    EXPECT_EQ(RunGame("--script " + missing).code, 1);
    for (auto* p : {&script, &missing}) std::filesystem::remove(*p);
}

TEST(Driver, SecondsOfGameTime) {
    GameRun r = RunGame("--seconds 1 --fps 30");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Stopped after 30 frames"), std::string::npos) << r.out;
}

TEST(InputScriptParse, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait x", "line 1"},
        {"# fine\nkey NoSuchKey", "line 2: unknown key name"},
        {"click", "line 1: click needs"},
        {"dance", "line 1: unknown command"},
        {"expect", "line 1: expect needs"},
        {"send Root", "line 1: send needs"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse("wait 3\nwait 2.5s\nkey Space\nkeydown LeftArrow\nkeyup LeftArrow\ntype hello\n"
                        "click Root/Button\nsend Root/Controls ExitGame\nsend Root SetText two words\nwaitfor text 10\n"
                        "expect a\nreject b\nquit\n", error))
        << error;
}
