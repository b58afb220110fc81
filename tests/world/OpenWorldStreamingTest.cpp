// Tests of the open-world streaming: the shore rebuilt after each shift with its messages
// in order, the map position moved by the shift, area objects built within 25 miles and
// removed beyond, the templates' fallbacks, the land-ho rule, the coordinate conversions
// and the free-point search with its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "ships/CameraMovement.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlaceMarker.h"
#include "support/PlayerWrite.h"
#include "ui/SendMessageParams.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/OpenWorld.h"
#include "world/OpenWorldGenerator.h"
#include "world/PalmGenerator.h"
#include "world/ShoreGenerator.h"
#include "platform/render/Texture2D.h"

namespace {

// Stands in for the shore: records the messages the streaming sends, with their values,
// and answers "GenerateGround" with the index count the test gives it.
class ShoreProbe : public Component {
public:
    void SetCenter(Vector2 c) { calls.push_back("SetCenter " + Text(c.x) + " " + Text(c.y)); }
    void SetScaleXZ(float c) { calls.push_back("SetScaleXZ " + Text(c)); }
    void SetSize(float c) { calls.push_back("SetSize " + Text(c)); }
    // The index count goes back to the sender through the params reference, so a test has to set
    // faces before the frame that sends the message.
    void GenerateGround(SendMessageParams& p) {
        calls.push_back("GenerateGround");
        p.iret1 = faces;
    }
    void GeneratePalms() { calls.push_back("GeneratePalms"); }
    // The messages are bound by their text names, which are the names the streaming sends; a
    // handler not listed here would leave no entry in calls.
    static void Describe(TypeBuilder<ShoreProbe>& type) {
        type.Message("SetCenter", &ShoreProbe::SetCenter)
            .Message("SetScaleXZ", &ShoreProbe::SetScaleXZ)
            .Message("SetSize", &ShoreProbe::SetSize)
            .Message("GenerateGround", &ShoreProbe::GenerateGround)
            .Message("GeneratePalms", &ShoreProbe::GeneratePalms);
    }
    // Five fixed decimals make a float computed by the streaming and one computed by a test
    // compare as equal text despite small rounding differences.
    static std::string Text(float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.5f", v);
        return b;
    }
    // Static, because the probe instance is cloned from the template by the streaming and not made
    // by the test. The list outlives that instance, so Reset has to empty it.
    static inline std::vector<std::string> calls;
    static inline int faces = 0;
};
// The registered name is what the "type": "ShoreProbe" entry of the test's template resolves to.
REGISTER_COMPONENT(ShoreProbe, Component)

// Map units for a distance in miles.
float Miles(float m) { return m / 55.3f; }

class OpenWorldStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The random suffix keeps test processes running at the same time out of each other's
        // templates.
        dir_ = std::filesystem::temp_directory_path() / ("galeborn-stream-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "Area");
        // The root template refers to its own children by path, so the shore template and the
        // player's start marker are part of the one file.
        Write("Area_OpenWorld", R"({"object": {"name": "Area_OpenWorld",
            "components": [{"type": "OpenWorldGenerator", "shoreTemplate": {"ref": "Area_OpenWorld/Shore"},
                            "startPlayer": {"ref": "Area_OpenWorld/PLAYER_FLEET"}}],
            "children": [{"name": "PLAYER_FLEET"}, {"name": "Shore", "components": [{"type": "ShoreProbe"}]}]}})");
        // Bare objects are enough for the areas, since the tests tell them apart by name alone.
        // Only area 7 has a template under its own number.
        for (const char* t : {"Area_Town", "Area_Town_Smugglers", "Area_Town_Cannibals", "Area_Mission", "Area_7"})
            Write(t, std::string(R"({"object": {"name": ")") + t + R"("}})");
        Resources::SetRoot(dir_);
        PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);
    }
    void TearDown() override {
        Reset();
        Resources::SetRoot("");
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Clears the static state that would leak between tests. It leaves the template files alone,
    // so a test may also call it between its own cases.
    static void Reset() {
        Engine::Get().ResetForTests();
        Templates::Clear();
        Map::ResetForTests();
        Location::ResetForTests();
        Player::ResetForTests();
        Fleet::ResetForTests();
        OpenWorld::ResetForTests();
        OpenWorldGenerator::ResetForTests();
        CameraMovement::ResetForTests();
        ShoreProbe::calls.clear();
        ShoreProbe::faces = 0;
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a template is loaded from it.
        std::ofstream(dir_ / "Area" / (name + ".prefab.json")) << text;
    }
    static Location* Place(int area, float x, float y, int type, int party) {
        return PlaceMarker(area, x, y, type, party);
    }
    // The streaming's root, made as the sea scene's start makes it.
    static OpenWorldGenerator* Start() {
        // The locations are gathered first because Initialize already builds the area object near
        // the player. Places therefore have to exist before Start is called.
        Map::InitLocations();
        OpenWorld::Initialize();
        return OpenWorldGenerator::instance.get();
    }
    // The camera strayed by dx: the floating origin shifted the world back by it.
    static void Shift(float dx, float dz) { CameraMovement::worldOffset = Vector3(-dx, 0, -dz); }
    static void Frame() { Engine::Get().RunFrame(1.0f / 60); }
    // Gives "none" both without a generator and without an area object, so tests that need the
    // generator check it separately.
    static std::string AreaObject() {
        auto* g = OpenWorldGenerator::instance.get();
        return g && g->locationGO ? g->locationGO->name() : std::string("none");
    }
    std::filesystem::path dir_;
};

