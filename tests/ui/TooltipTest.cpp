// Tooltips: the delay in real time over one widget, the text with its shortcut line,
// the placement within the anchors, hiding over a widget without a tooltip, without a
// mouse or with the setting off; the compass hint's three showings.
#include "WidgetFixture.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/Trl.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipShowCompass.h"
#include "ui/TooltipText.h"

namespace {

// Wires a TooltipManager by hand, with a box, a text and two anchors, so that the tests can steer
// it with nothing but pointer moves and frames. Tipped makes the widgets that carry a tooltip,
// HoverFor lets time pass over them, and the tests then read the active flag, text and position of
// the tooltip object. The base SetUp must run first, because it resets the engine and the settings
// that the rest builds on.
class TooltipTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        Trl::ResetForTests();
        Input::SetMousePresent(true);
        MUI_data::Set(eCheck::showMouseTooltips, true);
        MakeUiCamera();
        GameObject* root = GameObject::Create("Tooltips");
        manager = root->AddComponent<TooltipManager>();
        tooltip = GameObject::Create("Tooltip");
        bkg = GameObject::Create("Bkg");
        bkg->transform()->SetParent(tooltip->transform(), false);
        GameObject* label = GameObject::Create("Text");
        label->transform()->SetParent(tooltip->transform(), false);
        text = label->AddComponent<TextMesh>();
        text->SetCharacterSize(0.01f);
        manager->tooltipObject = tooltip;
        manager->tooltipBkg = bkg;
        manager->tooltipText = text;
        manager->showDelay = 0.5f;
        // The camera sees 5 units up and down and about 8.9 to each side, so these anchors bound a
        // smaller area than the screen. A box held at an anchor can thus be told from one held at
        // the screen's edge.
        GameObject* ul = GameObject::Create("UL");
        ul->transform()->SetPosition({-6, 4, 0});
        GameObject* lr = GameObject::Create("LR");
        lr->transform()->SetPosition({6, -4, 0});
        manager->upperLeftAnchor = ul;
        manager->lowerRightAnchor = lr;
        Frame();
    }
    void TearDown() override {
        // The first test leaves the time scale at 0. Restoring it here also covers a test that an
        // ASSERT ended early.
        Time::SetTimeScale(1);
        Input::SetMousePresent(false);
        Trl::ResetForTests();
        Resources::SetRoot({});
        WidgetTest::TearDown();
    }
    GameObject* Tipped(const std::string& name, Vector3 at, KbdShortcut shortcut = KbdShortcut::None) {
        GameObject* go = Widget(name, at);
        auto* tip = go->AddComponent<TooltipText>();
        // A translation key, not the text itself: the tests expect it on screen as "Keyboard
        // shortcuts".
        tip->text = "tKeyboardTitle";
        tip->kbdShortcut = shortcut;
        return go;
    }
    // Moves the pointer once and then runs frames of 0.1 s, so `seconds` counts in tenths: 0.3
    // gives three frames, 0.7 gives seven.
    void HoverFor(Vector2 at, float seconds) {
        InputInjector::MoveMouse(at);
        for (float t = 0; t < seconds; t += 0.1f) Frame(0.1f);
    }
    bool Shown() const { return tooltip->activeSelf(); }
    TooltipManager* manager = nullptr;
    GameObject* tooltip = nullptr;
    GameObject* bkg = nullptr;
    TextMesh* text = nullptr;
};

TEST_F(TooltipTest, ShowsAfterTheDelayInRealTimeWithTheShortcutLine) {
    EXPECT_FALSE(Shown());
    GameObject* fire = Tipped("Fire", {0, 0, 0}, KbdShortcut::Fire);
    Time::SetTimeScale(0);  // a paused game does not stop the delay
    HoverFor(At(fire), 0.3f);
    EXPECT_FALSE(Shown());
    // 0.4 s alone is below the 0.5 s delay. The tooltip shows because the wait over the same
    // widget goes on from the 0.3 s before, 0.7 s in all.
    HoverFor(At(fire), 0.4f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(text->text(), "Keyboard shortcuts\nShortcut: " + KeyboardShortcuts::GetKeyName(KbdShortcut::Fire));
    // Extents are half sizes, hence the doubling. The background adds 0.5 to the text's width and
    // 0.2 to its height, in total and not per side.
    const Vector3 size = text->bounds().extents * 2;
    EXPECT_NEAR(bkg->transform()->localScale().x, size.x + 0.5f, 1e-4f);
    EXPECT_NEAR(bkg->transform()->localScale().y, size.y + 0.2f, 1e-4f);
    // The box's top-left corner at the hit point, in front of the widget.
    const Vector3 p = tooltip->transform()->position();
    // The tooltip's position is the centre of the box, so half its size leads to the left and top
    // edges. One pixel is 10 / 720, about 0.014 units, which the tolerance of 0.02 allows for.
    const float w = bkg->transform()->localScale().x, h = bkg->transform()->localScale().y;
    EXPECT_NEAR(p.x - w / 2, 0, 0.02f);
    EXPECT_NEAR(p.y + h / 2, 0, 0.02f);
    // The collider is 0.2 deep around z = 0, so the pointer's ray from z = -10 hits its front at
    // -0.1. The tooltip stands 2 units nearer to the camera, at -2.1.
    EXPECT_NEAR(p.z, -0.1f - 2, 1e-3f);

    GameObject* plain = Widget("Plain", {0, 3, 0});
    HoverFor(At(plain), 0.2f);
    EXPECT_FALSE(Shown()) << "a widget without a tooltip hides it";

    GameObject* other = Tipped("Other", {-3, 0, 0});
    HoverFor(At(other), 0.7f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(text->text(), "Keyboard shortcuts") << "one line without a shortcut";
}

TEST_F(TooltipTest, NearTheEdgesTheBoxStaysWithinTheAnchors) {
    // Only 0.5 units remain to the right anchor and 0.2 to the lower one. At scale 2 the padding
    // alone makes the box 1 wide and 0.4 high, so it fits in neither direction.
    GameObject* corner = Tipped("Corner", {5.5f, -3.8f, 0}, KbdShortcut::Fire);
    MUI_data::scale = 2;
    HoverFor(At(corner), 0.7f);
    ASSERT_TRUE(Shown());
    // The scale sits on the tooltip object, the background's parent, so the background's local
    // size is doubled to get the size in the world.
    const float w = bkg->transform()->localScale().x * 2, h = bkg->transform()->localScale().y * 2;
    const Vector3 p = tooltip->transform()->position();
    EXPECT_NEAR(p.x, 6 - w / 2, 1e-4f) << "flush with the lower-right anchor, to the left of the pointer";
    EXPECT_NEAR(p.y, -4 + h / 2, 1e-4f) << "pushed up to the anchor's y";
    EXPECT_FLOAT_EQ(tooltip->transform()->localScale().x, 2);
}

TEST_F(TooltipTest, NoTooltipWithoutAMouseOrWithTheSettingOff) {
    GameObject* fire = Tipped("Fire", {0, 0, 0});
    MUI_data::Set(eCheck::showMouseTooltips, false);
    HoverFor(At(fire), 1);
    EXPECT_FALSE(Shown());
    MUI_data::Set(eCheck::showMouseTooltips, true);
    // The same hover with the setting back on shows that the setting alone held the tooltip back.
    HoverFor(At(fire), 1);
    EXPECT_TRUE(Shown());
    Input::SetMousePresent(false);
    // A single frame is enough: hiding has no delay.
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, TheCompassHintCountsOccasionsOfHalfASecondAndStopsAfterThree) {
    // One showing of a new hint. Returns whether it was active after its first short frame, and
    // whether it still was after `seconds` more.
    const auto occasion = [&](float seconds) {
        GameObject* hint = GameObject::Create("CompassHint");
        hint->AddComponent<TooltipShowCompass>();
        Frame(0.01f);
        const bool started = hint->activeSelf();
        for (float t = 0; t < seconds; t += 0.1f) Frame(0.1f);
        const bool after = hint->activeSelf();
        Object::DestroyImmediate(hint);
        return std::pair{started, after};
    };
    EXPECT_EQ(occasion(0.3f), std::pair(true, true));
    EXPECT_EQ(TooltipShowCompass::GetShowCount(), 0) << "shorter than 0.5 s: not counted";
    // Seven seconds still count as one occasion, not one for every half second.
    EXPECT_EQ(occasion(7), std::pair(true, false)) << "hidden after 6 s";
    EXPECT_EQ(TooltipShowCompass::GetShowCount(), 1);
    occasion(1);
    occasion(1);
    EXPECT_EQ(TooltipShowCompass::GetShowCount(), 3);
    EXPECT_EQ(occasion(1).first, false) << "never again after three";

    // Clears the stored count, so that the check below depends on the parent and not on the three
    // showings already used up.
    Prefs::DeleteKey(TooltipShowCompass::prefsKey);
    GameObject* parent = GameObject::Create("Hud");
    GameObject* hint = GameObject::Create("CompassHint");
    hint->transform()->SetParent(parent->transform(), false);
    hint->AddComponent<TooltipShowCompass>();
    Frame();
    parent->SetActive(false);
    parent->SetActive(true);
    // The parent is active again by now, so the flag found off is the hint's own.
    EXPECT_FALSE(hint->activeSelf()) << "a hidden parent turns it off for good";
}

TEST_F(TooltipTest, TheScreensTooltipTemplateIsWired) {
    GameObject* original = Templates::Get("Screens/Tooltips");
    ASSERT_NE(original, nullptr);
    GameObject* copy = Object::Instantiate(*original);
    auto* m = copy->GetComponent<TooltipManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->tooltipObject && m->tooltipBkg && m->tooltipText && m->upperLeftAnchor && m->lowerRightAnchor);
    // The copy's reference must lead to its own child; one still pointing into the template would
    // have another parent.
    EXPECT_EQ(m->tooltipObject->transform()->parent(), copy->transform());
    Frame();
    EXPECT_FALSE(m->tooltipObject->activeSelf()) << "hidden until a pointer rests on a widget";
    Templates::Clear();
}

}  // namespace
