// A ship's rig at run time: the pieces register with the rig root and move under their
// logical parents, the moving ones take the name "x"; the rope plan strings, in its order,
// the ropes whose hooks the model has (a small two-mast rig without a bezan mast here) and
// places the jib on its stay; the ropes show by graphics quality; a full table refuses more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "looks/MergeMesh.h"
#include "looks/RigBuilder.h"
#include "looks/RigElement.h"
#include "looks/RopesBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Upgrade.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {

using S = RigSegment;
using L = RigLevel;
using T = RigType;
using H = RopeHook;

class RigBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        sink = Log::AddSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
        GameObject* go = GameObject::Create("Rig");
        go->transform()->SetPosition({10, 0, 0});
        rig = go->AddComponent<RigBuilder>();
        rig->ropeWidthScale = 2;
        ropes = go->AddComponent<RopesBuilder>();
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        CameraMovement::t = nullptr;
        Engine::Get().ResetForTests();
    }
    // A piece under the rig root at `at`, with hook objects at the given offsets.
    RigElement* Piece(const std::string& name, S s, L l, T t, SailType st, Vector3 at,
                      std::vector<std::pair<H, Vector3>> hooks = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(rig->transform(), false);
        go->transform()->SetLocalPosition(at);
        auto* e = go->AddComponent<RigElement>();
        e->segment = s, e->level = l, e->type = t, e->sailType = st;
        e->hook.resize(size_t(H::num));
        for (auto [h, offset] : hooks) {
            GameObject* hook = GameObject::Create(name + "_" + std::to_string(int(h)));
            hook->transform()->SetParent(go->transform(), false);
            hook->transform()->SetLocalPosition(offset);
            e->hook[size_t(h)] = hook->transform();
        }
        return e;
    }
    static Vector3 Hook(RigElement* e, H h) { return e->GetHook(h)->position(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(0.02f);
    }

    RigBuilder* rig = nullptr;
    RopesBuilder* ropes = nullptr;
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(RigBuilderTest, ThePlanStringsTheRopesTheModelHasInItsOrderAndPlacesTheJib) {
    RigElement* bow = Piece("Bowsprit", S::bow, L::deck, T::mast, SailType::none, {0, 2, 12},
                            {{H::center, {0, 0, 0}}, {H::top, {0, 1, 4}}});
    RigElement* fore = Piece("Fore", S::fore_mast, L::deck, T::mast, SailType::none, {0, 2, 6},
                             {{H::top, {0, 10, 0}}, {H::bottom, {0, 0, 0}}, {H::center, {0, 5, 0}}});
    RigElement* foreTop = Piece("ForeTop", S::fore_mast, L::first, T::mast, SailType::none, {0, 12, 6},
                                {{H::bottom, {0, 0, 0}}, {H::top, {0, 8, 0}}});
    RigElement* grot = Piece("Main", S::grot_mast, L::deck, T::mast, SailType::none, {0, 2, -2},
                             {{H::top, {0, 12, 0}}, {H::bottom, {0, 0, 0}}, {H::center, {0, 6, 0}}});
    RigElement* yard = Piece("ForeYard", S::fore_mast, L::deck, T::yard, SailType::square, {0, 9, 6.3f},
                             {{H::right, {4, 0, 0}}, {H::left, {-4, 0, 0}}});
    RigElement* grotYard = Piece("MainYard", S::grot_mast, L::deck, T::yard, SailType::none, {0, 10, -1.7f});
    RigElement* sail = Piece("MainSail", S::grot_mast, L::deck, T::sail, SailType::square, {0, 7, -1.6f},
                             {{H::top, {0, 3, 0}}, {H::bottom, {0, -3, 0}}});
    RigElement* shrouds = Piece("Shrouds", S::fore_mast, L::deck, T::shrouds, SailType::none, {0, 2, 6},
                                {{H::right, {3, 0, 0}}, {H::left, {-3, 0, 0}}});
    RigElement* jib = Piece("Jib", S::fore_mast, L::first, T::sail, SailType::fok, {0, 5, 10});
    Frames(5);

    // The parent rule: the top mast under the lower one, the jib under the top mast, the
    // main sail under its yard (the square yard of the fore mast holds no sail here).
    EXPECT_EQ(foreTop->transform()->parent(), fore->transform());
    EXPECT_EQ(jib->transform()->parent(), foreTop->transform());
    EXPECT_EQ(sail->transform()->parent(), grotYard->transform());
    EXPECT_EQ(shrouds->transform()->parent(), fore->transform());
    for (RigElement* moving : {yard, grotYard, sail, jib}) EXPECT_EQ(moving->gameObject()->name(), "x");
    EXPECT_EQ(fore->gameObject()->name(), "Fore");
    EXPECT_EQ(sail->GetOrgName(), "MainSail");
    EXPECT_FALSE(fore->GetHook(H::top)->gameObject()->activeSelf()) << "hooks are markers only";

    struct Want {
        RigElement *a;
        H ha;
        RigElement *b;
        H hb;
        float width;
    };
    auto check = [](const std::optional<std::vector<Rope>>& got, const std::vector<Want>& want, const char* what) {
        ASSERT_TRUE(got) << what;
        ASSERT_EQ(got->size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ((*got)[i].fromT.get(), want[i].a->GetHook(want[i].ha)) << what << " rope " << i;
            EXPECT_EQ((*got)[i].toT.get(), want[i].b->GetHook(want[i].hb)) << what << " rope " << i;
            EXPECT_NEAR((*got)[i].width, want[i].width, 1e-6f) << what << " rope " << i;
        }
    };
    // Widths are doubled by the rig's ropeWidthScale.
    check(ropes->ropesStatic,
          {{foreTop, H::bottom, bow, H::center, 0.12f},  // the first jib stay (the others find no masts)
           {grot, H::top, fore, H::center, 0.12f},       // main mast to fore mast
           {shrouds, H::right, fore, H::top, 0.06f},     // shrouds to the lower mast ...
           {shrouds, H::left, fore, H::top, 0.06f},
           {shrouds, H::right, foreTop, H::top, 0.06f},  // ... and to the top mast
           {shrouds, H::left, foreTop, H::top, 0.06f}},
          "static");
    check(ropes->ropesDynamic,
          {{yard, H::right, grot, H::bottom, 0.06f},  // braces to the next mast aft
           {yard, H::left, grot, H::bottom, 0.06f},
           {sail, H::bottom, fore, H::bottom, 0.06f},  // the main sail's sheet and head
           {sail, H::top, grot, H::bottom, 0.06f}},
          "dynamic");

    // The jib sits on its stay 0.052 of the way from the bowsprit to the top mast.
    const Vector3 a = Hook(foreTop, H::bottom), b = Hook(bow, H::center);
    EXPECT_LT((jib->transform()->position() - (a * 0.052f + b * 0.948f)).magnitude(), 1e-3f);

    // The static mesh: six corners a rope, offsets from the rig root, world-aligned.
    ASSERT_TRUE(ropes->readyRopesStatic);
    EXPECT_EQ(ropes->readyRopesStatic->name(), "x");
    const Mesh& mesh = *ropes->readyRopesStatic->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.vertexCount(), 36);
    EXPECT_EQ(mesh.triangles().size(), 72u);
    EXPECT_LT((mesh.vertices()[0] - (a - rig->transform()->position())).magnitude(), 1e-3f);
    EXPECT_LT((mesh.vertices()[3] - (b - rig->transform()->position())).magnitude(), 1e-3f);
    EXPECT_NEAR((mesh.vertices()[1] - mesh.vertices()[0]).magnitude(), 0.12f, 1e-4f) << "a ribbon as wide as the rope";
    EXPECT_NEAR(mesh.uv()[3].x, (a - b).magnitude(), 1e-3f) << "the texture repeats once a unit";

    // A frame later the static pieces are merged: the masts and shrouds lose their own renderers' draws.
    EXPECT_NE(rig->GetComponent<MergeMesh>(), nullptr);
}

