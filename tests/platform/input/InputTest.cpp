#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {

// What a component sees of one key in its Update, frame by frame: "D" down this frame,
// "H" held, "U" up this frame, "-" nothing.
class KeyProbe : public Component {
public:
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(key)) s += "D";
        if (Input::GetKey(key)) s += "H";
        if (Input::GetKeyUp(key)) s += "U";
        seen.push_back(s.empty() ? "-" : s);
    }
    KeyCode key = KeyCode::None;
    std::vector<std::string> seen;
};

std::string KeyState(KeyCode key) {
    std::string s;
    if (Input::GetKeyDown(key)) s += "D";
    if (Input::GetKey(key)) s += "H";
    if (Input::GetKeyUp(key)) s += "U";
    return s.empty() ? "-" : s;
}

}  // namespace

TEST_F(InputTest, KeyDownHeldUpFrameByFrameAsUpdateSeesIt) {
    auto* probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
    probe->key = KeyCode::W;
    InputInjector::KeyDown(KeyCode::W);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));  // queued until the next frame's input phase
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    InputInjector::KeyUp(KeyCode::W);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    Frame();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "U", "-"}));
    EXPECT_EQ(KeyState(KeyCode::S), "-");
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(5000)));
}

TEST_F(InputTest, BatchesSpreadPressAndReleaseOverFrames) {
    struct Case {
        const char* name;
        void (*inject)();
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"down and up in one batch",
         [] {
             InputInjector::KeyDown(KeyCode::Space);
             InputInjector::KeyUp(KeyCode::Space);
         },
         {"DH", "U", "-"}},
        {"PressKey", [] { InputInjector::PressKey(KeyCode::Space); }, {"DH", "U", "-"}},
        {"down, up, down: the second press lands with the release",
         [] {
             InputInjector::KeyDown(KeyCode::Space);
             InputInjector::KeyUp(KeyCode::Space);
             InputInjector::KeyDown(KeyCode::Space);
         },
         {"DH", "DHU", "H"}},
        {"two presses in one batch",
         [] {
             InputInjector::PressKey(KeyCode::Space);
             InputInjector::PressKey(KeyCode::Space);
         },
         {"DH", "U", "-"}},
        {"up without down is nothing", [] { InputInjector::KeyUp(KeyCode::Space); },
         {"-", "-"}},
    };
    for (const Case& c : cases) {
        InputInjector::Reset();
        c.inject();
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            Frame();
            seen.push_back(KeyState(KeyCode::Space));
        }
        EXPECT_EQ(seen, c.frames) << c.name;
    }
}

TEST_F(InputTest, OtherKeysOfTheBatchAreNotHeldBack) {
    InputInjector::KeyDown(KeyCode::A);
    InputInjector::KeyUp(KeyCode::A);
    InputInjector::KeyDown(KeyCode::D);
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "DH");
    EXPECT_EQ(KeyState(KeyCode::D), "DH");
    Frame();
    EXPECT_EQ(KeyState(KeyCode::A), "U");
    EXPECT_EQ(KeyState(KeyCode::D), "H");
}

