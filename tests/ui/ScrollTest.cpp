// The scroll areas: MUI_Scroll's drag, clamp, boundary and active count; the clipped
// scroll area's range, knobs, wheel, collider cuts, material clipping and fit to its
// contents.
#include <cmath>

#include "WidgetFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ui/MUI_ClippedScroll_Bar.h"
#include "ui/MUI_click_Effect.h"

namespace {

// --- MUI_Scroll ---------------------------------------------------------------------------

class ScrollTest : public WidgetTest {
public:
    // The base fixture is set up before the camera is made. The camera turns the injected pixel
    // positions into world positions, so the drags below depend on it.
    void SetUp() override {
        WidgetTest::SetUp();
        MakeUiCamera();
    }
    // Plays a whole drag with the left button. The press gets a frame of its own before the mouse
    // moves, and the release gets another after the last move, so neither is mixed with movement.
    // The steps are equal and end exactly at from + by: {144, 72} in 4 frames moves 36 and 18
    // pixels a frame. With frames at 0 the mouse would be pressed and released without moving.
    static void Drag(Vector2 from, Vector2 by, int frames) {
        InputInjector::MoveMouse(from);
        InputInjector::MouseButtonDown(0);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            InputInjector::MoveMouse({from.x + by.x * i / frames, from.y + by.y * i / frames});
            Frame();
        }
        InputInjector::MouseButtonUp(0);
        Frame();
    }
    // The object stays inactive until size and startOffset are set, so the component is first
    // enabled with its final rectangle. The home position (1, 1, 0) is deliberately not the
    // origin: a result measured from the origin instead of from home would show up in the expected
    // values.
    MUI_Scroll* MakeScroll(Vector2 size, Vector2 offset) {
        GameObject* go = GameObject::Create("Map");
        go->SetActive(false);
        go->transform()->SetLocalPosition({1, 1, 0});
        auto* s = go->AddComponent<MUI_Scroll>();
        s->size = size;
        s->startOffset = offset;
        go->SetActive(true);
        return s;
    }
};

TEST_F(ScrollTest, AScrollFollowsTheDragWithinItsRectangle) {
    // Allowed x 1 + 0 +- 2, y 1 + 1 +- 1: from (-1, 1) to (3, 3).
    MUI_Scroll* s = MakeScroll({4, 2}, {0, 1});
    Frame();
    EXPECT_EQ(s->transform()->localPosition(), Vector3(1, 1, 0)) << "the home position is inside";
    // speed 5: a drag of one screen height (720 px) moves 5 units; 144 px move 1.
    Drag({600, 300}, {144, 72}, 4);
    // 144 / 720 x 5 = 1 unit takes x from 1 to 2, and 72 pixels take y from 1 to 1.5.
    EXPECT_NEAR(s->transform()->localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(s->transform()->localPosition().y, 1.5f, 1e-4f);
    Frames(3);
    EXPECT_NEAR(s->transform()->localPosition().x, 2, 1e-4f) << "no inertia after the release";
    // This asks for 5 units on each axis: x would reach 7 and is held at 3, y would reach -3.5 and
    // is held at 1.
    Drag({600, 300}, {720, -720}, 6);
    EXPECT_EQ(s->transform()->localPosition(), Vector3(3, 1, 0)) << "clamped to the rectangle";

    // ScrollTo takes y with the opposite sign: -2.5 puts the object at +2.5. The scaled position
    // is the share of the allowed range, here (2.5 - 1) / (3 - 1) = 0.75.
    s->ScrollTo(0, -2.5f);
    EXPECT_EQ(s->transform()->localPosition(), Vector3(0, 2.5f, 0));
    EXPECT_FLOAT_EQ(s->GetPosYScaled(), 0.75f);
    s->SetPosYScaled(0);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().y, 1);
    s->SetPosYScaled(1);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().y, 3);
    EXPECT_FLOAT_EQ(s->GetPosYScaled(), 1);

    // A list screen refills it: size, then offset, then reset.
    s->gameObject()->SendMessage("SetSize", Vector2{2, 8});
    // With half height 4 and offset -4 the range of y is 1 - 4 +- 4, from -7 to 1, so the home y
    // of 1 is its upper end.
    s->gameObject()->SendMessage("SetOffset", Vector2{0, -4});
    s->gameObject()->SendMessage("ResetScroll");
    EXPECT_EQ(s->transform()->localPosition(), Vector3(1, 1, 0)) << "home is the top of the range";
    s->SetSizeMinY(10);
    // The y asked for is -50. The lower bound is home + offset - 10 = 1 - 4 - 10 = -13; had the 10
    // been halved like the height given to SetSize, it would be -8.
    s->ScrollTo(0, 50);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().y, -13) << "a half extent taken as it is";

    // When the bounds cross, the lower one wins.
    s->SetSize({2, 2});
    s->SetOffset({0, 0});
    s->ResetScroll();
    // The negative scale turns the half extent of 1 into -1, so the lower bound becomes 1 + 1 = 2
    // and the upper one 1 - 1 = 0. ScrollTo(-5, -5) asks for x = -5 and y = 5, one beyond each
    // side, and both end at 2.
    s->transform()->SetLocalScale({-1, -1, 1});
    s->ScrollTo(-5, -5);
    EXPECT_EQ(s->transform()->localPosition(), Vector3(2, 2, 0)) << "from 2 to 0 on each axis";
}

