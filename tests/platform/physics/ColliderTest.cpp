// Collider components in a scene and the scene's queries through Physics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/core/DocumentBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr int mui = 8, ships = 14;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Casts a ray from its object when it is destroyed, as game code may in OnDestroy.
class Prober : public Component {
public:
    void OnDestroy() override {
        RaycastHit hit;
        seen = Physics::Raycast(Vector3::zero, Vector3::forward, hit) ? hit.gameObject()->name()
                                                                       : "";
    }
    static inline std::string seen;
};

class Colliders : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetForTests();
        Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
        ASSERT_TRUE(LayerMask::SetLayerName(mui, "MUI"));
        ASSERT_TRUE(LayerMask::SetLayerName(ships, "Ship"));
    }
    // Layer names and the trigger setting are process-wide: put them back.
    void TearDown() override {
        Engine::Get().ResetForTests();
        Physics::SetQueriesHitTriggers(true);
        LayerMask::SetLayerName(mui, "");
        LayerMask::SetLayerName(ships, "");
    }

    static GameObject* Box(const std::string& name, Vector3 position, Vector3 size,
                           int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    static GameObject* Ball(const std::string& name, Vector3 position, float radius,
                            int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }
    // The name of the object whose collider the ray hits first, "" for none.
    std::string Cast(Vector3 origin, Vector3 direction = Vector3::forward,
                     int mask = Physics::DefaultRaycastLayers, float maxDistance = inf,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, maxDistance, mask, triggers)) return "";
        last = hit;
        EXPECT_EQ(hit.transform(), hit.gameObject()->transform());
        EXPECT_EQ(hit.collider()->gameObject(), hit.gameObject());
        return hit.gameObject()->name();
    }

    RaycastHit last;
};

TEST_F(Colliders, RaysFindBoxesAndSpheresOnTheirLayers) {
    Box("Ghost", {0, 0, 2}, {2, 2, 2}, 2);  // "Ignore Raycast"
    GameObject* button = Box("Button", {0, 0, 5}, {2, 2, 0.2f}, mui);
    Box("Hull", {0, 0, 10}, {2, 2, 2}, ships);
    Ball("Buoy", {0, 0, 20}, 1);

    ASSERT_EQ(Cast(Vector3::zero), "Button");
    EXPECT_EQ(last.collider(), button->GetComponent<BoxCollider>());
    ExpectNear(last.point, {0, 0, 4.9f}, "button point");
    ExpectNear(last.normal, Vector3::back, "button normal");
    EXPECT_NEAR(last.distance, 4.9f, 1e-5f);

    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward, LayerMask::GetMask({"Ship"})), "Hull");
    EXPECT_NEAR(last.distance, 9, 1e-5f);
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, 16384), "Hull");  // layer 14 by number
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, Physics::DefaultRaycastLayers & ~(1 << mui)),
              "Hull");
    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward, LayerMask::GetMask({"Default"})), "Buoy");
    EXPECT_NEAR(last.distance, 19, 1e-5f);
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, Physics::IgnoreRaycastLayer), "Ghost");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, Physics::DefaultRaycastLayers, 4.8f), "");
    EXPECT_EQ(Cast({0, 5, 0}), "");

    // The other forms.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back));
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 30}, {0, 0, -2}), hit, 100,
                                 LayerMask::GetMask({"Ship"})));
    EXPECT_EQ(hit.gameObject()->name(), "Hull");
    EXPECT_NEAR(hit.distance, 19, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 30}, Vector3::forward), 100));

    // A sphere cast reaches what a thin ray passes beside.
    EXPECT_EQ(Cast({3, 0, 0}), "");
    EXPECT_FALSE(Physics::SphereCast(Ray({3, 0, 0}, Vector3::forward), 0.5f));
    ASSERT_TRUE(Physics::SphereCast({3, 0, 0}, 2.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Button");
    ExpectNear(hit.point, {1, 0, 4.9f}, "sweep point");
    EXPECT_NEAR(hit.distance, 4.9f - std::sqrt(2.5f * 2.5f - 4), 1e-4f);
    ASSERT_TRUE(Physics::SphereCast(Ray({3, 0, 0}, Vector3::forward), 2.5f, hit, 100,
                                    LayerMask::GetMask({"Ship"})));
    EXPECT_EQ(hit.gameObject()->name(), "Hull");
    EXPECT_FALSE(Physics::SphereCast(Ray({3, 0, 0}, Vector3::forward), 2.5f, 100, 0));

    const std::vector<Collider*> around = Physics::OverlapSphere({0, 0, 10}, 0.5f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]->gameObject()->name(), "Hull");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 2.5f).size(), 2u);  // Ghost and Button
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3}, 2.5f, Physics::DefaultRaycastLayers).size(), 1u);
}

