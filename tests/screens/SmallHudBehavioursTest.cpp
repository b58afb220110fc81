// Tests of the small components the scenes put on widgets: the build test that shows a
// widget only in some store builds, the pause of an open window, the lit repair-mode
// button, the icon placed beside its text, the callback of a shown widget and the hidden
// placeholder.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "frame/Platform.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/hud/AdjustIconToText.h"
#include "screens/hud/CallbackOnEnable.h"
#include "screens/hud/HideOnAwake.h"
#include "screens/hud/Pause.h"
#include "screens/hud/PlatformCondition.h"
#include "screens/hud/RepairModeButton.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "support/PlayerFixture.h"
#include "ui/MUI_Fade.h"

namespace {

using Switch = bool PlatformCondition::*;

// The components under test act on activation or as frames pass, so the tests prepare objects
// while inactive, switch them on and then let the engine run.
class SmallHudBehavioursTest : public PlayerFixture {
protected:
    // Runs n frames of `dt` seconds each. Larger steps let a test pass a waiting time in few
    // frames.
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
};

// The build flags of one store build, over a build that is none of them.
void SetBuild(std::initializer_list<bool*> flags) {
    // The flags are globals and would otherwise carry over from one case to the next, so each one
    // is cleared before the wanted ones are set. A flag missing from this list would leak between
    // cases.
    for (bool* f : {&Platform::android, &Platform::google, &Platform::amazonAppstore, &Platform::amazonUnderground,
                    &Platform::androidVexmart, &Platform::androidOrvin, &Platform::androidXiaomi, &Platform::iOS,
                    &Platform::macOsStandalone, &Platform::winStore, &Platform::winPhone, &Platform::winStandalone,
                    &Platform::linuxStandalone, &Platform::steam})
        *f = false;
    for (bool* f : flags) *f = true;
}

TEST_F(SmallHudBehavioursTest, APlatformConditionShowsItsObjectOnlyInTheBuildsSwitchedOn) {
    // Used to clear the component's switches before a case turns on its own. A switch left out
    // here would keep its default and could show the widget in a case that expects it hidden.
    const Switch all[] = {&PlatformCondition::showIfGoogle,
                          &PlatformCondition::showIfGoogle_4_PC,
                          &PlatformCondition::showIfGoogle_ChromeOS,
                          &PlatformCondition::showIfAmazonUnderground,
                          &PlatformCondition::showIfAmazonAppstore,
                          &PlatformCondition::showIfAndroidOtherNoCommerce,
                          &PlatformCondition::showIfAndroidOtherWithCommerce,
                          &PlatformCondition::showIfWindowsPhone,
                          &PlatformCondition::showIfWindowsStore,
                          &PlatformCondition::showIfWindowsSteam,
                          &PlatformCondition::showIfWindowsOther,
                          &PlatformCondition::showIfIOS,
                          &PlatformCondition::showIfMacOsAppStore,
                          &PlatformCondition::showIfMacOsSteam,
                          &PlatformCondition::showIfLinuxSteam};
    // A store flag and a system flag must both fit: Steam on Windows does not satisfy the Linux
    // Steam switch, and plain Linux satisfies no switch even with all of them on. The arrays
    // behind the initializer lists live only as long as `cases`, so rows must not be copied to
    // anything that outlives it.
    const struct {
        const char* name;
        std::initializer_list<bool*> build;
        std::initializer_list<Switch> on;  // empty: every switch
        bool shown;
    } cases[] = {
        {"every switch, Google build", {&Platform::android, &Platform::google}, {}, true},
        {"every switch, Linux without a store", {&Platform::linuxStandalone}, {}, false},
        {"every switch, iOS", {&Platform::iOS}, {}, true},
        {"Linux Steam only, in Linux Steam", {&Platform::linuxStandalone, &Platform::steam},
         {&PlatformCondition::showIfLinuxSteam}, true},
        {"Linux Steam only, in Google", {&Platform::android, &Platform::google},
         {&PlatformCondition::showIfLinuxSteam}, false},
        {"Linux Steam only, in Windows Steam", {&Platform::winStandalone, &Platform::steam},
         {&PlatformCondition::showIfLinuxSteam}, false},
        {"Windows other, in Windows Steam", {&Platform::winStandalone, &Platform::steam},
         {&PlatformCondition::showIfWindowsOther}, false},
        {"Windows other, in plain Windows", {&Platform::winStandalone},
         {&PlatformCondition::showIfWindowsOther}, true},
        {"Mac App Store, in Mac Steam", {&Platform::macOsStandalone, &Platform::steam},
         {&PlatformCondition::showIfMacOsAppStore}, false},
        {"Mac Steam, in Mac Steam", {&Platform::macOsStandalone, &Platform::steam},
         {&PlatformCondition::showIfMacOsSteam}, true},
        {"no-commerce Android, in Orvin", {&Platform::android, &Platform::androidOrvin},
         {&PlatformCondition::showIfAndroidOtherNoCommerce}, true},
        {"no-commerce Android, in Xiaomi", {&Platform::android, &Platform::androidXiaomi},
         {&PlatformCondition::showIfAndroidOtherNoCommerce}, false},
        {"Amazon Appstore, in Amazon Underground", {&Platform::android, &Platform::amazonUnderground},
         {&PlatformCondition::showIfAmazonAppstore}, false},
        {"Google, on the PC edition's switch only, in Google", {&Platform::android, &Platform::google},
         {&PlatformCondition::showIfGoogle_4_PC}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBuild(c.build);
        // Each case runs twice, as a hidden widget is either just switched off or destroyed as
        // well, depending on `destroyIfNotShow`.
        for (const bool destroy : {false, true}) {
            GameObject* go = GameObject::Create("Widget");
            // The component decides when its object is activated, so the switches have to be in
            // place before that.
            go->SetActive(false);
            auto* cond = go->AddComponent<PlatformCondition>();
            // An empty list leaves the component as created, which also tests that its switches
            // are on by default.
            if (c.on.size() != 0) {
                for (Switch s : all) cond->*s = false;
                for (Switch s : c.on) cond->*s = true;
            }
            cond->destroyIfNotShow = destroy;
            // Watches the object across its possible destruction; after the frame below `go` may
            // no longer be used.
            Ref<GameObject> ref = go;
            go->SetActive(true);
            // Read before a frame runs, while the object still exists even if it is about to be
            // destroyed.
            EXPECT_EQ(go->activeSelf(), c.shown);
            Frames(1);
            // A shown widget survives with either setting, and a hidden one survives only when
            // `destroyIfNotShow` is false.
            EXPECT_EQ(ref.get() != nullptr, c.shown || !destroy) << "destroyIfNotShow " << destroy;
            if (ref) Object::Destroy(ref.get());
        }
    }
    // Puts the global build flags back, so that tests running later do not inherit the last case.
    Platform::ResetForTests();
}

TEST_F(SmallHudBehavioursTest, PauseStopsTimeOnlyOutsideMatchesAndFadesAndItsEndAlwaysRestoresIt) {
    GameObject* matchObject = GameObject::Create("Match");
    // Kept inactive, so nothing of a match runs. The pointer serves only to make
    // `MultiplayerGame::instance` non-null.
    matchObject->SetActive(false);
    auto* match = matchObject->AddComponent<MultiplayerGame>();
    // `before` is chosen so that a wrong change shows. Switching off in a match starts from 0.5, a
    // scale that neither pausing (0) nor resuming (1) would produce, and must leave it alone.
    const struct {
        const char* name;
        bool inMatch, fading;
        float before;
        bool on;  // PauseOn, else PauseOff
        float after;
    } cases[] = {
        {"on at sea", false, false, 1, true, 0},        {"on during a fade", false, true, 1, true, 1},
        {"on in a match", true, false, 1, true, 1},     {"off at sea", false, false, 0, false, 1},
        {"off in a match", true, false, 0.5f, false, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MultiplayerGame::instance = c.inMatch ? match : nullptr;
        // The fade is shared by all cases, so one started for an earlier case has to be dropped
        // before the next begins.
        MUI_Fade::Reset();
        if (c.fading) MUI_Fade::Out(1);
        // The scale is set last before the component is created, so the check below sees only what
        // the pause changed.
        Time::SetTimeScale(c.before);
        auto* pause = GameObject::Create("Window")->AddComponent<Pause>();
        if (c.on) pause->PauseOn();
        else pause->PauseOff();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
        // The match is ended before the window is destroyed, because the restoring checked below
        // is the one outside a match. In the last case the scale thus goes from 0.5 to 1 although
        // PauseOff had left it alone.
        MultiplayerGame::instance = nullptr;
        Object::Destroy(pause->gameObject());
        // Destruction takes effect when a frame runs, which also works at a time scale of 0.
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "destroyed outside a match";
    }
    MUI_Fade::Reset();
}

TEST_F(SmallHudBehavioursTest, TheRepairModeButtonFollowsTheActiveShipAtMostTwiceASecond) {
    GameObject* shipObject = GameObject::Create("Ship");
    shipObject->SetActive(false);  // a record of the ship only: nothing of it runs
    Ship* ship = shipObject->AddComponent<Ship>();
    GameObject* controlObject = GameObject::Create("Control");
    controlObject->SetActive(false);
    // Set by hand because the control's object never becomes active. The button reads the active
    // ship through this pointer.
    ShipControl::instance = controlObject->AddComponent<ShipControl>();
    ShipControl::instance->ship = ship;

    auto on = std::make_shared<Material>("Unlit");
    // Both materials carry the same name, so the checks can only tell them apart by identity.
    auto off = std::make_shared<Material>("Unlit");
    GameObject* go = GameObject::Create("RepairButton");
    go->SetActive(false);
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* button = go->AddComponent<RepairModeButton>();
    button->on = on;
    button->off = off;
    go->SetActive(true);
    // The first frame already brings a check, which puts the off material on the renderer.
    Frames(1);
    EXPECT_EQ(renderer->sharedMaterial(), off);

    ship->repairMode = true;
    Frames(10, 0.04f);  // 0.4 s: not yet checked again
    EXPECT_EQ(renderer->sharedMaterial(), off);
    // Three more steps make 0.4 + 0.12 = 0.52 s since the mode changed, past the half second
    // between two checks.
    Frames(3, 0.04f);
    EXPECT_EQ(renderer->sharedMaterial(), on);

    ShipControl::instance->ship = nullptr;  // no active ship: the look stays
    ship->repairMode = false;
    // 15 steps of 0.04 s make 0.6 s, so a check certainly falls due. The material stays on even
    // though the ship's repair mode is now off, because without an active ship there is nothing to
    // follow.
    Frames(15, 0.04f);
    EXPECT_EQ(renderer->sharedMaterial(), on);
    // The pointer is static and would otherwise still refer to this test's object in later tests.
    ShipControl::instance = nullptr;
}

TEST_F(SmallHudBehavioursTest, AnIconGoesLeftOfItsTextOnceTheTextIsLaidOut) {
    const struct {
        const char* name;
        bool ownTextObject;   // else the icon's parent holds the text
        bool textRenderer;
        bool moved;
    } cases[] = {
        {"own text object", true, true, true},
        {"the parent's text", false, true, true},
        {"a parent without renderer", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* textObject = GameObject::Create("Text");
        // The text differs from the icon in x, y and z, so the checks show which coordinates were
        // taken over.
        textObject->transform()->SetPosition({2, 1, 0});
        auto* text = textObject->AddComponent<TextMesh>();
        // Centred anchors put each box evenly around its object's position, which lets the
        // expected place be computed from half widths alone.
        text->SetAnchor(TextAnchor::MiddleCenter);
        text->SetText("Gold 1000");
        if (c.textRenderer) textObject->AddComponent<MeshRenderer>();

        GameObject* icon = GameObject::Create("Icon");
        icon->SetActive(false);
        auto* iconText = icon->AddComponent<TextMesh>();  // something with a drawn box
        iconText->SetAnchor(TextAnchor::MiddleCenter);
        iconText->SetText("$");
        icon->AddComponent<MeshRenderer>();
        // Parenting comes before SetPosition, so the icon stands at the given world position
        // whether or not it has a parent.
        if (!c.ownTextObject) icon->transform()->SetParent(textObject->transform());
        icon->transform()->SetPosition({5, 3, 0.5f});
        auto* adjust = icon->AddComponent<AdjustIconToText>();
        // Left unset in the other cases, where the component has to fall back to the parent's
        // text.
        if (c.ownTextObject) adjust->textObject = textObject;
        icon->SetActive(true);
        // The frames give the text time to be laid out; before that its width is not available to
        // the icon.
        Frames(2);

        const float halfText = text->localBounds().extents.x;
        const float halfIcon = iconText->localBounds().extents.x;
        // Makes sure that the two widths are distinct, so using the wrong one could not give the
        // expected position by chance.
        ASSERT_GT(halfText, halfIcon);
        const Vector3 p = icon->transform()->position();
        // The icon's centre lies half the text width plus a quarter of the icon width left of the
        // text's centre. With half widths of 1.5 and 0.2 it is 2 - 1.5 - 0.1 = 0.4. Without a
        // renderer on the parent the icon keeps its x of 5.
        EXPECT_NEAR(p.x, c.moved ? 2 - halfText - halfIcon / 2 : 5, 1e-4f);
        // Only x is adjusted: the icon keeps its own y and z, although the text stands at y 1 and
        // z 0.
        EXPECT_FLOAT_EQ(p.y, 3);
        EXPECT_FLOAT_EQ(p.z, 0.5f);
        // In the parent cases the icon is a child of this object. Both calls come before the frame
        // that carries out the destruction, so the icon pointer is still usable in the second.
        Object::Destroy(textObject);
        Object::Destroy(icon);
        Frames(1);
    }
}

// The receiver of the shown widget's callback.
class CallbackReceiver : public Component {
public:
    // Records the sender's parameter rather than a bare count, which proves that the widget passes
    // itself. A call without a sender would show up as "none".
    void OnShown(CallbackOnEnable* from) { received.push_back(from ? from->callbackParam : "none"); }
    std::vector<std::string> received;
    // Makes the method reachable by its name. The widget knows its callback only as text, so
    // without this entry "OnShown" would find no receiver.
    static void Describe(TypeBuilder<CallbackReceiver>& type) { type.Message("OnShown", &CallbackReceiver::OnShown); }
};
REGISTER_COMPONENT(CallbackReceiver, Component)

TEST_F(SmallHudBehavioursTest, AShownWidgetCallsItsTargetEachTimeWithItself) {
    auto* receiver = GameObject::Create("Receiver")->AddComponent<CallbackReceiver>();
    GameObject* widget = GameObject::Create("Newsletter");
    widget->SetActive(false);
    auto* callback = widget->AddComponent<CallbackOnEnable>();
    // Target, function and parameter are filled in before the first activation, which already
    // triggers a call.
    callback->callbackTarget = receiver->gameObject();
    callback->callbackFunction = "OnShown";
    callback->callbackParam = "newsletter";
    widget->SetActive(true);
    // Hiding must not call the target: on, off and on again give two entries, not three.
    widget->SetActive(false);
    widget->SetActive(true);
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"newsletter", "newsletter"}));

    // Neither an unknown function name nor, further down, an empty one may fail or reach the
    // receiver, so the count stays at the two earlier calls.
    callback->callbackFunction = "NobodyAnswers";  // no receiver required
    widget->SetActive(false);
    widget->SetActive(true);
    callback->callbackFunction.clear();
    widget->SetActive(false);
    widget->SetActive(true);
    EXPECT_EQ(receiver->received.size(), 2u);
}

TEST_F(SmallHudBehavioursTest, APlaceholderSwitchesOnlyItsRendererOff) {
    GameObject* go = GameObject::Create("Placeholder");
    // Both components are added before activation, so the renderer is already there when the
    // placeholder wakes up and looks for it.
    go->SetActive(false);
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->AddComponent<HideOnAwake>();
    go->SetActive(true);
    EXPECT_FALSE(renderer->enabled());
    // The object itself stays active, so its other components and its children would go on
    // working; just its own drawing stops.
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace
