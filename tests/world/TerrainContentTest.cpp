// The terrain content the game ships: the world shore map and its noise as the shore
// generator reads them (land in the window around the start town, none in open sea), the
// location stamp in its corner, and the land mask "Shoreline".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/io/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "support/LogCapture.h"
#include "state/Player.h"
#include "support/PlaceMarker.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "state/eParty.h"
#include "ui/SendMessageParams.h"
#include "world/HouseGenerator.h"
#include "world/IslandGenerator.h"
#include "world/Map.h"
#include "world/OpenWorldGenerator.h"
#include "world/RandomSceneRocks.h"
#include "world/ShoreGenerator.h"
#include "world/TownGenerator.h"
#include "world/Shoreline.h"

namespace {

// The world square and the streaming's window, map units.
constexpr float leftEdge = -17.685f, bottomEdge = -13.355f, sideLength = 32.62f;

class TerrainContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        Templates::Clear();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
    }
    void TearDown() override {
        TestResets::RunAll();
        Templates::Clear();
        Resources::SetRoot("");
    }
    // The triangle index count of the sea scene's shore (the open-world template's) with
    // the window around a map point, as the streaming sets it up for a shore square of
    // 2000 scene units.
    static int ShoreAt(float mx, float my) {
        GameObject* world = Templates::Get("Area/Area_OpenWorld");
        Transform* shore = world ? world->transform()->Find("Shore") : nullptr;
        if (shore == nullptr) return -1;
        GameObject* go = Object::Instantiate(*shore->gameObject(), Vector3(0, -4, 0), Quaternion::identity);
        go->SetActive(true);
        auto* s = go->GetComponent<ShoreGenerator>();
        s->SetCenter(Vector2((mx - leftEdge) / sideLength, (my - bottomEdge) / sideLength));
        s->SetScaleXZ(2000.0f / 20000 / sideLength);
        s->SetSize(2000);
        SendMessageParams p;
        s->GenerateGround(&p);
        return p.iret1;
    }
};

TEST_F(TerrainContentTest, TheShoreHasLandAroundTheStartTownAndNoneInOpenSea) {
    EXPECT_GT(ShoreAt(-2.3f, 6.532f), 0) << "the start town's coast";
    EXPECT_EQ(ShoreAt(14.5f, 18.5f), 0) << "thirteen map units from any place";
}

TEST_F(TerrainContentTest, TexturesLoadOnceWithTheirRowsFromTheBottom) {
    auto map = Textures::Load("Map/ShoreMap");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 2048);
    EXPECT_EQ(map->height(), 2048);
    EXPECT_EQ(map->format(), TextureFormat::RG16) << "kept in the compact form the shore reads";
    EXPECT_EQ(Textures::Load("Map/ShoreMap"), map);
    // The location stamp sits in the bottom-left corner: red at its middle, none at the
    // image's top-left.
    EXPECT_EQ(map->GetPixel(7, 7).r, 1);
    EXPECT_EQ(map->GetPixel(7, 2040).r, 0);
    EXPECT_EQ(map->GetPixel(7, 7).a, 1);

    LogCapture log;
    EXPECT_FALSE(Textures::Load("Textures/NoSuchTexture"));
    EXPECT_TRUE(log.errors.empty()) << "a missing texture is no fault";

    const auto dir = std::filesystem::temp_directory_path() / ("galeborn-tex-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Broken.png") << "not an image";
    Resources::SetRoot(dir);
    EXPECT_FALSE(Textures::Load("Broken"));
    EXPECT_EQ(log.errors.size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(TerrainContentTest, TheLandMaskHoldsTheWorldSquaresLand) {
    Shoreline::renderToTextureSizeX = Shoreline::renderToTextureSizeY = 256;
    EXPECT_EQ(Shoreline::GetDataSizeX(), 360 * 64);
    EXPECT_EQ(Shoreline::GetDataSizeY(), 180 * 64);
    // The Caribbean window of the world square: some land, mostly sea.
    auto t = Shoreline::RenderToTexture(275.0f, 19.0f, 26.0f);
    int land = 0;
    for (const Color& c : t->GetPixels()) land += c.g > 0.5f;
    EXPECT_GT(land, 20);
    EXPECT_LT(land, 256 * 256 / 4);
    // Far from it, all sea.
    EXPECT_EQ(Shoreline::GetColor01(180 * 64, 90 * 64), 0);
    Shoreline::renderToTextureSizeX = Shoreline::renderToTextureSizeY = 1024;
}

}  // namespace

namespace {

class AreaTemplateTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Templates::Clear();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        PlayerWrite(Player::area) = 117;
    }
    void TearDown() override {
        TestResets::RunAll();
        Templates::Clear();
        Engine::Get().ResetForTests();
        PlayerFixture::TearDown();
    }
};

