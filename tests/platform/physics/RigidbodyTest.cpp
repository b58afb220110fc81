// Rigid bodies in a scene: constraints, jumps, compound colliders, contacts and triggers,
// stepped by the engine's frames (one frame of 0.02 s is one physics step).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// What a contact callback saw, in order.
struct Seen {
    std::string kind;   // "enter", "stay", "trigger"
    std::string other;  // the other collider's object
    std::string self;   // this side's collider's object (first point), "" for triggers
    std::string otherTarget;
    bool otherHasBody = false;
    float relativeSpeed = 0;
    int points = 0;
};

class ContactLog : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnTriggerEnter(Collider* other) override {
        seen.push_back({"trigger", other->gameObject()->name(), "", "", false, 0, 0});
    }
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Seen& s : seen) n += s.kind == kind;
        return n;
    }
    std::vector<Seen> seen;
    static void Describe(TypeBuilder<ContactLog>&) {}

private:
    void Add(const char* kind, const Collision& c) {
        seen.push_back({kind, c.collider->gameObject()->name(),
                        c.GetContact(0).thisCollider->gameObject()->name(),
                        c.gameObject->name(), c.rigidbody != nullptr,
                        c.relativeVelocity.magnitude(), c.contactCount()});
    }
};

// A ball that removes itself on its first contact, as the game's balls do.
class Vanish : public ContactLog {
public:
    void OnTriggerEnter(Collider* other) override {
        ContactLog::OnTriggerEnter(other);
        Object::Destroy(gameObject());
    }
    static void Describe(TypeBuilder<Vanish>&) {}
};

}  // namespace
REGISTER_COMPONENT(ContactLog, Component)
REGISTER_COMPONENT(Vanish, ContactLog)

namespace {

constexpr float stepSeconds = 0.02f;

class Bodies : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().ResetForTests(); }
    void TearDown() override {
        Engine::Get().ResetForTests();
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(stepSeconds);
    }
    static GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A ship-like body: the body on the root, its box two levels below it.
    static GameObject* Ship(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPosition(position);
        auto* body = root->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                             RigidbodyConstraints::FreezeRotation);
        GameObject* zones = GameObject::Create("Zones");
        zones->transform()->SetParent(root->transform(), false);
        GameObject* hull = GameObject::Create(name + "Hull");
        hull->transform()->SetParent(zones->transform(), false);
        hull->AddComponent<BoxCollider>()->SetSize(size);
        return root;
    }
};

TEST_F(Bodies, ConstraintsAreAssignmentsAndAFreedBodyFalls) {
    GameObject* go = GameObject::Create("Ship");
    go->AddComponent<BoxCollider>()->SetSize({2, 2, 6});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Steps(50);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 0);
    // A velocity along a frozen axis moves nothing and reads back as zero.
    body->SetVelocity({0, 5, 3});
    body->SetAngularVelocity({1, 2, 3});
    Steps(1);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 0);
    EXPECT_NEAR(go->transform()->position().z, 3 * stepSeconds, 1e-5f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    EXPECT_TRUE(go->transform()->rotation() == Quaternion::identity);

    // Sinking: rotation frozen only. Height is free again, gravity pulls it down. With
    // v += g dt, y += v dt per step, y after n steps is -g dt² n(n+1)/2, which first
    // reaches -20 at n = 101.
    body->SetVelocity(Vector3::zero);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    int steps = 0;
    while (go->transform()->position().y > -20 && steps < 200) {
        Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps, 101, 1);
    EXPECT_NEAR(go->transform()->position().z, 3 * stepSeconds, 1e-5f);
    EXPECT_TRUE(go->transform()->rotation() == Quaternion::identity);
}