TEST_F(ScrollTest, TheBoundaryAndDisablingStopTheDragAndTheCountStaysRight) {
    MUI_Scroll* s = MakeScroll({20, 20}, {0, 0});
    s->useBoundary = true;
    s->boundary = {0.5f, 0, 1, 1};  // the right half of the screen
    Drag({100, 300}, {72, 0}, 2);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().x, 1) << "the mouse is outside the boundary";
    // The same 72 pixels, now started inside the boundary, move 72 / 720 x 5 = 0.5.
    Drag({900, 300}, {72, 0}, 2);
    EXPECT_NEAR(s->transform()->localPosition().x, 1.5f, 1e-4f);
    s->DisableScroll(true);
    Drag({900, 300}, {72, 0}, 2);
    EXPECT_NEAR(s->transform()->localPosition().x, 1.5f, 1e-4f);

    EXPECT_EQ(MUI_Scroll::activeScrollsCnt, 1);
    // The count is static and shared by all scroll areas. Going through disable and enable twice
    // shows that each step changes it by exactly one and that nothing adds up over the rounds.
    for (int i = 0; i < 2; ++i) {
        s->gameObject()->SetActive(false);
        EXPECT_FALSE(MUI_Scroll::IsAnyScrollActive());
        s->gameObject()->SetActive(true);
        EXPECT_EQ(MUI_Scroll::activeScrollsCnt, 1);
    }
    s->SetSize({0, 0});
    EXPECT_EQ(MUI_Scroll::activeScrollsCnt, 0) << "an empty area leaves the count";
    // The empty area has already left the count while still enabled. Disabling it must not
    // subtract a second time, and enabling it must not add it while its size is zero.
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_EQ(MUI_Scroll::activeScrollsCnt, 0);
    s->resetOnDisable = true;
    s->SetSize({20, 20});
    s->ScrollTo(-3, 0);
    s->SetEnabled(false);
    EXPECT_EQ(s->transform()->localPosition(), Vector3(1, 1, 0)) << "reset when disabled";
    EXPECT_TRUE(logs.errors.empty());
    // The count is set by hand to tell a good balance from a bad one. From 0 the pair goes to 1
    // and back to 0 and logs nothing; from -1 it goes to 0 and back to -1, and exactly one message
    // is expected for both pairs together.
    MUI_Scroll::activeScrollsCnt = 0;
    s->SetEnabled(true);
    s->SetEnabled(false);
    MUI_Scroll::activeScrollsCnt = -1;
    s->SetEnabled(true);
    s->SetEnabled(false);
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"wrong count of MUI_Scroll"}));
}