TEST_F(OpenWorldStreamingTest, EachShiftMovesTheMapPositionAndRebuildsTheShoreInOrder) {
    PlayerWrite(Player::mapPos) = Vector3(-2.3f, 6.532f, 0);
    OpenWorldGenerator* gen = Start();
    ASSERT_NE(gen, nullptr);
    ASSERT_TRUE(gen->shore);
    EXPECT_EQ(gen->shore->transform()->position(), Vector3(0, -4, 0));
    EXPECT_FALSE(gen->shoreTemplate->activeSelf()) << "the template itself stays off";
    // k = 1 / 32.62; the centre is (mapPos - (-17.685, -13.355)) k, the window 0.1 k.
    const double k = 1.0 / 32.62;
    // Computed in double and narrowed last. For (-2.3, 6.532) the centre is 15.385 / 32.62 =
    // 0.47164 and 19.887 / 32.62 = 0.60966, and the scale is 0.00307. The size of 2000 scene units
    // is the same window: 2000 / 20000 = 0.1 map units.
    auto expected = [k](double x, double y) {
        return std::vector<std::string>{"SetCenter " + ShoreProbe::Text(float((x + 17.685) * k)) + " " +
                                            ShoreProbe::Text(float((y + 13.355) * k)),
                                        "SetScaleXZ " + ShoreProbe::Text(float(0.1 * k)), "SetSize 2000.00000",
                                        "GenerateGround", "GeneratePalms"};
    };
    EXPECT_EQ(ShoreProbe::calls, expected(-2.3, 6.532)) << "the first generation, at creation";

    // Drops the calls made at creation, so that what follows belongs to the frames alone.
    ShoreProbe::calls.clear();
    Frame();
    EXPECT_TRUE(ShoreProbe::calls.empty()) << "no shift, no rebuild";

    // Large enough to show in five decimals: 0.0175 map units move the centre's x by about
    // 0.00054.
    Shift(350, -700);
    Frame();
    EXPECT_NEAR(Player::mapPos.x, -2.3 + 350.0 / 20000, 1e-5);
    EXPECT_NEAR(Player::mapPos.y, 6.532 - 700.0 / 20000, 1e-5);
    // The offset is spent within the frame; left in place, it would be added to the map position
    // again on the next one.
    EXPECT_EQ(CameraMovement::worldOffset, Vector3(0, 0, 0));
    EXPECT_EQ(ShoreProbe::calls, expected(-2.3 + 350.0 / 20000, 6.532 - 700.0 / 20000));
}

