/*
 * Scatters palms over the parent's land and keeps them as one mesh of quads that is turned on the
 * CPU. Update picks one of two refreshes by how far the camera has moved: UpdateMesh only
 * recomputes the corners, while Sort followed by GenerateMesh also renews the drawing order. Sort
 * reorders the palm arrays themselves, so the index of a palm is also its place in the mesh.
 * Corners reads lastCamPos, which Update must therefore set before either refresh.
 */
#include "world/PalmGenerator_noshadow.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Bounds.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "world/PalmScatter.h"
#include "world/Tangent.h"

namespace {
constexpr float slopeLimit = 0.95f;
constexpr float heightLimit = 60;
constexpr int spriteCount = 6;
constexpr int startFrames = 5;
// Per-frame checks: after a camera move of 20 (squared 400), every 0.15 s; a move of 100
// (squared 10000) since the last sort sorts and rebuilds, a smaller one only turns the quads.
constexpr float turnMoveSqr = 400;
constexpr float sortMoveSqr = 10000;
constexpr float checkPeriod = 0.15f;
}  // namespace

void PalmGenerator_noshadow::Describe(TypeBuilder<PalmGenerator_noshadow>& type) {
    type.Field("scaleMin", &PalmGenerator_noshadow::scaleMin)
        .Field("scaleMax", &PalmGenerator_noshadow::scaleMax)
        .Field("spread", &PalmGenerator_noshadow::spread)
        .Message("Generate", &PalmGenerator_noshadow::Generate);
}
REGISTER_COMPONENT(PalmGenerator_noshadow, Component)

void PalmGenerator_noshadow::Start() { StartCoroutine(StartRoutine()); }

Routine PalmGenerator_noshadow::StartRoutine() {
    tangent = gameObject()->GetComponent<Tangent>();
    for (int i = 0; i < startFrames; ++i) co_await NextFrame{};
    Generate();
    // Set only after the first build, so Update does not touch the mesh during the waiting frames.
    ready = true;
}

void PalmGenerator_noshadow::Generate() {
    Transform* me = transform();
    palmPos.clear();
    palmSI.clear();
    Transform* parent = me->parent();
    Renderer* land = parent ? parent->gameObject()->GetComponent<Renderer>() : nullptr;
    if (parent) me->SetParent(nullptr, true);
    me->SetRotation(Quaternion::identity);
    me->SetLocalScale(Vector3::one);
    // ScatterPalms divides by the spread and steps its loops by it, so zero or less must not reach
    // it; spread is a registered field and can hold other values than its default.
    if (land && spread > 0) {
        // The rules left out keep their defaults: tallFactor 1 makes tallAbove without effect, and
        // a missed ray does not skip the next point.
        const PalmScatterRules rules{
            .spread = spread,
            .scaleMin = scaleMin,
            .scaleMax = scaleMax,
            .slopeLimit = slopeLimit,
            .heightLimit = heightLimit,
            .sprites = spriteCount,
            .isGround = [](const RaycastHit& hit) { return hit.gameObject()->CompareTag("Island"); }};
        PalmScatter scatter = ScatterPalms(land->bounds(), me->position(), rules);
        palmPos = std::move(scatter.pos);
        palmSI = std::move(scatter.si);
    }
    palmDist.assign(palmPos.size(), 0);
    Sort();
    GenerateMesh();
}

// The three arrays describe the same palm at the same index, so they must be swapped together.
void PalmGenerator_noshadow::Swap(size_t i, size_t j) {
    std::swap(palmPos[i], palmPos[j]);
    std::swap(palmSI[i], palmSI[j]);
    std::swap(palmDist[i], palmDist[j]);
}

void PalmGenerator_noshadow::Sort() {
    Transform* cam = CameraMovement::t.get();
    const Vector3 rel = (cam ? cam->position() : Vector3::zero) - transform()->position();
    const size_t count = palmPos.size();
    for (size_t i = 0; i < count; ++i) palmDist[i] = (palmPos[i] - rel).magnitude();
    // An exchange sort: after each outer pass, slot i holds the farthest of the palms left. It
    // makes n(n - 1)/2 comparisons, 499500 for 1000 palms, which is why Update asks for it only
    // after long moves. Writing i + 1 < count keeps the unsigned bound from wrapping when there
    // are no palms.
    for (size_t i = 0; i + 1 < count; ++i)
        for (size_t j = i; j + 1 < count; ++j)
            if (palmDist[j + 1] > palmDist[i]) Swap(j + 1, i);
}

