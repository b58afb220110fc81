// Tests of the tutorial's hint and solving components: which steps show a step hint and
// its direct children, the visibility condition above it, the registry while shown, the
// special hint that yields to any other hint and ends on the scroll check, and the
// solvers of clicks and showings.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "quests/ShowSpecialTutorial.h"
#include "quests/ShowWhenTutorial.h"
#include "quests/SolveTutorialOnClick.h"
#include "quests/SolveTutorialOnEnable.h"
#include "quests/Tutorial.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_Input.h"
#include "ui/game/ShowGameCondition.h"

namespace {

using S = eTutorialStep;

// These tests build hints, conditions and solvers by hand, drive them through the static Tutorial
// step and the player's area, and read back the result. A hint is read in two ways: IsSetVisible
// gives its own decision, and the enabled flag of a renderer tells whether it is drawn. Objects
// whose components act on being shown are assembled switched off and activated last, so that they
// first run with their fields filled in. Step hints answer to SetStep at once, while the special
// hints of the derived fixture are read after whole frames have run.
class TutorialHintsTest : public PlayerFixture {
protected:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(0.1f);
    }
    // An object with a renderer under `parent` (a scene root without one).
    static GameObject* Drawn(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->AddComponent<MeshRenderer>();
        return go;
    }
    // Reads the renderer's flag, not the object's active state, since a hint hides by its
    // renderers and leaves its object on. The object must have a MeshRenderer: the pointer is not
    // checked, so pass only objects made by Drawn.
    static bool Drawing(const GameObject* go) { return go->GetComponent<MeshRenderer>()->enabled(); }
    // A step hint on a drawn arrow with a drawn child and grandchild.
    static ShowWhenTutorial* StepHint(S step, S opt2, S opt3, Transform* parent = nullptr) {
        GameObject* arrow = Drawn("Arrow", parent);
        // Off while it is put together: a hint registers and evaluates itself when shown, and must
        // not do so before its steps are set and its children exist.
        arrow->SetActive(false);
        GameObject* child = Drawn("Child", arrow->transform());
        Drawn("Grandchild", child->transform());
        auto* hint = arrow->AddComponent<ShowWhenTutorial>();
        hint->step = step;
        hint->optStep2 = opt2;
        hint->optStep3 = opt3;
        // This showing registers the hint and evaluates it against the current step, so the caller
        // gets a hint that has already decided. A step set before the call therefore counts
        // without a further redraw.
        arrow->SetActive(true);
        return hint;
    }
};

TEST_F(TutorialHintsTest, StepHintShowsDuringItsStepsAndDrawsItsDirectChildren) {
    ShowWhenTutorial* hint = StepHint(S::openShop, S::openUpgrade, S::none);
    GameObject* arrow = hint->gameObject();
    GameObject* child = arrow->transform()->GetChild(0)->gameObject();
    GameObject* grandchild = child->transform()->GetChild(0)->gameObject();
    const struct {
        S current;
        bool shown;
    } cases[] = {
        {S::openShop, true},
        {S::openUpgrade, true},
        {S::none, false},  // the empty third slot does not show it without a step
        {S::openMap, false},
    };
    // One hint goes through all rows, so the rows also test the changes between them: shown, still
    // shown by the second slot, then dark again.
    for (const auto& c : cases) {
        Tutorial::SetStep(c.current);  // the registered hint redraws at once
        EXPECT_EQ(hint->IsSetVisible(), c.shown) << static_cast<int>(c.current);
        EXPECT_EQ(Drawing(arrow), c.shown) << static_cast<int>(c.current);
        EXPECT_EQ(Drawing(child), c.shown) << static_cast<int>(c.current);
        EXPECT_TRUE(Drawing(grandchild)) << "only the direct children are the hint's";
        EXPECT_TRUE(arrow->activeSelf()) << "a hint never switches its object off";
    }
    // A hint of step none shows while no step is current.
    Tutorial::Solve();
    // The step is cleared first, so this hint finds its own step, none, current as it is
    // activated. Here none in the first slot counts as a match, unlike the empty third slot in the
    // table above.
    ShowWhenTutorial* idle = StepHint(S::none, S::none, S::none);
    EXPECT_TRUE(idle->IsSetVisible());
    Tutorial::SetStep(S::openMap);
    EXPECT_FALSE(idle->IsSetVisible());
}

TEST_F(TutorialHintsTest, StepHintRegistersOnlyWhileShown) {
    ShowWhenTutorial* hint = StepHint(S::openMap, S::none, S::none);
    // Registration follows the showing of the object, not a matching step: no step is current
    // here, yet the hint is listed. It is listed once, so adding the component to the inactive
    // arrow did not register it as well.
    EXPECT_EQ(Tutorial::handlers.size(), 1u);
    hint->gameObject()->SetActive(false);
    EXPECT_TRUE(Tutorial::handlers.empty());
    // The step now matches, so a redraw would turn the hint visible. That it still reads false
    // shows that the removal from the registry took effect.
    Tutorial::SetStep(S::openMap);
    EXPECT_FALSE(hint->IsSetVisible()) << "a hidden hint is not redrawn";
    hint->gameObject()->SetActive(true);  // evaluates again when shown
    EXPECT_TRUE(hint->IsSetVisible());
    EXPECT_TRUE(Drawing(hint->gameObject()));
}

