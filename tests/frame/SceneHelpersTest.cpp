// The small scene helpers: the scale set when created, the camera pointed back at the
// ship, and the marker that moves its target (now or after a delay) and goes away.
#include <gtest/gtest.h>

#include "frame/ChangeParentPosition.h"
#include "frame/ScaleAtAwake.h"
#include "frame/SetCameraPivot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"

namespace {

// Each test starts and ends with TestResets::RunAll because the tests make objects and write
// statics such as CameraMovement::town without putting them back. The helpers do their work on
// activation, so the tests set fields on an inactive object first and then switch it on.
class SceneHelpersTest : public ::testing::Test {
public:
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override {
        TestResets::RunAll();
    }
};

TEST_F(SceneHelpersTest, ScaleAtAwakeMakesItsObjectAHundredTimesLarger) {
    GameObject* go = GameObject::Create("Big");
    go->AddComponent<ScaleAtAwake>();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 100);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 100);
}

TEST_F(SceneHelpersTest, OpeningAShipScreenClearsTheCameraTargets) {
    GameObject* target = GameObject::Create("Building");
    for (bool ship : {false, true}) {
        // Both targets are set again in each pass, since the ship pass is expected to clear them:
        // the town becomes empty and the building becomes eBuilding::num.
        CameraMovement::town = target->transform();
        CameraMovement::lookAtBuilding = eBuilding{3};
        GameObject* screen = GameObject::Create("Screen");
        screen->SetActive(false);
        screen->AddComponent<SetCameraPivot>()->ship = ship;
        screen->SetActive(true);
        EXPECT_EQ(static_cast<bool>(CameraMovement::town), !ship);
        EXPECT_EQ(CameraMovement::lookAtBuilding, ship ? eBuilding::num : eBuilding{3});
    }
}

TEST_F(SceneHelpersTest, TheMarkerMovesItsTargetAndLeavesNothingBehind) {
    struct Case {
        bool ownParent;
        float delay;
    } cases[] = {{true, 0}, {false, 0}, {false, 1.0f}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownParent << " " << c.delay);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* other = GameObject::Create("Other");
        GameObject* marker = GameObject::Create("Marker");
        marker->transform()->SetParent(parent->transform(), false);
        // The parent stays at the origin, so the marker's world position is also (3, 4, 5), and
        // that is where the moved object must end up.
        marker->transform()->SetLocalPosition({3, 4, 5});
        marker->SetActive(false);
        auto* move = marker->AddComponent<ChangeParentPosition>();
        // With parentObject left unset, the marker moves its own transform parent.
        if (!c.ownParent) move->parentObject = other;
        move->delay = c.delay;
        // The Ref turns false once the object is destroyed, which the raw pointer could not show.
        Ref<GameObject> alive = marker;
        marker->SetActive(true);
        GameObject* moved = c.ownParent ? parent : other;
        if (c.delay > 0) {
            // Eight frames make 0.8 s, short of the 1 s delay; three more make 1.1 s, past it.
            for (int i = 0; i < 8; ++i) Engine::Get().RunFrame(0.1f);
            EXPECT_FLOAT_EQ(moved->transform()->position().x, 0) << "still waiting";
            for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(0.1f);
        }
        // Without a delay, this is the one frame between activation and the checks.
        Engine::Get().RunFrame(0.01f);
        EXPECT_FLOAT_EQ(moved->transform()->position().x, 3);
        EXPECT_FLOAT_EQ(moved->transform()->position().z, 5);
        EXPECT_FALSE(alive) << "the marker is gone";
    }
}

}  // namespace
