// Queries follow every change of the trees the colliders stand in: a change between two
// queries, wherever it happens in the tree, is seen by the second one. The world is kept
// in step tree by tree, so each case first queries (everything in step), then changes one
// thing (with a query on the way where the change has two steps), then queries again.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float none = -1;

// Ship (root) > Deck > Hull, a box 2 wide whose centre stands at z 10 on the ray from the
// origin along +z; a second tree, Other, far off the ray; a backstop box at z 40.
struct Scene {
    GameObject* ship = nullptr;
    GameObject* deck = nullptr;
    GameObject* hull = nullptr;
    GameObject* other = nullptr;
    GameObject* backstop = nullptr;

    static GameObject* Make(const std::string& name, GameObject* parent, Vector3 local) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(local);
        return go;
    }
    Scene() {
        ship = Make("Ship", nullptr, {0, 0, 4});
        deck = Make("Deck", ship, {0, 0, 2});
        hull = Make("Hull", deck, {0, 0, 4});
        hull->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        other = Make("Other", nullptr, {100, 0, 0});
        backstop = Make("Backstop", nullptr, {0, 0, 40});
        backstop->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
};

// The distance to the hull along the ray from the origin, none when the ray meets
// something else first or nothing. Queries see the poses of the last sync, so it syncs
// first: these tests follow what each sync makes of the changes before it.
float HullDistance(const Vector3& origin = Vector3::zero) {
    Physics::SyncTransforms();
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vector3::forward, hit)) return none;
    return hit.gameObject()->name() == "Hull" ? hit.distance : none;
}

class ColliderTrees : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().ResetForTests(); }
    void TearDown() override { Engine::Get().ResetForTests(); }
};

