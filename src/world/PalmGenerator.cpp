/*
 * Scatters palms over the parent's land, ranks them by distance to the camera and merges the
 * chosen ones into one mesh. Generate fills palmPos, palmNormal and palmSI, which share one index,
 * then runs Sort before GenerateMesh, because the mesh is built from the palmSortedIdx, palmShow,
 * showNum and tooFar that Sort leaves behind. Update repeats only those two steps, once the camera
 * has moved far enough from lastSortPos; the scatter itself stays until the next Generate.
 */
#include "world/PalmGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "world/PalmScatter.h"

namespace {
// Scatter: ground flatter than the slope limit (normal y) and lower than the height limit
// carries palms.
constexpr float slopeLimit = 0.91f;
constexpr float heightLimit = 120;
constexpr float tallAbove = 35;
constexpr float tallFactor = 1.3f;
// Sprites 0 to 4 of the six cells on the sheet are palms. The shadow quad takes its texture from
// the sixth cell, so a higher count would plant shadows as palms and also index past the end of
// uvy.
constexpr int spriteCount = 5;
// Spacing of the grid at the lowest and the highest graphics quality.
constexpr float spreadLow = 35;
constexpr float spreadRange = 15;
// No palm nearer than 2000 units (squared): the renderer is off.
constexpr float farSqr = 4000000;
// The camera move that re-sorts is twice the nearest palm's distance, kept within 200..350.
constexpr float resortMinSqr = 40000;
constexpr float resortMaxSqr = 122500;
constexpr float checkPeriod = 0.2f;
constexpr int startFrames = 5;
// Height factor of each sprite.
constexpr float uvy[spriteCount] = {0.95f, 0.7f, 0.88f, 0.99f, 0.99f};
constexpr float cellW = palmCellW;
constexpr float cellH = palmCellH;
constexpr float trunkHalf = 0.1f;
constexpr float shadowLift = 0.7f;
constexpr float shadowSize = 0.7f;
constexpr float colourPerScale = 0.66f;
}  // namespace

void PalmGenerator::Describe(TypeBuilder<PalmGenerator>& type) {
    type.Field("scaleMin", &PalmGenerator::scaleMin)
        .Field("scaleMax", &PalmGenerator::scaleMax)
        .Field("generateOnStart", &PalmGenerator::generateOnStart)
        .Message("Generate", &PalmGenerator::Generate);
}
REGISTER_COMPONENT(PalmGenerator, Component)

float PalmGenerator::SpreadFor(float quality) {
    if (quality < 0) return spreadLow;
    // Quality 0.5 gives 35 - 15 * 0.5 = 27.5; values above 1 stay at 20.
    return spreadLow - spreadRange * std::min(quality, 1.0f);
}

// The share drawn falls from all to 2/3, 1/2, 1/3 and 1/5 as the rank grows. Of 1300 palms, 150 +
// 100 + 250 + 167 = 667 are drawn.
bool PalmGenerator::DrawnAtRank(int j) {
    if (j < 150) return true;
    if (j < 300) return j % 3 != 2;
    if (j < 800) return j % 2 == 0;
    if (j < 1300) return j % 3 == 0;
    return j % 5 == 0;
}

Vector3 PalmGenerator::CameraPosition() {
    Transform* cam = CameraMovement::t.get();
    return cam ? cam->position() : Vector3::zero;
}

void PalmGenerator::Start() { StartCoroutine(StartRoutine()); }

Routine PalmGenerator::StartRoutine() {
    // A "Generate" message may arrive during these frames; the call below then replaces its palms
    // with a new scatter.
    for (int i = 0; i < startFrames; ++i) co_await NextFrame{};
    if (generateOnStart) Generate();
}

