// The developer console: the buffer kept before a console exists, prefixes, wrapping to
// the screen width and trimming to its height, the live line, clearing, and the command
// line's table of commands.
#include <algorithm>
#include <cmath>

#include "BootFixture.h"
#include "frame/DevConsoleCommands.h"
#include "looks/CloudSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Invariant.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_InputText.h"

namespace {

struct Console {
    GameObject* object;
    DevConsole* console;
    TextMesh* text;
};

// A console whose text element measures in screen pixels (character size 10, no scaled
// parent). Created inactive so that fields are set before it wakes.
Console MakeConsole(std::vector<std::string> prefixes = {}, bool start = true) {
    GameObject* go = GameObject::Create("Console");
    go->SetActive(false);
    auto* console = go->AddComponent<DevConsole>();
    GameObject* textObject = GameObject::Create("ConsoleText");
    auto* text = textObject->AddComponent<TextMesh>();
    text->SetCharacterSize(10);
    console->textUI = text;
    console->filterLogPrefixes = std::move(prefixes);
    go->SetActive(true);
    // One frame lets the console start, so a test that logs next meets a running console.
    if (start) Engine::Get().RunFrame(1.0f / 60);
    return {go, console, text};
}

// Measures a line as the console would draw it: same character size and same font size. The probe
// is looked up by name on each call because a pointer kept from an earlier test would outlive the
// object it points at.
float Width(const std::string& line) {
    static TextMesh* probe = nullptr;
    GameObject* go = GameObject::Find("Probe");
    if (!go) {
        go = GameObject::Create("Probe");
        probe = go->AddComponent<TextMesh>();
        probe->SetCharacterSize(10);
    }
    probe = go->GetComponent<TextMesh>();
    // Has to match the size the console picks for itself. At 96 dpi this is 96 x 2.5 / 25.4 =
    // 9.45, rounded to 9.
    probe->SetFontSize(static_cast<int>(std::nearbyint(Screen::dpi() * 2.5f / 25.4f)));
    probe->SetText(line);
    return probe->localBounds().size().x;
}

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

}  // namespace

TEST_F(BootTest, LinesBeforeAConsoleExistAreBufferedUpTo1024Characters) {
    LoadEmptyScene();
    // Each line takes 301 characters with its line feed. After three the buffer holds 903, below
    // 1024, so the fourth still goes in whole and makes it 1204; the fifth is then dropped whole.
    // The limit is checked before a line is added, so the buffer can end up longer than 1024.
    for (char c : {'a', 'b', 'c', 'd', 'e'}) DevConsole::Log(Repeat(c, 300));
    const std::string& buffered = DevConsole::startText;
    EXPECT_EQ(buffered, Repeat('a', 300) + "\n" + Repeat('b', 300) + "\n" + Repeat('c', 300) + "\n" +
                            Repeat('d', 300) + "\n");
    EXPECT_FALSE(DevConsole::IsLogging());
    // An empty line and a line that ends with a line feed get no line feed of their own.
    DevConsole::startText.clear();
    DevConsole::Log("");
    DevConsole::Log("x\n");
    EXPECT_EQ(DevConsole::startText, "x\n");

    // The buffer is shown as it is when a console starts, without filter.
    auto c = MakeConsole({"Net: "});
    EXPECT_TRUE(DevConsole::IsLogging());
    EXPECT_EQ(c.text->text(), "x\n");
    EXPECT_TRUE(DevConsole::startText.empty());
    EXPECT_EQ(c.text->fontSize(), 9) << "96 dpi x 2.5 mm / 25.4 rounds to 9";
}

TEST_F(BootTest, PrefixesKeepOnlyTheirLinesEverywhere) {
    LoadEmptyScene();
    auto c = MakeConsole({"Net: ", "IAP: "});
    // Set after the console has started, so it is the next Log() call that has to deal with this
    // leftover text.
    DevConsole::startText = "Other: buffered before the console\n";
    struct Case {
        const char* line;
        bool kept;
    } cases[] = {
        {"Net: joined", true}, {"net: lower case", true}, {"IAP: bought", true},
        {"Ads: shown", false}, {"Net:", false},           {"", false},
    };
    // A prefix matches without regard to case, as "net: lower case" shows, but it has to be there
    // in full: "Net:" lacks the trailing blank of "Net: " and is dropped.
    for (const Case& k : cases) {
        infos.clear();
        std::string before = c.text->text();
        DevConsole::Log(k.line);
        EXPECT_EQ(c.text->text() != before, k.kept) << k.line;
        // A kept line also reaches the engine log unchanged, while a dropped one shows up in
        // neither place.
        EXPECT_EQ(!infos.empty() && infos.back() == k.line, k.kept) << k.line;
    }
    EXPECT_FALSE(Logged("buffered before the console")) << "a buffer no prefix keeps is dropped";
    EXPECT_TRUE(DevConsole::startText.empty());
}

