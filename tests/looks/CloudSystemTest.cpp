// Clouds and the cloud system: the storm strength, measured from the player's ship, else
// the main camera, to the nearest storm cloud at the storm height of 400; segment counts per
// size and layer, the mesh of four corners a segment, the shade cast toward the sun; storms
// that take the first slot when all are taken, and the drop of far clouds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "looks/Cloud.h"
#include "looks/CloudSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"

namespace {

class CloudSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        CloudSystem::ResetForTests();
        Cloud::sun_ = nullptr;
        Random::InitState(7);
    }
    // A cloud of w × h segments built at `at`.
    static Cloud* Make(int w, int h, bool storm, Vector3 at = {0, 500, 0}) {
        GameObject* go = GameObject::Create("Cloud");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<Cloud>();
        c->Create(w, h, storm);
        return c;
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

TEST_F(CloudSystemTest, SegmentsPerSizeAndLayer) {
    struct Case {
        int w, h;
        bool storm;
        int count;
        std::map<int, int> perLayer;
    };
    const Case cases[] = {
        {1, 5, false, 1, {{0, 1}}},                                  // h is limited to w
        {3, 2, false, 13, {{0, 9}, {1, 4}}},                         // a 3 × 3 square and a ring of 2
        {8, 4, true, 140, {{0, 64}, {1, 28}, {2, 24}, {3, 24}}},      // widths 8, 8, 7, 7
        {8, 6, true, 180, {{0, 64}, {1, 28}, {2, 24}, {3, 24}, {4, 20}, {5, 20}}},
        {5, 3, false, 25 + 12 + 8, {{0, 25}, {1, 12}, {2, 8}}},  // normal clouds narrow every layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.storm ? " storm" : ""));
        Cloud* cloud = Make(c.w, c.h, c.storm);
        EXPECT_EQ(cloud->segmentsCount, c.count);
        std::map<int, int> layers;
        for (const CloudSegment& s : cloud->segments) ++layers[s.layer];
        EXPECT_EQ(layers, c.perLayer);
        const Mesh& mesh = *cloud->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh.vertexCount(), 4 * c.count);
        EXPECT_EQ(mesh.triangles().size(), size_t(6 * c.count));
        EXPECT_EQ(cloud->sizeMul, c.storm ? 1.5f : 1.3f);
    }
    EXPECT_EQ(Cloud::Num(8, 4), 64 + 49 + 36 + 25) << "the array size the sum of squares gives";
}

TEST_F(CloudSystemTest, SegmentsAreShadedByWhatLiesBetweenThemAndTheSun) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetForward(Vector3::down);  // the sun straight above
    Cloud::sun_ = sun->transform();
    // A lone segment sees the sun from every corner (its own sphere does not count): full
    // light, a storm's 0.9.
    EXPECT_EQ(Make(1, 1, false)->segments[0].shadow, (Vector4{1, 1, 1, 1}));
    EXPECT_EQ(Make(1, 1, true, {5000, 500, 0})->segments[0].shadow, (Vector4{0.9f, 0.9f, 0.9f, 0.9f}));

    // Under a ball of 600 whose bottom is 400 above the cloud, every corner is shaded
    // (0.7, a storm's 0.65), except on the top layer of a cloud of several layers.
    struct Case {
        int w, h;
        bool storm;
        float shade;
    };
    float x = -6000;
    for (const Case& c : {Case{1, 1, false, 0.7f}, Case{1, 1, true, 0.65f}, Case{3, 2, false, 0.7f}}) {
        x += 1500;
        GameObject* ball = GameObject::Create("Blocker");
        ball->transform()->SetPosition({x, 1500, 0});
        ball->AddComponent<SphereCollider>()->SetRadius(600);
        Cloud* cloud = Make(c.w, c.h, c.storm, {x, 500, 0});
        for (const CloudSegment& s : cloud->segments) {
            const bool top = c.h > 1 && s.layer == c.h - 1;
            const float want = top ? 1 : c.shade;
            EXPECT_EQ(s.shadow, (Vector4{want, want, want, want})) << c.w << " x " << c.h << " layer " << s.layer;
        }
        EXPECT_FALSE(cloud->root->activeSelf()) << "the spheres are only there while shading";
    }
}

TEST_F(CloudSystemTest, AStormTakesTheFirstSlotWhenAllAreTakenAndFarCloudsAreDropped) {
    auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
    for (int i = 0; i < CloudSystem::slotCount; ++i) {
        Cloud* c = Make(1, 1, false, {float(i) * 100, 500, 0});
        c->area = i;
        system->AddCloud(c);
    }
    GameObject* place = GameObject::Create("Storm place");
    auto* location = place->AddComponent<Location>();
    location->area = 77;
    location->storm = true;
    location->type = 1;
    Cloud* storm = system->CreateStorm(*location);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(system->clouds[0].get(), storm);
    EXPECT_TRUE(system->HaveCloudForArea(77));
    EXPECT_FALSE(system->HaveCloudForArea(0));
    EXPECT_EQ(storm->segmentsCount, 140);
    EXPECT_EQ(CloudSystem::stormsNum, 1);
    const Vector3 expected = OpenWorldGenerator::Map2SceneCoordinates(location->Pos()) + Vector3{0, 400, 200};
    EXPECT_LT((storm->transform()->position() - expected).magnitude(), 1e-3f);
    // No slot is free for a normal cloud.
    location->area = 78;
    EXPECT_EQ(system->CreateClouds(*location), nullptr);

    storm->transform()->SetPosition({7600, 400, 0});
    system->clouds[5]->transform()->SetPosition({0, 400, -7480});
    system->RemoveCloudsTooFar();
    EXPECT_EQ(CloudSystem::stormsNum, 0);
    EXPECT_FALSE(system->clouds[0]);
    EXPECT_TRUE(system->clouds[5]) << "within 7500 of the origin";
}

}  // namespace
