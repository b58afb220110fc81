// The sliders: the knob's mapping to a value with the margin, the pointer messages, the
// stored setting or the slider's own value, SetVal and AddVal with their callbacks.
#include "WidgetFixture.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_SliderVertical.h"

namespace {

class SliderTest : public WidgetTest {
public:
    // A slider whose track runs over world x (or y) from -2 to 2: the object is 4 wide.
    template <class S> S* Make(float margin) {
        GameObject* go = Widget("Slider", {0, 0, 0}, {1, 1, 0.2f});
        go->transform()->SetLocalScale({4, 4, 1});
        GameObject* knob = GameObject::Create("Knob");
        knob->transform()->SetPosition({5, 5, 0});  // anywhere: the slider adopts it
        // The object stays inactive while the fields are filled, so enabling it at the end finds
        // the knob, the margin and the setting already in place.
        go->SetActive(false);
        auto* s = go->AddComponent<S>();
        s->square = knob->transform();
        s->margin = margin;
        s->val = eSlider::volumeMusic;
        go->SetActive(true);
        return s;
    }
    // The slider takes the pointer's place from the static hitPointMUI, so the point has to be
    // written before the message goes out. This goes round the dispatcher, which only the dragging
    // test runs.
    static void PressAt(Component* slider, Vector3 world, const char* message = "Down") {
        MUI_Input::hitPointMUI = world;
        slider->gameObject()->SendMessage(message);
    }
};

TEST_F(SliderTest, ThePointerSetsTheValueThroughTheKnobWithinTheMargin) {
    // World x divided by the object's width of 4 is the local x, and the knob's centre runs from
    // margin / 2 - 0.5 to 0.5 - margin / 2. With margin 0.2 that is local -0.4 to 0.4, or world
    // -1.6 to 1.6.
    struct Case {
        float margin;
        float worldX;
        float value;
    } cases[] = {
        {0.2f, 0, 0.5f},  {0, 0, 0.5f},    {0.5f, 0, 0.5f},  // the centre is 0.5 for any margin
        {0.2f, -5, 0},    {0.2f, 5, 1},                      // beyond the ends
        {0.2f, -1.6f, 0}, {0.2f, 1.6f, 1},                   // the knob's end positions
        {0.2f, 1, 0.8125f},                                  // local 0.25: (0.25 + 0.4) / 0.8
        {0, -1, 0.25f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "margin " << c.margin << " at " << c.worldX);
        auto* s = Make<MUI_Slider>(c.margin);
        PressAt(s, {c.worldX, 0.3f, 0});
        EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), c.value);
        const float knob = s->square->localPosition().x;
        // The mapping turned round: margin 0.2 and value 0.8125 give 0.1 - 0.5 + 0.8125 x 0.8 =
        // 0.25, the local x of a press at world 1.
        EXPECT_NEAR(knob, c.margin / 2 - 0.5f + c.value * (1 - c.margin), 1e-6f);
        // The knob was made at world y 5 and keeps its world place when adopted, so its local y is
        // 5 / 4 = 1.25. The press at y 0.3 must not change it.
        EXPECT_FLOAT_EQ(s->square->localPosition().y, 1.25f) << "the other coordinates stay";
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(SliderTest, ValuesPlaceTheKnobAndCallbacksFollowEveryPointerMessage) {
    auto* s = Make<MUI_Slider>(0.2f);
    EXPECT_EQ(s->square->parent(), s->transform()) << "enabling adopts the knob";
    std::vector<std::pair<float, float>> calls;
    s->SetValChangedCallback([&](MUI_Slider*, float old, float now) { calls.emplace_back(old, now); });
    // The first callback reports the setting's old value, so it is read here rather than assumed.
    const float start = MUI_data::GetFloat(eSlider::volumeMusic);
    s->SetVal(0, true);
    EXPECT_FLOAT_EQ(s->square->localPosition().x, -0.4f);
    s->SetVal(1, false);
    EXPECT_FLOAT_EQ(s->square->localPosition().x, 0.4f);
    s->SetVal(7, true);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 1) << "clamped";
    PressAt(s, {0, 0, 0}, "MoveSlider");
    PressAt(s, {0, 0, 0}, "Click");
    EXPECT_EQ(calls, (std::vector<std::pair<float, float>>{{start, 0}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}}))
        << "no call for SetVal without callback; every pointer message calls, changed or not";

    MUI_data::SetFloat(eSlider::volumeMusic, 0.25f);
    // The message places the knob from the stored setting: 0.1 - 0.5 + 0.25 x 0.8 = -0.2.
    s->gameObject()->SendMessage("UpdateSquarePos");
    EXPECT_FLOAT_EQ(s->square->localPosition().x, -0.2f);

    // A slider with its own value leaves the setting alone.
    s->SetCustomVal(0.75f);
    PressAt(s, {-5, 0, 0});
    EXPECT_FLOAT_EQ(s->GetCustomVal(), 0);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 0.25f);
    // SetVal is for sliders bound to a setting. With an own value it logs "isCustom" and changes
    // neither value.
    s->SetVal(0.5f, true);
    ASSERT_EQ(logs.errors, (std::vector<std::string>{"isCustom"}));
    EXPECT_FLOAT_EQ(s->GetCustomVal(), 0);
}