TEST_F(BootTest, ConsoleWrapsLongLinesAtSpacesAndDropsItsOldestLines) {
    // The console text measures in pixels here, so its widths and heights compare directly with
    // the 200 x 100 screen.
    Screen::SetSize(200, 100, 96, 60);
    LoadEmptyScene();
    auto c = MakeConsole();

    std::string sentence;
    for (int i = 0; i < 12; ++i) sentence += (i ? " " : "") + std::string("word") + std::to_string(i);
    ASSERT_GT(Width(sentence), 200);
    DevConsole::Log(sentence);
    auto lines = StringUtil::Split(c.text->text(), '\n');
    ASSERT_EQ(lines.back(), "");  // the text ends with a line feed
    lines.pop_back();
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Width(lines[i]), 200) << lines[i];
        if (i > 0) {
            EXPECT_EQ(lines[i][0], ' ') << "a continuation line starts with the space it was cut at";
        }
        // The pieces are joined without a separator: the blank at a cut stays at the head of the
        // next line, so nothing may be lost or added.
        joined += lines[i];
    }
    EXPECT_EQ(joined, sentence);

    // One word wider than the screen stays whole.
    DevConsole::Clear();
    std::string word = Repeat('w', 80);
    ASSERT_GT(Width(word), 200);
    DevConsole::Log(word);
    EXPECT_EQ(c.text->text(), word + "\n");

    // A full console drops its oldest lines first.
    for (int i = 0; i < 40; ++i) DevConsole::Log("line " + std::to_string(i));
    const std::string shown = c.text->text();
    EXPECT_EQ(shown.find(word), std::string::npos);
    EXPECT_EQ(shown.find("line 0\n"), std::string::npos);
    EXPECT_NE(shown.find("line 39\n"), std::string::npos);
    EXPECT_LE(c.text->localBounds().size().y, 100);
}

TEST_F(BootTest, LiveLineClearAndF1) {
    LoadEmptyScene();
    auto c = MakeConsole();
    DevConsole::SetLogLine("FPS 60");
    EXPECT_EQ(c.text->text(), "FPS 60");
    DevConsole::Clear();
    DevConsole::Log("one");
    DevConsole::Log("two");
    // The live line replaces the text up to the first line feed: "one\ntwo\n" becomes "FPS
    // 59\ntwo\n". Logged text in that place is overwritten.
    DevConsole::SetLogLine("FPS 59");
    EXPECT_EQ(c.text->text(), "FPS 59\ntwo\n") << "only the first line is replaced";
    DevConsole::startText = "kept";
    DevConsole::SetLogLine("FPS 58");
    EXPECT_EQ(DevConsole::startText, "kept") << "the buffer is left alone";

    // Clear() empties the buffer as well as the shown text; "kept" from above is still in it at
    // this point.
    DevConsole::Clear();
    EXPECT_TRUE(DevConsole::startText.empty());
    EXPECT_EQ(c.text->text(), "");

    DevConsole::Log("three");
    // The injected key is seen by the console during the next frame, hence the frame before the
    // check.
    InputInjector::PressKey(KeyCode::F1);
    Frames(1);
    EXPECT_EQ(c.text->text(), "");

    // An inactive console drops lines; a second console removes itself.
    c.object->SetActive(false);
    DevConsole::Log("dropped");
    EXPECT_TRUE(DevConsole::startText.empty());
    c.object->SetActive(true);
    EXPECT_EQ(c.text->text(), "");
    // This object is also named "Console", so finding the first one by that name afterwards shows
    // that the second is gone.
    auto second = MakeConsole();
    Frames(1);
    EXPECT_EQ(DevConsole::instance.get(), c.console);
    EXPECT_TRUE(second.console == nullptr || !GameObject::Find("Console") || GameObject::Find("Console") == c.object);
    EXPECT_EQ(GameObject::Find("Console"), c.object);
}