TEST_F(Colliders, TriggersFollowTheGlobalSettingUnlessTheQuerySays) {
    GameObject* zone = Ball("Zone", {0, 0, 5}, 1);
    zone->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Box("Wall", {0, 0, 10}, {2, 2, 2});

    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_EQ(Cast(Vector3::zero), "Zone");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, -1, inf, QueryTriggerInteraction::Ignore),
              "Wall");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f, -1, QueryTriggerInteraction::Ignore).size(),
              0u);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Cast(Vector3::zero), "Wall");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, -1, inf, QueryTriggerInteraction::Collide),
              "Zone");
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f, -1, QueryTriggerInteraction::Collide).size(),
              1u);

    zone->GetComponent<SphereCollider>()->SetIsTrigger(false);
    EXPECT_EQ(Cast(Vector3::zero), "Zone");
}

TEST_F(Colliders, MovesOfTheObjectOrItsParentsAreSeenOnceSynced) {
    GameObject* ship = GameObject::Create("Ship");
    GameObject* hull = Box("Hull", {0, 0, 10}, {2, 2, 2});
    hull->transform()->SetParent(ship->transform());
    Box("Rock", {30, 0, 10}, {2, 2, 2});

    ASSERT_EQ(Cast(Vector3::zero), "Hull");
    EXPECT_NEAR(last.distance, 9, 1e-5f);
    hull->transform()->SetLocalPosition({0, 0, 20});
    Physics::SyncTransforms();
    ASSERT_EQ(Cast(Vector3::zero), "Hull");
    EXPECT_NEAR(last.distance, 19, 1e-5f);
    ship->transform()->SetPosition({0, 0, -5});
    Physics::SyncTransforms();
    ASSERT_EQ(Cast(Vector3::zero), "Hull");
    EXPECT_NEAR(last.distance, 14, 1e-5f);
    // Scaled with its parent: the centre at z 35, the half size 2.
    ship->transform()->SetLocalScale({2, 2, 2});
    Physics::SyncTransforms();
    ASSERT_EQ(Cast(Vector3::zero), "Hull");
    EXPECT_NEAR(last.distance, 33, 1e-4f);
    // Turned half round with its parent: now at z -45.
    ship->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Physics::SyncTransforms();
    EXPECT_EQ(Cast(Vector3::zero), "");
    ASSERT_EQ(Cast(Vector3::zero, Vector3::back), "Hull");
    EXPECT_NEAR(last.distance, 43, 1e-3f);
    // The rock was never moved and stays where it was.
    EXPECT_EQ(Cast({30, 0, 0}), "Rock");

    // Let go of its parent, the hull keeps its place and no longer follows.
    hull->transform()->SetParent(nullptr);
    ship->transform()->SetPosition({0, 100, 0});
    Physics::SyncTransforms();
    ASSERT_EQ(Cast(Vector3::zero, Vector3::back), "Hull");
    EXPECT_NEAR(last.distance, 43, 1e-3f);

    // Frames change nothing of that; the physics step keeps the same poses.
    Engine::Get().RunFrame(0.05f);
    ASSERT_EQ(Cast(Vector3::zero, Vector3::back), "Hull");
    EXPECT_NEAR(last.distance, 43, 1e-3f);
}

TEST_F(Colliders, DisabledOrInactiveCollidersAreOutUntilTheyComeBack) {
    GameObject* front = Box("Front", {0, 0, 10}, {2, 2, 2});
    Box("Back", {0, 0, 30}, {2, 2, 2});
    auto* box = front->GetComponent<BoxCollider>();

    box->SetEnabled(false);
    EXPECT_EQ(Cast(Vector3::zero), "Back");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 0.5f).empty());
    box->SetEnabled(true);
    EXPECT_EQ(Cast(Vector3::zero), "Front");

    // Moved while inactive, it comes back where it now is.
    front->SetActive(false);
    EXPECT_EQ(Cast(Vector3::zero), "Back");
    front->transform()->SetPosition({0, 0, 20});
    EXPECT_EQ(Cast(Vector3::zero), "Back");
    front->SetActive(true);
    ASSERT_EQ(Cast(Vector3::zero), "Front");
    EXPECT_NEAR(last.distance, 19, 1e-5f);

    // An inactive parent takes its children's colliders out, and back.
    GameObject* parent = GameObject::Create("Parent");
    front->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(Cast(Vector3::zero), "Back");
    parent->SetActive(true);
    EXPECT_EQ(Cast(Vector3::zero), "Front");

    // A collider added to an inactive object waits for its activation.
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    later->transform()->SetPosition({0, 0, 5});
    later->AddComponent<SphereCollider>();
    EXPECT_EQ(Cast(Vector3::zero), "Front");
    later->SetActive(true);
    EXPECT_EQ(Cast(Vector3::zero), "Later");
}

