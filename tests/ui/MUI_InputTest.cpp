// The pointer dispatcher: which widget gets "Down", "Up", "Click" and "MoveSlider" for
// presses, releases, drags and second fingers; the drag, zoom and game-ray state it
// publishes; the back key; the settings start-up.
#include <functional>

#include "WidgetFixture.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "ui/MUI_ClippedScroll_Bar.h"
#include "ui/MUI_Continous.h"
#include "ui/MUI_Init.h"
#include "ui/MUI_Slider.h"

// Binds the dispatcher's four message names to the recorder's methods. A widget's messages are
// found by these strings, so they must match the sent names exactly.
void MessageRecorder::Describe(TypeBuilder<MessageRecorder>& type) {
    type.Message("Down", &MessageRecorder::Down)
        .Message("Up", &MessageRecorder::Up)
        .Message("Click", &MessageRecorder::Click)
        .Message("MoveSlider", &MessageRecorder::MoveSlider);
}
REGISTER_COMPONENT(MessageRecorder, Component)

namespace {

// Five percent of the 720-pixel screen: a press that travels more is cancelled.
constexpr float cancelPixels = 36;

// Two widgets, A on the left and B on the right, under the UI camera of the fixture. The helpers
// inject an input and run one frame, so each call is one step of the dispatcher and the order of
// calls is the order of frames.
class PointerTest : public WidgetTest {
public:
    void SetUp() override {
        // The base set-up comes first, then the camera, then the widgets, whose screen positions
        // the tests get through At.
        WidgetTest::SetUp();
        MakeUiCamera();
        a = Widget("A", {-3, 0, 0});
        b = Widget("B", {3, 0, 0});
    }
    static void MouseDown(Vector2 p) {
        InputInjector::MoveMouse(p);
        // The pointer is moved before the button goes down, so the press happens at p and the way
        // there is not part of a drag.
        InputInjector::MouseButtonDown(0);
        Frame();
    }
    static void MouseTo(Vector2 p) {
        InputInjector::MoveMouse(p);
        Frame();
    }
    // Moves and releases in one frame: no drag is seen on the way.
    static void MouseUpAt(Vector2 p) {
        InputInjector::MoveMouse(p);
        InputInjector::MouseButtonUp(0);
        Frame();
    }
    static void FingerDown(int finger, Vector2 p) {
        InputInjector::TouchBegin(finger, p);
        Frame();
    }
    static void FingerUpAt(int finger, Vector2 p) {
        // Move and end fall into the same frame, as with the mouse, so the release is judged at p.
        InputInjector::TouchMove(finger, p);
        InputInjector::TouchEnd(finger);
        Frame();
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// Each case plays a gesture and compares the complete message list in order. Texts such as "30 px"
// are pushed by the gesture itself and mark a moment, which shows in which frame a message came.
// Up goes to the pressed widget wherever the release happens; Click also needs the release over
// that widget and a press that was not cancelled.
TEST_F(PointerTest, PressesReleasesAndDragsGiveTheMessagesOfThePressedWidget) {
    struct Case {
        const char* name;
        std::function<void(PointerTest&)> play;
        Messages expected;
    } cases[] = {
        {"mouse click on a button",
         [](PointerTest& t) { MouseDown(t.At(t.a)); MouseUpAt(t.At(t.a)); },
         {"A:Down", "A:Up", "A:Click"}},
        {"mouse press released over another widget",
         [](PointerTest& t) { MouseDown(t.At(t.a)); MouseUpAt(t.At(t.b)); },
         {"A:Down", "A:Up"}},
        {"mouse press released over empty screen",
         [](PointerTest& t) { MouseDown(t.At(t.a)); MouseUpAt(t.At(Vector3{0, 4, 0})); },
         {"A:Down", "A:Up"}},
        {"touch on a button",
         [](PointerTest& t) { FingerDown(0, t.At(t.a)); FingerUpAt(0, t.At(t.a)); },
         {"A:Down", "A:Up", "A:Click"}},
        {"touch released over another widget",
         [](PointerTest& t) { FingerDown(0, t.At(t.a)); FingerUpAt(0, t.At(t.b)); },
         {"A:Down", "A:Up"}},
        {"press on empty screen, release on a button",
         [](PointerTest& t) { MouseDown(t.At(Vector3{0, 4, 0})); MouseUpAt(t.At(t.a)); },
         {}},
        {"drag of 40 pixels in four frames is cancelled at the fourth",
         [](PointerTest& t) {
             Vector2 p = t.At(t.a);
             MouseDown(p);
             // Steps of 10 pixels add up to 30, still under the limit of 36. The fourth step makes
             // 40 and sends the Up while the button is still held; the later release then sends
             // nothing.
             for (int i = 1; i <= 3; ++i) MouseTo({p.x, p.y + 10.0f * i});
             t.messages.push_back("30 px");
             MouseTo({p.x, p.y + 40});
             t.messages.push_back("40 px");
             MouseUpAt({p.x, p.y + 40});
         },
         {"A:Down", "30 px", "A:Up", "40 px"}},
        {"drag of 30 pixels keeps the press",
         [](PointerTest& t) {
             Vector2 p = t.At(t.a);
             MouseDown(p);
             for (int i = 1; i <= 3; ++i) MouseTo({p.x, p.y + 10.0f * i});
             MouseUpAt({p.x, p.y + 30});
         },
         {"A:Down", "A:Up", "A:Click"}},
        {"the drag path is summed: back and forth 20 pixels twice",
         [](PointerTest& t) {
             Vector2 p = t.At(t.a);
             MouseDown(p);
             // The pointer ends where it began, but the path is 20 + 20 = 40 pixels, over the
             // limit. The distance from the start alone would be 0 and would keep the press.
             MouseTo({p.x + 20, p.y});
             MouseTo(p);
             t.messages.push_back("40 px");
             MouseUpAt(p);
         },
         {"A:Down", "A:Up", "40 px"}},
        {"finger drag over five percent is cancelled",
         [](PointerTest& t) {
             Vector2 p = t.At(t.a);
             FingerDown(0, p);
             InputInjector::TouchMove(0, {p.x + cancelPixels + 1, p.y});
             Frame();
             FingerUpAt(0, {p.x + cancelPixels + 1, p.y});
         },
         {"A:Down", "A:Up"}},
        {"a second finger cancels the press",
         [](PointerTest& t) {
             FingerDown(0, t.At(t.a));
             // The second finger lands on empty screen, yet A gets its Up in that very frame.
             // Lifting both fingers afterwards, one of them over A, gives no Click.
             FingerDown(1, t.At(Vector3{0, 4, 0}));
             t.messages.push_back("second finger");
             FingerUpAt(1, t.At(Vector3{0, 4, 0}));
             FingerUpAt(0, t.At(t.a));
         },
         {"A:Down", "A:Up", "second finger"}},
        {"a second finger pressing another widget: two fingers cancel that press too",
         [](PointerTest& t) {
             FingerDown(0, t.At(t.a));
             // B takes over the press in this frame, after A got its Up. Two fingers are still
             // down on the next frame, so B is cancelled as well and never clicked.
             FingerDown(1, t.At(t.b));
             t.messages.push_back("next frame");
             FingerUpAt(1, t.At(t.b));
         },
         {"A:Down", "A:Up", "B:Down", "next frame", "B:Up"}},
        {"a cancelled touch is no release",
         [](PointerTest& t) {
             FingerDown(0, t.At(t.a));
             // A cancelled touch sends nothing by itself. A stays the pressed widget until the
             // next press, which first sends the overdue A:Up and then B:Down.
             InputInjector::TouchCancel(0);
             Frames(2);
             t.messages.push_back("cancelled");
             MouseDown(t.At(t.b));
             MouseUpAt(t.At(t.b));
         },
         {"A:Down", "cancelled", "A:Up", "B:Down", "B:Up", "B:Click"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(*this);
        // Two further frames let a late or doubled message show up before the list is compared.
        Frames(2);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_FALSE(MUI_Input::MUIObject) << "the press is over";
        // Some gestures leave a finger down, such as the one where only finger 1 is lifted. Input
        // and pressed widget are cleared so that one case, even a failed one, cannot affect the
        // next.
        InputInjector::Reset();
        MUI_Input::MUIObject = nullptr;
        Frame();
    }
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(PointerTest, SlidersAndScrollbarKnobsKeepTheirPressThroughAnyDrag) {
    GameObject* slider = Widget("S", {0, -3, 0}, {8, 1, 0.2f});
    GameObject* knob = GameObject::Create("Track");
    knob->transform()->SetParent(slider->transform(), false);
    // MUI_Slider is what exempts the widget from the drag limit. Its square is assigned before the
    // first press.
    slider->AddComponent<MUI_Slider>()->square = knob->transform();
    Vector2 p = At(slider);
    MouseDown(p);
    // Five steps of 20 pixels are 100, far beyond 36, and each sends one MoveSlider instead of
    // cancelling the press. The Click at the end shows that the press lasted even while the
    // pointer was off every widget.
    for (int i = 1; i <= 5; ++i) MouseTo({p.x + 20.0f * i, p.y});
    MouseTo({p.x + 100, p.y + 400});  // off every widget: no move message
    MouseUpAt({p.x + 100, p.y});
    EXPECT_EQ(Take(), (Messages{"S:Down", "S:MoveSlider", "S:MoveSlider", "S:MoveSlider", "S:MoveSlider",
                                "S:MoveSlider", "S:Up", "S:Click"}));

    // A drag over another widget's collider moves the slider's knob there.
    MouseDown(p);
    MouseUpAt(p);
    Take();
    MouseDown(p);
    // The slider stays the receiver although the ray meets A, whose centre is at x = -3. A slider
    // handling MoveSlider therefore has to expect hit points outside its own collider.
    MouseTo(At(a));
    EXPECT_EQ(Take(), (Messages{"S:Down", "S:MoveSlider"}));
    EXPECT_FLOAT_EQ(MUI_Input::hitPointMUI.x, -3) << "the hit point is the other collider's";
    MouseUpAt(At(a));
    Take();

    GameObject* bar = Widget("Knob", {5, 2, 0}, {0.5f, 1, 0.2f});
    // A scrollbar knob is exempt from the limit too, but gets no MoveSlider.
    bar->AddComponent<MUI_ClippedScroll_Bar>();
    Vector2 k = At(bar);
    MouseDown(k);
    for (int i = 1; i <= 5; ++i) MouseTo({k.x, k.y - 20.0f * i});
    MouseUpAt(k);
    EXPECT_EQ(Take(), (Messages{"Knob:Down", "Knob:Up", "Knob:Click"}));
}

TEST_F(PointerTest, APressAndHoldWidgetClicksEveryHeldFrameAndHoldsOffTheSecondFingerCancel) {
    GameObject* hold = Widget("Hold", {0, 3, 0});
    hold->AddComponent<MUI_Continous>();
    FingerDown(0, At(hold));
    // FingerDown has already run one frame, so with these two there are three held frames and
    // three clicks.
    Frames(2);
    EXPECT_EQ(Take(), (Messages{"Hold:Click", "Hold:Click", "Hold:Click"})) << "never Down or Up";
    EXPECT_FALSE(MUI_Input::MUIObject);
    // While the hold widget is pressed it does not become MUIObject, so the usual release and
    // cancel paths do not touch it; blockZoom is set instead.
    EXPECT_EQ(MUI_Input::blockZoom, 2);

    FingerDown(1, At(a));  // a second finger presses A while the first holds
    Frames(2);
    EXPECT_EQ(Take(), (Messages{"A:Down", "Hold:Click", "Hold:Click", "Hold:Click"}))
        << "A keeps its press while the hold widget is held";
    // Lifting the first finger releases the primary button, which ends A's press; over the
    // hold widget nothing more happens.
    InputInjector::TouchEnd(0);
    // The Up does not make the dispatcher forget A, so lifting finger 1 over A afterwards gives a
    // second Up and then the Click. A receiver must therefore bear two Ups for one Down.
    Frames(3);
    EXPECT_EQ(Take(), (Messages{"A:Up", "Hold:Click"}));
    FingerUpAt(1, At(a));
    EXPECT_EQ(Take(), (Messages{"A:Up", "A:Click"}));
    Frames(2);

    // A second finger on the same hold widget adds nothing: the first hit ends the test.
    FingerDown(0, At(hold));
    FingerDown(1, At(hold));
    // Two frames give two clicks: one per frame, not one per finger.
    EXPECT_EQ(Take(), (Messages{"Hold:Click", "Hold:Click"}));
}

TEST_F(PointerTest, MouseJitterOfOnePixelIsNoDragWhileAListScrolls) {
    for (bool scrolling : {false, true}) {
        SCOPED_TRACE(scrolling ? "with an active MUI_Scroll" : "without");
        GameObject* list = GameObject::Create("List");
        list->AddComponent<MUI_Scroll>();
        list->SetActive(scrolling);
        // Checks the premise first: whether a scroll is active decides if one pixel counts as a
        // drag.
        ASSERT_EQ(MUI_Scroll::IsAnyScrollActive(), scrolling);
        Vector2 p = At(Vector3{0, 4, 0});
        MouseDown(p);
        MouseTo({p.x + 1, p.y});
        EXPECT_EQ(MUI_Input::drag, !scrolling);
        MouseTo({p.x + 3, p.y});
        EXPECT_TRUE(MUI_Input::drag) << "two pixels are a drag either way";
        // vDrag is the movement of the last frame, from p.x + 1 to p.x + 3, not the way from the
        // press.
        EXPECT_FLOAT_EQ(MUI_Input::vDrag.x, 2);
        MouseUpAt(p);
        // Destroyed at once, or an active list would still count as scrolling in what follows.
        Object::DestroyImmediate(list);
    }
}

TEST_F(PointerTest, TheWheelZoomsWithTheSensitivityUnlessAListTakesIt) {
    struct Case {
        const char* name;
        float notches;
        // The slider value, not the factor: 0 stands for 0.3, 0.5 for 1 and 1 for 2. The mapping
        // is not one straight line, which would give 1.15 in the middle.
        float sensitivitySlider;
        bool overList;
        bool zoom;
        // Still published when it is too small to zoom: the lowest sensitivity gives 0.1 x 2.5 x
        // 0.3 = 0.075 with zoom false. Readers have to test zoom before they use it.
        float zoomVal;
    } cases[] = {
        // One notch reads 0.1 on the axis: 0.1 x 2.5 x sensitivity.
        {"one notch forward", 1, 0.5f, false, true, 0.25f},
        {"one notch back", -1, 0.5f, false, true, -0.25f},
        {"highest sensitivity (2)", 1, 1, false, true, 0.5f},
        {"lowest sensitivity (0.3) gives 0.075: no zoom", 1, 0, false, false, 0.075f},
        {"over a list that can scroll", 1, 0.5f, true, false, 0},
    };
    GameObject* list = GameObject::Create("List");
    GameObject* rows = GameObject::Create("Rows");
    rows->transform()->SetParent(list->transform(), false);
    auto* clip = list->AddComponent<MUI_ClippedScroll>();
    clip->container = rows;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MUI_data::SetFloat(eSlider::zoomSensitivity, c.sensitivitySlider);
        // The list exists in all cases; only a margin of -3 gives it room to scroll. With a margin
        // of zero the wheel goes to the zoom, so a list too short to scroll does not block it.
        clip->scrollMargin.SetMinMax({0, c.overList ? -3.0f : 0, 0}, {0, 0, 0});
        InputInjector::Scroll({0, c.notches});
        Frame();
        EXPECT_EQ(MUI_Input::zoom, c.zoom);
        EXPECT_NEAR(MUI_Input::zoomVal, c.zoomVal, 1e-6f);
        Frame();
        EXPECT_FALSE(MUI_Input::zoom) << "a gesture lasts one frame";
    }
}

TEST_F(PointerTest, PinchZoomFollowsTheFingersAndAZoomFrameHandlesNoPress) {
    FingerDown(0, {600, 360});
    FingerDown(1, {680, 360});
    InputInjector::TouchMove(0, {590, 360});
    InputInjector::TouchMove(1, {690, 360});
    Frame();
    // Distance 80 to 100 pixels: 20 x 50 / 720 x sensitivity 1.
    EXPECT_TRUE(MUI_Input::zoom);
    EXPECT_NEAR(MUI_Input::zoomVal, 20.0f * 50 / 720, 1e-5f);
    InputInjector::TouchMove(0, {600, 360});
    InputInjector::TouchMove(1, {680, 360});
    Frame();
    EXPECT_LT(MUI_Input::zoomVal, 0) << "fingers closing zoom out";
    // Both fingers move up by 10 pixels and stay 80 apart, so the change of distance, and with it
    // zoomVal, is 0.
    InputInjector::TouchMove(0, {600, 370});
    InputInjector::TouchMove(1, {680, 370});
    Frame();
    EXPECT_TRUE(MUI_Input::zoom) << "two moving fingers are a gesture even at equal distance";
    EXPECT_FLOAT_EQ(MUI_Input::zoomVal, 0);
    InputInjector::TouchEnd(0);
    InputInjector::TouchEnd(1);
    Frames(2);
    // Drops what the pinch may have recorded, so the last check sees only the mouse steps.
    Take();

    // The wheel is injected before MouseDown runs its frame, which puts zoom and press into the
    // same frame. It has to be repeated for the release, as a wheel gesture lasts one frame.
    InputInjector::Scroll({0, 1});
    MouseDown(At(a));
    EXPECT_TRUE(MUI_Input::zoom);
    EXPECT_FALSE(MUI_Input::WasNowClickDown());
    InputInjector::Scroll({0, 1});
    MouseUpAt(At(a));
    EXPECT_EQ(Take(), Messages{}) << "neither the press nor the release reached the button";
}

TEST_F(PointerTest, TheGameRayHitsConfiguredLayersForOneFrame) {
    GameObject* sea = GameObject::Create("Sea");
    sea->SetLayer(LayerMask::NameToLayer("Water"));
    // The box is 1 deep around z = 5, so a ray along z meets its front face at 4.5, the hitPoint
    // expected below.
    sea->transform()->SetPosition({0, 4, 5});
    sea->AddComponent<BoxCollider>()->SetSize({4, 1, 1});
    const Vector2 p = At(Vector3{0, 4, 0});
    MouseDown(p);
    EXPECT_FALSE(MUI_Input::hitObject) << "no game layers configured";
    MouseUpAt(p);

    MUI_Input::AddLayer("Water");
    MUI_Input::AddLayer("NoSuchLayer");
    // Water is layer 4, hence the mask 1 << 4 = 16. The unknown name must add no bit.
    EXPECT_EQ(MUI_Input::GetAdditionalMUIlayerMask(), 1 << 4);
    MouseDown(p);
    EXPECT_EQ(MUI_Input::hitObject.get(), sea);
    EXPECT_FLOAT_EQ(MUI_Input::hitPoint.z, 4.5f);
    // The button is still held here, so the game object is reported only in the frame of the press
    // and has to be read then.
    Frame();
    EXPECT_FALSE(MUI_Input::hitObject) << "cleared at the start of every frame";
    MouseUpAt(p);
    MouseDown(At(a));
    EXPECT_FALSE(MUI_Input::hitObject) << "a press on a widget casts no game ray";
    MouseUpAt(At(a));
    MUI_Input::RemoveLayer("Water");
    EXPECT_EQ(MUI_Input::GetAdditionalMUIlayerMask(), 0);
}

TEST_F(PointerTest, WithoutAUiCameraOnlyTheReleaseUpIsSent) {
    // The screen position is taken while the camera still exists; it is needed again for the
    // release after the camera is gone.
    const Vector2 pa = At(a);
    MouseDown(pa);
    // The next scene's dispatcher sits on an object without a camera.
    Object::DestroyImmediate(camera->gameObject());
    // The fixture's pointer would otherwise refer to the destroyed camera.
    camera = nullptr;
    GameObject::Create("Dispatcher")->AddComponent<MUI_Input>();
    // The pressed widget outlives the change of dispatcher, so A still gets its Up. There is no
    // Click, because without a camera no ray can tell what lies under the pointer.
    MouseUpAt(pa);
    EXPECT_EQ(Take(), (Messages{"A:Down", "A:Up"}));
    // Without a camera the release does not forget the press either.
    MouseDown({100, 100});
    MouseUpAt({100, 100});
    // The press at (100, 100) finds no widget and sends nothing; the release sends the Up to A,
    // which is still remembered.
    EXPECT_EQ(Take(), (Messages{"A:Up"}));
    EXPECT_EQ(MUI_Input::GetCamera(), nullptr);
}

// --- The back key -----------------------------------------------------------------------

class BackKeyReceiver : public Component {
public:
    void Click() { ++clicks; }
    int clicks = 0;
    static void Describe(TypeBuilder<BackKeyReceiver>& type) { type.Message("Click", &BackKeyReceiver::Click); }
};
REGISTER_COMPONENT(BackKeyReceiver, Component)

TEST_F(WidgetTest, TheBackKeyClicksTheNearestActiveBackButtonOnce) {
    // Three back buttons that differ only in z, which decides between them: the smallest z among
    // the active ones wins.
    auto button = [](const char* name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<MUI_backButton>();
        return go->AddComponent<BackKeyReceiver>();
    };
    BackKeyReceiver* far = button("Far", 2);
    BackKeyReceiver* near = button("Near", 1);
    BackKeyReceiver* parked = button("Parked", 10000);
    InputInjector::PressKey(KeyCode::Escape);
    // The second frame would reveal a click sent once more by another back button.
    Frames(2);
    EXPECT_EQ(near->clicks, 1) << "two back buttons saw the key, one click went out";
    EXPECT_EQ(far->clicks, 0);
    // Inactive buttons drop out of the choice, so the next key press goes to the one behind.
    near->gameObject()->SetActive(false);
    InputInjector::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(far->clicks, 1);
    far->gameObject()->SetActive(false);
    InputInjector::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(parked->clicks, 0) << "z 10000 and beyond is never chosen";
    far->gameObject()->SetActive(true);
    MUI_Input::backKeyCode = KeyCode::None;
    InputInjector::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(far->clicks, 1) << "no back key configured";
}

// --- Settings start-up ------------------------------------------------------------------

class FirstRun : public Component {
public:
    void Hello() { ++calls; }
    int calls = 0;
    static void Describe(TypeBuilder<FirstRun>& type) { type.Message("Hello", &FirstRun::Hello); }
};
REGISTER_COMPONENT(FirstRun, Component)

TEST_F(WidgetTest, MUI_InitSendsItsFirstRunMessageOnlyWithoutStoredSettings) {
    auto start = [](FirstRun* hook) {
        // Activated only after both fields are set, because MUI_Init does its work on activation
        // and would otherwise find no object to call.
        GameObject* go = GameObject::Create("Init");
        go->SetActive(false);
        auto* init = go->AddComponent<MUI_Init>();
        init->objectToCall = hook->gameObject();
        init->functionToCall = "Hello";
        go->SetActive(true);
    };
    FirstRun* hook = GameObject::Create("Game")->AddComponent<FirstRun>();
    MUI_data::ResetForTests();
    start(hook);
    EXPECT_EQ(hook->calls, 1);
    EXPECT_TRUE(MUI_data::Get(eCheck::soundInterface)) << "the defaults are set";
    ASSERT_TRUE(MUI_data::Save());
    // Clears the settings in memory but not what Save stored. The second start therefore finds
    // stored settings and leaves the hook at one call.
    MUI_data::ResetForTests();
    start(hook);
    EXPECT_EQ(hook->calls, 1) << "a later start loads the stored settings";
    EXPECT_TRUE(MUI_data::ready);
}

}  // namespace
