// The game executable run as a player would: boot, options, scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"

#include "InputScript.h"
#include "Options.h"

namespace {
namespace fs = std::filesystem;

// What one finished run of the executable left behind: its exit status and the text it printed,
// which the tests search for log lines.
struct GameRun {
    // Stays -1 when the shell could not be started or did not exit normally, a value that none of
    // the expected codes 0, 1 and 2 can match.
    int code;
    // Standard output and standard error in one string, since the command line ends in 2>&1.
    // Failed checks print it, so that a broken run can be read from the test log.
    std::string out;
};

// Runs the game on the data folder dataDir, which is kept.
GameRun RunGameIn(const fs::path& dataDir, const std::string& args) {
    // The configuration download goes to a closed port on loopback, never out.
    std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                      dataDir.string() + " " + args + " 2>&1";
    GameRun run{-1, ""};
    // The command goes through a shell, which is what makes the leading variable assignment work
    // and lets a caller pass an empty argument as two single quotes. Anything in args is therefore
    // split and quoted by the shell's rules.
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    // The pipe is drained up to the end of the output before it is closed, so the game is not cut
    // off while still writing. Chunks are appended by byte count, which keeps zero bytes; the
    // binary script test relies on that when it searches for them.
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    int status = ::pclose(p);
    // If the shell stays in between and the game dies from a signal, the shell exits normally with
    // 128 plus the signal number; if the shell itself was replaced by the game, this gives -1.
    // Both read as a failure.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A throw-away data folder for one test.
fs::path FreshDataDir(const std::string& name) {
    // The process id keeps test programs running side by side apart, and the name keeps the
    // folders of one process apart. A name used again gets the same path, which is why leftovers
    // are deleted before the folder is created. Deleting a folder that does not exist is no error.
    auto dir = fs::temp_directory_path() / ("galeborn-app-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the game on a fresh data folder, removed afterwards.
GameRun RunGame(const std::string& args) {
    // The name is the same for each call, so two of these runs must not overlap within one
    // process. A test that has to look into the folder afterwards uses FreshDataDir and RunGameIn
    // itself.
    const fs::path dir = FreshDataDir("run");
    GameRun run = RunGameIn(dir, args);
    fs::remove_all(dir);
    return run;
}

// A file that is missing or cannot be opened gives an empty string, just as an empty file does, so
// a caller has to tell the two apart by other means.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The script goes straight into the temporary folder, outside any data folder, so removing a run's
// data leaves it in place. The same name in the same process overwrites the earlier script. The
// unnamed stream closes at the end of its statement, so the text is on disk before the path is
// handed out.
std::string WriteScript(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << text;
    return path.string();
}
}  // namespace

// No script takes part here: the frame limit alone ends the run, and the start scene has to hand
// over to the main menu within those 100 frames.
TEST(Driver, BootsStartThenMainMenuAndStops) {
    GameRun r = RunGame("--frames 100");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Scene loaded: start"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Scene loaded: mainmenu"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Stopped after 100 frames"), std::string::npos) << r.out;
}

// The language is passed through the LANGUAGE variable of the test process itself, which the game
// inherits when the shell starts it.
TEST(Driver, TheSystemLanguageChoosesTheTranslationAndItsFont) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {{"en_US", "EN"}, {"fr_FR", "FR"}, {"zh_CN", "CH"}};
    // The value is copied at once because a later setenv may invalidate the pointer. After that
    // the pointer is only compared with null, to tell a variable that was unset from one that was
    // set but empty.
    const char* before = std::getenv("LANGUAGE");
    const std::string saved = before ? before : "";
    // The language check follows the configuration download, whose refusal comes back from
    // the HTTP worker in real time: the run is paced and waits for it.
    const std::string script =
        WriteScript("language", "waitfor GameConfig: CheckDownloadNewerLanguage 600\nwait 2\nquit\n");
    for (const Case& c : cases) {
        ::setenv("LANGUAGE", c.locale, 1);
        // The variable is put back right after the run and before any check, so neither the next
        // case nor a later test sees the changed language.
        GameRun run = RunGame("--speed 2 --script " + script);
        if (before) ::setenv("LANGUAGE", saved.c_str(), 1);
        else ::unsetenv("LANGUAGE");
        EXPECT_EQ(run.code, 0) << c.locale << run.out;
        // The space after the code closes the match: "curr=EN " is not found in a line where a
        // longer code merely begins with EN.
        EXPECT_NE(run.out.find(std::string("curr=") + c.code + " "), std::string::npos)
            << c.locale << run.out;
        // Every listed language has a row in the font table of the start scene.
        EXPECT_EQ(run.out.find("FontManager"), std::string::npos) << c.locale << run.out;
        EXPECT_EQ(run.out.find("Font::Load"), std::string::npos) << c.locale << run.out;
    }
}

// The help is compared with a fixed list, so an option added to the game has to be added here too.
// Exit code 2 stands for a command line that was refused, unlike 1 for a script that failed.
TEST(Driver, HelpExplainsEveryOptionAndBadOptionsFail) {
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--help", "--data-dir", "--assets", "--frames", "--seconds", "--fps",
                               "--speed", "--seed", "--clock", "--script", "--scene", "send PATH", "--headless", "--window",
                               "screenshot FILE"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Three ways to be refused: an option without its value, an unknown option, and a number below
    // the allowed range.
    EXPECT_EQ(RunGame("--frames").code, 2);
    EXPECT_EQ(RunGame("--bogus").code, 2);
    EXPECT_EQ(RunGame("--frames -3").code, 2);
    // An empty scene name is said, as a scene the content does not have is.
    const GameRun noScene = RunGame("--scene '' --frames 100");
    EXPECT_EQ(noScene.code, 2) << noScene.out;
    EXPECT_NE(noScene.out.find("--scene needs the name of a scene"), std::string::npos) << noScene.out;
    EXPECT_EQ(noScene.out.find("Scene loaded: mainmenu"), std::string::npos) << noScene.out;
}

// Three outcomes are told apart: 0 when the script held, 1 when one of its commands or
// expectations failed, and 2 when the file could not be parsed at all.
TEST(Driver, ScriptExpectationsDecideTheExitCode) {
    // The expect stands ahead of the waitfor for the same line, so it must not demand that the
    // line has already been logged when the command is reached.
    std::string good = WriteScript("good", "expect Scene loaded: mainmenu\nwaitfor Scene loaded: mainmenu 60\nkey Space\nquit\n");
    GameRun ok = RunGame("--script " + good);
    EXPECT_EQ(ok.code, 0) << ok.out;

    std::string missed = WriteScript("missed", "expect no such line\nwait 5\n");
    GameRun bad = RunGame("--script " + missed + " --frames 20");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("never showed \"no such line\""), std::string::npos) << bad.out;

    // The text is matched as a part of a log line: "Scene loaded: mainmenu" is enough to break
    // this reject.
    std::string rejected = WriteScript("rejected", "reject mainmenu\nwait 30\n");
    EXPECT_EQ(RunGame("--script " + rejected).code, 1);

    // The last word of a waitfor is its limit and the words before it are the text, here "never
    // comes" with a limit of 10.
    std::string timeout = WriteScript("timeout", "waitfor never comes 10\n");
    EXPECT_EQ(RunGame("--script " + timeout).code, 1);

    // The same missing object is given to both commands: click fails the script, while clickif
    // passes over it and lets the script go on.
    std::string clickNothing = WriteScript("click", "wait 20\nclick NoSuchObject\n");
    EXPECT_EQ(RunGame("--script " + clickNothing).code, 1);
    std::string clickIfNothing = WriteScript("clickif", "wait 20\nclickif NoSuchObject\nwait 5\n");
    // There is neither a frame limit nor a quit here, so reaching the end of the script must
    // itself end the run, or this call would not return.
    GameRun ifShown = RunGame("--script " + clickIfNothing);
    EXPECT_EQ(ifShown.code, 0) << ifShown.out;

    // Headless there is no window to take a screenshot of: the script fails, saying so.
    std::string shot = WriteScript("shot", "wait 5\nscreenshot never.png\n");
    GameRun noWindow = RunGame("--script " + shot);
    EXPECT_EQ(noWindow.code, 1) << noWindow.out;
    EXPECT_NE(noWindow.out.find("line 2: no screenshot never.png: the headless driver has no window"), std::string::npos)
        << noWindow.out;
    // A binary file for a script is a bad option; the error line shows its bytes escaped.
    std::string binary = WriteScript("binary", std::string("\x7f" "ELF\x02\x01\x01\0\xff\xfe\x1b[2J\n", 15));
    // The string is built with its length, 15, because the zero byte after the first seven would
    // otherwise end it. Its literal is split behind \x7f since the E that follows is a hex digit
    // and would be taken into the escape.
    GameRun notScript = RunGame("--script " + binary);
    EXPECT_EQ(notScript.code, 2) << notScript.out;
    EXPECT_NE(notScript.out.find("Script: line 1: unknown command '\\x7fELF\\x02\\x01\\x01\\x00\\xff\\xfe\\x1b[2J'"),
              std::string::npos)
        << notScript.out;
    // The whole output is searched for the raw bytes 0x7f, 0xff, escape and zero. The set is given
    // its length of 4 as well, or the zero at its end would not belong to it.
    EXPECT_EQ(notScript.out.find_first_of(std::string("\x7f\xff\x1b\0", 4)), std::string::npos) << notScript.out;
    for (auto* p : {&good, &missed, &rejected, &timeout, &clickNothing, &clickIfNothing, &shot, &binary})
        std::filesystem::remove(*p);
}

TEST(Driver, SceneOptionAndSentMessages) {
    // The main menu hands over to the asked scene; a message goes to the named object as a
    // bound button would send it (this object has no receiver, which the log reports).
    std::string script = WriteScript("send", "waitfor Scene loaded: loading 120\nsend Progress NoSuchMethod\nwait 2\n");
    // A message that nobody receives is logged but leaves the exit code at 0. A missing object, as
    // in the second script, fails the run.
    GameRun r = RunGame("--scene loading --script " + script);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("SendMessage NoSuchMethod has no receiver! (object 'Progress')"), std::string::npos) << r.out;
    std::string missing = WriteScript("sendmissing", "wait 5\nsend NoSuchObject Anything\n");
    EXPECT_EQ(RunGame("--script " + missing).code, 1);
    for (auto* p : {&script, &missing}) std::filesystem::remove(*p);
}