// --- MUI_ClippedScroll --------------------------------------------------------------------

// A list: the viewport 4 x 3.6 at the origin (world y from -1.8 to 1.8), its container, a
// vertical knob of full length 3.6 and rows 3 wide and 0.8 high, one unit apart from y = 1
// down.
class ClippedScrollTest : public ScrollTest {
public:
    // Container and knob are assigned while the list is inactive, so it is first enabled fully
    // wired. The container is parented without keeping its world position, which leaves it at
    // local 0 with scale 1, as the list demands (see MisconfiguredAreasAreReported).
    void SetUp() override {
        ScrollTest::SetUp();
        clipMaterial->SetFloat("_ClipMinX", 0);
        GameObject* go = GameObject::Create("List");
        go->SetActive(false);
        container = GameObject::Create("Rows");
        container->transform()->SetParent(go->transform(), false);
        knob = Widget("KnobV", {2.2f, 0, 0}, {1, 1, 1}, go->transform());
        knob->transform()->SetLocalScale({0.2f, 3.6f, 1});
        knob->AddComponent<MUI_ClippedScroll_Bar>();
        list = go->AddComponent<MUI_ClippedScroll>();
        list->scrollSize = {4, 3.6f};
        list->container = container;
        list->scrollbarVert = knob;
        go->SetActive(true);
    }
    // The unit mesh bounds are scaled by the row, so the measured contents are width x 0.8 around
    // y. The child count gives the name, so the number in it equals the index that Box() takes.
    // All rows share one material, which lets a test see whether clipping writes to the shared
    // one.
    GameObject* Row(float y, float width = 3) {
        const int n = container->transform()->childCount();
        GameObject* row = Widget("Row" + std::to_string(n), {0, y, 0}, {1, 1, 1}, container->transform());
        row->transform()->SetLocalScale({width, 0.8f, 1});
        auto mesh = std::make_shared<Mesh>();
        mesh->SetBounds(Bounds({0, 0, 0}, {1, 1, 0}));
        row->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        row->AddComponent<MeshRenderer>()->SetSharedMaterial(clipMaterial);
        return row;
    }
    // Counts from y = 1 at each call, so a second call lays its first rows over those already
    // there.
    void Rows(int n) {
        for (int i = 0; i < n; ++i) Row(1.0f - i);
    }
    // The list scrolls by moving its container; a positive value means the contents have moved up
    // and lower rows show.
    float ScrollY() const { return container->transform()->localPosition().y; }
    BoxCollider* Box(int row) const {
        return container->transform()->GetChild(row)->gameObject()->GetComponent<BoxCollider>();
    }

    GameObject* container = nullptr;
    GameObject* knob = nullptr;
    MUI_ClippedScroll* list = nullptr;
    std::shared_ptr<Material> clipMaterial = std::make_shared<Material>("Clipped");
};