TEST_F(Bodies, DragMassAndKinematic) {
    // Drag divides the speed by 1 + drag × step each step: 10 / 1.02^50 after one second.
    GameObject* a = GameObject::Create("A");
    auto* body = a->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1);
    body->SetVelocity({0, 0, 10});
    Steps(50);
    EXPECT_NEAR(body->velocity().z, 10 / std::pow(1.02f, 50.0f), 1e-3f);
    body->SetMass(-1);  // refused
    EXPECT_FLOAT_EQ(body->mass(), 1);
    // A kinematic body keeps to its transform: no gravity, no velocity of its own.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    a->transform()->SetPosition({5, 5, 5});
    Steps(10);
    EXPECT_TRUE(a->transform()->position() == Vector3(5, 5, 5));
}

TEST_F(Bodies, DirectPositionWritesAreJumpsWithoutImpulses) {
    GameObject* ship = Ship("Ship", {0, 0, 0}, {2, 2, 2});
    auto* body = ship->GetComponent<Rigidbody>();
    body->SetVelocity({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(ship->transform()->position().z, 0.2f, 1e-4f);
    // A jump (a network position, a floating-origin shift): the velocity is kept.
    ship->transform()->SetPosition({100, 0, 0});
    Steps(1);
    EXPECT_NEAR(ship->transform()->position().x, 100, 1e-4f);
    EXPECT_NEAR(ship->transform()->position().z, 0.2f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 10, 1e-4f);

    // A jump into a static box: it is pushed out, but gains no lasting speed.
    StaticBox("Rock", {50, 0, 0}, {4, 4, 4});
    body->SetVelocity(Vector3::zero);
    ship->transform()->SetPosition({50, 0, 1.5f});
    Steps(1);
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_LT(body->velocity().magnitude(), 0.5f) << "step " << i;
    }
}

TEST_F(Bodies, CompoundCollidersReportToTheBodyWithFirstPointAndSpeed) {
    GameObject* ship = Ship("Ship", {0, 0, 0}, {2, 2, 4});
    auto* shipLog = ship->AddComponent<ContactLog>();
    GameObject* reef = StaticBox("Reef", {0, 0, 6}, {4, 4, 2});
    auto* reefLog = reef->AddComponent<ContactLog>();
    auto* body = ship->GetComponent<Rigidbody>();
    EXPECT_EQ(ship->transform()->Find("Zones/ShipHull")->GetComponent<BoxCollider>()->attachedRigidbody(),
              body);
    // Fronts 3 apart at 5 units per second: contact after 0.6 s; the game keeps
    // pushing, as the sailing model writes its speed every frame.
    for (int i = 0; i < 45 && shipLog->seen.empty(); ++i) {
        body->SetVelocity({0, 0, 5});
        Steps(1);
    }
    ASSERT_EQ(shipLog->seen.size(), 1u);
    EXPECT_EQ(shipLog->seen[0].kind, "enter");
    EXPECT_EQ(shipLog->seen[0].other, "Reef");
    EXPECT_EQ(shipLog->seen[0].self, "ShipHull");  // the child collider of the contact
    EXPECT_FALSE(shipLog->seen[0].otherHasBody);
    EXPECT_NEAR(shipLog->seen[0].relativeSpeed, 5, 1e-3f);
    ASSERT_EQ(reefLog->seen.size(), 1u);
    EXPECT_EQ(reefLog->seen[0].otherTarget, "Ship");
    EXPECT_TRUE(reefLog->seen[0].otherHasBody);
    for (int i = 0; i < 5; ++i) {
        body->SetVelocity({0, 0, 5});
        Steps(1);
    }
    EXPECT_EQ(shipLog->Count("enter"), 1);
    EXPECT_EQ(shipLog->Count("stay"), 5);
    // Face against face: the stay carries every point of the touch, not only the first.
    EXPECT_GE(shipLog->seen.back().points, 2);
    EXPECT_LT(ship->transform()->position().z, 3.1f);  // held back by the reef

    // Parting and touching again begins anew.
    body->SetVelocity({0, 0, -5});
    Steps(10);
    for (int i = 0; i < 20 && shipLog->Count("enter") < 2; ++i) {
        body->SetVelocity({0, 0, 5});
        Steps(1);
    }
    EXPECT_EQ(shipLog->Count("enter"), 2);
}

TEST_F(Bodies, TwoBodiesCollideAndLayersThatIgnoreEachOtherPassThrough) {
    struct Case {
        bool ignored;
        int enters;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignored ? "ignored" : "colliding");
        Engine::Get().ResetForTests();
        Physics::IgnoreLayerCollision(14, 9, c.ignored);
        GameObject* a = Ship("A", {0, 0, 0}, {2, 2, 2});
        GameObject* b = Ship("B", {0, 0, 5}, {2, 2, 2});
        a->transform()->Find("Zones/AHull")->gameObject()->SetLayer(14);
        b->transform()->Find("Zones/BHull")->gameObject()->SetLayer(9);
        auto* log = a->AddComponent<ContactLog>();
        a->GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});
        b->GetComponent<Rigidbody>()->SetVelocity({0, 0, -4});
        Steps(50);
        EXPECT_EQ(log->Count("enter"), c.enters);
        if (c.enters) {
            EXPECT_EQ(log->seen[0].other, "BHull");
            EXPECT_TRUE(log->seen[0].otherHasBody);
            EXPECT_NEAR(log->seen[0].relativeSpeed, 8, 1e-3f);
        }
        const float az = a->transform()->position().z, bz = b->transform()->position().z;
        if (c.ignored) EXPECT_GT(az, bz);  // passed through each other
        else EXPECT_LT(az, bz);
    }
}

