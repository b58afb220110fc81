// The sea scene's shore around the start town 235 at map (-2.3, 6.532), built from the
// game's own content (the world map's places, the open-world template, the shore map and
// its noise): land in the window with its collider, the town's own water stamped flat, a
// ship sailed at the coast running aground, and a ship sinking over the shallows touching
// the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "state/ShipDataElement.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "world/OpenWorld.h"
#include "world/OpenWorldGenerator.h"
#include "world/ShoreGenerator.h"

namespace {

// Sits on a ship and keeps the objects its colliders ran into.
class GroundContacts : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        for (const ContactPoint& p : c.contacts)
            if (p.otherCollider) touched.push_back(p.otherCollider->gameObject());
    }
    std::vector<GameObject*> touched;
};

class ShoreAgroundTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddTypes({{3, eShipType::cargo, 20, 10, 4, 3000}});  // the wreck a sunk ship leaves
        Reset();
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    static void Reset() {
        Templates::Clear();
        Location::ResetForTests();
        OpenWorld::ResetForTests();
        OpenWorldGenerator::ResetForTests();
        Weather::ResetForTests();
    }
    // The sea scene's world at the start town: its chart of places and the open world.
    static OpenWorldGenerator* StartAtTheStartTown() {
        PlayerWrite(Player::mapPos) = Vector3(-2.3f, 6.532f, 0);
        GameObject* chart = Templates::Get("Map/Chart");
        if (chart == nullptr) return nullptr;
        Object::Instantiate(*chart, Vector3::zero, Quaternion::identity)->SetActive(true);
        Map::InitLocations();
        OpenWorld::Initialize();
        return OpenWorldGenerator::instance.get();
    }
    static ShoreGenerator* Shore(OpenWorldGenerator* gen) {
        return gen && gen->shore ? gen->shore->GetComponent<ShoreGenerator>() : nullptr;
    }
    // The scene point of the shore vertex nearest the window's middle whose world height
    // lies in [low, high].
    static Vector3 NearestShorePoint(const ShoreGenerator& s, float low, float high) {
        const Vector3 origin = s.transform()->position();
        Vector3 best;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Vector3& v : s.vertices) {
            const Vector3 p = origin + v;
            const float d = std::hypot(p.x, p.z);
            if (p.y >= low && p.y <= high && d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }
};

TEST_F(ShoreAgroundTest, TheStartTownsShoreHasLandWithItsColliderAndItsOwnWaterFlat) {
    OpenWorldGenerator* gen = StartAtTheStartTown();
    ShoreGenerator* s = Shore(gen);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->hmap);
    EXPECT_EQ(s->hmap, gen->mapTexture) << "the shore reads the map the places are stamped into";
    EXPECT_TRUE(s->hmapNoise);
    ASSERT_FALSE(s->triangles.empty());
    EXPECT_EQ(s->gameObject()->GetComponent<MeshCollider>()->sharedMesh(), s->mesh);
    EXPECT_EQ(s->mesh->tangents().size(), s->vertices.size());

    // Land above the water lies inside the window, and the ships' island probe finds it;
    // the town's own water is stamped flat at the shore's depth, so its harbour is open.
    const Vector3 land = NearestShorePoint(*s, 2, 1000);
    ASSERT_GT(land.y, 2) << "no land above the water in the window";
    EXPECT_LE(std::max(std::fabs(land.x), std::fabs(land.z)), 1000);
    EXPECT_TRUE(OpenWorldGenerator::IsPointOnIsland(land));
    float nearTown = -1;
    for (const Vector3& v : s->vertices)
        if (std::hypot(v.x, v.z) < 250) nearTown = std::max(nearTown, v.y);
    EXPECT_GE(nearTown, 0) << "vertices near the town";
    EXPECT_LT(nearTown, 0.1f) << "no ground within 250 units of the town";
}

TEST_F(ShoreAgroundTest, AShipSailedAtTheCoastRunsAground) {
    ShoreGenerator* s = Shore(StartAtTheStartTown());
    ASSERT_NE(s, nullptr);
    const Vector3 land = NearestShorePoint(*s, 2, 1000);
    ASSERT_GT(land.y, 2);
    // Set out 250 units to seaward of the land, heading for it with the wind astern.
    const Vector3 toLand = Vector3(land.x, 0, land.z).normalized();
    const Vector3 start = Vector3(land.x, 0, land.z) - toLand * 250;
    ShipData::Get(101)->speed = Vector3(10, 8, 1);
    Weather::windDir = toLand;
    Ship* ship = Record(-1)->SpawnShip(start.x, 0, start.z, std::atan2(toLand.x, toLand.z) * 57.29578f);
    ASSERT_NE(ship, nullptr);
    // The test holds the helm: the ship's pilot is taken off.
    if (auto* pilot = ship->GetComponent<ShipAI>()) Object::DestroyImmediate(pilot);
    ship->SetParty(3);
    ship->FullSail();
    auto* contacts = ship->gameObject()->AddComponent<GroundContacts>();
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        Seconds(0.5f);
        fastest = std::max(fastest, ship->GetSpeed());
    }
    const Vector3 end = ship->transform()->position();
    const float sailed = Vector3::Dot(end - start, toLand);
    EXPECT_GT(fastest, 1) << "it sailed";
    EXPECT_GT(sailed, 20) << "it made way toward the coast";
    EXPECT_LT(sailed, 250) << "it never crossed the land";
    EXPECT_LT(std::fabs(ship->GetSpeed()), 0.2f) << "it lies aground";
    // Its hull struck the shore's ground under the water, short of the dry land.
    ASSERT_FALSE(contacts->touched.empty());
    EXPECT_EQ(contacts->touched.front(), s->gameObject());
    EXPECT_TRUE(contacts->touched.front()->CompareTag("Island"));
}

TEST_F(ShoreAgroundTest, AShipSinkingOverTheShallowsTouchesTheGround) {
    // The draws before it decide where the shallows are found and how the ship settles;
    // the test fixes them.
    Random::InitState(1);
    ShoreGenerator* s = Shore(StartAtTheStartTown());
    ASSERT_NE(s, nullptr);
    // Shallows: the shore lies a few units under the water.
    const Vector3 shallows = NearestShorePoint(*s, -3, -1);
    ASSERT_LT(shallows.y, 0);
    Ship* ship = SetOut(3, shallows.x, shallows.z);
    ASSERT_NE(ship, nullptr);
    Ref<Ship> ref = ship;
    CannonBall::hitPos = ship->transform()->position() + Vector3(3, 0, 0);
    ship->HitHull(1000, 4);
    ASSERT_TRUE(ship->sinking);
    for (int i = 0; i < 60 * 30 && ref && !ref->sinkingHitGround; ++i) Frames(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->sinkingHitGround) << "the shore's collider stopped its hull";
    Frames(1);
    int onLayers = 0;
    ref->gameObject()->VisitHierarchy([&](const GameObject& g) { onLayers += g.layer() != 0; });
    EXPECT_EQ(onLayers, 0) << "it sinks on through the ground";
}

}  // namespace