TEST_F(ClippedScrollTest, TheRangeTheKnobAndTheClippedCollidersFollowTheContents) {
    Rows(6);  // from y 1.4 down to -4.4, measured with 0.1 more at the bottom: 5.9 high
    Frame();
    EXPECT_TRUE(list->HaveClippedContents());
    EXPECT_NEAR(list->scrollMargin.min().y, 0, 1e-5f);
    EXPECT_NEAR(list->scrollMargin.max().y, 2.7f, 1e-5f) << "from -4.5 up to the bottom edge -1.8";
    EXPECT_TRUE(knob->activeSelf());
    // The knob takes the share of its full length that the viewport takes of the contents: 3.6 x
    // 3.6 / 5.9 is about 2.2. It is centred on its position, so it can travel 3.6 - 2.2 = 1.4,
    // half of that to each side of 0.
    const float knobLength = 3.6f * 3.6f / 5.9f;
    EXPECT_NEAR(knob->transform()->localScale().y, knobLength, 1e-4f);
    const float track = 3.6f - knobLength;
    EXPECT_NEAR(knob->transform()->localPosition().y, track / 2, 1e-4f) << "at the top end";

    // Rows 0 to 2 lie inside; row 3 (from -1.6 to -2.4) shows from -1.8 to -1.6; 4, 5 out.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Box(i)->enabled());
        EXPECT_EQ(Box(i)->size(), Vector3(1, 1, 1));
    }
    EXPECT_TRUE(Box(3)->enabled());
    // Collider values are in the row's own units. The row's centre is at -2 and its height 0.8, so
    // the visible part runs from (-1.8 + 2) / 0.8 = 0.25 to 0.5: centre 0.375, size 0.25.
    EXPECT_NEAR(Box(3)->center().y, 0.375f, 1e-5f);
    EXPECT_NEAR(Box(3)->size().y, 0.25f, 1e-5f);
    EXPECT_NEAR(Box(3)->size().x, 1, 1e-5f);
    EXPECT_FALSE(Box(4)->enabled());
    EXPECT_FALSE(Box(5)->enabled());

    // Every renderer of the contents clips to the viewport.
    auto* r = container->transform()->GetChild(5)->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_ClipMinY"), -1.8f);
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_ClipMaxX"), 2);
    EXPECT_FLOAT_EQ(clipMaterial->GetFloat("_ClipMinY"), 0) << "the shared material is left alone";

    // The wheel: 5 units per wheel unit (a notch reads 0.1), down for a notch towards the user.
    InputInjector::Scroll({0, -1});
    Frame();
    EXPECT_NEAR(ScrollY(), 0.5f, 1e-5f);
    // Row 3 now spans -1.1 to -1.9: cut at -1.8, 0.7 of its 0.8 show.
    EXPECT_NEAR(Box(3)->size().y, 0.7f / 0.8f, 1e-5f);
    EXPECT_NEAR(Box(3)->center().y, (-0.3f / 0.8f + 0.5f) / 2, 1e-5f);
    EXPECT_FALSE(Box(4)->enabled());
    // 20 notches read as 2 on the axis and ask for 10 units, far past the range of 2.7.
    InputInjector::Scroll({0, -20});
    Frame();
    EXPECT_NEAR(ScrollY(), 2.7f, 1e-5f) << "clamped at the end";
    EXPECT_NEAR(knob->transform()->localPosition().y, -track / 2, 1e-4f) << "at the bottom end";
    EXPECT_FALSE(Box(0)->enabled());
    // Half a notch reads 0.05. Without the threshold it would move the list back by 0.25, to 2.45.
    InputInjector::Scroll({0, 0.5f});
    Frame();
    EXPECT_NEAR(ScrollY(), 2.7f, 1e-5f) << "below 0.1 on the axis the wheel does nothing";

    // Adding a row keeps the position when the viewport stays the same size.
    Row(-5);
    list->ContentsChanged();
    Frame();
    EXPECT_NEAR(ScrollY(), 2.7f, 1e-5f);
    EXPECT_NEAR(list->scrollMargin.max().y, 3.7f, 1e-5f);
    list->ResetPosition();
    Frame();
    EXPECT_NEAR(ScrollY(), 0, 1e-5f) << "back to the top";
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(ClippedScrollTest, DragsMoveTheContentsOrTheKnobThroughTheWholeRange) {
    Rows(6);
    Frame();
    // 72 pixels are one unit here (ortho size 5 on 720 pixels).
    Drag(At(Vector3{0, 0, 0}), {0, 72}, 3);
    EXPECT_NEAR(ScrollY(), 1, 1e-4f);
    Frames(3);
    EXPECT_NEAR(ScrollY(), 1, 1e-4f) << "a released drag stays where the last frame left it";
    Drag(At(Vector3{0, 0, 0}), {0, -720}, 2);
    EXPECT_NEAR(ScrollY(), 0, 1e-4f);

    // The knob travels its track (3.6 less its length) to take the list from end to end.
    const float track = 3.6f - 3.6f * 3.6f / 5.9f;
    // Each unit of knob travel moves the list by 2.7 / track, about 1.9 units. At(knob) is read
    // anew for each drag, so the press lands on the knob where the last drag left it.
    Drag(At(knob), {0, -72 * track}, 4);
    EXPECT_NEAR(ScrollY(), 2.7f, 1e-3f);
    EXPECT_NEAR(knob->transform()->localPosition().y, -track / 2, 1e-4f);
    Drag(At(knob), {0, -300}, 2);
    EXPECT_NEAR(knob->transform()->localPosition().y, -track / 2, 1e-4f) << "never off the track";
    Drag(At(knob), {0, 72 * track / 2}, 2);
    EXPECT_NEAR(ScrollY(), 1.35f, 1e-3f) << "half the track, half the range";

    list->FreezeScroll(true);
    Drag(At(Vector3{0, 0, 0}), {0, 100}, 2);
    InputInjector::Scroll({0, -1});
    Frame();
    EXPECT_NEAR(ScrollY(), 1.35f, 1e-3f);
}