TEST_F(InputTest, InjectionRefusesCodesWithoutAName) {
    InputInjector::KeyDown(KeyCode::None);
    InputInjector::KeyDown(static_cast<KeyCode>(200));
    InputInjector::MouseButtonDown(7);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    InputInjector::Type("Zażółć ");
    InputInjector::Type("€😀\b\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "Zażółć €😀\b\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    InputInjector::Type(std::string("a\xff" "b"));
    Frame();
    EXPECT_EQ(Input::inputString(), "a\xEF\xBF\xBD" "b");  // U+FFFD for the stray byte
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(InputTest, MouseButtonsAreKeysAndClicksSpanTwoFrames) {
    InputInjector::MouseButtonDown(1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetMouseButton(0));
    InputInjector::MouseButtonUp(1);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    InputInjector::Click({120, 45});
    Frame();
    EXPECT_EQ(Input::mousePosition().x, 120);
    EXPECT_EQ(Input::mousePosition().y, 45);
    EXPECT_EQ(Input::mousePosition().z, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 120);  // the mouse stays where it was

    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(InputTest, WheelMovementAddsUpWithinAFrameAndLastsOneFrame) {
    InputInjector::Scroll({0, 1});
    InputInjector::Scroll({0.5f, 2});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().x, 0.5f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(problems.size(), 1u);
}

namespace {
std::string Phases() {
    std::string s;
    for (const Touch& t : Input::touches()) {
        const char* p = "BMSEC";
        s += std::to_string(t.fingerId) + p[static_cast<int>(t.phase)] + " ";
    }
    return s;
}
}  // namespace

TEST_F(InputTest, TwoFingersGoThroughTheirPhasesInOrder) {
    Input::SetSimulateMouseWithTouches(false);
    InputInjector::TouchBegin(3, {10, 10});
    Frame();
    EXPECT_EQ(Phases(), "3B ");
    EXPECT_EQ(Input::touchCount(), 1);

    InputInjector::TouchBegin(8, {50, 60});
    InputInjector::TouchMove(3, {14, 7});
    Frame(0.25f);
    EXPECT_EQ(Phases(), "3M 8B ");
    Touch first = Input::GetTouch(0);
    EXPECT_EQ(first.position.x, 14);
    EXPECT_EQ(first.deltaPosition.x, 4);
    EXPECT_EQ(first.deltaPosition.y, -3);
    EXPECT_FLOAT_EQ(first.deltaTime, 0.25f);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition.x, 0);

    Frame();
    EXPECT_EQ(Phases(), "3S 8S ");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 0);

    InputInjector::TouchMove(8, {55, 60});
    InputInjector::TouchMove(8, {58, 61});
    InputInjector::TouchEnd(3);
    Frame();
    EXPECT_EQ(Phases(), "3E 8M ");
    EXPECT_EQ(Input::GetTouch(1).deltaPosition.x, 8);  // both moves of the frame
    EXPECT_EQ(Input::GetTouch(1).deltaPosition.y, 1);

    InputInjector::TouchCancel(8);
    Frame();
    EXPECT_EQ(Phases(), "8C ");  // the ended finger is gone
    Frame();
    EXPECT_EQ(Phases(), "");
    EXPECT_TRUE(problems.empty());
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneBatchShowsBothPhases) {
    Input::SetSimulateMouseWithTouches(false);
    InputInjector::TouchBegin(0, {5, 5});
    InputInjector::TouchMove(0, {9, 5});
    InputInjector::TouchEnd(0);
    InputInjector::TouchBegin(0, {30, 30});  // the same finger again: after the end
    Frame();
    EXPECT_EQ(Phases(), "0B ");
    EXPECT_EQ(Input::GetTouch(0).position.x, 9);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 0);
    Frame();
    EXPECT_EQ(Phases(), "0E ");
    Frame();
    EXPECT_EQ(Phases(), "0B ");
    EXPECT_EQ(Input::GetTouch(0).position.x, 30);
    EXPECT_TRUE(problems.empty());
}

TEST_F(InputTest, FingerMistakesAreWarnedAndIgnored) {
    InputInjector::TouchMove(4, {1, 1});
    InputInjector::TouchEnd(4);
    InputInjector::TouchBegin(1, {1, 1});
    InputInjector::TouchBegin(1, {2, 2});
    Frame();
    EXPECT_EQ(Phases(), "1B ");
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_EQ(problems.size(), 4u);
}

TEST_F(InputTest, QuickTapsAtOnePlaceCount) {
    auto tap = [](Vector2 at) {
        InputInjector::TouchBegin(0, at);
        Frame(0.1f);
        int count = Input::GetTouch(0).tapCount;
        InputInjector::TouchEnd(0);
        Frame(0.1f);
        return count;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    EXPECT_EQ(tap({110, 95}), 2);
    EXPECT_EQ(tap({110, 95}), 3);
    EXPECT_EQ(tap({300, 95}), 1);  // too far
    Frame(1.0f);
    EXPECT_EQ(tap({300, 95}), 1);  // too late
}

TEST_F(InputTest, FirstFingerActsAsThePrimaryMouseButton) {
    InputInjector::TouchBegin(2, {40, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 40);
    InputInjector::TouchBegin(5, {200, 200});  // a second finger does not move the mouse
    InputInjector::TouchMove(2, {42, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 42);
    InputInjector::TouchEnd(2);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 42);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, ACancelledFirstFingerLetsTheMouseButtonGoWithoutARelease) {
    InputInjector::TouchBegin(2, {40, 40});
    Frame();
    InputInjector::TouchCancel(2);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKey());
    InputInjector::TouchBegin(3, {50, 50});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the next finger presses it again";
}

TEST_F(InputTest, WithoutMultiTouchLaterFingersAreIgnoredUntilTheyLift) {
    Input::SetMultiTouchEnabled(false);
    InputInjector::TouchBegin(0, {1, 1});
    InputInjector::TouchBegin(1, {2, 2});
    Frame();
    EXPECT_EQ(Phases(), "0B ");
    InputInjector::TouchMove(1, {3, 3});
    InputInjector::TouchEnd(1);
    InputInjector::TouchEnd(0);
    Frame();
    EXPECT_EQ(Phases(), "0E ");
    InputInjector::TouchBegin(1, {4, 4});
    Frame();
    EXPECT_EQ(Phases(), "1B ");
    EXPECT_TRUE(problems.empty());
}
