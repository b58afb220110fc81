/*
 * Checks mesh data, the bounds renderers derive from it, and the lists of enabled components. Mesh
 * setters validate before they store, so the tests pair each refusal with a look at the unchanged
 * data. Vertices go in before triangles, because indices are checked against the vertex count, and
 * setting triangles also refreshes the bounds. Renderer bounds then carry the mesh's local box
 * through the object's transform. One template runs the same sequence of enabling, copying and
 * destroying over four component types.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Compares each component separately, so a failure shows which axis is off. The tolerance is
// absolute and suits coordinates of the small sizes used here.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A unit quad in the x-y plane facing -z: clockwise seen from a viewer on the -z side.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Quad");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Both triangles share the diagonal from vertex 0 to vertex 2 and run in the same direction,
    // so their normals agree.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace

class MeshRecord : public RenderTest {};

TEST_F(MeshRecord, BadTriangleListsAreRefusedAndChangeNothing) {
    // Quad() has vertices 0 to 3 and one sub-mesh, so index 4 and sub-mesh 1 are the first values
    // past the end. Each case breaks a single rule.
    struct Case {
        const char* what;
        std::vector<int> triangles;
        int submesh;
    } cases[] = {
        {"index past the last vertex", {0, 1, 4}, 0},
        {"negative index", {0, -1, 2}, 0},
        {"not whole triangles", {0, 1, 2, 3}, 0},
        {"sub-mesh out of range", {0, 1, 2}, 1},
        {"negative sub-mesh", {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Quad();
        errors.clear();
        // A refusal returns false, reports once and leaves the old list whole. The check must
        // therefore finish before anything is stored, or a bad index late in a list would leave
        // half of it behind.
        EXPECT_FALSE(mesh->SetTriangles(c.triangles, c.submesh));
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    }
    auto mesh = Quad();
    errors.clear();
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 5}));
    // Fewer vertices than the triangles use, or attributes of the wrong length.
    EXPECT_FALSE(mesh->SetVertices({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_FALSE(mesh->SetUv({{0, 0}, {1, 1}}));
    EXPECT_FALSE(mesh->SetColors32({Color32{}}));
    // One error for each refused call: index 5, two vertices while the triangles use index 3, two
    // uvs for four vertices, and one colour for four vertices.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_TRUE(mesh->uv().empty());
}

TEST_F(MeshRecord, SubMeshesAndAttributesFollowTheVertexCount) {
    auto mesh = Quad();
    // The count has to be raised first, since a mesh with one sub-mesh refuses triangles for
    // sub-mesh 1.
    mesh->SetSubMeshCount(2);
    // Sub-mesh 1 is filled before sub-mesh 0 on purpose: triangles() joins the lists by sub-mesh
    // number, not in the order they were set.
    EXPECT_TRUE(mesh->SetTriangles({0, 2, 3}, 1));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}, 0));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 2, 3}));

    mesh->SetColors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}});
    EXPECT_EQ(mesh->colors()[1], Color::green);  // one channel, two views
    mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Going from four vertices to five is allowed, and channels already in use grow along: uv gets
    // a zero entry at index 4 and the old colours stay in place.
    EXPECT_TRUE(mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(mesh->uv().size(), 5u);
    EXPECT_EQ(mesh->uv()[4], Vector2::zero);
    EXPECT_EQ(mesh->colors32()[0], (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(mesh->normals().empty());  // never set, so not grown

    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    // Clear leaves one empty sub-mesh, not zero, so triangles can be set again without setting a
    // count first.
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(mesh->bounds().size(), Vector3::zero);
}

TEST_F(MeshRecord, NormalsPointToTheFrontAndWeighByArea) {
    auto quad = Quad();
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals().size(), 4u);
    for (const Vector3& n : quad->normals()) ExpectNear(n, {0, 0, -1});

    // The same quad wound the other way faces +z.
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    quad->RecalculateNormals();
    ExpectNear(quad->normals()[0], {0, 0, 1});

    // Vertex 0 is shared by a triangle facing -z of area 2 and one facing +x of area 0.5
    // (both clockwise seen from their front); vertex 5 belongs to no triangle.
    Mesh corner;
    corner.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {9, 9, 9}});
    corner.SetTriangles({0, 1, 2, 0, 3, 4});
    corner.RecalculateNormals();
    // The cross product of two edges is twice the triangle's area long. Here the products are (0,
    // 0, -4) and (1, 0, 0); their sum (1, 0, -4) points the same way as (0.5, 0, -2). Normalizing
    // each face before adding would give both equal weight and fail here.
    ExpectNear(corner.normals()[0], Vector3{0.5f, 0, -2}.normalized());
    ExpectNear(corner.normals()[1], {0, 0, -1});
    ExpectNear(corner.normals()[4], {1, 0, 0});
    // An unused vertex has nothing to sum, so its normal stays zero and must not become NaN
    // through a division by zero length.
    ExpectNear(corner.normals()[5], Vector3::zero);

    // A tiny triangle still gets a unit normal.
    Mesh tiny;
    // With edges of 1e-4 the cross product is only 1e-8 long. A normalize step that treats such
    // short vectors as zero would lose this normal.
    tiny.SetVertices({{0, 0, 0}, {0, 1e-4f, 0}, {1e-4f, 0, 0}});
    tiny.SetTriangles({0, 1, 2});
    tiny.RecalculateNormals();
    ExpectNear(tiny.normals()[0], {0, 0, -1});
}

TEST_F(MeshRecord, BoundsComeWithTrianglesOrOnRequest) {
    Mesh mesh;
    mesh.SetVertices({{-1, 2, 0}, {3, 2, 1}, {0, -4, 5}});
    EXPECT_EQ(mesh.bounds().size(), Vector3::zero);  // vertices alone do not recompute
    mesh.SetTriangles({0, 1, 2});
    ExpectNear(mesh.bounds().min(), {-1, -4, 0});
    ExpectNear(mesh.bounds().max(), {3, 2, 5});
    mesh.SetVertices({{0, 0, 0}, {1, 1, 1}, {10, 0, 0}});
    // The box still belongs to the old positions although the vertices have moved; code that edits
    // vertices must call RecalculateBounds itself.
    ExpectNear(mesh.bounds().max(), {3, 2, 5});
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds().max(), {10, 1, 1});
}

TEST_F(MeshRecord, FilterCopiesTheSharedMeshOnFirstMeshAccess) {
    auto shared = Quad();
    GameObject* go = GameObject::Create("Hull");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    EXPECT_EQ(filter->sharedMesh(), shared);
    // Works like a renderer's material(): the first call copies the shared mesh and puts the copy
    // in its place, so sharedMesh() returns the copy from then on.
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Quad Instance");
    EXPECT_EQ(filter->mesh(), own);
    EXPECT_EQ(filter->sharedMesh(), own);
    // Only the last vertex moves, and only in the copy; the shared quad must keep it at (1, 0, 0).
    own->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {5, 0, 0}});
    EXPECT_EQ(shared->vertices()[3], (Vector3{1, 0, 0}));

    auto* empty = GameObject::Create("Empty")->AddComponent<MeshFilter>();
    // Unlike a renderer without a material, a filter without a mesh makes an empty one, so callers
    // can fill it at once.
    auto made = empty->mesh();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->vertexCount(), 0);

    auto given = Quad();
    // A mesh assigned this way already counts as the filter's own, so mesh() returns it without
    // copying.
    filter->SetMesh(given);
    EXPECT_EQ(filter->mesh(), given);
}

class RendererBounds : public RenderTest {};

TEST_F(RendererBounds, WorldBoxOfTheMeshUnderRotatedScaledParents) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 2, 3}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});  // local box (0,0,0)..(1,2,3)

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 1, 1});
    GameObject* child = GameObject::Create("Child");
    // With false the child keeps its local values, so the parent's scale and rotation act on it in
    // full.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 1, 0});
    child->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = child->AddComponent<MeshRenderer>();

    // Parent scale stretches local x to 2; yaw 90 turns +x into -z and +z into +x.
    Bounds b = renderer->bounds();
    // A local point (x, y, z) ends up at (10 + z, 1 + y, -2x). With x in 0..1, y in 0..2 and z in
    // 0..3 this gives (10, 1, -2) to (13, 3, 0).
    ExpectNear(b.min(), {10, 1, -2});
    ExpectNear(b.max(), {13, 3, 0});

    // Any rotation: the box must hold every transformed corner and touch each face.
    child->transform()->SetLocalEulerAngles({30, 45, 60});
    b = renderer->bounds();
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 gives (1, 0, 3). All eight corners of the local
        // box count, including those where the mesh has no vertex, so the expected box can be
        // larger than one fitted to the three vertices.
        Vector3 corner{float(i & 1), float(i & 2 ? 2 : 0), float(i & 4 ? 3 : 0)};
        Vector3 w = child->transform()->TransformPoint(corner);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    ExpectNear(b.min(), lo);
    ExpectNear(b.max(), hi);
}

TEST_F(RendererBounds, VisibilityAndRenderersWithoutGeometry) {
    GameObject* go = GameObject::Create("Marker");
    go->transform()->SetPosition({1, 2, 3});
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->isVisible());
    // Without a MeshFilter the box shrinks to a point at the object's position, not at the world
    // origin.
    ExpectNear(renderer->bounds().center, {1, 2, 3});
    EXPECT_EQ(renderer->bounds().size(), Vector3::zero);
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    // Enabled again before the object is deactivated, so the last check fails only if the object's
    // active state is ignored.
    renderer->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
}

// The lists the window draws from (renderers, lights, cameras, particle emitters) follow
// enabling, activation, copies and destruction, in the order of enabling.
template <class T>
void ExpectListedAsEnabled(const std::vector<T*>& (*listed)()) {
    using List = std::vector<T*>;
    // Exact lists are compared, so no other enabled T may exist at the start. Hull sits under a
    // parent so that it can be switched off from above, while Flag is independent and shows that
    // its own place is unaffected.
    GameObject* parent = GameObject::Create("Ship");
    GameObject* a = GameObject::Create("Hull");
    a->transform()->SetParent(parent->transform());
    auto* hull = a->AddComponent<T>();
    auto* flag = GameObject::Create("Flag")->AddComponent<T>();
    EXPECT_EQ(listed(), (List{hull, flag}));

    hull->SetEnabled(false);
    EXPECT_EQ(listed(), (List{flag}));
    // Enabling again appends to the end, so hull now comes after flag although it was created
    // first.
    hull->SetEnabled(true);
    EXPECT_EQ(listed(), (List{flag, hull}));
    parent->SetActive(false);  // the hull's object is inactive through its parent
    EXPECT_EQ(listed(), (List{flag}));
    parent->SetActive(true);
    EXPECT_EQ(listed(), (List{flag, hull}));

    // The copy is listed on its own; the original keeps its place.
    GameObject* copy = Object::Instantiate(*parent, Vector3::zero, Quaternion::identity);
    auto* copied = copy->GetComponentInChildren<T>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(listed(), (List{flag, hull, copied}));
    Object::DestroyImmediate(flag->gameObject());
    EXPECT_EQ(listed(), (List{hull, copied}));
    Object::Destroy(parent);
    // Destroy is deferred, unlike DestroyImmediate above, so a frame has to run before hull leaves
    // the list.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(listed(), (List{copied}));
    Object::DestroyImmediate(copy);
    EXPECT_EQ(listed(), List{});
}

TEST_F(RendererBounds, WhatTheWindowDrawsIsListedAsItIsEnabledAndDisabled) {
    {
        // The trace names the component type, since all four runs fail on the same lines of the
        // template. Each run ends with an empty list.
        SCOPED_TRACE("renderers");
        ExpectListedAsEnabled<MeshRenderer>(&MeshRenderer::enabledRenderers);
    }
    {
        SCOPED_TRACE("lights");
        ExpectListedAsEnabled<Light>(&Light::enabledLights);
    }
    {
        SCOPED_TRACE("cameras");
        ExpectListedAsEnabled<Camera>(&Camera::enabledCameras);
    }
    {
        SCOPED_TRACE("particle emitters");
        ExpectListedAsEnabled<ParticleSystem>(&ParticleSystem::enabledSystems);
    }
}