void PalmGenerator::Generate() {
    ready = true;
    Transform* me = transform();
    lastMyPos = me->position();
    palmPos.clear();
    palmSI.clear();
    palmNormal.clear();

    // The land is the parent's: its renderer's bounds and its collider.
    Transform* parent = me->parent();
    Renderer* land = parent ? parent->gameObject()->GetComponent<Renderer>() : nullptr;
    // Palm positions are plain world offsets from this object, so its axes must match the world's
    // while scattering. Detached, the local scale of one is also the world scale; the parent is
    // put back once the mesh is built.
    if (parent) me->SetParent(nullptr, true);
    me->SetRotation(Quaternion::identity);
    me->SetLocalScale(Vector3::one);
    spread = SpreadFor(MUI_data::GetFloat(eSlider::graphicsQuality));
    // Without a parent or its renderer the arrays stay empty, Sort leaves tooFar set and
    // GenerateMesh switches the renderer off.
    if (land) {
        GameObject* ground = parent->gameObject();
        const PalmScatterRules rules{.spread = spread,
                                     .scaleMin = scaleMin,
                                     .scaleMax = scaleMax,
                                     .slopeLimit = slopeLimit,
                                     .heightLimit = heightLimit,
                                     .tallAbove = tallAbove,
                                     .tallFactor = tallFactor,
                                     .sprites = spriteCount,
                                     .missSkipsNext = true,
                                     .isGround = [ground](const RaycastHit& hit) { return hit.gameObject() == ground; }};
        PalmScatter scatter = ScatterPalms(land->bounds(), me->position(), rules);
        palmPos = std::move(scatter.pos);
        palmNormal = std::move(scatter.normal);
        palmSI = std::move(scatter.si);
    }
    palmShow.assign(palmPos.size(), false);
    Sort();
    GenerateMesh();
    if (parent) me->SetParent(parent, true);
}

void PalmGenerator::Sort() {
    tooFar = true;
    const size_t count = palmPos.size();
    if (count == 0) return;
    // The camera is brought into the frame of palmPos once, which saves adding the object's
    // position to every palm.
    const Vector3 rel = CameraPosition() - transform()->position();
    std::vector<float> key(count);
    palmSortedIdx.resize(count);
    for (size_t i = 0; i < count; ++i) {
        palmSortedIdx[i] = static_cast<int32_t>(i);
        key[i] = (palmPos[i] - rel).sqrMagnitude();
        if (key[i] < farSqr) tooFar = false;
    }
    // Order, showNum and the re-sort distance keep their former values here; GenerateMesh reads
    // none of them while tooFar is set.
    if (tooFar) return;
    std::sort(palmSortedIdx.begin(), palmSortedIdx.end(),
              [&](int32_t a, int32_t b) { return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)]; });
    const float nearest = key[static_cast<size_t>(palmSortedIdx[0])];
    // Distances are squared, so doubling one means multiplying by 4. A nearest palm at 150 units
    // gives 22500 * 4 = 90000, a camera move of 300; one at 50 gives 10000, raised to 40000, a
    // move of 200.
    updateSortDistanceSqr = std::clamp(nearest * 4, resortMinSqr, resortMaxSqr);
    showNum = 0;
    for (size_t j = 0; j < count; ++j) {
        const bool drawn = DrawnAtRank(static_cast<int>(j));
        palmShow[static_cast<size_t>(palmSortedIdx[j])] = drawn;
        if (drawn) ++showNum;
    }
}

