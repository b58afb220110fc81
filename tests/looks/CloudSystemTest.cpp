// The storm strength of the cloud system: measured from the player's ship, else the main
// camera, to the nearest storm cloud at the storm height of 400.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/Cloud.h"
#include "looks/CloudSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {

class CloudSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        CloudSystem::ResetForTests();
    }

    static Cloud* AddCloud(CloudSystem* system, const Vector3& pos, bool storm) {
        GameObject* go = GameObject::Create("Cloud");
        go->transform()->SetPosition(pos);
        auto* cloud = go->AddComponent<Cloud>();
        cloud->storm = storm;
        system->AddCloud(cloud);
        return cloud;
    }
};

TEST_F(CloudSystemTest, StrengthFallsWithTheSquaredDistance) {
    auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
    Cloud* storm = AddCloud(system, {0, 400, 0}, true);
    EXPECT_EQ(CloudSystem::stormsNum, 1);
    struct Case {
        float d2, strength;
    };
    for (const Case& c : {Case{0, 1}, Case{8e5f, 1}, Case{2.4e6f, 0.5f}, Case{4e6f, 0}, Case{2e7f, 0}}) {
        storm->transform()->SetPosition(Vector3{std::sqrt(c.d2), 400, 0});
        EXPECT_NEAR(CloudSystem::StormIntensity(), c.strength, 1e-3f) << c.d2;
    }
}

TEST_F(CloudSystemTest, NearestStormCloudCountsAndPlainCloudsDoNot) {
    auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
    EXPECT_EQ(CloudSystem::StormIntensity(), 0.0f) << "no storm";
    AddCloud(system, {0, 400, 0}, false);
    Cloud* far = AddCloud(system, {2000, 400, 0}, true);
    Cloud* near = AddCloud(system, {std::sqrt(2.4e6f), 400, 0}, true);
    EXPECT_EQ(CloudSystem::stormsNum, 2);
    EXPECT_NEAR(CloudSystem::StormIntensity(), 0.5f, 1e-3f);
    EXPECT_EQ(CloudSystem::stormTransform.get(), near->transform());

    // Storms counted, but none left in the slots: calm.
    far->storm = false;
    near->storm = false;
    EXPECT_EQ(CloudSystem::StormIntensity(), 0.0f);
}

TEST_F(CloudSystemTest, WithoutAShipTheMainCameraIsTheReference) {
    auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
    AddCloud(system, {5000, 400, 0}, true);
    EXPECT_EQ(CloudSystem::StormIntensity(), 0.0f) << "measured from the origin";
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition(Vector3{5000, 50, 0});
    EXPECT_EQ(CloudSystem::StormIntensity(), 1.0f);
}

TEST_F(CloudSystemTest, AFullSystemTakesNoMoreClouds) {
    auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
    for (int i = 0; i < CloudSystem::slotCount; ++i) AddCloud(system, {0, 400, float(i)}, false);
    EXPECT_FALSE(system->CanAddCloud());
    Object::DestroyImmediate(system->clouds[3]->gameObject());
    EXPECT_TRUE(system->CanAddCloud());
    Cloud* again = AddCloud(system, {0, 400, 0}, false);
    EXPECT_EQ(system->clouds[3].get(), again);
}

}  // namespace