TEST_F(Colliders, DestroyedCollidersLeaveAtTheEndOfTheFrame) {
    GameObject* a = Box("A", {0, 0, 10}, {2, 2, 2});
    GameObject* b = Box("B", {0, 0, 20}, {2, 2, 2});
    Box("C", {0, 0, 30}, {2, 2, 2});
    ASSERT_EQ(Cast(Vector3::zero), "A");
    const RaycastHit held = last;

    Object::Destroy(a);
    EXPECT_EQ(Cast(Vector3::zero), "A");  // alive until the end of the frame
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Cast(Vector3::zero), "B");
    EXPECT_EQ(held.collider(), nullptr);
    EXPECT_EQ(held.gameObject(), nullptr);
    EXPECT_EQ(held.transform(), nullptr);

    // Destroying the component alone takes it out, the object stays.
    Object::Destroy(b->GetComponent<BoxCollider>());
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Cast(Vector3::zero), "C");
    EXPECT_EQ(GameObject::Find("B"), b);

    // A query made while the frame's destructions run never meets a collider already
    // destroyed in them.
    GameObject* c = GameObject::Find("C");
    Prober::seen = "?";
    GameObject::Create("Prober")->AddComponent<Prober>();
    Object::Destroy(c);
    Object::Destroy(GameObject::Find("Prober"));
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Prober::seen, "");

    GameObject* d = Box("D", {0, 0, 40}, {2, 2, 2});
    ASSERT_EQ(Cast(Vector3::zero), "D");
    Object::DestroyImmediate(d);
    EXPECT_EQ(Cast(Vector3::zero), "");
}

TEST_F(Colliders, ContentBuildsCollidersThroughTheRegistry) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("PhysicsColliders"));
    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward, LayerMask::GetMask({"Ship"})), "Crate");
    EXPECT_NEAR(last.distance, 10, 1e-5f);
    EXPECT_NE(dynamic_cast<BoxCollider*>(last.collider()), nullptr);
    // Scaled by 2: the centre (0, 1, 0) at y 2, the radius 2.
    ASSERT_EQ(Cast({5, 2, 0}), "Buoy");
    EXPECT_NEAR(last.distance, 8, 1e-5f);
    auto* buoy = dynamic_cast<SphereCollider*>(last.collider());
    ASSERT_NE(buoy, nullptr);
    EXPECT_EQ(buoy->radius(), 1);
    ExpectNear(buoy->center(), {0, 1, 0}, "buoy centre");
    EXPECT_EQ(Cast({-5, 0, 0}), "Zone");
    EXPECT_EQ(Cast({-5, 0, 0}, Vector3::forward, -1, inf, QueryTriggerInteraction::Ignore), "");
    EXPECT_EQ(Cast({0, 10, 0}), "");  // disabled in the content
    GameObject::Find("Off")->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Cast({0, 10, 0}), "Off");

    // Loading again leaves one collider per object of the new scene.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("PhysicsColliders"));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 11}, 0.5f).size(), 1u);
    EXPECT_EQ(Cast({0, 10, 0}), "");

    // Built by hand as content builds: an object outside the scene gets a collider by
    // type name and its fields through the registry, then enters the scene.
    auto* mast = new GameObject("Mast");
    mast->transform()->SetPosition({20, 0, 10});
    Component* added = mast->AddComponent("SphereCollider");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(mast->GetComponent("Collider"), added);
    DocumentBuilder resolver;
    const TypeInfo* type = added->type();
    ASSERT_TRUE(type->FindField("radius")->set(*added, JsonTree::FromNlohmann(nlohmann::json(3)).root(), resolver));
    ASSERT_TRUE(type->FindField("center")->set(*added, JsonTree::FromNlohmann(nlohmann::json({0, 0, -1})).root(), resolver));
    ASSERT_TRUE(type->FindField("isTrigger")->set(*added, JsonTree::FromNlohmann(nlohmann::json(true)).root(), resolver));
    EXPECT_EQ(type->FindField("size"), nullptr);
    EXPECT_EQ(Cast({20, 0, 0}), "");
    Engine::Get().AddToScene(mast, &Engine::Get().activeScene());
    Engine::Get().ActivateIfActive(mast);
    ASSERT_EQ(Cast({20, 0, 0}), "Mast");
    EXPECT_NEAR(last.distance, 6, 1e-5f);  // the centre at z 9, the radius 3
    EXPECT_EQ(Cast({20, 0, 0}, Vector3::forward, -1, inf, QueryTriggerInteraction::Ignore), "");

    // Written straight into a live collider, a field is taken by the next frame at the
    // latest; a setter acts at once.
    ASSERT_TRUE(type->FindField("radius")->set(*added, JsonTree::FromNlohmann(nlohmann::json(1)).root(), resolver));
    Engine::Get().RunFrame(1.0f / 60);
    ASSERT_EQ(Cast({20, 0, 0}), "Mast");
    EXPECT_NEAR(last.distance, 8, 1e-5f);
    static_cast<SphereCollider*>(added)->SetRadius(2);
    ASSERT_EQ(Cast({20, 0, 0}), "Mast");
    EXPECT_NEAR(last.distance, 7, 1e-5f);

    // A copy has its own entry: both stand, and the copy outlives the original.
    GameObject* crate = GameObject::Find("Crate");
    GameObject* copy = Object::Instantiate(*crate, {40, 0, 10}, Quaternion::identity);
    EXPECT_EQ(Cast({40, 0, 0}), "Crate(Clone)");
    EXPECT_EQ(Cast(Vector3::zero), "Crate");
    Object::DestroyImmediate(crate);
    EXPECT_EQ(Cast(Vector3::zero), "");
    EXPECT_EQ(Cast({40, 0, 0}), "Crate(Clone)");
    EXPECT_EQ(copy->layer(), ships);
}