TEST_F(ClippedScrollTest, AListThatFitsHasNoRangeAndTheWheelZoomsOverIt) {
    Rows(2);
    Frame();
    EXPECT_FALSE(list->HaveClippedContents());
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(At(Vector3{0, 0, 0})), nullptr);
    Drag(At(Vector3{0, 0, 0}), {0, 100}, 2);
    InputInjector::Scroll({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    EXPECT_TRUE(MUI_Input::zoom) << "nothing to scroll: the wheel zooms";

    // These four start at y = 1 again, so two cover the old rows and the last reaches -2.4. That
    // is below the viewport's edge at -1.8, and the list now has a range.
    Rows(4);
    list->ContentsChanged();
    Frame();
    list->useBoundary = true;
    EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(At(Vector3{0, 0, 0})), list);
    EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(At(Vector3{0, 3, 0})), nullptr) << "outside the viewport";
    InputInjector::MoveMouse(At(Vector3{0, 0, 0}));
    // The list is already at its top and cannot move further this way, yet it still takes the
    // wheel from the zoom.
    InputInjector::Scroll({0, 1});
    Frame();
    EXPECT_FALSE(MUI_Input::zoom) << "over the list the wheel scrolls it";
    InputInjector::MoveMouse(At(Vector3{0, 3, 0}));
    InputInjector::Scroll({0, -1});
    Frame();
    EXPECT_TRUE(MUI_Input::zoom);
    EXPECT_FLOAT_EQ(ScrollY(), 0) << "the wheel outside the boundary moves nothing";
}

