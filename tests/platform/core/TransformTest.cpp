// Tests of the world pose that a transform keeps for its chain of parents: every change
// anywhere up the chain (a local value, a parent taken or left, scale) reaches the world
// values read below it, also after they were read and kept.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class WorldPose : public CoreTest {};

TEST_F(WorldPose, ChangesAnywhereUpTheChainReachWhatWasReadBefore) {
    Transform* ship = GameObject::Create("Ship")->transform();
    Transform* mast = GameObject::Create("Mast")->transform();
    Transform* flag = GameObject::Create("Flag")->transform();
    mast->SetParent(ship, false);
    flag->SetParent(mast, false);
    mast->SetLocalPosition({0, 10, 0});
    flag->SetLocalPosition({1, 0, 0});
    ExpectNear(flag->position(), {1, 10, 0});  // read, and kept

    // The root turned a quarter about y (left-handed: +x goes to -z) and moved.
    ship->SetPositionAndRotation({100, 0, 0}, Quaternion::Euler(0, 90, 0));
    ExpectNear(flag->position(), {100, 10, -1});
    ExpectNear(flag->rotation() * Vector3::forward, Vector3::right);
    ExpectNear(flag->TransformPoint({1, 0, 0}), {100, 10, -2});

    // Scale of the middle link.
    mast->SetLocalScale({2, 2, 2});
    ExpectNear(flag->lossyScale(), {2, 2, 2});
    ExpectNear(flag->position(), {100, 10, -2});

    // Taken off the chain, keeping its locals: its world pose is its own again; and back
    // under the ship directly.
    flag->SetParent(nullptr, false);
    ExpectNear(flag->position(), {1, 0, 0});
    ExpectNear(flag->lossyScale(), {1, 1, 1});
    flag->SetParent(ship, false);
    ExpectNear(flag->position(), {100, 0, -1});

    // A read of the middle link between the changes does not hide a later one from below.
    ExpectNear(mast->position(), {100, 10, 0});
    ship->SetLocalPosition({0, 0, 0});
    ExpectNear(mast->position(), {0, 10, 0});
    ExpectNear(flag->position(), {0, 0, -1});
    ExpectNear(flag->InverseTransformPoint({0, 0, -1}), {0, 0, 0});
}

}  // namespace