TEST_F(Colliders, LayerChangesAreSeenByTheNextQuery) {
    GameObject* go = Box("Widget", {0, 0, 10}, {2, 2, 2});
    const int muiMask = LayerMask::GetMask({"MUI"});
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, muiMask), "");
    go->SetLayer(mui);
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, muiMask), "Widget");
    go->SetLayer(2);
    EXPECT_EQ(Cast(Vector3::zero), "");

    // A layer outside 0..31 is refused, logged once by the next sync, and the collider
    // keeps the last good one.
    LogCapture log;
    go->SetLayer(40);
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, Physics::IgnoreRaycastLayer), "Widget");
    Engine::Get().RunFrame(1.0f / 60);
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, Physics::IgnoreRaycastLayer), "Widget");
    EXPECT_EQ(log.errors.size(), 1u);
    // Created on such a layer, a collider stands on layer 0.
    Box("Odd", {5, 0, 10}, {2, 2, 2}, -1);
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(Cast({5, 0, 0}, Vector3::forward, 1), "Odd");
}

TEST_F(Colliders, OwnRaycastAndBoundsFollowTheTransform) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({1, 2, 1});
    GameObject* child = Box("Plank", {10, 0, 0}, {2, 2, 4}, 2);  // "Ignore Raycast"
    child->transform()->SetParent(parent->transform(), false);
    auto* plank = child->GetComponent<BoxCollider>();
    plank->SetCenter({0, 0, 1});
    // Local (10, 0, 0) under the parent: world x 20; the centre turned with the parent.
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));

    Bounds bounds = plank->bounds();
    // The parent's yaw of 90 maps local z onto world x, and local x onto world -z.
    ExpectNear(bounds.center, {11, 0, -10}, "centre");
    ExpectNear(bounds.extents, {2, 2, 1}, "extents");

    // Its own ray cast sees it whatever its layer; the scene's default mask does not.
    RaycastHit hit;
    EXPECT_EQ(Cast({11, 10, -10}, Vector3::down), "");
    ASSERT_TRUE(plank->Raycast(Ray({11, 10, -10}, Vector3::down), hit, 20));
    EXPECT_EQ(hit.collider(), plank);
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
    EXPECT_FALSE(plank->Raycast(Ray({11, 10, -10}, Vector3::down), hit, 7));

    parent->transform()->SetPosition({10, 5, 0});
    EXPECT_NEAR(plank->bounds().center.y, 5, 1e-4f);
    ASSERT_TRUE(plank->Raycast(Ray({11, 10, -10}, Vector3::down), hit, 20));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);

    // Switched off it casts nothing, yet still reports its box, as does a collider that
    // was never in the world.
    plank->SetEnabled(false);
    EXPECT_FALSE(plank->Raycast(Ray({11, 10, -10}, Vector3::down), hit, 20));
    ExpectNear(plank->bounds().center, {11, 5, -10}, "disabled centre");
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->transform()->SetPosition({0, 3, 0});
    auto* ball = asleep->AddComponent<SphereCollider>();
    ball->SetRadius(2);
    ExpectNear(ball->bounds().center, {0, 3, 0}, "inactive centre");
    ExpectNear(ball->bounds().extents, {2, 2, 2}, "inactive extents");
    EXPECT_EQ(Cast({0, 3, -10}), "");
}

}  // namespace