void PalmGenerator_noshadow::Corners(size_t k, std::vector<Vector3>& v) const {
    const Vector3 p = palmPos[k];
    const float s = palmSI[k].x;
    const Vector3 toPalm = p + transform()->position() - lastCamPos;
    // The cross product with up is horizontal, so the quad turns about the vertical only and stays
    // upright. With the camera straight above or below the palm it has no length; side becomes
    // zero and the quad collapses to a line instead of dividing by zero.
    Vector3 side = Vector3::Cross(toPalm, Vector3::up);
    side = side.magnitude() > 1e-5f ? side.normalized() : Vector3::zero;
    // Half the width is a third of the scale: scale 12 gives a quad 8 wide and 12 high, the 2:3
    // proportion of palmCellW to palmCellH.
    const Vector3 h = side * (s / 3);
    v[4 * k] = p + h;
    v[4 * k + 1] = p - h;
    v[4 * k + 2] = p + h + Vector3{0, s, 0};
    v[4 * k + 3] = p - h + Vector3{0, s, 0};
}

void PalmGenerator_noshadow::GenerateMesh() {
    const size_t count = palmPos.size();
    std::vector<Vector3> v(4 * count);
    std::vector<Vector2> uv(4 * count);
    std::vector<int> idx(6 * count);
    for (size_t k = 0; k < count; ++k) {
        Corners(k, v);
        const int t = static_cast<int>(palmSI[k].y);
        const Vector2 c = PalmSpriteCorner(t);
        uv[4 * k] = c;
        uv[4 * k + 1] = c + Vector2{palmCellW, 0};
        uv[4 * k + 2] = c + Vector2{0, palmCellH};
        uv[4 * k + 3] = c + Vector2{palmCellW, palmCellH};
        const int m = static_cast<int>(4 * k);
        const int quad[6] = {m, m + 3, m + 1, m, m + 2, m + 3};
        std::copy(std::begin(quad), std::end(quad), idx.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
    const auto mesh = ClearedPalmMesh(*gameObject());
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(idx));
    mesh->SetUv(std::move(uv));
    FinishMesh();
    transform()->SetRotation(Quaternion::identity);
}

void PalmGenerator_noshadow::UpdateMesh() {
    MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    // Replacing the vertices alone works only while the mesh has four for each palm, 800 for 200
    // palms; otherwise everything is built anew. Texture coordinates and triangles stay valid
    // because the order changes only in Sort.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() != static_cast<int>(4 * palmPos.size())) {
        GenerateMesh();
        return;
    }
    std::vector<Vector3> v(4 * palmPos.size());
    for (size_t k = 0; k < palmPos.size(); ++k) Corners(k, v);
    filter->sharedMesh()->SetVertices(std::move(v));
    FinishMesh();
}

// Normals and bounds follow from the vertices, so both ways of changing these end here. By then
// the object has a filter with a mesh.
void PalmGenerator_noshadow::FinishMesh() {
    const auto& mesh = gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    Tangent::CreateTangent(*mesh);
}

void PalmGenerator_noshadow::Update() {
    Transform* cam = CameraMovement::t.get();
    if (!ready || Time::time() <= time || !cam) return;
    const Vector3 at = cam->position();
    // lastCamPos moves on only when a refresh happens, so slow drifts add up until they pass 20
    // units.
    if ((at - lastCamPos).sqrMagnitude() <= turnMoveSqr) return;
    time = Time::time() + checkPeriod;
    lastCamPos = at;
    // With camera steps of 30 units in one direction, the moves to 30, 60 and 90 turn the quads
    // and the one to 120 sorts, since 14400 exceeds 10000.
    if ((lastCamPos - lastSortPos).sqrMagnitude() > sortMoveSqr) {
        Sort();
        GenerateMesh();
        lastSortPos = lastCamPos;
    } else {
        UpdateMesh();
    }
}
