// Tangents of a mesh: along the texture's u direction and across the normal, the sign of
// the bitangent in w, and finite values when texture coordinates span no area.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/Tangent.h"

namespace {

// A unit quad in the x-z plane, facing up, with the given texture coordinates.
Mesh Quad(std::vector<Vector2> uv) {
    Mesh m;
    m.SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1)});
    m.SetUv(std::move(uv));
    m.SetTriangles({0, 2, 3, 0, 3, 1});
    m.RecalculateNormals();
    return m;
}

TEST(TangentTest, TangentsFollowTheTextureAndCarryTheirHandedness) {
    struct Case {
        const char* name;
        std::vector<Vector2> uv;
        Vector3 tangent;
        float w;
    };
    // u along +x and v along +z; u along -x flips the tangent; v along -z flips w
    // (the bitangent then runs against n x t).
    for (const Case& c : {Case{"u=x, v=z", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {1, 0, 0}, -1},
                          Case{"u=-x", {{1, 0}, {0, 0}, {1, 1}, {0, 1}}, {-1, 0, 0}, 1},
                          Case{"v=-z", {{0, 1}, {1, 1}, {0, 0}, {1, 0}}, {1, 0, 0}, 1}}) {
        SCOPED_TRACE(c.name);
        Mesh m = Quad(c.uv);
        const auto normals = m.normals();
        Tangent::CreateTangent(m);
        ASSERT_EQ(m.tangents().size(), 4u);
        for (const Vector4& t : m.tangents()) {
            EXPECT_NEAR(t.x, c.tangent.x, 1e-5f);
            EXPECT_NEAR(t.y, c.tangent.y, 1e-5f);
            EXPECT_NEAR(t.z, c.tangent.z, 1e-5f);
            // n = (0, 1, 0), t = (1, 0, 0): n x t = (0, 0, -1) in the usual formula; the
            // bitangent v runs along +z, so w = -1 for the first case.
            EXPECT_EQ(t.w, c.w);
        }
        EXPECT_EQ(m.normals(), normals) << "the normals are not changed";
    }
}

TEST(TangentTest, ZeroAreaTextureCoordinatesStayFinite) {
    // Every vertex at the same texture coordinate: no triangle gives a direction.
    Mesh m = Quad({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    Tangent::CreateTangent(m);
    for (const Vector4& t : m.tangents()) {
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z) && std::isfinite(t.w));
        EXPECT_NEAR(std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z), 1, 1e-5f);
        EXPECT_NEAR(t.y, 0, 1e-5f) << "across the normal";
    }
    // One degenerate triangle beside a good one: the good one decides.
    Mesh mixed = Quad({{0, 0}, {1, 0}, {0, 0}, {0, 0}});
    Tangent::CreateTangent(mixed);
    for (const Vector4& t : mixed.tangents()) EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.z));
}

TEST(TangentTest, TheComponentAnswersTheMessageAndCanRunOnStart) {
    Engine::Get().ResetForTests();
    GameObject* go = GameObject::Create("Mesh");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->SetMesh(std::make_shared<Mesh>(Quad({{0, 0}, {1, 0}, {0, 1}, {1, 1}})));
    go->AddComponent<Tangent>()->generateOnStart = true;
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(filter->sharedMesh()->tangents().size(), 4u);

    Mesh other = Quad({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    go->SendMessage("CreateTangent", MessageArg(other));
    EXPECT_EQ(other.tangents().size(), 4u);
    Engine::Get().ResetForTests();
}

}  // namespace
