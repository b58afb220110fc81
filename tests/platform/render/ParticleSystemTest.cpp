#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace {

class Particles : public RenderTest {
protected:
    ParticleSystem* Emitter() {
        auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        ps->emitting = false;
        ps->maxParticles = 8;
        ps->drag = 0.5f;
        ps->gravity = 2;
        ps->sizeGrowth = 1;
        ps->startColor = Color{1, 1, 1, 0.8f};
        return ps;
    }
    static Particle Aged(float x, float remaining, float lifetime) {
        Particle p;
        p.position = {x, 0, 0};
        p.velocity = {0, 1, 0};
        p.remainingLifetime = remaining;
        p.startLifetime = lifetime;
        return p;
    }
};

// An update ages every particle, drops the ones whose time is up and keeps the others in
// their order, each moved under drag and gravity, grown and faded by what it has left.
TEST_F(Particles, AnUpdateDropsTheSpentAndMovesTheRestInOrder) {
    ParticleSystem* ps = Emitter();
    Engine::Get().RunFrame(0.1f);  // starts it
    const float dt = 0.1f;
    ps->SetParticles({Aged(0, 0.05f, 1), Aged(1, 1, 2), Aged(2, 0.08f, 1), Aged(3, 0.5f, 1), Aged(4, 0.02f, 1)}, 5);
    Engine::Get().RunFrame(dt);
    ASSERT_FLOAT_EQ(Time::deltaTime(), dt);
    ASSERT_EQ(ps->particleCount(), 2);
    const std::vector<Particle>& left = ps->particles();
    EXPECT_EQ(left[0].position.x, 1);
    EXPECT_EQ(left[1].position.x, 3);
    // v = (1 * (1 - drag dt)) - gravity dt, then moved by v dt.
    const float v = 1 * (1 - 0.5f * dt) - 2 * dt;
    for (const Particle& p : left) {
        EXPECT_FLOAT_EQ(p.velocity.y, v);
        EXPECT_FLOAT_EQ(p.position.y, v * dt);
        EXPECT_FLOAT_EQ(p.size, 1 + 1 * dt);
    }
    EXPECT_FLOAT_EQ(left[0].color.a, 0.8f * (0.9f / 2));
    EXPECT_FLOAT_EQ(left[1].color.a, 0.8f * 0.4f);
    // The survivors age on; once all are spent none is left.
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(dt);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A burst never goes past the maximum, and room made by spent particles is filled again.
TEST_F(Particles, BurstsStayWithinTheMaximum) {
    ParticleSystem* ps = Emitter();
    ps->startLifetime = 0.15f;
    Engine::Get().RunFrame(0.1f);
    ps->Emit(5);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 8);
    Engine::Get().RunFrame(0.1f);
    EXPECT_EQ(ps->particleCount(), 8);
    Engine::Get().RunFrame(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

}  // namespace
