// Tests of the spawn effect: hidden for its delay, a fast swell while it fades in, then a
// slow growth while it fades out until its object deactivates; a long frame that skips the
// fast phase, an effect that never fades out, and a second enabling that ends at once.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/SpawnFX.h"
#include "support/PlayerFixture.h"

namespace {

class SpawnFXTest : public PlayerFixture {
protected:
    // An effect with a renderer of its own colour, inactive until enabled.
    static SpawnFX* Effect(float fadeOut = 1.5f) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);
        auto* r = go->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>("Galeborn/UI");
        m->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
        r->SetMaterial(m);
        auto* fx = go->AddComponent<SpawnFX>();
        fx->fadeOut = fadeOut;
        return fx;
    }
    static float Alpha(SpawnFX* fx) { return fx->GetComponent<Renderer>()->material()->color().a; }
    static bool Shown(SpawnFX* fx) { return fx->GetComponent<Renderer>()->enabled(); }
    static void Run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Engine::Get().RunFrame(dt);
    }
};

TEST_F(SpawnFXTest, ItWaitsSwellsWhileFadingInAndFadesOutToDeactivate) {
    SpawnFX* fx = Effect();
    fx->gameObject()->SetActive(true);
    Run(1.9f);
    EXPECT_FALSE(Shown(fx)) << "hidden for its delay";
    EXPECT_FLOAT_EQ(Alpha(fx), 0);
    Run(0.15f);
    ASSERT_TRUE(Shown(fx));
    // 0.22 s of visible time: about a third opaque, past the fast phase.
    Run(0.22f - fx->time);
    EXPECT_NEAR(fx->time, 0.22f, 0.011f);
    EXPECT_NEAR(Alpha(fx), 0.32f, 0.025f);
    const Vector3 s = fx->transform()->localScale();
    // 0.17 s at (2.9, 2.9, 12) a second, the rest at (0.3, 0.3, 1.3).
    EXPECT_NEAR(s.x, 2 + 2.9f * 0.17f + 0.3f * 0.05f, 0.05f);
    EXPECT_NEAR(s.z, 5 + 12 * 0.17f + 1.3f * 0.05f, 0.15f);
    EXPECT_FLOAT_EQ(fx->GetComponent<Renderer>()->material()->color().b, 0.6f) << "only the opacity changes";
    Run(0.15f);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    Run(0.1f);
    EXPECT_FALSE(fx->gameObject()->activeSelf()) << "gone about 0.22 s after";
    EXPECT_FLOAT_EQ(Alpha(fx), 0);
    // A second enabling waits its delay and ends on its first visible frame.
    fx->gameObject()->SetActive(true);
    Run(2.02f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(SpawnFXTest, ALongFrameSkipsTheFastPhase) {
    SpawnFX* fx = Effect();
    fx->delay = 0;
    fx->gameObject()->SetActive(true);
    Engine::Get().RunFrame(0.2f);
    ASSERT_TRUE(Shown(fx));
    Engine::Get().RunFrame(0.2f);
    EXPECT_NEAR(fx->transform()->localScale().x, 2 + 0.3f * 0.2f, 1e-4f);
}

TEST_F(SpawnFXTest, WithoutFadingOutItStays) {
    SpawnFX* fx = Effect(0);
    fx->gameObject()->SetActive(true);
    Run(5);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_NEAR(Alpha(fx), 0.32f, 0.025f) << "faded in for 0.22 s, then held";
}

}  // namespace
