// Transform animation: clips read from content with their keys interpolated and held at
// the ends, a looping clip wrapping, a clip played once ending on its last pose, a state's
// speed, a cross-fade blending two clips by weight, and bad files refused with a log line.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"

namespace {

class AnimationTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // "walk" swings the arm 0 -> 40 -> 0 degrees over 2 s, looping; "idle" holds it
        // at -20 and lifts the figure by 1, once, over 1 s.
        WriteAsset("Anim/walk.anim.json",
                   R"({"length": 2, "loop": true, "tracks": [{"path": "Arm", "property": "rotation",
                       "keys": [[0, 0, 0, 0], [1, 40, 0, 0], [2, 0, 0, 0]]}]})");
        WriteAsset("Anim/idle.anim.json",
                   R"({"length": 1, "loop": false, "tracks": [
                       {"path": "Arm", "property": "rotation", "keys": [[0, -20, 0, 0]]},
                       {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]}]})");
        figure = GameObject::Create("Figure");
        arm = GameObject::Create("Arm")->transform();
        arm->SetParent(figure->transform(), false);
        anim = figure->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(AnimationClip::Load("Anim/walk"));
        anim->AddClip(AnimationClip::Load("Anim/idle"));
    }
    float ArmPitch() const {
        float x = arm->localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    GameObject* figure = nullptr;
    Transform* arm = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, KeysAreInterpolatedAndALoopingClipWraps) {
    ASSERT_TRUE(anim->Play("walk"));
    Frames(5, 0.1f);  // 0.5 s: half way up
    EXPECT_NEAR(ArmPitch(), 20, 0.5f);
    Frames(10, 0.1f);  // 1.5 s: half way down
    EXPECT_NEAR(ArmPitch(), 20, 0.5f);
    Frames(10, 0.1f);  // 2.5 s: wrapped to 0.5 s
    EXPECT_NEAR(ArmPitch(), 20, 0.5f);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    // Double speed covers the clip in half the time.
    anim->Play("walk");
    (*anim)["walk"]->speed = 2;
    Frames(5, 0.1f);
    EXPECT_NEAR(ArmPitch(), 40, 0.5f);
}

TEST_F(AnimationTest, AClipPlayedOnceEndsOnItsLastPose) {
    ASSERT_TRUE(anim->Play("idle"));
    EXPECT_NEAR(ArmPitch(), -20, 0.01f);  // a single key holds
    Frames(15, 0.1f);
    EXPECT_NEAR(figure->transform()->localPosition().y, 1, 1e-4f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, ACrossFadeBlendsByWeightUntilTheNewClipAlonePlays) {
    anim->Play("walk");
    Frames(10, 0.1f);  // at the top: 40
    ASSERT_NEAR(ArmPitch(), 40, 0.5f);
    ASSERT_TRUE(anim->CrossFade("idle", 0.4f));
    Frames(1, 0.2f);  // half way: walk 40 -> 36 at 1.2 s (weight 0.5), idle -20 (0.5)
    EXPECT_NEAR(ArmPitch(), (32 + -20) / 2.0f, 1.0f);
    Frames(2, 0.2f);
    EXPECT_NEAR(ArmPitch(), -20, 0.01f);
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_FALSE(anim->Play("swim"));
}

TEST_F(AnimationTest, AFileThatIsNotAClipIsRefusedWithALogLine) {
    WriteAsset("Anim/bad.anim.json", R"({"length": 1})");
    WriteAsset("Anim/badkeys.anim.json",
               R"({"tracks": [{"property": "scale", "keys": [[0, 1, 1]]}, {"property": "spin", "keys": []}]})");
    EXPECT_EQ(AnimationClip::Load("Anim/bad"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Anim/none"), nullptr);
    auto partial = AnimationClip::Load("Anim/badkeys");
    ASSERT_NE(partial, nullptr);
    EXPECT_TRUE(partial->tracks.empty());
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
