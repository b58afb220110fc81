// The shore around the player: heights from the world shore map and the detail noise in
// the window the streaming sends, no triangles over open water, a flat shore where the map
// flattens it, an outer ring on the grid, the index count handed back, the palm generator
// following the shore, and a collider that ships run aground on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"
#include "ui/SendMessageParams.h"
#include "world/ShoreGenerator.h"

namespace {

std::shared_ptr<Texture2D> Flat(const Color& c, int size = 8) {
    auto t = std::make_shared<Texture2D>(size, size, TextureFormat::RGBAFloat, false);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) t->SetPixel(x, y, c);
    t->SetWrapMode(TextureWrapMode::Clamp);
    return t;
}

class ShoreGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override { TestResets::RunAll(); }

    ShoreGenerator* MakeShore(const Color& map, const Color& noise) {
        GameObject* go = GameObject::Create("Shore");
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshCollider>();
        auto* s = go->AddComponent<ShoreGenerator>();
        s->hmap = Flat(map);
        s->hmapNoise = Flat(noise);
        s->segmentX = s->segmentZ = 16;
        s->scale = 20;
        s->SendMessage("SetCenter", Vector2(0.5f, 0.5f));
        s->SendMessage("SetScaleXZ", 0.01f);
        s->SendMessage("SetSize", 2000.0f);
        return s;
    }
    static int Generate(ShoreGenerator* s) {
        SendMessageParams p;
        s->SendMessage("GenerateGround", MessageArg(p));
        return p.iret1;
    }
};

TEST_F(ShoreGeneratorTest, OpenWaterGivesNoTriangles) {
    // Green at most 0.48 and undulation 0.1 at most: no land anywhere.
    ShoreGenerator* s = MakeShore(Color(0, 0.48f, 0, 1), Color(1, 0, 0.1f, 1));
    EXPECT_EQ(Generate(s), 0);
    EXPECT_TRUE(s->triangles.empty());
    ASSERT_TRUE(s->mesh);
    EXPECT_EQ(s->mesh->vertexCount(), 17 * 17);
    EXPECT_TRUE(s->mesh->triangles().empty());
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 100, 0), Vector3(0, -1, 0), 200));

    // Without a map every height is 0.
    ShoreGenerator* none = MakeShore(Color(0, 1, 0, 1), Color(1, 0, 1, 1));
    none->hmap.reset();
    EXPECT_EQ(Generate(none), 0);
}

TEST_F(ShoreGeneratorTest, TheHeightFollowsTheMapAndIsFlatWhereRedIsOne) {
    // m.g = 0.73: t = 0.5; h = n.b x scaleB + scale x (t + scaleR x t^2 x n.r)
    //   = 0.5 x 1 + 20 x (0.5 + 1 x 0.25 x 0.8) = 0.5 + 14 = 14.5.
    ShoreGenerator* s = MakeShore(Color(0, 0.73f, 0, 1), Color(0.8f, 0, 0.5f, 1));
    const int indices = Generate(s);
    EXPECT_EQ(indices, 16 * 16 * 6) << "all land";
    EXPECT_EQ(static_cast<int>(s->triangles.size()), indices);
    for (const Vector3& v : s->vertices) EXPECT_NEAR(v.y, 14.5f, 1e-3f);

    ShoreGenerator* flat = MakeShore(Color(1, 1, 0, 1), Color(1, 0, 1, 1));
    EXPECT_EQ(Generate(flat), 0);
    for (const Vector3& v : flat->vertices) EXPECT_EQ(v.y, 0);
}

TEST_F(ShoreGeneratorTest, OnlyInnerPointsAreJittered) {
    ShoreGenerator* s = MakeShore(Color(0, 0.9f, 0, 1), Color(0, 0, 0, 1));
    s->displacement = 0.4f;
    Generate(s);
    const float cell = 2000.0f / 16;
    int moved = 0;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 16; ++j) {
            const Vector3& v = s->vertices[static_cast<std::size_t>(i + j * 17)];
            const float gx = cell * i - 1000, gz = cell * j - 1000;
            if (i == 0 || j == 0 || i == 16 || j == 16) {
                EXPECT_EQ(v.x, gx);
                EXPECT_EQ(v.z, gz);
            } else {
                EXPECT_NEAR(v.x, gx, 0.4f * cell + 1e-3f);
                EXPECT_NEAR(v.z, gz, 0.4f * cell + 1e-3f);
                moved += v.x != gx || v.z != gz;
            }
        }
    EXPECT_GT(moved, 100);
}

TEST_F(ShoreGeneratorTest, ThePalmGeneratorFollowsTheShoreAndIsAskedToGenerate) {
    ShoreGenerator* s = MakeShore(Color(0, 0.9f, 0, 1), Color(0, 0, 0, 1));
    s->transform()->SetPosition(Vector3(0, -4, 0));
    GameObject* palms = GameObject::Create("Palms");
    palms->transform()->SetPosition(Vector3(50, 0, 50));
    s->palmGenerator = palms;
    Generate(s);
    EXPECT_EQ(palms->transform()->parent(), s->transform());
    EXPECT_EQ(palms->transform()->position(), Vector3(0, -4, 0));

    LogCapture log;
    s->SendMessage("GeneratePalms");
    EXPECT_EQ(log.errors.size(), 1u) << "the palm object has no receiver of \"Generate\" here";
}

TEST_F(ShoreGeneratorTest, AShipRunsAgroundOnTheShore) {
    // Land in the east half of the window (u above 0.5), sea in the west.
    auto map = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBAFloat, false);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) map->SetPixel(x, y, Color(0, x >= 32 ? 1.0f : 0.2f, 0, 1));
    ShoreGenerator* s = MakeShore(Color(0, 0, 0, 1), Color(0, 0, 0, 1));
    s->hmap = map;
    s->SetScaleXZ(0.5f);
    s->segmentX = s->segmentZ = 32;
    EXPECT_GT(Generate(s), 0);

    GameObject* ship = GameObject::Create("Ship");
    ship->transform()->SetPosition(Vector3(-150, 1, 0));
    auto* hull = ship->AddComponent<BoxCollider>();
    hull->SetSize(Vector3(10, 4, 30));
    auto* body = ship->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    for (int step = 0; step < 300; ++step) {
        body->SetVelocity(Vector3(20, 0, 0));
        Physics::Simulate(0.02f);
    }
    // Land rises from the cell at x = -62.5 (sea) to x = 0 (land): the bow meets it there.
    EXPECT_LT(ship->transform()->position().x, -20) << "the land stops the ship";
    EXPECT_GT(ship->transform()->position().x, -80) << "it sailed until it met the land";
}

}  // namespace