void PalmGenerator::GenerateMesh() {
    Renderer* renderer = gameObject()->GetComponent<Renderer>();
    if (tooFar) {
        if (renderer) renderer->SetEnabled(false);
        return;
    }
    // Each drawn palm takes 8 vertices (4 trunk, 4 shadow) and 12 indices. The sizes rely on
    // showNum equalling the number of true entries in palmShow, which Sort sets together.
    const size_t drawn = static_cast<size_t>(showNum);
    std::vector<Vector3> v(8 * drawn);
    std::vector<Vector2> uv(8 * drawn);
    std::vector<Color> col(8 * drawn);
    std::vector<int> idx(12 * drawn);
    const Color colCenter{1, 1, 1, 0.5f};
    size_t k = 0;
    // Ranks run backwards so that far palms come first in the index list and nearer ones blend
    // over them. k counts drawn palms only, which leaves no gaps in the buffers.
    for (size_t rank = palmSortedIdx.size(); rank-- > 0;) {
        const size_t i = static_cast<size_t>(palmSortedIdx[rank]);
        if (!palmShow[i]) continue;
        const size_t m = 8 * k;
        const Vector3 p = palmPos[i], nrm = palmNormal[i];
        const float s = palmSI[i].x;
        const int t = static_cast<int>(palmSI[i].y);
        // The same factor shortens the quad and its texture height, so the sprite is cropped and
        // not squashed. Sprite 1 at scale 15 is 15 * 0.7 = 10.5 high and covers 0.5 * 0.7 = 0.35
        // of the sheet's height.
        const float a = uvy[t];
        // The colours carry data per vertex: red holds the scale times 0.66, alpha tells the trunk
        // sides apart (1 and 0) and is 0.5 on the shadow quad.
        const Color colRight{colourPerScale * s, 1, 1, 1}, colLeft{colourPerScale * s, 1, 1, 0};
        v[m] = p + Vector3{trunkHalf, 0, 0};
        v[m + 1] = p - Vector3{trunkHalf, 0, 0};
        v[m + 2] = p + Vector3{trunkHalf, s * a, 0};
        v[m + 3] = p + Vector3{-trunkHalf, s * a, 0};
        const Vector3 g = p + Vector3{0, shadowLift, 0};
        const float b = shadowSize * s;
        // Both vectors are perpendicular to the ground normal, so the shadow lies along the slope,
        // lifted a little to stay above it. On level ground at scale 15 its corners are 10.5 units
        // from the centre along the x and z axes.
        const Vector3 A = Vector3::Cross(Vector3::forward, nrm) * b, B = Vector3::Cross(Vector3::right, nrm) * b;
        v[m + 4] = g + A;
        v[m + 5] = g + B;
        v[m + 6] = g - A;
        v[m + 7] = g - B;
        const Vector2 corner = PalmSpriteCorner(t);
        const float su = corner.x, sv = corner.y;
        uv[m] = Vector2{su, sv};
        uv[m + 1] = Vector2{su + cellW, sv};
        uv[m + 2] = Vector2{su, sv + cellH * a};
        uv[m + 3] = Vector2{su + cellW, sv + cellH * a};
        uv[m + 4] = Vector2{0.75f, 0.75f};
        uv[m + 5] = Vector2{1, 0.75f};
        uv[m + 6] = Vector2{1, 1};
        uv[m + 7] = Vector2{0.75f, 1};
        col[m] = col[m + 2] = colRight;
        col[m + 1] = col[m + 3] = colLeft;
        for (size_t c = 4; c < 8; ++c) col[m + c] = colCenter;
        const int mi = static_cast<int>(m);
        const int quad[12] = {mi, mi + 3, mi + 1, mi, mi + 2, mi + 3, mi + 4, mi + 5, mi + 7, mi + 5, mi + 6, mi + 7};
        std::copy(std::begin(quad), std::end(quad), idx.begin() + static_cast<std::ptrdiff_t>(12 * k));
        ++k;
    }
    const auto mesh = ClearedPalmMesh(*gameObject());
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(idx));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(col));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    if (renderer) renderer->SetEnabled(true);
    // The vertices are offsets along world axes, so a rotation taken over from the parent is
    // cleared on rebuilds from Update too.
    transform()->SetRotation(Quaternion::identity);
}

void PalmGenerator::Update() {
    if (!ready || Time::time() <= time) return;
    const Vector3 my = transform()->position();
    if ((my - lastMyPos).sqrMagnitude() > 0) {
        // The floating origin or the shore moved the palms: the last sort point moves along.
        lastSortPos = lastSortPos + (my - lastMyPos);
        lastMyPos = my;
    }
    time = Time::time() + checkPeriod;
    const Vector3 cam = CameraPosition();
    if ((cam - lastSortPos).sqrMagnitude() > updateSortDistanceSqr) {
        Sort();
        GenerateMesh();
        lastSortPos = cam;
    }
}
