// The mesh merger: the static meshes below an object become one mesh with one sub-mesh per
// material name, in the merger's frame, with each part's indices moved past the vertices
// before it; "x" subtrees and inactive objects stay as they are, "-" parts are turned over,
// and a collection past its limits or a part without a material per sub-mesh is refused
// with a log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "looks/Galion.h"
#include "looks/LOD.h"
#include "looks/MergeMesh.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"

namespace {

// Builds small object hierarchies and runs the merger on them, by direct call, by message or
// through the level-of-detail component. Part hangs objects below a root, and their hand-made
// triangles keep the expected vertex counts and index lists easy to work out. Results are read
// from the merger's mesh, from the renderer on the root and from the enabled flags of the parts'
// renderers. The fixture clears engine state around each test and collects log lines, which Logged
// searches. Named makes a new material on every call, so equal names on different objects can be
// tested.
std::shared_ptr<Material> Named(const std::string& name) {
    auto m = std::make_shared<Material>("Galeborn/Lit");
    m->SetName(name);
    return m;
}

// One triangle (0,0,0) (0,1,0) (1,0,0): clockwise seen from -z, so its normal is -z.
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateNormals();
    return mesh;
}

class MergeMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink = Log::AddSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Engine::Get().ResetForTests();
    }
    // Hangs a drawable part below the parent, with its position given in the parent's frame. The
    // mesh is passed as a shared pointer, so several parts may use the same one.
    GameObject* Part(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                     std::vector<std::shared_ptr<Material>> materials, Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create(name);
        // False keeps the local pose instead of the world pose. Otherwise a part below the turned
        // Rig would receive a counter-rotation, and the merged coordinates expected in the first
        // test would not hold.
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return go;
    }
    // Matches a substring of any line collected since SetUp or since the last time the lines were
    // cleared.
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(MergeMeshTest, OneSubMeshPerMaterialNameWithIndicesPastTheVerticesBefore) {
    GameObject* root = GameObject::Create("Rig");
    // The root is moved and turned on purpose: with an identity pose, a merge in world space would
    // give the same numbers as one in the root's frame.
    root->transform()->SetPosition({100, 0, 0});
    root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* merger = root->AddComponent<MergeMesh>();
    // Two materials; the third part's material has the first one's name.
    auto wood = Named("Wood"), rope = Named("Rope");
    GameObject* a = Part("A", root->transform(), Triangle(), {wood}, {0, 0, 5});
    GameObject* b = Part("B", root->transform(), Triangle(), {rope});
    GameObject* c = Part("C", b->transform(), Triangle(), {Named("Wood")}, {0, 2, 0});

    root->SendMessage("MergeMeshNow", {}, SendMessageOptions::RequireReceiver);

    ASSERT_TRUE(merger->mesh);
    const Mesh& m = *merger->mesh;
    ASSERT_EQ(m.vertexCount(), 9);
    ASSERT_EQ(m.subMeshCount(), 2);
    // Collected depth first: A (vertices 0-2), B (3-5), C below B (6-8).
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{3, 4, 5}));
    // In the merger's own frame: the local placements, whatever the merger's world pose.
    EXPECT_NEAR(m.vertices()[1].y, 1, 1e-4f);
    // Vertex 1 is A's (0,1,0) moved by (0,0,5), giving (0,1,5). In world space it would be about
    // (105,1,0), so z tells the two frames apart.
    EXPECT_NEAR(m.vertices()[1].z, 5, 1e-4f);
    // Vertex 8 is the last corner of C: (1,0,0) plus C's offset (0,2,0), with B at the origin,
    // gives (1,2,0).
    EXPECT_NEAR(m.vertices()[8].x, 1, 1e-4f);
    EXPECT_NEAR(m.vertices()[8].y, 2, 1e-4f);
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-4f);
    auto* drawn = root->GetComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->sharedMaterials().size(), 2u);
    // Compares pointers: the material met first stands for its name, so A's wood is used and C's
    // separate "Wood" object adds no slot.
    EXPECT_EQ(drawn->sharedMaterials()[0], wood);
    EXPECT_EQ(drawn->sharedMaterials()[1], rope);
    // The sources stop drawing once merged, or each would be drawn twice.
    for (GameObject* part : {a, b, c}) EXPECT_FALSE(part->GetComponent<MeshRenderer>()->enabled()) << part->name();
}

