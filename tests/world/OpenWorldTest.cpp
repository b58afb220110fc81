// The open world's root object: made from its area template at the scene origin, with the
// fleet's start marker, and gone with its scene.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "support/LogCapture.h"
#include "support/PlaceMarker.h"
#include "world/Map.h"
#include "world/OpenWorld.h"

namespace {

class OpenWorldTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        Resources::SetRoot("");
    }
    // Runs before and after each test, since the root, the templates and the map are held in
    // static state.
    static void Reset() {
        Engine::Get().ResetForTests();
        Templates::Clear();
        OpenWorld::ResetForTests();
        Map::ResetForTests();
    }
};

TEST_F(OpenWorldTest, InitializeMakesTheAreaAtTheOriginWithItsFleetMarker) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    EXPECT_FALSE(OpenWorld::Active());
    OpenWorld::Initialize();
    ASSERT_TRUE(OpenWorld::Active());
    GameObject* root = OpenWorld::instance.get();
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform()->position(), Vector3::zero);
    EXPECT_EQ(root->transform()->rotation(), Quaternion::identity);
    // The lookup by name has to give the root's own child, which also shows that no other marker
    // of that name is found first.
    EXPECT_EQ(GameObject::Find("PLAYER_FLEET"), root->transform()->Find("PLAYER_FLEET")->gameObject());

    // The root lives with its scene.
    Engine::Get().ResetForTests();
    // OpenWorld's own reset is not called here, so the instance has to notice by itself that its
    // object is gone.
    EXPECT_FALSE(OpenWorld::Active());
}

TEST_F(OpenWorldTest, MissingTemplateMakesNothing) {
    Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
    // Made before Initialize so that the load error is caught.
    LogCapture log;
    OpenWorld::Initialize();
    EXPECT_FALSE(OpenWorld::Active());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(OpenWorldTest, APlacesMapPositionByItsAreaNumber) {
    PlaceMarker(101, 12.5f, -3, 1, 1, 2);
    PlaceMarker(201, -40, 7.25f, 0, 16);
    // Gathers the markers made above; the lookups by area number come after it.
    Map::InitLocations();
    EXPECT_EQ(OpenWorld::PositionFromLocation(101), Vector2(12.5f, -3));
    EXPECT_EQ(OpenWorld::PositionFromLocation(201), Vector2(-40, 7.25f));
    // An unknown area gives the map's origin, which cannot be told from a place that really lies
    // there.
    EXPECT_EQ(OpenWorld::PositionFromLocation(999), Vector2(0, 0)) << "no such place";
}

}  // namespace