TEST_F(ClippedScrollTest, AListThatOnlyScrollsSidewaysTakesTheWheelSideways) {
    GameObject* bar = Widget("KnobH", {0, -2, 0}, {1, 1, 1}, list->transform());
    bar->transform()->SetLocalScale({4, 0.2f, 1});
    // The list was enabled in SetUp, before this bar existed, so the test fills in the bar's
    // scroller and its full-length scale itself.
    bar->AddComponent<MUI_ClippedScroll_Bar>()->scroller = list;
    list->scrollbarHorz = bar;
    list->scrollbarHorz_scale = bar->transform()->localScale();
    Row(0, 8);  // from x -4 to 4: 2 past each edge
    Frame();
    EXPECT_NEAR(list->scrollMargin.min().x, -2, 1e-5f);
    EXPECT_NEAR(list->scrollMargin.max().x, 2, 1e-5f);
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_NEAR(bar->transform()->localScale().x, 2, 1e-5f) << "4 x 4 / 8";
    InputInjector::Scroll({0, 1});
    Frame();
    // With no vertical range a notch goes to x, and a positive notch moves the contents to the
    // right.
    EXPECT_NEAR(container->transform()->localPosition().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(ScrollY(), 0);
}

TEST_F(ClippedScrollTest, CollidersOfDisabledButtonsStayOffAndOtherShapesAreReported) {
    Rows(6);
    auto* effect = container->transform()->GetChild(1)->gameObject()->AddComponent<MUI_click_Effect>();
    // Row 1 lies wholly inside the viewport, so only the disabled effect can keep its collider off
    // once the list updates the colliders.
    effect->Disable();
    GameObject* round = Row(0.5f);
    round->AddComponent<SphereCollider>();
    Frame();
    EXPECT_FALSE(Box(1)->enabled()) << "a disabled button's collider stays disabled";
    EXPECT_TRUE(Box(0)->enabled());
    // The assertion stops the test before errors[0] is read from an empty list.
    ASSERT_FALSE(logs.errors.empty());
    EXPECT_EQ(logs.errors[0], "Error - Row6 - collider inside ClippedScroll must be BoxCollider");
}

TEST_F(ClippedScrollTest, MisconfiguredAreasAreReported) {
    GameObject* go = GameObject::Create("Bad");
    go->SetActive(false);
    go->transform()->SetLocalScale({2, 1, 1});
    GameObject* rows = GameObject::Create("Rows");
    rows->transform()->SetParent(go->transform(), false);
    rows->transform()->SetLocalPosition({1, 0, 0});
    go->AddComponent<MUI_ClippedScroll>()->container = rows;
    GameObject* empty = GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<MUI_ClippedScroll>();
    // The order of activation gives the order of the messages: two from the first area, container
    // before scale, then one from the area without a container.
    go->SetActive(true);
    empty->SetActive(true);
    Frame();
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"container x,y must be 0 and scale must be 1",
                                                     "scroll main object scale must be 1",
                                                     "container is null"}));
}

TEST_F(ClippedScrollTest, FittingToTheContentsKeepsTheTopAndResizesTheBackground) {
    GameObject* bkg = GameObject::Create("Bkg");
    bkg->transform()->SetParent(list->transform(), false);
    bkg->transform()->SetLocalScale({4, 3.6f, 1});
    list->clipBkgToScreen = bkg;
    list->clipScreenBottomMargin = -10;  // far below the screen: no cut at the bottom
    Rows(2);  // from 1.4 to -0.4, and 0.1 below: 1.9 high
    list->AutoAdjustToContents(false);
    Frame();
    EXPECT_NEAR(list->scrollSize.y, 1.9f, 1e-5f);
    // Half of the lost height, (3.6 - 1.9) / 2 = 0.85. The list's centre moves up by it, so the
    // top edge is still 0.85 + 0.95 = 1.8. The rows go down by the same amount inside the
    // container, which keeps row 0 at 0.85 + 0.15 = 1 in the world.
    const float h = (3.6f - 1.9f) / 2;
    EXPECT_NEAR(list->transform()->localPosition().y, h, 1e-5f) << "the top edge stays at 1.8";
    EXPECT_NEAR(container->transform()->GetChild(0)->localPosition().y, 1 - h, 1e-5f) << "rows stay put";
    EXPECT_NEAR(bkg->transform()->localScale().y, 1.9f, 1e-5f);
    EXPECT_NEAR(bkg->transform()->localPosition().y, h, 1e-5f);
    // The knob's full length shrinks in the ratio of the new height to the old, from 3.6 to 1.9,
    // and the knob fills it because everything fits.
    EXPECT_NEAR(knob->transform()->localScale().y, 3.6f * 1.9f / 3.6f, 1e-5f);
    EXPECT_FALSE(list->HaveClippedContents());
}

}  // namespace