TEST_F(Bodies, TwoBodiesThatIgnoreEachOtherPassThroughAndStillMeetOthers) {
    // A third body stands in the way of the first one beyond the second: the pair's
    // ignore lets A through B, but not through C. Set while the two already overlap, and
    // again after they have collided: the broadphase's kept pairs are asked anew.
    struct Case {
        const char* name;
        bool overlapAtStart;
    } cases[] = {{"apart", false}, {"overlapping", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().ResetForTests();
        GameObject* a = Ship("A", {0, 0, 0}, {2, 2, 2});
        GameObject* b = Ship("B", {0, 0, c.overlapAtStart ? 1.0f : 5.0f}, {2, 2, 2});
        GameObject* wall = Ship("C", {0, 0, 10}, {2, 2, 2});
        Steps(1);  // the bodies enter the world
        auto* ra = a->GetComponent<Rigidbody>();
        auto* rb = b->GetComponent<Rigidbody>();
        ASSERT_TRUE(Physics::IgnoreCollision(*ra, *rb));
        auto* log = a->AddComponent<ContactLog>();
        ra->SetVelocity({0, 0, 4});
        Steps(150);
        ASSERT_GT(log->Count("enter"), 0) << "A meets C";
        for (const Seen& seen : log->seen) EXPECT_EQ(seen.other, "CHull");
        EXPECT_GT(a->transform()->position().z, b->transform()->position().z + 2) << "A went through B";
        EXPECT_LT(a->transform()->position().z, wall->transform()->position().z) << "but not through C";
        // Colliding again: A, sent back, meets B.
        ASSERT_TRUE(Physics::IgnoreCollision(*ra, *rb, false));
        log->seen.clear();
        ra->SetVelocity({0, 0, -4});
        Steps(150);
        ASSERT_GT(log->Count("enter"), 0);
        EXPECT_EQ(log->seen[0].other, "BHull");
    }
    // A body out of the world (disabled) cannot be paired.
    Engine::Get().ResetForTests();
    GameObject* a = Ship("A", {0, 0, 0}, {2, 2, 2});
    GameObject* b = Ship("B", {0, 0, 5}, {2, 2, 2});
    Steps(1);
    b->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_FALSE(Physics::IgnoreCollision(*a->GetComponent<Rigidbody>(), *b->GetComponent<Rigidbody>()));
}

TEST_F(Bodies, TriggersReportOnceAndDoNotDeflect) {
    GameObject* ship = Ship("Ship", {0, 0, 10}, {4, 4, 4});
    auto* shipLog = ship->AddComponent<ContactLog>();
    GameObject* ball = GameObject::Create("Ball");
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetIsTrigger(true);
    auto* ballBody = ball->AddComponent<Rigidbody>();
    ballBody->SetUseGravity(false);
    ballBody->SetVelocity({0, 0, 50});
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(25);  // 0.5 s: 25 units, through the ship and out
    EXPECT_NEAR(ball->transform()->position().z, 25, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().z, 50, 1e-3f);
    EXPECT_NEAR(ship->transform()->position().z, 10, 1e-4f);
    ASSERT_EQ(ballLog->seen.size(), 1u);
    EXPECT_EQ(ballLog->seen[0].kind, "trigger");
    EXPECT_EQ(ballLog->seen[0].other, "ShipHull");
    ASSERT_EQ(shipLog->seen.size(), 1u);
    EXPECT_EQ(shipLog->seen[0].other, "Ball");
}

TEST_F(Bodies, CallbacksMayDestroyWhatTheyTouch) {
    GameObject* ship = Ship("Ship", {0, 0, 3}, {4, 4, 4});
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->SetIsTrigger(true);
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 50});
    auto* vanish = ball->AddComponent<Vanish>();
    auto* log = ship->AddComponent<ContactLog>();
    Steps(10);
    EXPECT_EQ(log->Count("trigger"), 1);
    Steps(5);
    EXPECT_EQ(log->Count("trigger"), 1);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
    (void)vanish;
}

