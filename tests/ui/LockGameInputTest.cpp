// Input locks: counted locks of keys and camera over overlapping windows, the pause two
// frames after the first pausing window and the time scale it saved, unbalanced releases.
#include "WidgetFixture.h"
#include "platform/core/Time.h"

namespace {

// The locks and the pause are static counters shared by all windows. Opening a window raises the
// counters its flags name and closing it lowers them, so the tests drive everything through
// SetActive.
class LockGameInputTest : public WidgetTest {
public:
    // Built inactive so that the three flags are set before the component is first enabled; the
    // counters are raised at that moment, and flags set later would miss it.
    static GameObject* Window(const char* name, bool keys, bool cam, bool pause) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* lock = go->AddComponent<LockGameInput>();
        lock->lockInputKeys = keys;
        lock->lockCamera = cam;
        lock->pauseGame = pause;
        return go;
    }
};

// With both windows open the key count is 2 and the camera count 1. Closing A leaves 1 and 0,
// closing B leaves 1 and 1, which is why the camera check depends on the order.
TEST_F(LockGameInputTest, OverlappingWindowsReleaseTheLocksWhenTheLastCloses) {
    for (bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closes first" : "second closes first");
        GameObject* a = Window("A", true, true, false);
        GameObject* b = Window("B", true, false, false);
        a->SetActive(true);
        b->SetActive(true);
        EXPECT_TRUE(LockGameInput::IsLockedInputKeys());
        EXPECT_TRUE(LockGameInput::IsLockedCamera());
        (firstClosesFirst ? a : b)->SetActive(false);
        EXPECT_TRUE(LockGameInput::IsLockedInputKeys());
        EXPECT_EQ(LockGameInput::IsLockedCamera(), !firstClosesFirst);
        (firstClosesFirst ? b : a)->SetActive(false);
        EXPECT_FALSE(LockGameInput::IsLockedInputKeys());
        EXPECT_FALSE(LockGameInput::IsLockedCamera());
    }
    GameObject* none = Window("None", false, false, false);
    none->SetActive(true);
    Frames(3);
    EXPECT_FALSE(LockGameInput::IsLockedInputKeys());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(LockGameInputTest, TheFirstPausingWindowPausesTwoFramesLaterAndTheLastRestoresItsScale) {
    MUI_Fade::Out(5);
    Time::SetTimeScale(3);
    GameObject* a = Window("A", false, false, true);
    GameObject* b = Window("B", false, false, true);
    a->SetActive(true);
    Frame();
    // B opens one frame after A. The pause still comes on the next frame, so the wait runs from
    // the first window and a second one does not restart it.
    b->SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 3);
    Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "two frames after the first opened";
    EXPECT_FLOAT_EQ(LockGameInput::scaleBeforePause, 3);
    EXPECT_FALSE(MUI_Fade::IsFading()) << "the pause clears the fade";
    Time::SetTimeScale(0.5f);  // changed meanwhile: the saved scale comes back anyway
    Frames(3);
    a->SetActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "one pausing window is still open";
    b->SetActive(false);
    // Back to 3, the scale saved when the pause began, not to the 0.5 set during it.
    EXPECT_FLOAT_EQ(Time::timeScale(), 3);
    EXPECT_FALSE(LockGameInput::setPause);
    EXPECT_FLOAT_EQ(LockGameInput::scaleBeforePause, 0);
}

TEST_F(LockGameInputTest, APausingWindowClosedWithinTwoFramesNeverPauses) {
    GameObject* a = Window("A", false, false, true);
    a->SetActive(true);
    Frame();
    // Closed after one of the two frames. The time scale must stay 1: no scale was saved yet, and
    // writing back an empty 0 would stop the game.
    a->SetActive(false);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Disabling only the component leaves its routine running; the count stops it.
    a->SetActive(true);
    a->GetComponent<LockGameInput>()->SetEnabled(false);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(LockGameInput::setPause);
}

TEST_F(LockGameInputTest, MoreReleasesThanLocksKeepTheCountersAtZeroAndAreReported) {
    LockGameInput::lockedInputKeysCounter = 0;
    GameObject* a = Window("A", true, true, true);
    a->SetActive(true);
    // Zeroing the counters while the window is open makes its closing one release too many for
    // each of them. A counter that went to -1 would let the next lock bring it only to 0, and the
    // lock would have no effect.
    LockGameInput::lockedInputKeysCounter = 0;
    LockGameInput::lockedCameraCounter = 0;
    LockGameInput::pauseGameCounter = 0;
    a->SetActive(false);
    EXPECT_EQ(LockGameInput::lockedInputKeysCounter, 0);
    EXPECT_EQ(LockGameInput::lockedCameraCounter, 0);
    EXPECT_EQ(LockGameInput::pauseGameCounter, 0);
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"lockedInputKeysCounter - Something wrong",
                                                     "lockedCameraCounter - Something wrong",
                                                     "pauseGameCounter - Something wrong"}));
    a->SetActive(true);
    EXPECT_TRUE(LockGameInput::IsLockedInputKeys()) << "the locks work on";
}

}  // namespace