TEST_F(OpenWorldStreamingTest, AreaObjectsLoadWithin25MilesAndUnloadBeyond) {
    // 30 miles are 30 / 55.3 = 0.5425 map units, which is outside the 25 mile range at the start.
    Place(101, Miles(30), 0, 1, 1);
    PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);
    Start();
    EXPECT_EQ(AreaObject(), "none");
    EXPECT_FALSE(OpenWorldGenerator::IsLocationSpawned());

    // Sailing east: 24.9 miles from the town, its area object stands at its scene place.
    Shift(Miles(5.1f) * 20000, 0);
    Frame();
    ASSERT_EQ(AreaObject(), "Area_Town(Clone)");
    EXPECT_EQ(OpenWorldGenerator::currentLocation->area, 101);
    // 24.9 miles are about 9005 scene units, hence the wider tolerance for the float arithmetic.
    EXPECT_NEAR(OpenWorldGenerator::GetLocationPosInScene().x, Miles(24.9f) * 20000, 0.5f);
    EXPECT_NEAR(OpenWorldGenerator::GetLocationPosInScene().z, 0, 1e-3f);
    // Kept only to compare identity: a rebuilt object could have the same name.
    GameObject* built = OpenWorldGenerator::instance->locationGO.get();

    // A further shift near the town rebuilds nothing.
    Shift(100, 0);
    Frame();
    EXPECT_EQ(OpenWorldGenerator::instance->locationGO.get(), built);

    // Past the town and on: beyond 25 miles the object goes.
    Shift(Miles(60) * 20000, 0);
    Frame();
    EXPECT_EQ(AreaObject(), "none");
    EXPECT_FALSE(OpenWorldGenerator::IsLocationSpawned());
    Frame();
    EXPECT_EQ(GameObject::Find("Area_Town(Clone)"), nullptr) << "destroyed at the end of the frame";
}

TEST_F(OpenWorldStreamingTest, AnAreaWithoutItsOwnTemplateTakesItsKinds) {
    struct Row { const char* name; int area, type, party; const char* object; };
    // Areas 7 and 201 share type 0 and party 16, so only the template under its own number sets
    // area 7 apart. The three towns share type 1 and are told apart by party: 15, 13 or another.
    const Row rows[] = {
        {"the area's own template", 7, 0, 16, "Area_7(Clone)"},
        {"a smugglers' town", 101, 1, 15, "Area_Town_Smugglers(Clone)"},
        {"a cannibal town", 102, 1, 13, "Area_Town_Cannibals(Clone)"},
        {"a nation's town", 103, 1, 2, "Area_Town(Clone)"},
        {"a mission island", 201, 0, 16, "Area_Mission(Clone)"},
    };
    for (const Row& r : rows) {
        // Without a reset the place of the previous row would still stand at the same point.
        Reset();
        Resources::SetRoot(dir_);
        Place(r.area, 0, 0, r.type, r.party);
        Start();
        // Checked without running a frame: the area object already stands when Start returns.
        EXPECT_EQ(AreaObject(), r.object) << r.name;
    }
}

TEST_F(OpenWorldStreamingTest, APlaceHiddenByQuestsIsNeverBuilt) {
    Location* hidden = Place(201, 0, 0, 0, 16);
    // Set before Start, which already looks for a place near the player.
    hidden->hiddenByQuests = true;
    Start();
    EXPECT_EQ(AreaObject(), "none");
    Player::UncoverLocation(201);
    // A shift of one unit hardly changes the distance, so it is the uncovering that lets the
    // island be built.
    Shift(1, 0);
    Frame();
    EXPECT_EQ(AreaObject(), "Area_Mission(Clone)") << "known now";
}

TEST_F(OpenWorldStreamingTest, LandHoOnlyWhenLandEntersTheWindowAfterTheQuietStart) {
    std::vector<std::string> lines;
    // The sink writes to a local vector and has to be removed before the test returns. Only EXPECT
    // checks stand in between, since a failed ASSERT would leave early and keep the sink
    // registered.
    const int sink = Log::AddSink([&lines](Log::Level, std::string_view l) {
        if (l == "OpenWorld: land ho") lines.emplace_back(l);
    });
    ShoreProbe::faces = 600;
    OpenWorldGenerator* gen = Start();
    EXPECT_TRUE(lines.empty()) << "never at the first generation";
    // Open sea and then land is the change that counts as land ho later on; here it comes too
    // early.
    ShoreProbe::faces = 0;
    Shift(1, 0);
    Frame();
    ShoreProbe::faces = 300;
    Shift(1, 0);
    Frame();
    EXPECT_TRUE(lines.empty()) << "within the first 10 s";

    // Moves the start back 11 s instead of running hundreds of frames.
    gen->startScriptTime = Time::time() - 11;
    // The last count was 300, so the window has to empty once before land can enter it again.
    ShoreProbe::faces = 0;
    Shift(1, 0);
    Frame();
    ShoreProbe::faces = 300;
    Shift(1, 0);
    Frame();
    EXPECT_EQ(lines.size(), 1u) << "open sea, then land";
    ShoreProbe::faces = 500;
    Shift(1, 0);
    Frame();
    EXPECT_EQ(lines.size(), 1u) << "land stays in the window";
    Log::RemoveSink(sink);
}

