/*
 * Builds a house from copies of three template objects, each given a mesh drawn from shared lists.
 * Init loads the lists, checks that it has what it needs, and then places the base, the ground
 * floor, the upper floors and the roof in that order. All choices come from the global random
 * sequence, so the order of the draws decides the house; SetSeed wraps Init to make a build
 * repeatable. The base becomes `root`, the parent of every later piece. The templates are
 * destroyed at the end of a build.
 */
#include "world/HouseGenerator.h"

#include <algorithm>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Models.h"

namespace {
// An upper bound on the numbered names tried for one kind of piece.
constexpr int maxMeshes = 32;
constexpr int firstRoofs = 3;
// Ground floor: doors and windows half a house's depth (5) or width (3.5) out, windows
// 0.9 up, the side windows 3 either way (not scaled).
constexpr float halfDepth = 5, halfWidth = 3.5f;
constexpr float doorOffset = 1.5f;
constexpr float groundWindowLift = 0.9f;
constexpr float sideWindowOffset = 3;
// Upper floors: the first 3.5 up, then every 3 (times scaleH); windows 0.8 up.
constexpr float firstFloor = 3.5f, floorHeight = 3;
constexpr float windowLift = 0.8f;
}  // namespace

void HouseGenerator::Describe(TypeBuilder<HouseGenerator>& type) {
    type.Field("block", &HouseGenerator::block)
        .Field("blockBase", &HouseGenerator::blockBase)
        .Field("blockWall", &HouseGenerator::blockWall)
        .Field("seed", &HouseGenerator::seed)
        .Field("side", &HouseGenerator::side)
        .Field("scale", &HouseGenerator::scale)
        .Field("floorMin", &HouseGenerator::floorMin)
        .Field("floorMax", &HouseGenerator::floorMax)
        .Field("doors", &HouseGenerator::doors)
        .Field("balcony", &HouseGenerator::balcony)
        .Message("SetSeed", &HouseGenerator::SetSeed);
}
REGISTER_COMPONENT(HouseGenerator, Component)
REGISTER_TEST_RESET(HouseGenerator)

void HouseGenerator::ResetForTests() {
    // Emptying `basis` is also what makes the next LoadMeshes load again.
    for (MeshList* l : {&basis, &floor, &roof, &balcony_short, &balcony_long, &chimney, &door, &window, &wall_long,
                        &wall_short})
        l->clear();
}

// Numbering must have no gaps: with _0, _1 and _3 present, the list ends after _1.
HouseGenerator::MeshList HouseGenerator::LoadM(const std::string& name) {
    MeshList list;
    for (int i = 0; i < maxMeshes; ++i) {
        std::shared_ptr<Mesh> m = Models::LoadMesh("House/p_house_" + name + "_" + std::to_string(i));
        if (!m) break;
        list.push_back(std::move(m));
    }
    return list;
}

void HouseGenerator::LoadMeshes() {
    // The base list stands for all ten: once it holds a mesh, nothing is loaded again. If no base
    // mesh was found, the next call tries everything anew.
    if (!basis.empty()) return;
    basis = LoadM("base");
    floor = LoadM("floor");
    roof = LoadM("roof");
    balcony_short = LoadM("balcony_short");
    balcony_long = LoadM("balcony_long");
    chimney = LoadM("chimney");
    door = LoadM("door");
    window = LoadM("window");
    wall_long = LoadM("wall_long");
    wall_short = LoadM("wall_short");
}

