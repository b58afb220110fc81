// Small looks: the wave texture's pattern, the barrel's warning sign standing upright over
// it and following the helpers switch, the authoring tool that gives helm wheels their crew
// managers, and the animated sailor's walk and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "looks/AddSteerWheel.h"
#include "looks/AnimatedSailor.h"
#include "looks/CrewManager.h"
#include "looks/SteerWheel.h"
#include "looks/WarningSign.h"
#include "looks/WaveGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"

namespace {

// Common ground for tests of unrelated small components: static state is reset on both sides of
// each test, the settings are loaded for those that read a switch, and a frame lasts 0.05 s by
// default, so 20 frames make a second.
class DeckHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
    }
    void TearDown() override { TestResets::RunAll(); }
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
};

// The expected value is worked out again here from the formula, so a change to the pattern has to
// be made in both places.
TEST_F(DeckHelpersTest, TheWaveTextureHoldsThePatternInEveryChannel) {
    auto tex = std::make_shared<Texture2D>(16, 8, TextureFormat::RGBAFloat, false);
    GameObject* go = GameObject::Create("Waves");
    auto* waves = go->AddComponent<WaveGenerator>();
    waves->tex = tex;
    WaveGenerator::Fill(*tex);
    const double pi = std::numbers::pi;
    struct Case { int i, j; };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{4, 2}, Case{15, 7}}) {
        // The mean of two sines lies in -1 to 1 and its square in 0 to 1. The first sine runs
        // three periods across the 16 columns and shifts with the row, the second runs one period
        // down the 8 rows. At 4,2 they are about -0.969 and 1, so v is about 0.0155 and the texel
        // about 0.00024.
        const double v = (std::sin(6 * pi * c.i / 16 + c.j / 8.0) + std::sin(2 * pi * c.j / 8)) / 2;
        const Color p = tex->GetPixel(c.i, c.j);
        EXPECT_NEAR(p.r, v * v, 1e-5) << c.i << "," << c.j;
        EXPECT_FLOAT_EQ(p.r, p.g);
        EXPECT_FLOAT_EQ(p.r, p.a);
    }
    // Fill has to apply the pixels itself; the test makes no call for it.
    EXPECT_FALSE(tex->hasUnappliedChanges());
}

TEST_F(DeckHelpersTest, TheWarningSignStandsUprightOverTheBarrelAndFollowsTheHelpersSwitch) {
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetPosition({10, 0, 5});
    // Tilted on all three axes, so a sign that merely kept its parent's rotation would fail the
    // upright check below.
    barrel->transform()->SetEulerAngles({30, 45, 10});
    GameObject* sign = GameObject::Create("Warning");
    sign->transform()->SetParent(barrel->transform(), false);
    sign->transform()->SetLocalPosition({1, 2, 3});
    sign->AddComponent<MeshRenderer>();
    auto* warning = sign->AddComponent<WarningSign>();
    // Sent before any frame has run, so the placement checked next comes from Init and not from an
    // update.
    sign->SendMessage("Init", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(sign->transform()->parent(), barrel->transform());
    // The local offset of 1, 2, 3 is given up: the sign ends 0.25 straight above the barrel's
    // position in world space, although it is still the barrel's child.
    const Vector3 p = sign->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 0.25f, 1e-4f);
    EXPECT_NEAR(p.z, 5, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(sign->transform()->up(), Vector3{0, 1, 0}), 1, 1e-4f);

    MUI_data::Set(eCheck::showHelpers, true);
    Frames(2);
    EXPECT_TRUE(warning->r->enabled());
    // The switch is looked at once a second.
    MUI_data::Set(eCheck::showHelpers, false);
    // 0.2 s after the switch the sign still shows; the 20 frames after that bring it to 1.2 s,
    // past the next look.
    Frames(4);
    EXPECT_TRUE(warning->r->enabled());
    Frames(20);
    EXPECT_FALSE(warning->r->enabled());
}

// One mount has a manager from the start and two have none, so the tool must tell them apart.
TEST_F(DeckHelpersTest, TheAuthoringToolGivesEveryHelmWheelsParentACrewManagerOnce) {
    GameObject* withCrew = GameObject::Create("MountA");
    withCrew->AddComponent<CrewManager>();
    for (GameObject* mount : {withCrew, GameObject::Create("MountB"), GameObject::Create("MountC")}) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(mount->transform(), false);
        auto* w = wheel->AddComponent<SteerWheel>();
        w->SetEnabled(false);  // no ship: it would remove itself when started
    }
    auto* tool = GameObject::Create("Tool")->AddComponent<AddSteerWheel>();
    tool->Work();
    // Work adds no manager; that is left to Work2, which returns how many it added.
    EXPECT_EQ(GameObject::FindObjectsOfType<CrewManager>().size(), 1u);
    EXPECT_EQ(tool->Work2(), 2);
    // The second run finds a manager on each mount and adds nothing, so the tool can be run
    // repeatedly without doubling them.
    EXPECT_EQ(tool->Work2(), 0);
    EXPECT_EQ(GameObject::FindObjectsOfType<CrewManager>().size(), 3u);
}

TEST_F(DeckHelpersTest, TheAnimatedSailorStartsIdleWalksAtDoubleSpeedAndStops) {
    auto walk = std::make_shared<AnimationClip>();
    walk->name = "walk";
    // The walk moves the figure from z 0 to 1 while idle holds it at 0, so the figure's z tells
    // how much of the walk is in the blend.
    walk->tracks.push_back({"", AnimationClip::Property::Position, {{0, {0, 0, 0}}, {1, {0, 0, 1}}}});
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "idle";
    idle->tracks.push_back({"", AnimationClip::Property::Position, {{0, {0, 0, 0}}}});
    GameObject* figure = GameObject::Create("Sailor");
    auto* anim = figure->AddComponent<Animation>();
    anim->AddClip(walk);
    anim->AddClip(idle);
    // Added after the clips, because the component starts the idle clip and sets the speed of the
    // walk by name.
    figure->AddComponent<AnimatedSailor>();
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FLOAT_EQ((*anim)["walk"]->speed, 2);
    figure->SendMessage("Walk", {}, SendMessageOptions::RequireReceiver);
    Frames(2);  // 0.1 s: the fade is over, the walk alone plays
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    figure->SendMessage("Stop", {}, SendMessageOptions::RequireReceiver);
    Frames(3);  // 0.15 s of the 0.3 s fade: both still play
    EXPECT_TRUE(anim->isPlaying());
    // A z above 0 shows that the walk still has weight in the pose, not just that something is
    // playing.
    EXPECT_GT(figure->transform()->localPosition().z, 0);
    // Seven frames since Stop make 0.35 s, past the 0.3 s fade, so idle alone sets the pose and z
    // is back at 0.
    Frames(4);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_NEAR(figure->transform()->localPosition().z, 0, 1e-5f);
}

}  // namespace