TEST_F(TutorialHintsTest, VisibilityConditionAboveTheHintHoldsItBack) {
    GameObject* widget = GameObject::Create("Widget");
    widget->SetActive(false);
    auto* condition = widget->AddComponent<ShowGameCondition>();
    condition->showInMission = true;  // at sea (no town) it holds
    widget->SetActive(true);
    PlayerWrite(Player::area) = -1;
    GameObject* holder = GameObject::Create("Holder");  // the nearest ancestor with one counts
    holder->transform()->SetParent(widget->transform(), false);
    // Set before the hint is built, so the evaluation on activation already finds a matching step
    // and only the condition is left to decide.
    Tutorial::SetStep(S::openFleet);
    ShowWhenTutorial* hint = StepHint(S::openFleet, S::none, S::none, holder->transform());
    EXPECT_TRUE(hint->IsSetVisible());
    condition->showInMission = false;
    condition->showInPlayerTown = true;
    // Changing the condition's fields redraws nothing by itself, so the hint is asked to evaluate
    // again. Its step is still current; with area -1 the player is in no town, the condition
    // fails, and that alone darkens the hint.
    hint->UpdateVisible();
    EXPECT_FALSE(hint->IsSetVisible());
    EXPECT_FALSE(Drawing(hint->gameObject()));
}

TEST_F(TutorialHintsTest, SwitchedBackOnByItsConditionTheHintDecides) {
    PlayerWrite(Player::area) = -1;
    GameObject* widget = Drawn("Widget");
    widget->SetActive(false);
    auto* condition = widget->AddComponent<ShowGameCondition>();
    condition->showInMission = true;
    widget->SetActive(true);
    // No step is current, so this hint starts dark although the condition above it holds. Being a
    // child of the widget, its renderer is among those the condition switches.
    ShowWhenTutorial* hint = StepHint(S::openCaptains, S::none, S::none, widget->transform());
    Frames(2);
    // The condition fails: everything under it goes dark.
    condition->showInMission = false;
    condition->showInPlayerTown = true;
    condition->UpdateShowCondition();
    EXPECT_FALSE(Drawing(widget));
    // It holds again: the widget draws, its hint only during its step.
    condition->showInMission = true;
    // The risk is in this call: switching everything under the widget back on would also light the
    // arrow, whose step is not current. The hint must have the last word on its own renderer.
    condition->UpdateShowCondition();
    EXPECT_TRUE(Drawing(widget));
    EXPECT_FALSE(Drawing(hint->gameObject()));
    Tutorial::SetStep(S::openCaptains);
    EXPECT_TRUE(Drawing(hint->gameObject()));
}

