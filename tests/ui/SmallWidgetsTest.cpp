// The small widgets: the second-finger clicker, the orientation follower, the settings
// check box, the dialogue window, the key-hidden object, pulse and blink, the show/hide
// setup and the zoomable panel.
#include "WidgetFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_AutoRotation1.h"
#include "ui/MUI_Checkbox.h"
#include "ui/MUI_DialogWindow.h"
#include "ui/MUI_HideWhenKeyPresent.h"
#include "ui/MUI_MultiTouchClick.h"
#include "ui/MUI_effect_Pulse.h"
#include "ui/MUI_setup_ShowHide.h"
#include "ui/MUI_zoom.h"

namespace {

using SmallWidgetsTest = WidgetTest;

TEST_F(SmallWidgetsTest, ASecondFingerClicksAMultiTouchWidgetWhileTheFirstSteers) {
    MakeUiCamera();
    // Only the clicker dispatches here: the first-finger dispatcher goes, its camera stays.
    Object::DestroyImmediate(input);
    GameObject* fire = Widget("Fire", {3, -2, 0});
    fire->AddComponent<MUI_MultiTouchClick>();
    const Vector2 wheel = At(Vector3{-4, -3, 0});
    const Vector2 elsewhere = At(Vector3{0, 4, 0});
    // The first finger rests away from the widget for the next two gestures, so the finger on the
    // widget is the second one.
    InputInjector::TouchBegin(0, wheel);
    Frame();
    // Second finger presses and lifts on the widget: Down, then Up and Click.
    InputInjector::TouchBegin(1, At(fire));
    Frame();
    InputInjector::TouchEnd(1);
    Frames(2);
    EXPECT_EQ(Take(), (Messages{"Fire:Down", "Fire:Up", "Fire:Click"}));
    // Lifting elsewhere sends only Up.
    InputInjector::TouchBegin(1, At(fire));
    Frame();
    InputInjector::TouchMove(1, elsewhere);
    // The finger moves off and lifts within the same frame, so the Click has to be decided by
    // where it ends, not by where it was pressed.
    InputInjector::TouchEnd(1);
    Frames(2);
    EXPECT_EQ(Take(), (Messages{"Fire:Down", "Fire:Up"}));
    // The first finger lifting first changes the count: Up.
    InputInjector::TouchBegin(1, At(fire));
    Frame();
    // The second finger is still on the widget here, yet the drop from two touches to one ends its
    // press without a Click.
    InputInjector::TouchEnd(0);
    Frames(2);
    EXPECT_EQ(Take(), (Messages{"Fire:Down", "Fire:Up"}));
    // A newest finger elsewhere presses nothing.
    InputInjector::TouchBegin(0, elsewhere);
    Frames(2);
    EXPECT_EQ(Take(), Messages{});
}

TEST_F(SmallWidgetsTest, ACheckBoxTogglesItsSettingShowsItAndRefreshesItsList) {
    struct Receiver : Component {};
    auto on = std::make_shared<Material>("Unlit");
    auto off = std::make_shared<Material>("Unlit");
    on->SetName("On");
    off->SetName("Off");
    GameObject* list = GameObject::Create("List");
    // The list is inactive until its container is set, so the scroll does not wake up without one.
    // The box is added later, below the rows, where it can find the list among its parents.
    list->SetActive(false);
    GameObject* rows = GameObject::Create("Rows");
    rows->transform()->SetParent(list->transform(), false);
    auto* scroll = list->AddComponent<MUI_ClippedScroll>();
    scroll->container = rows;
    list->SetActive(true);
    GameObject* box = GameObject::Create("Music");
    box->transform()->SetParent(rows->transform(), false);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(on);
    auto* check = box->AddComponent<MUI_Checkbox>();
    check->stateNum = eCheck::music;
    // Only the off material is handed over. The on look is whatever the renderer carries when the
    // check box starts, which is why the renderer gets its material before the component is added.
    check->materialOff = off;
    // The setting is off before the first frame, so that frame has to replace the on material the
    // box was built with.
    MUI_data::Set(eCheck::music, false);
    Frame();
    // The list clips its contents through their own copies of the materials.
    auto look = [&] { return box->GetComponent<MeshRenderer>()->sharedMaterial()->name(); };
    EXPECT_EQ(look(), "Off (Instance)") << "the screen's look is the on look";
    // Cleared by hand, so that a true flag below can only come from the click.
    scroll->changedContents = false;
    // The click works at once. No frame runs before the checks, so the renderer holds the "On"
    // material itself and not yet the list's copy of it.
    box->SendMessage("Click");
    EXPECT_TRUE(MUI_data::Get(eCheck::music));
    EXPECT_EQ(look(), "On");
    EXPECT_TRUE(scroll->changedContents) << "the list is told its contents changed";

    // stateNum still names the music setting. Once an unsaved switch is given too, the click must
    // flip that one and leave the music setting at true.
    check->stateNumNS = eCheckNotSaved::autoFire;
    // The switch's state is read first, so the test needs only that it flips and not which value
    // it begins with.
    const bool before = MUI_data::GetNS(eCheckNotSaved::autoFire);
    box->SendMessage("Click");
    EXPECT_NE(MUI_data::GetNS(eCheckNotSaved::autoFire), before);
    EXPECT_TRUE(MUI_data::Get(eCheck::music)) << "the unsaved switch is used instead";
}

TEST_F(SmallWidgetsTest, TheDialogueWindowFillsItsNumberedSlotsAndIgnoresOthers) {
    auto* window = GameObject::Create("Dialog")->AddComponent<MUI_DialogWindow>();
    for (int i = 0; i < 2; ++i) {
        // Texts and buttons are two separate lists with the same numbering from 0, so slots 0 and
        // 1 exist and 2 is the first number past the end.
        window->textMesh.push_back(GameObject::Create("Text" + std::to_string(i))->AddComponent<TextMesh>());
        window->button.push_back(GameObject::Create("Button" + std::to_string(i)));
    }
    // The slot number is part of the message's name, because a message carries a single argument:
    // "SetText1" fills textMesh[1].
    window->gameObject()->SendMessage("SetText1", "tYes");
    window->SetText(2, "past the end");
    window->SetText(-1, "before the start");
    EXPECT_EQ(window->textMesh[1]->text(), "tYes");
    EXPECT_EQ(window->textMesh[0]->text(), "");
    window->gameObject()->SendMessage("HideButton", 1);
    // Button 2 does not exist. As with the texts, a number out of range is ignored.
    window->HideButton(2);
    EXPECT_FALSE(window->button[1]->activeSelf());
    window->ShowButton(1);
    EXPECT_TRUE(window->button[1]->activeSelf());
    auto picture = std::make_shared<Material>("Portrait");
    window->SetPictureMaterial(picture);  // no picture: nothing
    window->picture = GameObject::Create("Picture");
    window->picture->AddComponent<MeshRenderer>();
    window->SetPictureMaterial(picture);
    EXPECT_EQ(window->picture->GetComponent<MeshRenderer>()->sharedMaterial(), picture);
    // The log covers the whole test: numbers out of range and the missing picture have to be
    // passed over silently, not reported.
    EXPECT_TRUE(logs.errors.empty());
}

TEST_F(SmallWidgetsTest, ATimedBlinkRunsOutInGameTimeAndNothingMovesInAPause) {
    GameObject* label = GameObject::Create("TimeLimit");
    auto* r = label->AddComponent<MeshRenderer>();
    auto* pulse = label->AddComponent<MUI_effect_Pulse>();
    // Without the pulse, the blink is the only effect at work on the label.
    pulse->startPulsing = false;
    Frame();
    label->SendMessage("StartBlinkTime", 2.0f);
    int toggles = 0;
    bool seen = true;
    // Eight frames of 0.25 s use up the 2 s exactly, so the blink has to end within the loop. Each
    // change of the renderer between two frames counts as one toggle.
    for (int i = 0; i < 8; ++i) {  // 2 s in quarter seconds
        Frame(0.25f);
        if (r->enabled() != seen) ++toggles;
        seen = r->enabled();
    }
    EXPECT_FALSE(pulse->blink) << "stopped after 2 s of game time";
    EXPECT_TRUE(r->enabled()) << "and left the renderers on";
    // A lower bound is enough: the check is that the label really blinks, not how often.
    EXPECT_GE(toggles, 3);

    pulse->StartBlinkTime(2);
    // With a time scale of 0 neither the remaining time nor the blink's own clock moves, however
    // many frames run.
    Time::SetTimeScale(0);
    Frames(200);
    EXPECT_TRUE(pulse->blink) << "paused: the timed blink does not run out";
    EXPECT_FLOAT_EQ(pulse->blinkCurrTime, 0);
    Time::SetTimeScale(2);
    // This frame separates the two clocks. The remaining time loses game time, 2 - 0.125 x 2 =
    // 1.75, while the blink's rhythm advances by the unscaled 0.125, so a faster game does not
    // blink faster.
    Frame(0.125f);  // 0.25 s of game time, 0.125 s of real frame time
    EXPECT_FLOAT_EQ(pulse->blinkCurrTime, 0.125f);
    EXPECT_FLOAT_EQ(pulse->blinkTime, 1.75f);
    // Stopping has to leave the label visible whichever half of the blink it was in.
    pulse->StopBlink();
    EXPECT_TRUE(r->enabled());
}

TEST_F(SmallWidgetsTest, APulseFollowsItsCurveAndStopsAtItsOwnScale) {
    GameObject* go = GameObject::Create("Badge");
    // An own scale other than 1 shows that the curve multiplies it and does not replace it.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* pulse = go->AddComponent<MUI_effect_Pulse>();
    pulse->time = 1;
    pulse->scale = AnimationCurve({{0, 1}, {0.5f, 1.5f}, {1, 1}});
    // The first frame sets the pulse up. Only after it can currentTime be set by hand.
    Frame();
    ASSERT_TRUE(pulse->initialized);
    pulse->currentTime = 0.25f;
    // The scale is taken before the frame's time is added: it shows the curve at 0.25, while
    // currentTime already stands at 0.5.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.5f) << "t = 0.25: 1.25 x 2";
    EXPECT_FLOAT_EQ(pulse->currentTime, 0.5f);
    pulse->currentTime = 0.9f;
    // 0.9 + 0.25 = 1.15 passes the pulse time of 1. The rest is kept, 1.15 - 1 = 0.15, so the
    // rhythm does not drift.
    Frame(0.25f);
    EXPECT_NEAR(pulse->currentTime, 0.15f, 1e-6f) << "past the pulse time it starts over";
    Time::SetTimeScale(0);
    // A paused frame still shows the curve at the held time, but does not advance it.
    Frame();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.3f) << "t = 0.15: 1.15 x 2";
    Frames(5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.3f) << "paused: no pulse";
    EXPECT_NEAR(pulse->currentTime, 0.15f, 1e-6f);
    Time::SetTimeScale(1);
    // Stopping restores the scale from before the pulse and rewinds the time.
    go->SendMessage("StopPulse");
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(pulse->currentTime, 0);
}