// The list must not be empty, which CanBuild ensures for the lists Init uses. Each call takes one
// draw from the random sequence, so an extra call changes the rest of the house.
const std::shared_ptr<Mesh>& HouseGenerator::M(const MeshList& list) {
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// Chimneys are not checked because no chimney is placed. Three roofs are the least allowed, since
// a house without upper floors draws among the first three without looking at the list's size.
bool HouseGenerator::CanBuild() const {
    if (!block || !blockBase || !blockWall) {
        Log::Error("HouseGenerator: the piece templates of " + gameObject()->name() + " are gone; nothing built");
        return false;
    }
    for (const MeshList* l : {&basis, &floor, &balcony_short, &balcony_long, &door, &window, &wall_long, &wall_short})
        if (l->empty()) {
            Log::Error("HouseGenerator: a house piece list has no meshes (House/p_house_*); nothing built");
            return false;
        }
    if (roof.size() < firstRoofs) {
        Log::Error("HouseGenerator: fewer than three roofs (House/p_house_roof_*); nothing built");
        return false;
    }
    return true;
}

// The first piece after `root` was cleared hangs on the house itself and becomes the root; later
// ones hang on that root with their world pose kept. Destroying the root therefore removes the
// whole building.
void HouseGenerator::AddPiece(const GameObject& original, const std::shared_ptr<Mesh>& mesh, const Vector3& at,
                              const Quaternion& rotation, float s) {
    GameObject* piece = Object::Instantiate(original, at, rotation);
    Transform* t = piece->transform();
    if (root) {
        t->SetParent(root->transform(), true);
    } else {
        t->SetParent(transform(), true);
        root = piece;
    }
    t->SetLocalScale(Vector3{s, scaleH, s});
    MeshFilter* filter = piece->GetComponent<MeshFilter>();
    if (!filter) filter = piece->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    // Switches the copy on even when its template is inactive.
    piece->SetActive(true);
}

// Uses the general template; the base and the wall rings have their own and go through AddPiece
// directly.
void HouseGenerator::Add(const std::shared_ptr<Mesh>& mesh, const Vector3& at, const Quaternion& rotation, float s) {
    AddPiece(*block, mesh, at, rotation, s);
}

void HouseGenerator::Init() {
    LoadMeshes();
    // Checked before the old root is removed, so a house that cannot be rebuilt stays as it
    // stands.
    if (!CanBuild()) return;
    if (root) Object::DestroyImmediate(root.get());
    // Cleared so that the next piece added, the base, becomes the new root.
    root = nullptr;

    const Vector3 p = transform()->position();
    const float x = p.x, y = p.y, z = p.z;
    const Vector3 fwd = transform()->forward(), right = transform()->right();
    const Quaternion R0 = Quaternion::LookRotation(fwd), R1 = Quaternion::LookRotation(right);
    const Quaternion R2 = Quaternion::LookRotation(-fwd), R3 = Quaternion::LookRotation(-right);
    const float sc = scale;
    // Height grows half as fast as width and never drops below 1: a scale of 1.5 gives 1.25, and
    // 0.8 gives 1.
    scaleH = std::max(1.0f, (sc - 1) * 0.5f + 1);
    AddPiece(*blockBase, M(basis), p, R0, sc);

    // Ground floor: front, back, right, left.
    if (side & sideFront) {
        // The door and the window get opposite sides of the middle: at a scale of 2 they stand 3
        // to the left and right, or the reverse. Without doors the window keeps its off-centre
        // place.
        const float o = Random::Range(0, 2) == 0 ? doorOffset : -doorOffset;
        if (doors) Add(M(door), Vector3{x + o * sc, y, z + halfDepth * sc}, R0, 1);
        Add(M(window), Vector3{x - o * sc, y + groundWindowLift, z + halfDepth * sc}, R0, 1);
    }
    if (side & sideBack) {
        const float o = Random::Range(0, 2) == 0 ? doorOffset : -doorOffset;
        if (doors) Add(M(door), Vector3{x + o * sc, y, z - halfDepth * sc}, R2, 1);
        Add(M(window), Vector3{x - o * sc, y + groundWindowLift, z - halfDepth * sc}, R2, 1);
    }
    // The door is in the middle of a side facade, with a separately drawn window on either side of
    // it.
    for (const auto& [bit, sign, rot] : {std::tuple{sideRight, 1.0f, R1}, std::tuple{sideLeft, -1.0f, R3}}) {
        if (!(side & bit)) continue;
        const float fx = x + sign * halfWidth * sc;
        if (doors) Add(M(door), Vector3{fx, y, z}, rot, 1);
        Add(M(window), Vector3{fx, y + groundWindowLift, z - sideWindowOffset}, rot, 1);
        Add(M(window), Vector3{fx, y + groundWindowLift, z + sideWindowOffset}, rot, 1);
    }

    // Upper floors: front, right, back, left.
    const int k = Random::Range(floorMin, floorMax + 1);
    std::shared_ptr<Mesh> w = M(floor);
    // At ground level 0 and a `scaleH` of 1.25 the first upper floor is at 4.375 and the second at
    // 8.125. After the loop the value is the top of the last floor, where the roof goes.
    float yf = y + firstFloor * scaleH;
    for (int i = 0; i < k; ++i) {
        // The first two upper floors share one wall mesh; from the third on each draws its own.
        if (i >= 2) w = M(floor);
        const Vector3 q{x, yf, z};
        AddPiece(*blockWall, w, q, R0, sc);
        // The sign of the distance picks the facade: positive for front and right, negative for
        // back and left.
        MakeFloorShort(q, R0, sc, halfDepth);
        MakeFloorLong(q, R1, sc, halfWidth);
        MakeFloorShort(q, R2, sc, -halfDepth);
        MakeFloorLong(q, R3, sc, -halfWidth);
        yf += floorHeight * scaleH;
    }

    // Roof: one of the first three on a house without upper floors.
    const int r = Random::Range(0, k > 0 ? static_cast<int>(roof.size()) : firstRoofs);
    const int t = Random::Range(0, 2);
    // The second draw turns the roof by half a circle or leaves it facing forward.
    Add(roof[static_cast<size_t>(r)], Vector3{x, yf, z}, t == 1 ? R0 : R2, sc);

    // From here on the house cannot be rebuilt: once the templates are gone, CanBuild logs an
    // error and Init returns, leaving the house as it is.
    Object::Destroy(block.get());
    Object::Destroy(blockBase.get());
    Object::Destroy(blockWall.get());
}

// Fills a front or back facade, `w` being its unscaled distance from the middle along z. With
// balconies switched off, the draws meant for them give windows instead.
void HouseGenerator::MakeFloorShort(const Vector3& q, const Quaternion& rotation, float s, float w) {
    const int a = Random::Range(0, 100);
    const float zf = q.z + s * w;
    if (a == 20) {
        Add(M(wall_short), Vector3{q.x, q.y, zf}, rotation, s);
    } else if (a <= 64 && balcony) {
        Add(M(balcony_short), Vector3{q.x, q.y, zf}, rotation, s);
    } else {
        // One mesh is drawn for the whole facade, so its windows match. They come as a pair 1.5
        // either side of the middle or as three spaced 2 apart, both times the scale.
        const std::shared_ptr<Mesh>& m = M(window);
        if (Random::Range(0, 2) == 0) {
            Add(m, Vector3{q.x + 1.5f * s, q.y + windowLift, zf}, rotation, 1);
            Add(m, Vector3{q.x - 1.5f * s, q.y + windowLift, zf}, rotation, 1);
        } else {
            Add(m, Vector3{q.x, q.y + windowLift, zf}, rotation, 1);
            Add(m, Vector3{q.x + 2 * s, q.y + windowLift, zf}, rotation, 1);
            Add(m, Vector3{q.x - 2 * s, q.y + windowLift, zf}, rotation, 1);
        }
    }
}

// Fills a right or left facade, `w` lying along x. Of the 100 values drawn, 20 give a blank wall,
// 40 a balcony and 40 windows; without balconies 80 give windows.
void HouseGenerator::MakeFloorLong(const Vector3& q, const Quaternion& rotation, float s, float w) {
    const int a = Random::Range(0, 100);
    const float xf = q.x + s * w;
    if (a <= 19) {
        Add(M(wall_long), Vector3{xf, q.y, q.z}, rotation, s);
    } else if (a <= 59 && balcony) {
        Add(M(balcony_long), Vector3{xf, q.y, q.z}, rotation, s);
    } else {
        const std::shared_ptr<Mesh>& m = M(window);
        // Four matching windows 2.5 apart, times the scale: at a scale of 2 they stand at 7.5,
        // 2.5, -2.5 and -7.5.
        for (const float c : {3.75f, 1.25f, -1.25f, -3.75f}) Add(m, Vector3{xf, q.y + windowLift, q.z + c * s}, rotation, 1);
    }
}

// The same seed with the same settings and meshes gives the same house. Init does not read `seed`;
// it is stored so that NextSeed can count on from it.
void HouseGenerator::SetSeed(int s) {
    const Random::State saved = Random::GetState();
    seed = s;
    Random::InitState(s);
    Init();
    Random::SetState(saved);
}

void HouseGenerator::NextSeed() { SetSeed(seed + 1); }
