// Platform's device queries through the native bridge, the developer-mode file, and the
// seeded random values of SRand.
#include <memory>
#include <stdexcept>

#include "BootFixture.h"
#include "frame/NativeBridge.h"
#include "frame/SRand.h"
#include "platform/math/Random.h"
#include "platform/text/Utf16.h"

namespace {
// A bridge that counts its calls and answers, or fails, as told.
class ScriptedBridge : public NativeBridge {
public:
    // With fail set, the two methods that check it throw after counting, so a failed question
    // still adds to calls.
    bool playPC = false, chromeOS = false, fail = false;
    int keyboard = 2, hidden = 1;
    // One counter for all three questions, so a test can tell how many reached the bridge but not
    // which ones.
    int calls = 0;

    bool HasSystemFeature(const std::string& feature) override {
        ++calls;
        if (fail) throw std::runtime_error("no activity");
        // Every feature name other than the ChromeOS one gets the playPC answer.
        return feature == "org.chromium.arc" ? chromeOS : playPC;
    }
    int KeyboardConfiguration() override {
        ++calls;
        if (fail) throw std::runtime_error("no configuration");
        return keyboard;
    }
    int HardKeyboardHidden() override {
        ++calls;
        // This question ignores fail and cannot throw.
        return hidden;
    }
};

// Platform takes ownership of the bridge. The raw pointer is taken before the move, because the
// unique_ptr is null afterwards, and it may be used only while Platform keeps this bridge. Tests
// therefore fetch a new one after each ResetStatics.
ScriptedBridge* UseBridge() {
    auto bridge = std::make_unique<ScriptedBridge>();
    ScriptedBridge* raw = bridge.get();
    Platform::SetNativeBridge(std::move(bridge));
    return raw;
}
}  // namespace

TEST_F(BootTest, DeviceQueriesAskTheBridgeOnceAndOnlyOnTheGooglePlayBuild) {
    // Without the Google Play flag nothing touches the bridge.
    ScriptedBridge* bridge = UseBridge();
    // The bridge is already in place, so the zero count below comes from the flag and not from a
    // lack of a bridge.
    Platform::google = false;
    EXPECT_FALSE(Platform::google_4_PC());
    EXPECT_FALSE(Platform::google_ChromeOS());
    EXPECT_FALSE(Platform::keyboardAvailable());
    EXPECT_FALSE(Platform::ChromeOS_keyboard_folded());
    EXPECT_EQ(bridge->calls, 0);

    // A failing bridge gives false, logs the failure and is not asked again.
    ResetStatics();
    bridge = UseBridge();
    bridge->fail = true;
    EXPECT_FALSE(Platform::google_4_PC());
    EXPECT_FALSE(Platform::google_4_PC());
    // The count rises before the throw, so one call for two queries means that the failure itself
    // was kept as the answer.
    EXPECT_EQ(bridge->calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "get google_4_PC exception no activity");
    EXPECT_NE(DevConsole::startText.find("google_4_PC_ret=False\n"), std::string::npos);

    // The Play PC edition has a keyboard without asking for it.
    ResetStatics();
    bridge = UseBridge();
    bridge->playPC = true;
    EXPECT_TRUE(Platform::keyboardAvailable());
    // A yes to the first feature question ends the search: neither ChromeOS nor the keyboard
    // configuration is asked.
    EXPECT_EQ(bridge->calls, 1);
    EXPECT_NE(DevConsole::startText.find("Platform: obtaining feature.HPE_EXPERIENCE end = True\n"),
              std::string::npos);

    // ChromeOS: the keyboard configuration decides, asked once.
    for (int keyboard : {1, 2}) {
        ResetStatics();
        bridge = UseBridge();
        bridge->chromeOS = true;
        bridge->keyboard = keyboard;
        // Configuration 2 counts as a keyboard and 1 does not. The second query must give the same
        // answer from what was kept.
        EXPECT_EQ(Platform::keyboardAvailable(), keyboard == 2);
        EXPECT_EQ(Platform::keyboardAvailable(), keyboard == 2);
        // Three calls for two queries: the "no" for Play PC is kept just like a "yes".
        EXPECT_EQ(bridge->calls, 3);  // Play PC, ChromeOS, keyboard
    }
}