TEST_F(MergeMeshTest, MovingAndInactiveSubtreesStayOutAndMirroredPartsAreTurnedOver) {
    GameObject* root = GameObject::Create("Rig");
    auto* merger = root->AddComponent<MergeMesh>();
    auto wood = Named("Wood");
    GameObject* moving = Part("x", root->transform(), Triangle(), {wood});
    // Its own name is not "x", so only the parent's name can keep it out. "Under" likewise is
    // active itself and stays out through its inactive parent.
    GameObject* belowMoving = Part("Sail", moving->transform(), Triangle(), {wood});
    GameObject* off = Part("Off", root->transform(), Triangle(), {wood});
    GameObject* belowOff = Part("Under", off->transform(), Triangle(), {wood});
    off->SetActive(false);
    // A mirror image of the triangle (x negated) keeps its indices, so it faces +z; merged
    // as "-" its winding is turned back so that it faces -z like the original.
    auto mirror = Triangle();
    mirror->SetVertices({{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    Part("-", root->transform(), mirror, {wood});

    ASSERT_TRUE(merger->MergeMeshNow());
    const Mesh& m = *merger->mesh;
    ASSERT_EQ(m.vertexCount(), 3);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 2, 1}));
    // Normals recalculated on a copy follow from the winding alone, so the check does not rest on
    // whatever normals the merge carried over.
    Mesh check = m;
    check.RecalculateNormals();
    EXPECT_NEAR(check.normals()[0].z, -1, 1e-4f) << "the mirrored face points the way the original did";
    for (GameObject* kept : {moving, belowMoving, off, belowOff})
        EXPECT_TRUE(kept->GetComponent<MeshRenderer>()->enabled()) << kept->name();
}