TEST_F(SmallWidgetsTest, ThePanelZoomsWithinItsLimitsAboutItsParentsOrigin) {
    MakeUiCamera();
    GameObject* map = GameObject::Create("Map");
    // The renderer, the scroll and the zoom are added and set while the map is inactive, so they
    // wake up together with their values in place.
    map->SetActive(false);
    map->transform()->SetLocalPosition({2, 1, 0});
    map->AddComponent<MeshRenderer>();
    auto* scroll = map->AddComponent<MUI_Scroll>();
    scroll->size = {2, 2};
    scroll->startOffset = {0, 0};
    auto* zoom = map->AddComponent<MUI_zoom>();
    zoom->mid = 1.2f;
    map->SetActive(true);
    EXPECT_FALSE(map->GetComponent<MeshRenderer>()->enabled()) << "hidden on start";
    // The starting zoom, mid, is applied by the first frame.
    Frame();
    EXPECT_FLOAT_EQ(map->transform()->localScale().x, 1.2f);
    // The limits are the widget's own, 0.5 and 1.5, as the test sets none. Asking for 3 and then
    // for 0.1 reaches both.
    map->SendMessage("SetZoom", 3.0f);
    EXPECT_EQ(map->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f)) << "held at max";
    map->SendMessage("SetZoom", 0.1f);
    EXPECT_FLOAT_EQ(map->transform()->localScale().x, 0.5f);
    // The position scales with the zoom, then the scroll clamps it into its range.
    EXPECT_NEAR(map->transform()->localPosition().x, 1.5f, 1e-4f)
        << "3 / 1.5 x 0.5 = 1, clamped up to 2 - 1 x 0.5";
    InputInjector::Scroll({0, 2});  // 0.2 x 2.5 x 1 = 0.5 of zoom
    // The wheel's 0.5 becomes 0.05 of scale in this frame: 0.5 + 0.05 = 0.55.
    Frame();
    EXPECT_NEAR(map->transform()->localScale().x, 0.55f, 1e-5f) << "+ 0.5 x speed 1 x 0.1";
}