class SpecialHintTest : public TutorialHintsTest {
protected:
    void SetUp() override {
        TutorialHintsTest::SetUp();
        // An orthographic HUD camera seeing y from -5 to 5 on a 1280 x 720 screen.
        Screen::SetSize(1280, 720);
        GameObject* cam = GameObject::Create("HudCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view, which gives the range from -5 to 5
        // that the margin heights in these tests are chosen against.
        camera->SetOrthographicSize(5);
        cam->AddComponent<MUI_Input>();
    }
    // A special hint between two margin graphics at these heights.
    static ShowSpecialTutorial* Special(eSpecialTutorialStep step, float bottomY, float topY, bool margins = true) {
        GameObject* go = Drawn("Special");
        go->SetActive(false);
        auto* hint = go->AddComponent<ShowSpecialTutorial>();
        hint->step = step;
        hint->solveOnScrollDownParent = true;
        if (margins) {
            GameObject* bottom = Drawn("Bottom");
            bottom->transform()->SetPosition({0, bottomY, 0});
            GameObject* top = Drawn("Top");
            top->transform()->SetPosition({0, topY, 0});
            hint->scrollCheckBottomMargin = bottom->GetComponent<MeshRenderer>();
            hint->scrollCheckTopMargin = top->GetComponent<MeshRenderer>();
        }
        go->SetActive(true);
        return hint;
    }
    static bool Solved(eSpecialTutorialStep s) { return Player::IsSolvedSpecialTutorialStep(static_cast<int>(s)); }
};

// With the view from -5 to 5, a bottom at -8 is still out of sight and the hint stays. At -3 the
// end is in view: a top at 8 has left the screen, so the player has scrolled and the step is
// solved, while a top at 3 means that nothing needed scrolling, and the hint goes unsolved.
TEST_F(SpecialHintTest, ScrollCheckSolvesOnlyWhenTheContentWasLongerThanTheScreen) {
    const struct {
        const char* name;
        float bottomY, topY;
        bool margins, removed, solved;
    } cases[] = {
        {"end of the content not in view yet", -8, 3, true, false, false},
        {"scrolled to the end of a long content", -3, 8, true, true, true},
        {"content that fits the screen", -3, 3, true, true, false},
        {"no margin graphics", 0, 0, false, true, false},
    };
    for (const auto& c : cases) {
        // A step left solved by an earlier row would make the next hint remove itself at its
        // start, whatever its margins.
        PlayerWrite(Player::solvedSpecialTutorialSteps).clear();
        // A Ref turns false once its object is destroyed, which is how the removal is seen below;
        // a raw pointer would dangle.
        Ref<ShowSpecialTutorial> hint = Special(eSpecialTutorialStep::scrollWindowInfo, c.bottomY, c.topY, c.margins);
        hint->UpdateVisible();  // a redraw never runs the check
        EXPECT_FALSE(hint->gameObject()->isDestroyPending()) << c.name;
        Frames(2);
        EXPECT_EQ(!hint, c.removed) << c.name;
        EXPECT_EQ(Solved(eSpecialTutorialStep::scrollWindowInfo), c.solved) << c.name;
        // A hint that stayed must go before the next row, or two special hints would compete.
        if (hint) Object::DestroyImmediate(hint->gameObject());
    }
}

TEST_F(SpecialHintTest, SolvedOrPrematureHintsGoAtTheStart) {
    // The bottom margin at -8 keeps the scroll check from ending any hint in this test, so a
    // removal can only come from the solved steps.
    Ref<ShowSpecialTutorial> repeat = Special(eSpecialTutorialStep::scrollWindowInfoRepeat, -8, 3);
    Frames(2);
    EXPECT_FALSE(repeat) << "the repeat waits until the first is solved";
    Player::AddSolvedSpecialTutorialStep(static_cast<int>(eSpecialTutorialStep::scrollWindowInfo));
    Ref<ShowSpecialTutorial> first = Special(eSpecialTutorialStep::scrollWindowInfo, -8, 3);
    repeat = Special(eSpecialTutorialStep::scrollWindowInfoRepeat, -8, 3);
    Frames(2);
    EXPECT_FALSE(first);
    // Stops the test here if the hint is gone, because the next line dereferences it.
    ASSERT_TRUE(repeat);
    EXPECT_TRUE(repeat->IsSetVisible());
}

TEST_F(SpecialHintTest, SpecialHintYieldsToEveryOtherHint) {
    Ref<ShowSpecialTutorial> special = Special(eSpecialTutorialStep::scrollWindowInfo, -8, 3);
    Frames(2);
    EXPECT_TRUE(special->IsSetVisible());
    ShowWhenTutorial* step = StepHint(S::openShop, S::none, S::none);
    Tutorial::SetStep(S::openShop);
    // The special hint is given a frame to notice the other one before it is read; the same holds
    // after the step is solved below.
    Frames(1);
    EXPECT_TRUE(step->IsSetVisible());
    EXPECT_FALSE(special->IsSetVisible());
    EXPECT_FALSE(Drawing(special->gameObject()));
    Tutorial::Solve(S::openShop);
    Frames(1);
    EXPECT_TRUE(special->IsSetVisible());
    EXPECT_TRUE(Drawing(special->gameObject()));
    // A second special hint: never both at once.
    Ref<ShowSpecialTutorial> other = Special(eSpecialTutorialStep::scrollWindowInfo, -8, 3);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // Which of the two shows is left open: the test only demands, frame by frame, that they do
        // not show together.
        EXPECT_FALSE(special->IsSetVisible() && other->IsSetVisible());
    }
}

TEST_F(TutorialHintsTest, SolversEndTheirStepOnClickAndOnShowing) {
    GameObject* button = GameObject::Create("Button");
    button->AddComponent<SolveTutorialOnClick>()->tutorialStep = S::shipRenamed;
    GameObject* window = GameObject::Create("Window");
    // Showing is what triggers this solver, so its step must be set while the window is still off.
    // The button needs no such care, as its solver waits for a click.
    window->SetActive(false);
    window->AddComponent<SolveTutorialOnEnable>()->tutorialStep = S::openTavern;

    Tutorial::SetStep(S::openTavern);
    button->SendMessage("Click", {}, SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tutorial::GetStep(), S::openTavern) << "another step's button changes nothing";
    window->SetActive(true);
    EXPECT_EQ(Tutorial::GetStep(), S::none);

    // Binds the step to area 12, with no turn-off time. The same click is then sent from area 11,
    // where it changes nothing, and from area 12, where it solves the step.
    Tutorial::SetStep(S::shipRenamed, 12, 0);
    PlayerWrite(Player::area) = 11;
    button->SendMessage("Click", {}, SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tutorial::GetStep(), S::shipRenamed) << "outside its area the step stays";
    PlayerWrite(Player::area) = 12;
    button->SendMessage("Click", {}, SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Tutorial::GetStep(), S::none);
}

}  // namespace