TEST_F(RigBuilderTest, RopesShowByGraphicsQuality) {
    Piece("Fore", S::fore_mast, L::deck, T::mast, SailType::none, {0, 2, 6}, {{H::top, {0, 10, 0}}, {H::bottom, {0, 0, 0}}});
    Piece("Shrouds", S::fore_mast, L::deck, T::shrouds, SailType::none, {0, 2, 6}, {{H::right, {3, 0, 0}}});
    Frames(5);
    ASSERT_TRUE(ropes->isReady);
    struct Case {
        float quality;
        bool statics, moving;
    };
    for (const Case& c : {Case{0.2f, false, false}, Case{0.25f, false, false}, Case{0.3f, true, false},
                          Case{0.5f, true, false}, Case{0.51f, true, true}, Case{1, true, true}}) {
        MUI_data::SetFloat(eSlider::graphicsQuality, c.quality);
        Frames(1);
        EXPECT_EQ(ropes->rStatic->enabled(), c.statics) << c.quality;
        EXPECT_EQ(ropes->rDynamic->enabled(), c.moving) << c.quality;
    }
    // Too far from the camera for detail: neither.
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({10, 0, 1000});
    CameraMovement::t = cam->transform();
    Frames(1);
    EXPECT_FALSE(ropes->rStatic->enabled());
    EXPECT_FALSE(ropes->rDynamic->enabled());
}