TEST_F(SmallWidgetsTest, SetupShowHideKeyHiddenObjectsAndTheOrientationFollower) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // A starts hidden and B shown, the opposite of what the setup is asked for, so both checks
    // need the setup to act.
    a->SetActive(false);
    auto* setup = GameObject::Create("Setup")->AddComponent<MUI_setup_ShowHide>();
    setup->objectToShow = {a};
    setup->objectToHide = {b};
    Frame();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Hiding all reaches the objects the setup had shown before.
    setup->gameObject()->SendMessage("MUISetupHideAll", true);
    EXPECT_FALSE(a->activeSelf());

    // The first object keeps its default keyID, which has to be this key. The second names a key
    // that was not stored and stays visible.
    Prefs::SetInt("Offer3", 1);
    GameObject* offer = GameObject::Create("Offer");
    offer->AddComponent<MUI_HideWhenKeyPresent>();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MUI_HideWhenKeyPresent>()->keyID = "NotThere";
    Frame();
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(other->activeSelf());

    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    GameObject* root = GameObject::Create("UI");
    GameObject* rot = GameObject::Create("Rotator");
    // The parent gives the object a path of two parts, which the logged message has to spell out.
    rot->transform()->SetParent(root->transform());
    rot->AddComponent<MUI_AutoRotation1>();
    Input::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    Frame();
    // The whole list is compared, so the parts before this one must have logged no error either.
    EXPECT_EQ(logs.errors, (std::vector<std::string>{"autoRotation on object UI/Rotator"}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    Input::SetDeviceOrientation(DeviceOrientation::Portrait);  // not allowed
    Frame();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    // A device lying flat names no screen side. It must not keep the next landscape from being
    // followed.
    Input::SetDeviceOrientation(DeviceOrientation::FaceUp);
    Frame();
    Input::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    Frame();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