TEST_F(ColliderTrees, EveryChangeBetweenTwoSyncsIsSeenAfterTheSecond) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        float distance;  // to the hull afterwards, none: the ray misses it
    };
    const std::vector<Case> cases = {
        {"the root moves", [](Scene& s) { s.ship->transform()->SetPosition({0, 0, 9}); }, 14},
        {"a parent between moves",
         [](Scene& s) { s.deck->transform()->SetLocalPosition({0, 0, -2}); }, 5},
        {"the root turns half round",
         [](Scene& s) { s.ship->transform()->SetRotation(Quaternion::Euler(0, 180, 0)); },
         none},
        {"a parent is scaled",  // centre at z 4 + 2 + 8, half size 2
         [](Scene& s) { s.deck->transform()->SetLocalScale({2, 2, 2}); }, 12},
        {"the collider's own object moves",
         [](Scene& s) { s.hull->transform()->SetLocalPosition({0, 0, 14}); }, 19},
        {"the collider is disabled",
         [](Scene& s) { s.hull->GetComponent<BoxCollider>()->SetEnabled(false); }, none},
        {"its parent is made inactive", [](Scene& s) { s.deck->SetActive(false); }, none},
        {"the collider is destroyed",
         [](Scene& s) { Object::DestroyImmediate(s.hull->GetComponent<BoxCollider>()); }, none},
        {"a collider is added in front of it",
         [](Scene& s) { Scene::Make("Buoy", s.other, {-100, 0, 3})->AddComponent<SphereCollider>(); },
         none},
        {"a second collider joins its tree in front of it",
         [](Scene& s) { Scene::Make("Gun", s.ship, {0, 0, -2})->AddComponent<SphereCollider>(); },
         none},
        {"its shape changes",
         [](Scene& s) { s.hull->GetComponent<BoxCollider>()->SetSize({2, 2, 6}); }, 7},
        // A change of parent, then a query, then a move of the new tree.
        {"it joins another tree, which then moves",
         [](Scene& s) {
             s.deck->transform()->SetParent(s.other->transform(), true);
             HullDistance();
             s.other->transform()->SetPosition({100, 0, 5});
         },
         14},
        {"it joins another tree, the one it left is destroyed, the new one moves",
         [](Scene& s) {
             s.deck->transform()->SetParent(s.other->transform(), true);
             Object::DestroyImmediate(s.ship);
             HullDistance();
             s.other->transform()->SetPosition({100, 0, -3});
         },
         6},
        {"its parent leaves the tree and moves",
         [](Scene& s) {
             s.deck->transform()->SetParent(nullptr, true);
             HullDistance();
             s.ship->transform()->SetPosition({0, 0, 100});
             s.deck->transform()->SetPosition({0, 0, 10});
         },
         13},
        {"its tree is put under another root, which then moves",
         [](Scene& s) {
             s.ship->transform()->SetParent(s.other->transform(), true);
             HullDistance();
             s.other->transform()->SetPosition({100, 0, 1});
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().ResetForTests();
        Scene scene;
        ASSERT_NEAR(HullDistance(), 9, 1e-4f);
        c.change(scene);
        const float distance = HullDistance();
        if (c.distance == none) {
            EXPECT_EQ(distance, none);
        } else {
            EXPECT_NEAR(distance, c.distance, 1e-3f);
        }
    }
}

TEST_F(ColliderTrees, ABodysCollidersFollowItsStepsAndJumps) {
    Scene scene;
    auto* body = scene.ship->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    ASSERT_NEAR(HullDistance(), 9, 1e-4f);

    // One step of 0.02 s at 100 units a second: the whole tree 2 further on.
    body->SetVelocity({0, 0, 100});
    Engine::Get().RunFrame(0.02f);
    EXPECT_NEAR(HullDistance(), 11, 1e-3f);

    // A jump between steps is seen by the very next query.
    body->SetVelocity(Vector3::zero);
    scene.ship->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(HullDistance(), 5, 1e-4f);
    body->SetPosition({0, 0, 20});
    EXPECT_NEAR(HullDistance(), 25, 1e-4f);

    // Moves of a fraction of a unit: a ray passing just beside the hull (x -1..1) meets
    // it once it has come over, and no longer when it goes back.
    const Vector3 beside{1.2f, 0, 0};
    EXPECT_EQ(HullDistance(beside), none);
    body->SetPosition({0.3f, 0, 20.1f});
    EXPECT_NEAR(HullDistance(beside), 25.1f, 1e-4f);
    body->SetPosition({0.1f, 0, 20.1f});
    EXPECT_EQ(HullDistance(beside), none);
    scene.ship->transform()->SetPosition({0.25f, 0, 20});
    EXPECT_NEAR(HullDistance(beside), 25, 1e-4f);
}

// A tree whose body moved in a step, with a collider that the step left where it was: the
// deck's body entered the world first, so the ship's write-back drags the deck (and the
// hull on it) 2 further after the deck's own write-back; the next sync poses the hull
// there, beside the ship's own part that the step moved itself.
TEST_F(ColliderTrees, TheSyncAfterAStepPosesWhatTheWriteBacksMoved) {
    Scene scene;
    GameObject* mast = Scene::Make("Mast", scene.ship, {50, 0, 6});
    mast->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* deckBody = scene.deck->AddComponent<Rigidbody>();
    deckBody->SetUseGravity(false);
    auto* shipBody = scene.ship->AddComponent<Rigidbody>();
    shipBody->SetUseGravity(false);
    auto mastDistance = [] {
        Physics::SyncTransforms();
        RaycastHit hit;
        if (!Physics::Raycast({50, 0, 0}, Vector3::forward, hit)) return none;
        return hit.gameObject()->name() == "Mast" ? hit.distance : none;
    };
    ASSERT_NEAR(HullDistance(), 9, 1e-4f);
    ASSERT_NEAR(mastDistance(), 9, 1e-4f);

    shipBody->SetVelocity({0, 0, 100});
    Engine::Get().RunFrame(0.02f);
    EXPECT_NEAR(mastDistance(), 11, 1e-3f);
    EXPECT_NEAR(HullDistance(), 11, 1e-3f);
}

TEST_F(ColliderTrees, BodiesComingAndGoingReattachTheCollidersOfTheirTreeOnly) {
    Scene scene;
    auto* hull = scene.hull->GetComponent<BoxCollider>();
    auto* backstop = scene.backstop->GetComponent<BoxCollider>();
    ASSERT_EQ(hull->attachedRigidbody(), nullptr);

    auto* shipBody = scene.ship->AddComponent<Rigidbody>();
    EXPECT_EQ(hull->attachedRigidbody(), shipBody);
    EXPECT_EQ(backstop->attachedRigidbody(), nullptr);
    // A nearer body takes over; a body in another tree changes nothing here.
    auto* deckBody = scene.deck->AddComponent<Rigidbody>();
    scene.other->AddComponent<Rigidbody>();
    EXPECT_EQ(hull->attachedRigidbody(), deckBody);
    EXPECT_EQ(backstop->attachedRigidbody(), nullptr);

    deckBody->SetEnabled(false);
    EXPECT_EQ(hull->attachedRigidbody(), shipBody);
    Object::DestroyImmediate(shipBody);
    EXPECT_EQ(hull->attachedRigidbody(), nullptr);

    // Moved under a tree with a body, it becomes part of that body; and a body given to
    // the backstop's own object takes it.
    scene.deck->transform()->SetParent(scene.other->transform(), true);
    EXPECT_EQ(hull->attachedRigidbody(), scene.other->GetComponent<Rigidbody>());
    auto* stopBody = scene.backstop->AddComponent<Rigidbody>();
    EXPECT_EQ(backstop->attachedRigidbody(), stopBody);
}

TEST(TransformChangedRoots, ListsTheRootOfEachChangedTreeOnceARound) {
    Engine::Get().ResetForTests();
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    GameObject* lone = GameObject::Create("Lone");
    std::vector<const Transform*> roots;
    Transform::TakeChangedRoots(roots);

    EXPECT_FALSE(Transform::TakeChangedRoots(roots));
    EXPECT_TRUE(roots.empty());
    child->transform()->SetLocalPosition({1, 0, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    child->transform()->Rotate(Vector3::up, 10);
    EXPECT_FALSE(Transform::TakeChangedRoots(roots));
    EXPECT_EQ(roots, std::vector<const Transform*>{root->transform()});

    // A change of parent lists both the tree left and the one joined.
    child->transform()->SetParent(lone->transform(), true);
    Transform::TakeChangedRoots(roots);
    EXPECT_EQ(roots, (std::vector<const Transform*>{root->transform(), lone->transform()}));

    // Past what a list holds, every tree counts as changed, once.
    std::vector<GameObject*> many;
    for (int i = 0; i < 20000; ++i) many.push_back(GameObject::Create("Many"));
    for (GameObject* go : many) go->transform()->SetLocalPosition({1, 2, 3});
    EXPECT_TRUE(Transform::TakeChangedRoots(roots));
    EXPECT_TRUE(roots.empty());
    EXPECT_FALSE(Transform::TakeChangedRoots(roots));
    Engine::Get().ResetForTests();
}

}  // namespace
