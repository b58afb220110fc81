/*
 * Builds a cloud as a heap of jittered cells, one quad per cell, and writes them into a single
 * mesh. Create lays out the segments, sorts them by distance and shades them; the uvs and
 * triangles follow the order fixed by that sort. UpdateCloud keeps segments, uvs and triangles and
 * replaces only positions, colours, normals and tangents. Both call ShadeSegments before
 * WriteCorners, because the corners are computed from the axes and light that shading leaves in
 * each segment.
 */
#include "looks/Cloud.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/Tangent.h"

namespace {
// Quad scale of a normal cloud and of a storm.
constexpr float normalSizeMul = 1.3f, stormSizeMul = 1.5f;
// The quads are this much wider than high when a cloud is built.
constexpr float sideStretch = 1.4f;
// Layers rise by this share of the segment spacing.
constexpr float layerRise = 0.8f;
// Sort keys are squared distances from the camera in thousands.
constexpr float sortScale = 1000;
constexpr float atlasTile = 0.25f;
}  // namespace

void Cloud::Describe(TypeBuilder<Cloud>& type) {
    type.Field("storm", &Cloud::storm).Field("area", &Cloud::area).Field("spread", &Cloud::spread).Field("rain", &Cloud::rain);
}
REGISTER_COMPONENT(Cloud, Component)

int Cloud::Num(int W, int H) {
    // For a normal cloud this is an upper bound on what Create places, as its upper layers are
    // hollow: Num(5, 2) is 25 + 16 = 41, while Create fills 25 + 12 = 37.
    int n = 0;
    for (int i = 0; i < H; ++i) n += (W - i) * (W - i);
    return n;
}

void Cloud::Create(int iw, int ih, bool istorm) {
    storm = istorm;
    sizeMul = storm ? stormSizeMul : normalSizeMul;
    // A normal cloud loses its rain for good: building it again as a storm does not bring the rain
    // back.
    if (!storm && rain) {
        Object::Destroy(rain.get());
        rain = nullptr;
    }
    w = std::max(iw, 1);
    // With no more layers than cells of width, a normal cloud's top layer still has at least one
    // cell; a request for 2 wide and 3 high becomes 2 by 2.
    h = std::min(std::max(ih, 1), w);

    if (root) Object::DestroyImmediate(root.get());
    GameObject* holder = GameObject::Create("root");
    holder->transform()->SetParent(transform(), false);
    holder->transform()->SetLocalPosition(Vector3::zero);
    root = holder;
    segments.assign(size_t(Num(w, h)), CloudSegment{});
    segmentsCount = 0;

    // Layer 0 is a full square of cells; the layers above it are rings, one cell narrower
    // each time (a storm narrows only after its odd layers), rising by 0.8 of the spacing.
    const float a = size * spread;
    int n = w;
    // Half the layer's width, so that before jitter the cells run from -b to b. With a spacing of
    // 250 * 0.7 = 175, a normal cloud 3 wide has cells at -175, 0 and 175, and its next layer, 2
    // wide, at -87.5 and 87.5.
    float b = a * float(n - 1) / 2;
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                const bool ring = j == 0 || k == 0 || j == n - 1 || k == n - 1;
                if (i > 0 && !ring) continue;
                const float r1 = Random::Range(-a / 3, a / 3);
                const float r2 = Random::Range(-a / 3, a / 3);
                const float r3 = Random::Range(-a / 3, a / 3);
                const Vector3 at{a * float(j) - b + r1, layerRise * a * float(i) + r2, a * float(k) - b + r3};
                if (segmentsCount >= int(segments.size())) continue;  // a storm size past Num's count
                segments[size_t(segmentsCount++)].Init(this, holder, size, at, i, h, !ring, storm);
            }
        if (!(storm && i % 2 == 0)) --n;
        b -= a / 2;
    }
    segments.resize(size_t(segmentsCount));

    // Far to near from the camera, so that the blended quads are drawn back to front.
    const Vector3 eye = CloudSegment::CameraPosition();
    for (CloudSegment& s : segments) s.dist = (s.GetPos() - eye).sqrMagnitude() / sortScale;
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = i + 1; j < segments.size(); ++j)
            if (segments[j].dist > segments[i].dist) std::swap(segments[i], segments[j]);

    ShadeSegments();

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    WriteCorners(vertices, colors, sideStretch);
    std::vector<Vector2> uv(vertices.size());
    std::vector<int> triangles;
    triangles.reserve(segments.size() * 6);
    for (size_t i = 0; i < segments.size(); ++i) {
        const float u = segments[i].uv.x, v = segments[i].uv.y;
        const size_t j = i * 4;
        uv[j] = {u + atlasTile, v + atlasTile};
        uv[j + 1] = {u, v};
        // Vertices 0 and 1 take opposite corners of the tile; every second segment exchanges the
        // other two, which mirrors its puff.
        if (i % 2 == 1) uv[j + 2] = {u + atlasTile, v}, uv[j + 3] = {u, v + atlasTile};
        else uv[j + 2] = {u, v + atlasTile}, uv[j + 3] = {u + atlasTile, v};
        const int q = int(j);
        triangles.insert(triangles.end(), {q, q + 1, q + 2, q, q + 3, q + 1});
    }
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    std::shared_ptr<Mesh> mesh = filter->sharedMesh() ? filter->mesh() : std::make_shared<Mesh>();
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->RecalculateNormals();
    Tangent::CreateTangent(*mesh);
    filter->SetMesh(mesh);
    // GetPos adds the offsets unrotated and the corners are written along world axes, so the mesh
    // fits them only while the cloud itself has no rotation.
    transform()->SetRotation(Quaternion::identity);
}