TEST_F(AreaTemplateTest, ATownAreaBuildsItsIslandBuildingsAndDressing) {
    LogCapture log;
    GameObject* original = Templates::Get("Area/Area_Town");
    ASSERT_TRUE(original);
    GameObject* area = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
    ASSERT_TRUE(area);
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors[0]);

    // The town's default buildings are records of the player's list (a town of size 1
    // without a location: its shop and warehouse).
    EXPECT_TRUE(Player::GetShopManifestInThisBase());
    EXPECT_TRUE(Player::GetWarehouseManifestInThisBase());
    GameObject* shop = GameObject::Find("building_Shop");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->transform()->Find("level1")->gameObject()->activeSelf());

    // Asked as the area generators ask, the island builds, and ships' probe finds it.
    GameObject* island = area->transform()->Find("Island")->gameObject();
    island->SendMessage("SetSeed", 117);
    island->SendMessage("InitRandom");
    auto* generator = island->GetComponent<IslandGenerator>();
    ASSERT_FALSE(generator->triangles.empty());
    EXPECT_EQ(generator->mesh->tangents().size(), generator->vertices.size());
    EXPECT_TRUE(OpenWorldGenerator::IsPointOnIsland(island->transform()->position())) << "its middle";
    EXPECT_FALSE(OpenWorldGenerator::IsPointOnIsland(Vector3(3000, 0, 3000)));

    // One lighthouse shows; the rocks are thinned by the area.
    int lighthouses = 0;
    Transform* holder = area->transform()->Find("Lighthouses");
    for (int i = 0; i < holder->childCount(); ++i) lighthouses += holder->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(lighthouses, 1);
    int rocks = 0;
    for (int i = 0; i < 8; ++i) rocks += RandomSceneRocks::Keeps(117, i);
    EXPECT_EQ(area->transform()->Find("Rocks")->childCount(), rocks);
}

// Every nation's town and the start town build their island from the area's own heightmaps
// (no generator is asked from outside), and their fort is a solid box that ships run into.
TEST_F(AreaTemplateTest, TownAreasBuildTheirIslandsThemselvesAndTheirFortIsSolid) {
    for (const char* path : {"Area/Area_Town", "Area/Area_235"}) {
        SCOPED_TRACE(path);
        GameObject* original = Templates::Get(path);
        ASSERT_TRUE(original);
        GameObject* area = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
        for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.05f);
        auto* generator = area->transform()->Find("Island")->gameObject()->GetComponent<IslandGenerator>();
        ASSERT_TRUE(generator);
        EXPECT_FALSE(generator->triangles.empty()) << "the island is built";
        const Transform* fort = area->transform()->Find("Fort");
        ASSERT_TRUE(fort);
        const auto* box = fort->gameObject()->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isTrigger());
        Object::DestroyImmediate(area);
    }
}

// A smugglers' town has only its shop, which its area object makes and shows.
TEST_F(AreaTemplateTest, ASmugglersTownAreaMakesItsShop) {
    PlaceMarker(118, 0, 0, 1, static_cast<int>(eParty::smugglers), 1);
    Map::InitLocations();
    PlayerWrite(Player::area) = 118;
    GameObject* original = Templates::Get("Area/Area_Town_Smugglers");
    ASSERT_TRUE(original);
    ASSERT_TRUE(Object::Instantiate(*original, Vector3::zero, Quaternion::identity));
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(Player::GetShopManifestInThisBase());
    EXPECT_FALSE(Player::GetWarehouseManifestInThisBase()) << "a smugglers' town has only its shop";
    GameObject* shop = GameObject::Find("building_Shop");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->transform()->Find("level1")->gameObject()->activeSelf());
}

}  // namespace

namespace {

// A town of size 3 lays out its generated houses from the game's own pieces.
TEST_F(AreaTemplateTest, ATownAreaLaysOutItsHousesFromTheHousePieces) {
    PlaceMarker(117, 0, 0, 1, static_cast<int>(eParty::british), 3);
    Map::InitLocations();
    LogCapture log;
    GameObject* original = Templates::Get("Area/Area_Town");
    ASSERT_TRUE(original);
    GameObject* area = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors[0]);
    auto* town = area->transform()->Find("Houses")->gameObject()->GetComponent<TownGenerator>();
    ASSERT_TRUE(town);
    EXPECT_EQ(town->seed, 117);
    EXPECT_EQ(town->size, 3);
    ASSERT_FALSE(town->houses.empty());
    // The piece lists hold every mesh of the content, up to the first missing number.
    EXPECT_EQ(HouseGenerator::roof.size(), 5u);
    EXPECT_EQ(HouseGenerator::basis.size(), 2u);
    EXPECT_TRUE(HouseGenerator::LoadM("no_such_piece").empty());
    for (const auto& h : town->houses) {
        const auto* g = h->GetComponent<HouseGenerator>();
        ASSERT_TRUE(g->root);
        EXPECT_GT(g->root->transform()->childCount(), 1);
    }
}

}  // namespace