TEST_F(SliderTest, TheVerticalSliderWorksOnYAndStepsWithAddVal) {
    auto* s = Make<MUI_SliderVertical>(0.2f);
    std::vector<float> calls;
    s->SetValChangedCallback([&](MUI_SliderVertical*, float now) { calls.push_back(now); });
    // Only y counts: 1 / 4 = 0.25 local gives 0.8125, whatever the x of 1.5.
    PressAt(s, {1.5f, 1, 0});
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 0.8125f);
    EXPECT_FLOAT_EQ(s->square->localPosition().y, 0.25f);
    s->AddVal(0.1f);
    s->AddVal(0.5f);  // would pass 1: stops there and still calls back
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 1);
    // 1 - 2 stops at 0, the lower end.
    s->AddVal(-2);
    // An assertion, because the loop below indexes four entries.
    ASSERT_EQ(calls.size(), 4u);
    const float expected[] = {0.8125f, 0.9125f, 1, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(calls[i], expected[i], 1e-6f) << i;
    s->SetCustomVal(2);
    EXPECT_FLOAT_EQ(s->GetCustomVal(), 2) << "an own value is not clamped when set";
    // Adding nothing still clamps the sum: 2 + 0 becomes 1. The stored setting keeps the 0 left by
    // the last step.
    s->AddVal(0);
    EXPECT_FLOAT_EQ(s->GetCustomVal(), 1);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), 0);
}

TEST_F(SliderTest, DraggingTheKnobThroughTheDispatcher) {
    MakeUiCamera();
    Make<MUI_Slider>(0.2f);
    const Vector2 from = At(Vector3{-1, 0, 0});
    InputInjector::MoveMouse(from);
    InputInjector::MouseButtonDown(0);
    Frame();
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), (-0.25f + 0.4f) / 0.8f);
    // 2 world units to the right in four frames: past the 5 % cancel, still held.
    for (int i = 1; i <= 4; ++i) {
        // The last step ends at world -1 + 0.5 x 4 = 1, which is local 0.25 and so value 0.8125.
        InputInjector::MoveMouse(At(Vector3{-1 + 0.5f * i, 0, 0}));
        Frame();
    }
    EXPECT_NEAR(MUI_data::GetFloat(eSlider::volumeMusic), (0.25f + 0.4f) / 0.8f, 1e-5f);
    InputInjector::MouseButtonUp(0);
    Frame();
    // The release still ends in a Click on the slider although the pointer travelled, and the drag
    // flag is cleared with it.
    EXPECT_EQ(Take().back(), "Slider:Click");
    EXPECT_FALSE(MUI_Input::moveSlider);
}

}  // namespace