// The length in seconds is counted in game time: 1 second at 30 frames per second gives 30 frames,
// however long they really take.
TEST(Driver, SecondsOfGameTime) {
    GameRun r = RunGame("--seconds 1 --fps 30");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Stopped after 30 frames"), std::string::npos) << r.out;
}

// Options are parsed inside the test process without starting the game, so many values can be
// tried cheaply. A null error in the table marks a value that has to be accepted; otherwise the
// text needs to be only a part of the message.
TEST(DriverOptions, NumbersAreCheckedWhenParsed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;  // part of the error, or nullptr when accepted
    } cases[] = {
        {{"--seed", "42"}, nullptr},
        {{"--seed", "-7"}, nullptr},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--speed", "0"}, nullptr},
        {{"--speed", "0.001"}, nullptr},
        {{"--speed", "250"}, nullptr},
        // Paces so slow that the next frame would be due in centuries: refused.
        {{"--speed", "1e-13"}, "--speed needs 0 (as fast as possible) or a number of at least 0.001"},
        {{"--speed", "1e-300"}, "at least 0.001"},
        {{"--speed", "0.0009"}, "at least 0.001"},
        {{"--speed", "-1"}, "at least 0.001"},
        {{"--speed", "NaN"}, "at least 0.001"},
        {{"--speed", "Infinity"}, "at least 0.001"},
        {{"--seconds", "NaN"}, "--seconds needs a number of zero or more"},
        {{"--seconds", "2.5"}, nullptr},
        {{"--window", "1280x720"}, nullptr},
        {{"--window", "1280"}, "--window needs a size WxH in pixels"},
        {{"--window", "0x720"}, "--window needs a size"},
        {{"--window", "640x-1"}, "--window needs a size"},
        {{"--window", "axb"}, "--window needs a size"},
        {{"--clock", "2026-06-01T12:00:00"}, nullptr},
        {{"--clock", "noon"}, "--clock needs a time yyyy-MM-ddTHH:mm:ss"},
        {{"--scene", "sea"}, nullptr},
        {{"--scene", ""}, "--scene needs the name of a scene"},
    };
    for (const Case& c : cases) {
        // The arguments take the shape main receives, program name first, so an option and its
        // value make a count of 3. The casts only satisfy the parameter type: the strings are
        // literals, and Parse must not write to them.
        std::vector<char*> argv{const_cast<char*>("galeborn")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        std::string error;
        auto options = Options::Parse(static_cast<int>(argv.size()), argv.data(), error);
        const std::string name = std::string(c.args[0]) + " " + c.args[1];
        if (!c.error) {
            EXPECT_TRUE(options.has_value()) << name << ": " << error;
        } else {
            EXPECT_FALSE(options.has_value()) << name;
            EXPECT_NE(error.find(c.error), std::string::npos) << name << ": " << error;
        }
    }
    // A value with a leading dash has to be read as the value of --seed and not as another option,
    // and its sign has to survive.
    std::vector<char*> argv{const_cast<char*>("galeborn"), const_cast<char*>("--seed"), const_cast<char*>("-7")};
    std::string error;
    EXPECT_EQ(Options::Parse(3, argv.data(), error)->seed, -7);
    // The size must be split in the order width, height, so 800x600 becomes the pair (800, 600).
    // The --headless behind it checks that parsing goes on after a value, and that both options
    // can be given together.
    std::vector<char*> window{const_cast<char*>("galeborn"), const_cast<char*>("--window"),
                              const_cast<char*>("800x600"), const_cast<char*>("--headless")};
    auto sized = Options::Parse(4, window.data(), error);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->window, std::make_pair(800, 600));
    EXPECT_TRUE(sized->headless);
}