TEST_F(OpenWorldStreamingTest, CoordinateConversions) {
    PlayerWrite(Player::mapPos) = Vector3(1, 2, 0);
    // The result is relative to the player: (1.5 - 1) * 20000 = 10000 and (1.75 - 2) * 20000 =
    // -5000, with map y becoming scene z.
    EXPECT_EQ(OpenWorldGenerator::Map2SceneCoordinates(Vector3(1.5f, 1.75f, 0)), Vector3(10000, 0, -5000));
    Start();
    const OpenWorldGenerator* gen = OpenWorldGenerator::instance.get();
    EXPECT_FLOAT_EQ(gen->Map2TextureMul(), 1.0f / 32.62f);
    const Vector2 corner = gen->Map2Texture(Vector2(-17.685f, -13.355f));
    EXPECT_NEAR(corner.x, 0, 1e-6f);
    EXPECT_NEAR(corner.y, 0, 1e-6f);
    const Vector2 far = gen->Map2Texture(Vector2(14.935f, 19.265f));
    EXPECT_NEAR(far.x, 1, 1e-5f);
    EXPECT_NEAR(far.y, 1, 1e-5f) << "the square uses the x extent for both axes";
    // Only scales, without adding the player's position (1, 2): 20000 / 20000 = 1 and -10000 /
    // 20000 = -0.5.
    EXPECT_EQ(gen->Scene2Map(Vector2(20000, -10000)), Vector2(1, -0.5f));
}

TEST_F(OpenWorldStreamingTest, TheFreePointSearchWalksFixedDirectionsAndReportsFailureAsTheOrigin) {
    using G = OpenWorldGenerator;
    const Vector3 pos(100, 0, 200);
    EXPECT_EQ(G::GetFreeRandomPointAround(true, pos, 500, 100), Vector3(100, 0, 200)) << "pos itself first";
    EXPECT_EQ(G::GetFreeRandomPointAround(pos, 500, 100), Vector3(90, 0, 200)) << "10 units along -x first";
    // Failure looks the same as a point found at the origin, so a caller has to read zero as no
    // point.
    EXPECT_EQ(G::GetFreeRandomPointAround(pos, 500, 10), Vector3(0, 0, 0)) << "a sphere of 10 or less";

    // A wall west of pos: the search turns to +x.
    GameObject* wall = GameObject::Create("wall");
    // The wall spans x from -400 to 0. A sphere of 100 around x = 90 reaches -10, into the wall,
    // while one around 110 stops at 10.
    wall->transform()->SetPosition(Vector3(-200, 0, 200));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(400, 100, 400));
    // No frame runs here, so the collider's new place is handed to physics before the search.
    Physics::SyncTransforms();
    EXPECT_EQ(G::GetFreeRandomPointAround(pos, 500, 100), Vector3(110, 0, 200));

    // Land everywhere within reach: no point.
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10000, 100, 10000));
    Physics::SyncTransforms();
    EXPECT_EQ(G::GetFreeRandomPointAround(pos, 500, 100), Vector3(0, 0, 0));
}

TEST_F(OpenWorldStreamingTest, AFleetWithoutFreeWaterIsNotSpawnedOnThePlayer) {
    Start();
    Fleet* f = Fleet::CreateMarker(true);
    // 0.05 map units are 1000 scene units from the player, well inside the land made below.
    f->SetPos(Vector3(0.05f, 0, 0));
    Fleet::Register(f);
    GameObject* land = GameObject::Create("land");
    land->AddComponent<BoxCollider>()->SetSize(Vector3(100000, 100, 100000));
    Physics::SyncTransforms();
    LogCapture log;
    OpenWorldGenerator::instance->CheckFleets();
    // The failed search returns the origin, which is the player's own place in the scene, so it
    // must not be used as a spawn point.
    EXPECT_FALSE(f->spawned);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("no free water for fleet"), std::string::npos);

    // Destroyed at once, because no frame runs before the next check.
    Object::DestroyImmediate(land);
    Physics::SyncTransforms();
    OpenWorldGenerator::instance->CheckFleets();
    EXPECT_TRUE(f->spawned) << "met once there is water";
}

}  // namespace