TEST_F(BootTest, FoldedKeyboardIsReadAgainAfterThreeSeconds) {
    ScriptedBridge* bridge = UseBridge();
    bridge->chromeOS = true;
    LoadEmptyScene();
    bridge->hidden = 2;
    EXPECT_TRUE(Platform::ChromeOS_keyboard_folded());
    // The first query may include feature questions besides the hidden state, so later counts are
    // compared with this one instead of a fixed number.
    const int afterFirst = bridge->calls;
    // The bridge's answer changes at once, so an early second reading would show up as false.
    bridge->hidden = 1;
    Frames(150);  // 2.5 s
    EXPECT_TRUE(Platform::ChromeOS_keyboard_folded()) << "the kept answer within 3 s";
    EXPECT_EQ(bridge->calls, afterFirst);
    // 150 + 40 frames at 60 a second are about 3.17 s, just past the limit.
    Frames(40);
    EXPECT_FALSE(Platform::ChromeOS_keyboard_folded());
    // Only the hidden state is asked again; the ChromeOS answer stays kept.
    EXPECT_EQ(bridge->calls, afterFirst + 1);
}

TEST_F(BootTest, HostBridgeReportsADesktopHost) {
    EXPECT_FALSE(Platform::google_4_PC());
    EXPECT_FALSE(Platform::google_ChromeOS());
    EXPECT_FALSE(Platform::keyboardAvailable());
    // No bridge is set here, so the default one answers. The empty error list shows that the three
    // false results are real answers and not caught failures.
    EXPECT_TRUE(errors.empty());
}

TEST_F(BootTest, DevModeFileIsReadOnceFromTheDataFolder) {
    struct Case {
        const char* name;
        bool trailingSlash;
        const char* file;  // nullptr: no file
        // The text expected in dev_mode_contents: the file without its byte order mark, or nothing
        // when there is no file. The mark's literal is split from the B because B is a hex digit
        // and would join the escape before it.
        const char* contents;
    } cases[] = {
        {"no file", false, nullptr, ""},
        {"lines", false, "ShowBannerInMainMenu = 1\nConfigVersion = 9\n", "ShowBannerInMainMenu = 1\nConfigVersion = 9\n"},
        {"data folder given with a slash", true, "A = 1", "A = 1"},
        {"byte order mark", false, "\xEF\xBB\xBF" "B = \xC3\xA9", "B = \xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        // Each round ends by writing a later file, which must not reach the next round.
        fs::remove(dir_ / "data" / "dev_mode");
        if (c.file) WriteDataFile("dev_mode", c.file);
        Paths::SetDataDir(c.trailingSlash ? (dir_ / "data").string() + "/" : (dir_ / "data").string());
        Platform::CheckDevMode();
        EXPECT_TRUE(Platform::devModeChecked);
        EXPECT_EQ(Platform::dev_mode_contents, c.contents);
        if (c.file) {
            // The logged length counts UTF-16 units, not bytes: "B = é" takes 6 bytes in UTF-8 but
            // is logged as 5.
            std::string line = "#CheckDevMode dev_mode on, dev_mode_contents.Length=" +
                               std::to_string(Utf16::Length(c.contents)) + "\n";
            EXPECT_NE(DevConsole::startText.find(line), std::string::npos) << DevConsole::startText;
        }
        // Once per process: a later file is not read.
        WriteDataFile("dev_mode", "Later = 1");
        Platform::CheckDevMode();
        // In the first case this also shows that a missing file counts as checked: the contents
        // stay empty although a file now exists.
        EXPECT_EQ(Platform::dev_mode_contents, c.contents);
    }
}

TEST_F(BootTest, SRandIsDeterministicAndLeavesTheGlobalSequenceAlone) {
    Random::InitState(7);
    // The reference sequence for seed 7: draws[n] is what SRand must return for index n.
    int draws[3];
    for (int& d : draws) d = Random::Range(0, 10);

    // Another seed moves the global generator away from the reference, so SRand can match only by
    // seeding for itself.
    Random::InitState(1234);
    const Random::State before = Random::GetState();
    EXPECT_EQ(SRand::Range(7, 2, 0, 10), draws[2]);
    EXPECT_EQ(SRand::Range(7, 2, 0, 10), draws[2]);
    // Without an index the first draw is returned, the same as index 0.
    EXPECT_EQ(SRand::Range(7, 0, 10), draws[0]);
    EXPECT_EQ(SRand::Range(7, -1, 0, 10), 0);
    EXPECT_EQ(Random::GetState(), before);

    for (int idx = 0; idx < 50; ++idx) {
        // Integer ranges leave out the upper bound, so only 3 and 4 may appear, while float ranges
        // may reach theirs.
        int i = SRand::Range(99, idx, 3, 5);
        EXPECT_GE(i, 3);
        EXPECT_LT(i, 5);
        float f = SRand::Range(99, idx, 0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    Random::InitState(5);
    Random::Range(2.0f, 4.0f);
    const float second = Random::Range(2.0f, 4.0f);
    const Random::State after = Random::GetState();
    // Index 1 is the second draw after seeding, for floats as for integers.
    EXPECT_EQ(SRand::Range(5, 1, 2.0f, 4.0f), second);
    EXPECT_EQ(Random::GetState(), after);
}