TEST(Driver, SlowPacesAreRefusedAndAPacedRunKeepsTime) {
    for (const char* speed : {"1e-300", "1e-13"}) {
        GameRun r = RunGame(std::string("--frames 3 --speed ") + speed);
        EXPECT_EQ(r.code, 2) << speed << ": " << r.out;
        EXPECT_NE(r.out.find("--speed needs 0 (as fast as possible) or a number of at least 0.001"),
                  std::string::npos) << r.out;
    }
    // Half a second of game time at twice real time takes a quarter of a second.
    const auto begin = std::chrono::steady_clock::now();
    // Half a second at 20 frames per second is 10 frames. Each stands for 50 ms of game time,
    // which at speed 2 is 25 ms of real time, 250 ms in all.
    GameRun paced = RunGame("--seconds 0.5 --fps 20 --speed 2");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(paced.code, 0) << paced.out;
    EXPECT_NE(paced.out.find("Stopped after 10 frames"), std::string::npos) << paced.out;
    // There is a lower bound only, slightly under the 250 ms. Starting the program counts into the
    // time and a busy machine adds to it, so an upper bound would fail at random.
    EXPECT_GE(took, 0.24);
}

TEST(Driver, AScriptTheRunCutsShortFailsTheRun) {
    struct Case {
        const char* name;
        const char* script;
        // The option that limits the run. In the failing cases it ends before the script can: 20
        // frames against a wait of 100, for example.
        const char* length;
        int code;
        const char* failure;  // part of the failure logged, or nullptr
    } cases[] = {
        {"waitfor never matched", "waitfor never comes 600\nkey Space\n", "--frames 20", 1,
         "Script: line 1: the run ended before \"never comes\" appeared in the log"},
        {"commands never run", "waitfor never comes 600\nkey Space\ntype hi\n", "--seconds 0.5", 1,
         "Script: line 2: the run ended before this command (and 1 after it) ran"},
        {"wait cut short", "wait 100\n", "--frames 20", 1, "Script: line 1: the run ended during this wait"},
        {"done in time", "waitfor Scene loaded: mainmenu 60\nwait 5\nkey Space\n", "--frames 40", 0, nullptr},
        {"quit before the end", "wait 2\nquit\nwait 100\nkey Space\n", "--frames 20", 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string file = WriteScript("cut", c.script);
        GameRun r = RunGame("--script " + file + " " + c.length);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.out;
        if (c.failure) {
            EXPECT_NE(r.out.find(c.failure), std::string::npos) << c.name << ": " << r.out;
        }
        fs::remove(file);
    }
}

TEST(Driver, EachStartDrawsAfreshUnlessSeeded) {
    // A new campaign is written when the sea scene is left; its uid is field 1 of the record.
    const std::string file = WriteScript("uid", "waitfor Scene loaded: sea 600\nwait 10\nsend ShipControl ExitGame\n"
                                                "waitfor Scene loaded: mainmenu 600\n");
    // Plays one new campaign in an empty data folder and returns its uid from the save. The seed
    // text is glued to the end of the command line, so it is either empty or starts with a space.
    auto uidOfANewCampaign = [&file](const std::string& seed) {
        const fs::path dir = FreshDataDir("uid");
        GameRun r = RunGameIn(dir, "--scene sea --script " + file + seed);
        EXPECT_EQ(r.code, 0) << r.out;
        std::string uid;
        {
            // The inner block closes the store before its folder is deleted. If the store does not
            // open or the record has fewer than two fields, uid stays empty and the prefix check
            // below fails with the run's output.
            PrefsStore store(dir / "prefs.sqlite");
            if (store.Open()) {
                auto fields = StringUtil::Split(store.GetString("SaveGame"), ';');
                if (fields.size() > 1) uid = fields[1];
            }
        }
        fs::remove_all(dir);
        EXPECT_TRUE(StringUtil::StartsWith(uid, "#!")) << uid << "\n" << r.out;
        return uid;
    };
    const std::string a = uidOfANewCampaign(""), b = uidOfANewCampaign("");
    EXPECT_NE(a, b) << "two fresh campaigns are two campaigns";
    // The same seed has to give the same uid in two separate folders, while the next seed, 12346,
    // has to give another. This shows that the uid depends on the seed and not on the folder or
    // the time.
    const std::string c = uidOfANewCampaign(" --seed 12345"), d = uidOfANewCampaign(" --seed 12345");
    EXPECT_EQ(c, d) << "a seeded run repeats";
    EXPECT_NE(c, uidOfANewCampaign(" --seed 12346"));
    fs::remove(file);

    GameRun seeded = RunGame("--frames 1 --seed -5");
    // The line break is part of the search, so that a longer number beginning with -5 would not
    // match.
    EXPECT_NE(seeded.out.find("Random seed -5\n"), std::string::npos) << seeded.out;
}

TEST(Driver, TheLogFilesOfTheLastRunsAreKeptAndALinkIsNotFollowed) {
    const fs::path dir = FreshDataDir("log");
    // The seed doubles as a mark of the run that wrote each file. With six runs and four files
    // kept, seeds 6, 5, 4 and 3 remain, newest first, and those of runs 1 and 2 are gone.
    for (int run = 1; run <= 6; ++run) {
        GameRun r = RunGameIn(dir, "--frames 1 --seed " + std::to_string(run));
        ASSERT_EQ(r.code, 0) << r.out;
    }
    auto seedIn = [&dir](const char* name) {
        const std::string text = ReadFile(dir / name);
        const size_t at = text.find("Random seed ");
        // The number starts 12 characters on, the length of "Random seed ", and reaches to the end
        // of its line. A file that is missing or has no such line gives "none", which matches no
        // seed.
        return at == std::string::npos ? std::string("none") : text.substr(at + 12, text.find('\n', at) - at - 12);
    };
    EXPECT_EQ(seedIn("galeborn.log"), "6");
    EXPECT_EQ(seedIn("galeborn.log.1"), "5");
    EXPECT_EQ(seedIn("galeborn.log.2"), "4");
    EXPECT_EQ(seedIn("galeborn.log.3"), "3");
    EXPECT_FALSE(fs::exists(dir / "galeborn.log.4"));
    const std::string last = ReadFile(dir / "galeborn.log");
    // The second search starts one character behind the first hit, so it finds something only if a
    // later run was appended to the same file.
    EXPECT_EQ(last.find("Random seed", last.find("Random seed") + 1), std::string::npos) << "one run per file";

    // A link planted in place of the log: the run goes on and logs to the console only.
    const fs::path target = dir / "elsewhere.txt";
    std::ofstream(target) << "untouched\n";
    // The regular log has to go first, because a symbolic link cannot be created under a name that
    // is already taken.
    fs::remove(dir / "galeborn.log");
    fs::create_symlink(target, dir / "galeborn.log");
    GameRun r = RunGameIn(dir, "--frames 5");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("galeborn.log is a symbolic link; it is not written"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Stopped after 5 frames"), std::string::npos) << r.out;
    // Both ends are checked: the file the link points to keeps its text, and the link itself is
    // neither replaced nor removed.
    EXPECT_EQ(ReadFile(target), "untouched\n");
    EXPECT_TRUE(fs::is_symlink(dir / "galeborn.log"));
    fs::remove_all(dir);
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
        {"screenshot", "line 1: screenshot needs a file name"},
        {"waitforfile other.log", "line 1: waitforfile needs a file and a text"},
        // The bytes of a binary file are shown escaped, never as they stand.
        {"wait 1\n\x7f" "ELF\x02\x01\xff\x1b[2J", "line 2: unknown command '\\x7fELF\\x02\\x01\\xff\\x1b[2J'"},
        {"key \xc3\x28", "line 1: unknown key name '\\xc3('"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    InputScript s;
    std::string error;
    // One script holds the accepted forms together, among them a wait in frames and one in
    // seconds, and a send whose argument contains a space.
    EXPECT_TRUE(s.Parse("wait 3\nwait 2.5s\nkey Space\nkeydown LeftArrow\nkeyup LeftArrow\ntype hello\n"
                        "click Root/Button\nsend Root/Controls ExitGame\nsend Root SetText two words\nwaitfor text 10\n"
                        "expect a\nreject b\nquit\n", error))
        << error;
}

// A wait for a line of another program's file goes on while the file is missing or holds
// the text only in part, and ends once a line holds it, even one still being written.
TEST(InputScriptWait, AWaitForAFileEndsWhenALineOfItShowsTheText) {
    const fs::path file = FreshDataDir("waitforfile") / "other.log";
    InputScript s;
    std::string error;
    // The first word is the file, the last is the limit of 100, and all words between them are the
    // text to find.
    ASSERT_TRUE(s.Parse("waitforfile " + file.string() + " Net: created session 100\nquit\n", error)) << error;
    EXPECT_TRUE(s.Step()) << "waiting while the file does not exist";
    // The stream is opened only after the first Step, because opening it creates the file and that
    // Step has to meet a missing one.
    std::ofstream out(file, std::ios::binary);
    // The flush matters, since the script reads the file by itself and would not see text still
    // held in this stream's buffer. The first line is complete but does not match, and the second
    // breaks off within "created".
    out << "Scene loaded: MultiStart\nNet: crea" << std::flush;
    EXPECT_TRUE(s.Step());
    EXPECT_TRUE(s.Step()) << "the line's start is read once and kept";
    out << "ted session on 10.77.0.1" << std::flush;
    // Step returns true while the script still has something to do. Here the match ends the wait
    // and the quit behind it runs in the same Step, without waiting for a line break that was
    // never written.
    EXPECT_FALSE(s.Step()) << "the wait is over and the script quits";
    // No failure means the wait ended by the match and not by its limit.
    EXPECT_TRUE(s.Failures().empty());
    fs::remove_all(file.parent_path());
}

// A wait for a new line passes over the lines logged before it began.
TEST(InputScriptWait, AWaitForANewLineTakesNoneLoggedBeforeIt) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("waitfornew Scene loaded: sea 100\nquit\n", error)) << error;
    // The line arrives after parsing but before the first Step, so the wait has not begun when it
    // is logged.
    s.OnLogLine("Scene loaded: sea");
    EXPECT_TRUE(s.Step());
    EXPECT_TRUE(s.Step()) << "the earlier load does not end the wait";
    s.OnLogLine("Scene loaded: sea");
    EXPECT_FALSE(s.Step()) << "the new one does";
    EXPECT_TRUE(s.Failures().empty());
}