namespace {

// The streaming's shore as the sea scene makes it: the window around the start town holds
// the land of the world shore map, whose index count the streaming keeps, and its palms
// are asked afresh after each rebuild, below it.
TEST_F(OpenWorldStreamingTest, TheSeaScenesShoreHoldsTheStartTownsLandAndCarriesItsPalms) {
    // Replaces the temporary root from SetUp, so Start builds the real shore instead of the probe.
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    PlayerWrite(Player::mapPos) = Vector3(-2.3f, 6.532f, 0);
    Place(235, -2.3f, 6.532f, 1, 1);
    OpenWorldGenerator* gen = Start();
    ASSERT_TRUE(gen->shore);
    auto* shore = gen->shore->GetComponent<ShoreGenerator>();
    ASSERT_NE(shore, nullptr);
    EXPECT_FLOAT_EQ(shore->sizeX, 2000);
    EXPECT_FLOAT_EQ(shore->sizeZ, 2000);
    EXPECT_NEAR(shore->center.x, (-2.3 + 17.685) / 32.62, 1e-6);
    EXPECT_NEAR(shore->scaleXZ, 0.1 / 32.62, 1e-7);
    EXPECT_FALSE(shore->triangles.empty());
    // The kept number counts indices, three for each triangle.
    EXPECT_EQ(gen->lastShoreMeshFaces, static_cast<int>(shore->triangles.size()));
    ASSERT_TRUE(shore->palmGenerator);
    EXPECT_EQ(shore->palmGenerator->transform()->parent(), gen->shore->transform());
    auto* palms = shore->palmGenerator->GetComponent<PalmGenerator>();
    ASSERT_NE(palms, nullptr);
    EXPECT_TRUE(palms->ready) << "asked to generate";
    EXPECT_EQ(AreaObject(), "Area_235(Clone)") << "the start town has its own area template";
}

// The world texture gets, once per process, the red channel of its 15 x 15 corner stamped
// around every location's pixel; the other channels stay.
TEST_F(OpenWorldStreamingTest, LocationsAreStampedIntoTheWorldTextureOnce) {
    // A location at texture coordinates (0.5, 0.5): pixel (32, 32) of a 64-pixel texture.
    Place(101, -17.685f + 16.31f, -13.355f + 16.31f, 1, 1);
    Map::InitLocations();
    auto tex = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBAFloat);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) tex->SetPixel(x, y, Color(0.1f, 0.5f, 0.25f, 1));
    // The corner pixels differ from the background in all four channels, so the checks below show
    // that only red is copied.
    tex->SetPixel(0, 0, Color(0.9f, 0, 0, 0));
    tex->SetPixel(14, 14, Color(0.7f, 0, 0, 0));
    LogCapture log;  // this root has no shore template, which is logged
    GameObject* root = GameObject::Create("OpenWorldRoot");
    // Inactive while the component is added, so the texture is already set when activation starts
    // the generator.
    root->SetActive(false);
    auto* gen = root->AddComponent<OpenWorldGenerator>();
    gen->mapTexture = tex;
    root->SetActive(true);
    EXPECT_TRUE(OpenWorldGenerator::mapTextureUpdated);
    // Stamp pixel (i, j) lands at (32 - 7 + i, 32 - 7 + j), so the stamp covers 25 to 39 and pixel
    // 40 keeps its background.
    EXPECT_EQ(tex->GetPixel(32 - 7, 32 - 7), Color(0.9f, 0.5f, 0.25f, 1)) << "stamp (0, 0)";
    EXPECT_EQ(tex->GetPixel(32 + 7, 32 + 7), Color(0.7f, 0.5f, 0.25f, 1)) << "stamp (14, 14)";
    EXPECT_EQ(tex->GetPixel(32 + 8, 32 + 8), Color(0.1f, 0.5f, 0.25f, 1)) << "outside the stamp";

    // A second stamping would bring the red of 0.9 back to this pixel.
    tex->SetPixel(25, 25, Color(0, 0, 0, 0));
    gen->UpdateTextureMap();
    EXPECT_EQ(tex->GetPixel(25, 25), Color(0, 0, 0, 0)) << "once per process";
}

}  // namespace