TEST_F(Bodies, TheStepIsFixedAndCounted) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    const long long before = Time::fixedStepCount();
    GameObject* go = GameObject::Create("Falling");
    go->AddComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Time::fixedStepCount() - before, 50);
    // 50 steps of gravity: -9.81 × 0.02² × 50 × 51 / 2.
    EXPECT_NEAR(go->transform()->position().y, -9.81f * 0.0004f * 1275, 1e-3f);
}

}  // namespace

// Queries see the poses of the last sync: the one before each step, or with the input of
// a frame that runs no step, or one asked for. A moved body's colliders are found where
// the step left them, and a later change of shape keeps that place.
TEST_F(Bodies, QueriesSeeTheLastSyncAndBodiesWhereTheStepLeftThem) {
    auto hits = [](float x, float z) {
        RaycastHit hit;
        return Physics::Raycast(Vector3{x, 10, z}, Vector3::down, hit, 20);
    };
    GameObject* ship = Ship("Ship", {0, 0, 0}, {2, 2, 2});
    ship->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    Steps(1);  // the box now spans z -0.8..1.2
    EXPECT_TRUE(hits(0, 1.1f));
    EXPECT_FALSE(hits(0, -0.9f));
    ship->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    ship->transform()->Find("Zones/ShipHull")->GetComponent<BoxCollider>()->SetSize({2, 2, 4});
    EXPECT_TRUE(hits(0, 2.1f));  // -1.8..2.2 around where the step left it
    EXPECT_FALSE(hits(0, -1.9f));

    GameObject* rock = StaticBox("Rock", {50, 0, 0}, {2, 2, 2});
    Steps(1);
    rock->transform()->SetPosition({60, 0, 0});
    EXPECT_TRUE(hits(50, 0)) << "not synced yet";
    EXPECT_FALSE(hits(60, 0));
    Physics::SyncTransforms();
    EXPECT_FALSE(hits(50, 0));
    EXPECT_TRUE(hits(60, 0));

    rock->transform()->SetPosition({70, 0, 0});
    Steps(1);  // synced before the step
    EXPECT_TRUE(hits(70, 0));
    rock->transform()->SetPosition({80, 0, 0});
    const long long steps = Time::fixedStepCount();
    Engine::Get().RunFrame(stepSeconds / 4);  // no step: synced with the input
    EXPECT_EQ(Time::fixedStepCount(), steps);
    EXPECT_TRUE(hits(80, 0));
}
