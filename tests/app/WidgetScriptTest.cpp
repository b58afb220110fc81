// Widgets driven through the executable: a fixture scene with a UI camera, two buttons and
// a slider, played by scripts of clicks, drags, touches and the wheel; the traced widget
// messages must come in exactly the order of the pointer rules.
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

#include "InputScript.h"

namespace fs = std::filesystem;

namespace {

struct WidgetRun {
    int code = -1;
    std::string out;
    // The "Trace: " lines, without the prefix, in order.
    std::vector<std::string> traces;
};

// Runs the game on a copy of the assets that also holds the fixture scene "Widgets".
WidgetRun PlayWidgets(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-widgets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(GALEBORN_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / "Widgets.scene.json",
                  dir / "assets" / "Scenes" / "Widgets.scene.json");
    std::ofstream(dir / "script.txt") << "waitfor Scene loaded: Widgets 300\n"
                                         "trace Start\ntrace Other\ntrace Volume\n"
                                      << script;
    // The configuration download goes to a closed port on loopback, never out.
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            (dir / "data").string() + " --assets " + (dir / "assets").string() +
                            " --scene Widgets --script " + (dir / "script.txt").string() + " 2>&1";
    WidgetRun run;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
        const int status = ::pclose(p);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Trace: ", 0) == 0) run.traces.push_back(line.substr(7));
    fs::remove_all(dir);
    return run;
}

using Traces = std::vector<std::string>;

TEST(WidgetScripts, PointerGesturesGiveTheMessagesOfTheEdgeCases) {
    struct Case {
        const char* name;
        const char* script;
        Traces expected;
    } cases[] = {
        {"a click", "click Start\nwait 3\n", {"Start Down", "Start Up", "Start Click"}},
        {"a touch lifted over another widget",
         "touch 0 down Start\nwait 1\ntouch 0 move Other\ntouch 0 up\nwait 2\n", {"Start Down", "Start Up"}},
        // Start stands at (424, 360): 216 pixels in ten steps pass 5 % of 720 at the second.
        {"a drag past five percent of the screen height",
         "drag Start 640,360 10\nwait 2\n", {"Start Down", "Start Up"}},
        {"a drag of 20 pixels", "drag Start 424,380 4\nwait 2\n", {"Start Down", "Start Up", "Start Click"}},
        {"a second finger",
         "touch 0 down Start\nwait 1\ntouch 1 down 100,100\nwait 1\ntouch 1 up\ntouch 0 up\nwait 2\n",
         {"Start Down", "Start Up"}},
        {"the wheel in the frame of a press", "wheel 1\nclick Other\nwait 3\n", {}},
        {"a slider dragged along its track", "drag Volume 700,144 5\nwait 2\n",
         {"Volume Down", "Volume MoveSlider", "Volume MoveSlider", "Volume MoveSlider", "Volume MoveSlider",
          "Volume MoveSlider", "Volume Up", "Volume Click"}},
    };
    std::string script;
    Traces expected;
    // One run plays every case, each closed by a marker message to Other.
    for (auto& c : cases) {
        script += c.script;
        script += std::string("send Other ") + "Case" + "\nwait 1\n";
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back("Other Case");
    }
    WidgetRun r = PlayWidgets(script + "quit\n");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.traces, expected) << r.out;
    // The address button opened its address for the click and the short drag.
    size_t opened = 0;
    for (size_t at = 0; (at = r.out.find("Application.OpenURL: https://galeborn.example.com/start", at)) !=
                        std::string::npos;
         ++at)
        ++opened;
    EXPECT_EQ(opened, 2u) << r.out;
}

TEST(WidgetScripts, HelpExplainsTheGestureCommands) {
    std::string out;
    if (FILE* p = ::popen((std::string(GALEBORN_EXE) + " --help").c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        ::pclose(p);
    }
    for (const char* command : {"drag FROM TO [N]", "wheel N", "touch F down P", "touch F move P",
                                "touch F up", "trace PATH"})
        EXPECT_NE(out.find(command), std::string::npos) << command;
}

TEST(WidgetScripts, MalformedGestureLinesAreRefused) {
    const char* bad[] = {"drag Start", "drag a b c d", "drag a b 0", "wheel", "wheel 0", "wheel x",
                         "touch 0", "touch x down 1,1", "touch 0 down", "touch 0 up 1,1", "touch 0 jump 1,1",
                         "trace"};
    for (const char* line : bad) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(line, error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << line;
    }
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse("drag List 640,100 8\nwheel -2\ntouch 1 down 3.5,4\ntouch 1 move List\ntouch 1 up\n"
                        "trace Menu/Start\n",
                        error))
        << error;
}

}  // namespace