TEST_F(BootTest, ConsoleCommandsRunOnlyFromTheirTable) {
    LoadEmptyScene();
    auto c = MakeConsole();
    auto* commands = c.object->AddComponent<DevConsoleCommands>();
    auto* input = GameObject::Create("Command")->AddComponent<MUI_InputText>();
    commands->cmdText = input;
    auto* clouds = GameObject::Create("Clouds")->AddComponent<CloudSystem>();
    // Runs one line as if typed. The field must be empty afterwards, whether the command worked or
    // failed, and the errors are cleared first so that a case sees just its own.
    auto run = [&](const std::string& line) {
        input->SetText(line, 0);
        errors.clear();
        commands->OnExecuteConsoleCommand();
        EXPECT_EQ(input->GetText(), "") << line;
    };

    struct Case {
        const char* line;
        int icons, seed;  // the treasure-island test values afterwards
        bool error;
    } tis[] = {
        {"TIS 7 42", 7, 42, false},
        {"TIS 9", 7, 42, false},      // fewer than two parts: nothing changes
        {"TIS x 3", 7, 42, true},
        {"TIS 5  6", 7, 42, true},    // two blanks: the second part is empty
        {"TIS", 7, 42, true},
        {"  TIS   3 4  ", 3, 4, false},
    };
    // The cases build on each other: a refused line must leave the values of the last good one, so
    // 7 and 42 stand until "3 4" replaces them. Blanks around the line and after the command word
    // are ignored, but the arguments are split at single blanks, so "5  6" gives "5", "" and "6".
    // One argument is skipped silently, while none at all is an error.
    for (const Case& k : tis) {
        run(k.line);
        EXPECT_EQ(TreasureIsland::testNumIcons, k.icons) << k.line;
        EXPECT_EQ(TreasureIsland::testSeed, k.seed) << k.line;
        EXPECT_EQ(!errors.empty(), k.error) << k.line;
    }

    run("ShowFPS 1");
    EXPECT_TRUE(commands->showFPS);
    Frames(3);
    int fps = 0;
    ASSERT_TRUE(StringUtil::StartsWith(c.text->text(), "FPS ")) << c.text->text();
    // The number stands between the four characters of "FPS " and the first line feed; logged
    // lines may follow it.
    ASSERT_TRUE(Invariant::TryParseInt(StringUtil::Split(c.text->text().substr(4), '\n')[0], fps));
    EXPECT_NEAR(fps, 60, 1);
    // An argument that is no number is an error and leaves the counter switched on, rather than
    // counting as 0.
    run("ShowFPS zero");
    EXPECT_TRUE(commands->showFPS);
    EXPECT_EQ(errors.size(), 1u);
    run("ShowFPS 0");
    EXPECT_FALSE(commands->showFPS);

    run("Clouds 0");
    EXPECT_FALSE(clouds->gameObject()->activeSelf());
    run("Clouds 1");
    EXPECT_TRUE(clouds->gameObject()->activeSelf());

    // Both time steps are listed in each row to show that setting one leaves the other alone. A
    // missing, unreadable or negative value is an error and keeps the earlier steps, so the order
    // of the rows matters.
    struct Step {
        const char* line;
        float fixed, maximum;  // the engine's time steps afterwards
        bool error;
    } steps[] = {
        {"fixedDeltaTime 0.01", 0.01f, 1.0f / 3, false},
        {"maximumDeltaTime 0.1", 0.01f, 0.1f, false},
        {"fixedDeltaTime", 0.01f, 0.1f, true},
        {"fixedDeltaTime fast", 0.01f, 0.1f, true},
        {"maximumDeltaTime -1", 0.01f, 0.1f, true},
    };
    for (const Step& k : steps) {
        run(k.line);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), k.fixed) << k.line;
        EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), k.maximum) << k.line;
        EXPECT_EQ(!errors.empty(), k.error) << k.line;
    }

    DevConsole::Log("something");
    run("DevConsoleClear");
    EXPECT_EQ(c.text->text(), "");

    // A word outside the table never selects a method, even one the object answers.
    for (const char* word : {"OnExecuteConsoleCommand", "showfps 1", "Awake", "FixedDeltaTime 0.01"}) {
        input->SetText(word, 0);
        errors.clear();
        commands->OnExecuteConsoleCommand();
        ASSERT_EQ(errors.size(), 1u) << word;
        EXPECT_NE(errors[0].find("has no receiver"), std::string::npos) << errors[0];
    }
    // An empty field does nothing.
    input->SetText("", 0);
    errors.clear();
    commands->OnExecuteConsoleCommand();
    EXPECT_TRUE(errors.empty());
}

TEST_F(BootTest, CommandLineLogsTheTimeStepWhenTheTimeScaleChanges) {
    LoadEmptyScene();
    auto c = MakeConsole();
    c.object->AddComponent<DevConsoleCommands>();
    // Two frames but one line: the steps are logged when something changed, not on every frame.
    Frames(2);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "fixedDeltaTime = 0.02"), 1);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "maximumDeltaTime = 0.3333333"), 1);
    // A new time scale logs the fixed step again although its value is still 0.02, so the count
    // rises to 2.
    Time::SetTimeScale(3);
    Frames(2);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "fixedDeltaTime = 0.02"), 2);
}
