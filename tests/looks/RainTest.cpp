// The rain curtain's lightning in the sea scene as the content wires it: a flash near the
// storm cloud that is gone after its moment, the thunder moved to it and played a moment
// later from the authored clips, and none without a known storm cloud.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "looks/CloudSystem.h"
#include "looks/Rain.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/SeaSceneFixture.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"

namespace {

class RainTest : public SeaSceneFixture {
protected:
    void SetUp() override {
        SeaSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // The test names the storm cloud itself.
        for (CloudSystem* c : GameObject::FindObjectsOfType<CloudSystem>()) c->SetEnabled(false);
        GameObject* go = GameObject::Find("Rain");
        ASSERT_NE(go, nullptr);
        rain = go->GetComponent<Rain>();
        ASSERT_NE(rain, nullptr);
    }
    void TearDown() override {
        CloudSystem::stormTransform = nullptr;
        SeaSceneFixture::TearDown();
    }
    // The drawn parts of the flashes now in the scene.
    static std::vector<MeshRenderer*> Flashes() {
        std::vector<MeshRenderer*> found;
        for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
            auto m = r->sharedMaterial();
            if (m && m->name().find("Lightning") != std::string::npos) found.push_back(r);
        }
        return found;
    }
    static void Seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    Rain* rain = nullptr;
};

TEST_F(RainTest, AFlashNearTheStormIsGoneAfterItsMomentAndTheThunderFollows) {
    ASSERT_NE(rain->lightning.get(), nullptr) << "the flash is authored";
    ASSERT_EQ(rain->clip.size(), 2u);
    for (const auto& c : rain->clip) EXPECT_NE(c, nullptr) << "every thunder clip loads";
    ASSERT_NE(rain->lightningSound.get(), nullptr);
    EXPECT_EQ(rain->lightningSound->transform()->parent(), nullptr) << "the thunder moves on its own";
    MUI_data::Set(eCheck::soundBattle, true);

    GameObject* storm = GameObject::Create("Storm cloud");
    storm->transform()->SetPosition(Vector3{1000, 150, -400});
    CloudSystem::stormTransform = storm->transform();
    rain->time = 0;
    Seconds(0.1f);
    std::vector<MeshRenderer*> flash = Flashes();
    ASSERT_FALSE(flash.empty());
    const Vector3 at = rain->lightningSound->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 70);
    EXPECT_LE(std::fabs(at.x - 1000), 700);
    EXPECT_LE(std::fabs(at.z + 400), 700);
    EXPECT_LT(Vector3::Distance(flash.front()->transform()->parent()->position(), at), 1e-3f)
        << "the flash stands where the thunder sounds";
    EXPECT_GE(rain->time, 6.0f) << "the next in 6 to 14 s";
    EXPECT_LE(rain->time, 15.0f);
    EXPECT_FALSE(rain->lightningSound->isPlaying()) << "the thunder waits a moment";

    Seconds(0.3f);
    EXPECT_TRUE(rain->lightningSound->isPlaying());
    const auto played = rain->lightningSound->clip();
    EXPECT_TRUE(played == rain->clip[0] || played == rain->clip[1]);
    Seconds(0.4f);
    EXPECT_TRUE(Flashes().empty()) << "a flash lasts 0.6 s";

    // Without a storm cloud the time comes round without a flash.
    CloudSystem::stormTransform = nullptr;
    rain->time = 0;
    Seconds(0.1f);
    EXPECT_TRUE(Flashes().empty());
}

}  // namespace