TEST_F(RigBuilderTest, TheTableTakes256PiecesAndLogsTheRest) {
    for (int i = 0; i < RigBuilder::partSlots + 2; ++i)
        Piece("Flag" + std::to_string(i), S::grot_mast, L::third, T::other, SailType::none, {0, 0, 0});
    Frames(1);
    int refused = 0;
    for (const auto& l : lines) refused += l.rfind("part not registered ", 0) == 0;
    EXPECT_EQ(refused, 2);
    Frames(4);
    ASSERT_TRUE(rig->part);
    EXPECT_EQ(rig->part->size(), size_t(RigBuilder::partSlots));
}

// The ship above the rig (the rig root's grandparent): type 2681 gets the fifth jib stay,
// and a piece whose upgrade the ship lacks goes with its hooks.
TEST_F(RigBuilderTest, TheShipsTypeAddsAStayAndItsUpgradesKeepOrDropPieces) {
    GameObject* shipGo = GameObject::Create("Ship");
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(shipGo->transform(), false);
    rig->transform()->SetParent(hull->transform(), false);
    auto* ship = shipGo->AddComponent<Ship>();
    ship->SetEnabled(false);
    ship->manifest = std::make_shared<Manifest>();
    ship->manifest->typeID = RigBuilder::fifthStayType;
    ship->manifest->upgrade = std::make_shared<Upgrade>();
    ship->manifest->upgrade->Init();
    ship->manifest->upgrade->Add(3);
    RigElement* bow = Piece("Bowsprit", S::bow, L::first, T::mast, SailType::none, {0, 2, 12}, {{H::center, {0, 0, 0}}});
    RigElement* foreTop = Piece("ForeTop", S::fore_mast, L::first, T::mast, SailType::none, {0, 12, 6},
                                {{H::top, {0, 8, 0}}});
    RigElement* fitted = Piece("Fitted", S::fore_mast, L::deck, T::shrouds, SailType::none, {0, 2, 6}, {{H::right, {3, 0, 0}}});
    fitted->upgrade = 3;
    RigElement* lacking = Piece("Lacking", S::fore_mast, L::deck, T::shrouds, SailType::none, {0, 2, 6}, {{H::left, {-3, 0, 0}}});
    lacking->upgrade = 5;
    Frames(5);
    ASSERT_TRUE(ropes->ropesStatic);
    const std::vector<Rope>& got = *ropes->ropesStatic;
    ASSERT_EQ(got.size(), 2u) << "the fifth stay and the fitted shrouds to the top mast";
    EXPECT_EQ(got[0].fromT.get(), foreTop->GetHook(H::top));
    EXPECT_EQ(got[0].toT.get(), bow->GetHook(H::center));
    EXPECT_EQ(got[1].fromT.get(), fitted->GetHook(H::right));
    EXPECT_EQ(GameObject::Find("Lacking"), nullptr) << "removed with its hooks";

    // Another type: no fifth stay.
    ship->manifest->typeID = 2680;
    rig->BuildRopes();
    ASSERT_TRUE(ropes->ropesStatic);
    EXPECT_EQ(ropes->ropesStatic->size(), 1u);
}

TEST_F(RigBuilderTest, APieceOutsideARigDropsItsComponent) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<RigElement>();
    Frames(2);
    EXPECT_EQ(loose->GetComponent<RigElement>(), nullptr);
}

}  // namespace