void Cloud::UpdateCloud() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    ShadeSegments();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    // As the game has always done it: the refreshed quads are square.
    WriteCorners(vertices, colors, 1);
    std::shared_ptr<Mesh> mesh = filter->mesh();
    // The uvs and triangles from Create fit only the same number of corners; on a mismatch the
    // mesh stays as it is.
    if (int(vertices.size()) != mesh->vertexCount()) return;
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->RecalculateNormals();
    Tangent::CreateTangent(*mesh);
}

void Cloud::ShadeSegments() {
    if (!root) return;
    // The spheres can stop rays only while their holder is active. Each cloud switches its holder
    // off again afterwards, so clouds do not shade one another.
    root->SetActive(true);
    for (CloudSegment& s : segments) {
        s.UpdateDirection();
        s.GenerateShadow(storm);
    }
    root->SetActive(false);
}

void Cloud::WriteCorners(std::vector<Vector3>& vertices, std::vector<Color>& colors, float sideScale) const {
    // The corners are the tips of a diamond: top, bottom, right, left. In a normal cloud they
    // reach 250 * 1.3 = 325 up and down, and 455 sideways when sideScale is 1.4.
    const float s = size * sizeMul;
    vertices.resize(segments.size() * 4);
    colors.resize(segments.size() * 4);
    for (size_t i = 0; i < segments.size(); ++i) {
        const CloudSegment& g = segments[i];
        const size_t j = i * 4;
        vertices[j] = g.offset + g.dirUp * s;
        vertices[j + 1] = g.offset - g.dirUp * s;
        vertices[j + 2] = g.offset + g.dirRight * (sideScale * s);
        vertices[j + 3] = g.offset - g.dirRight * (sideScale * s);
        const float grey[4] = {g.shadow.x, g.shadow.y, g.shadow.z, g.shadow.w};
        // The light goes into alpha too; x, y, z and w of the shadow follow the same order as the
        // four vertices.
        for (int c = 0; c < 4; ++c) colors[j + size_t(c)] = Color{grey[c], grey[c], grey[c], grey[c]};
    }
}
