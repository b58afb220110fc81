// A lantern's light follows the global lantern switch from frame to frame.
#include <gtest/gtest.h>

#include "looks/Latern.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace {

// Each test builds a lantern, flips the static switch and runs a frame to see the light follow.
class LaternTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        // The switch is static and belongs to no object, so it is put back by hand along with the
        // engine, before and after each test.
        Latern::on = false;
    }
};

TEST_F(LaternTest, LightFollowsTheSwitchEachFrame) {
    GameObject* go = GameObject::Create("Lantern");
    Light* light = go->AddComponent<Light>();
    go->AddComponent<Latern>();
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_FALSE(light->enabled());
    // The colour is already set after the first frame, although the light is still off.
    const Color warm = light->color();
    EXPECT_FLOAT_EQ(warm.g, 222.0f / 255);
    EXPECT_FLOAT_EQ(warm.b, 135.0f / 255);

    Latern::on = true;
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_TRUE(light->enabled());
    Latern::on = false;
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_FALSE(light->enabled());
}

}  // namespace