TEST_F(MergeMeshTest, APartWithMoreSubMeshesThanMaterialsIsLeftOutWithALogLine) {
    GameObject* root = GameObject::Create("Battery");
    auto* merger = root->AddComponent<MergeMesh>();
    auto two = Triangle();
    // The second sub-mesh has to exist before triangles are set on index 1. With one material
    // given below, the counts are 2 against 1.
    two->SetSubMeshCount(2);
    two->SetTriangles({0, 2, 1}, 1);
    GameObject* bad = Part("Cannon", root->transform(), two, {Named("Iron")});
    GameObject* good = Part("Cannon2", root->transform(), Triangle(), {Named("Iron")});

    // Leaving out one part does not fail the merge: the call still returns true, and the 3
    // vertices come from Cannon2.
    ASSERT_TRUE(merger->MergeMeshNow());
    EXPECT_TRUE(Logged("Cannon has 2 sub-meshes but 1 materials")) << "logged";
    EXPECT_EQ(merger->mesh->vertexCount(), 3);
    EXPECT_TRUE(bad->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(good->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(MergeMeshTest, ACollectionPastItsLimitsIsRefusedWholeAndChangesNothing) {
    struct Case {
        const char* what;
        int parts;
        bool ownMaterials;
    };
    // Each case goes one past a limit. The materials case needs a different name per part, because
    // equal names would fold into a single material.
    for (const Case& c : {Case{"objects", MergeMesh::maxObjects + 1, false},
                          Case{"materials", MergeMesh::maxMaterials + 1, true}}) {
        SCOPED_TRACE(c.what);
        // Without this, the first case's "nothing merged" line would satisfy the second case's
        // check.
        lines.clear();
        GameObject* root = GameObject::Create("Town");
        auto* merger = root->AddComponent<MergeMesh>();
        auto shared = Named("Stone");
        auto mesh = Triangle();
        std::vector<GameObject*> parts;
        for (int i = 0; i < c.parts; ++i)
            parts.push_back(Part("House", root->transform(), mesh,
                                 {c.ownMaterials ? Named("Stone" + std::to_string(i)) : shared}));
        EXPECT_FALSE(merger->MergeMeshNow());
        EXPECT_TRUE(Logged("nothing merged"));
        EXPECT_FALSE(merger->mesh);
        EXPECT_EQ(root->GetComponent<MeshRenderer>(), nullptr);
        int on = 0;
        // Each enabled flag adds 1, so the sum equals the part count only if no renderer was
        // switched off.
        for (GameObject* p : parts) on += p->GetComponent<MeshRenderer>()->enabled();
        EXPECT_EQ(on, c.parts);
        // No frame runs inside the loop, so the removal is immediate and the next case starts
        // without this town.
        Object::DestroyImmediate(root);
    }
}

TEST_F(MergeMeshTest, IndicesPastSixteenBitsStayExact) {
    GameObject* root = GameObject::Create("Town");
    auto* merger = root->AddComponent<MergeMesh>();
    // Two parts of 40 000 vertices each whose one triangle uses their last three.
    auto big = std::make_shared<Mesh>();
    big->SetVertices(std::vector<Vector3>(40000, Vector3::zero));
    // The second part's indices move up by 40000, so 39997 becomes 79997. Sixteen bits hold at
    // most 65535, and that value would wrap to 14461.
    big->SetTriangles({39997, 39998, 39999});
    auto stone = Named("Stone");
    Part("A", root->transform(), big, {stone});
    Part("B", root->transform(), big, {stone});
    ASSERT_TRUE(merger->MergeMeshNow());
    EXPECT_EQ(merger->mesh->GetTriangles(0), (std::vector<int>{39997, 39998, 39999, 79997, 79998, 79999}));
}

TEST_F(MergeMeshTest, AMergerWithoutMaterialsMakesAnEmptyMeshAndAShapedSharedMeshIsNotWrittenOver) {
    GameObject* root = GameObject::Create("Crew");
    auto own = Triangle();
    // The filter sits on the merger's own object, where the result could be written through it.
    // Keeping the pointer lets the test see whether the shared mesh changed.
    root->AddComponent<MeshFilter>()->SetSharedMesh(own);
    auto* merger = root->AddComponent<MergeMesh>();
    ASSERT_TRUE(merger->MergeMeshNow());
    EXPECT_EQ(merger->mesh->vertexCount(), 0);
    EXPECT_EQ(merger->mesh->subMeshCount(), 0);
    EXPECT_EQ(own->vertexCount(), 3) << "the model's shared mesh keeps its triangle";
}

// The level-of-detail switch merges a model's parts into one mesh and removes them, but the
// figurehead stays a model of its own under the root, hidden and shown with it.
TEST_F(MergeMeshTest, TheDetailSwitchMergesThePartsAndKeepsTheFigurehead) {
    GameObject* camera = GameObject::Create("Camera");
    // The detail switch measures distance from this static transform, so it is set before any
    // frame runs.
    CameraMovement::t = camera->transform();
    GameObject* root = GameObject::Create("LOD");
    root->AddComponent<MeshRenderer>()->SetSharedMaterials({Named("Wood")});
    Part("Deck", root->transform(), Triangle(), {Named("Wood")});
    GameObject* figurehead = GameObject::Create("DefaultGalion");
    figurehead->transform()->SetParent(root->transform(), false);
    figurehead->AddComponent<Galion>();
    Part("Figure", figurehead->transform(), Triangle(), {Named("Gilt")}, Vector3(0, 0, 1));
    root->AddComponent<LOD>();
    // Gives the component several frames to start and merge before the hierarchy is inspected.
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.02f);
    ASSERT_EQ(root->transform()->childCount(), 1) << "the deck is merged and gone";
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), figurehead);
    EXPECT_EQ(figurehead->transform()->childCount(), 1) << "the figurehead keeps its figure";
    auto* merged = root->GetComponent<MeshFilter>();
    ASSERT_NE(merged, nullptr);
    ASSERT_TRUE(merged->sharedMesh());
    EXPECT_EQ(merged->sharedMesh()->vertexCount(), 3) << "only the deck's triangle";

    camera->transform()->SetPosition(Vector3(0, 0, 500));
    Engine::Get().RunFrame(0.02f);
    EXPECT_FALSE(root->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(figurehead->activeSelf()) << "hidden with the model far away";
    // The camera is still 500 away, so it is the message, not the distance, that brings the model
    // and its figurehead back.
    root->SendMessage("DisableLOD", true);
    EXPECT_TRUE(root->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(figurehead->activeSelf());
    // The static outlives the test, while the camera it points to goes with the engine reset in
    // TearDown.
    CameraMovement::t = nullptr;
}

}  // namespace
