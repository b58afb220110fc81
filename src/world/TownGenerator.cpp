/*
 * Builds a harbour town from templates: a waterfront, wall rows behind it, and up to three rows of
 * house blocks, with a church in the first. The player's area gives the seed and the town's size
 * gives a table row, from which Init derives piece counts, street widths and block lengths. Pieces
 * are laid out from the world origin into two containers, rootW for waterfront and walls and rootB
 * for buildings, which are attached to the town only at the end. The draws come from the global
 * generator in a fixed order, so adding or moving one changes everything placed after it.
 */
#include "world/TownGenerator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "state/Player.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "world/HouseGenerator.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// Row heights: the waterfront's, then 5 more for each wall row.
constexpr float h0 = 6.5f;
constexpr float rowRise = 5;
constexpr float lowQuality = 0.3f, highQuality = 0.9f;
constexpr int minPiecesLow = 5, lowQualityCut = 2;
// The street width is this plus the table's piece count: 26 for a town of 6 pieces.
constexpr float streetBase = 20;
constexpr float firstRowStreetFactor = 1.2f;
constexpr float thirdRowStreetFactor = 1.5f;
constexpr int houseFloorMinCap = 2, houseFloorMaxCap = 4;
constexpr float wShift = 50, bShift = 55;
const Vector3 flagPosition{0, 25, 13};
// House footprints of a block, in units of the house's scale.
constexpr float halfWidth = 3.5f, halfDepth = 5;
// Length along the row that a house takes: a long one lies sideways (2 * halfDepth), a short one
// shows its width (2 * halfWidth).
constexpr float longHouse = 10, shortHouse = 7, minRest = 6;
constexpr float cursorGap = 0.5f;
}  // namespace

void TownGenerator::Describe(TypeBuilder<TownGenerator>& type) {
    type.Field("block", &TownGenerator::block)
        .Field("seed", &TownGenerator::seed)
        .Field("scaleRange", &TownGenerator::scaleRange)
        .Field("root", &TownGenerator::root)
        .Field("flag", &TownGenerator::flag)
        .Field("bank", &TownGenerator::bank)
        .Field("wall", &TownGenerator::wall)
        .Field("church", &TownGenerator::church)
        .Field("side", &TownGenerator::side)
        .Field("bankSize", &TownGenerator::bankSize)
        .Field("floorMin", &TownGenerator::floorMin)
        .Field("floorMax", &TownGenerator::floorMax)
        .Message("InitRandom", &TownGenerator::InitRandom);
}
REGISTER_COMPONENT(TownGenerator, Component)

TownGenerator::SizeRow TownGenerator::SizeTable(int townSize, int area) {
    // A third building row appears only with two wall rows, because it stands at the height of the
    // second. The default row's -1 tells Init to keep the floor limits already set.
    switch (townSize) {
        case 1: return {0, 0, 3, 1, false};
        case 2: return area % 2 == 0 ? SizeRow{0, 1, 5, 1, false} : SizeRow{0, 1, 4, 2, true};
        case 3: return {0, 2, 6, 2, true};
        case 4: return {1, 3, 8, 2, true};
        default: return {-1, -1, 0, 0, false};
    }
}

int TownGenerator::PieceCount(int c, float quality) {
    // Low quality takes two pieces away but never leaves fewer than 3: 8 becomes 6, and 3 stays 3.
    // Above 0.9 quality, 8 becomes 9.
    int count = quality < lowQuality ? std::max(c, minPiecesLow) - lowQualityCut : c;
    if (quality > highQuality) count += 1;
    return count;
}

void TownGenerator::Start() { StartCoroutine(StartRoutine()); }

Routine TownGenerator::StartRoutine() {
    // The area serves as the seed, so the draws follow from the place and not from the moment of
    // arrival.
    seed = Player::area;
    const Location* l = Map::GetLocation(Player::area);
    size = l ? l->size : 0;
    co_await NextFrame{};
    Init();
}

void TownGenerator::InitRandom() {
    seed += 1;
    Init();
}

int TownGenerator::R(int i) {
    // With a single choice the loop below would never end once lastR equals it. The max turns an
    // empty or negative range into 0, so callers must still check the index against their list.
    if (i < 2) return std::max(0, Random::Range(0, i));
    int r;
    // Redraws until the value differs from the last pick. lastR is shared with PickMiddle and the
    // house choice in CreateBlock, so a pick from one list also rules out that number in the next.
    do r = Random::Range(0, i);
    while (r == lastR);
    lastR = r;
    return r;
}

float TownGenerator::R(float i) { return Random::Range(0.0f, i); }
float TownGenerator::R(float a, float b) { return Random::Range(a, b); }
float TownGenerator::S() { return Random::Range(scaleRange.x, scaleRange.y); }

int TownGenerator::PickMiddle() {
    int r;
    do r = Random::Range(0, 3);
    while (r == lastR);
    lastR = r;
    return r;
}

float TownGenerator::GetY(float x, float, float z) const {
    // The ground and the buildings placed so far, where they now stand.
    Physics::SyncTransforms();
    RaycastHit hit;
    // Looks down from height 200 to -155 and returns the first surface met, or 0 when there is
    // none.
    return Physics::Raycast(Vector3{x, 200, z}, Vector3::down, hit, 355) ? hit.point.y : 0;
}

float TownGenerator::GetZ() const {
    Physics::SyncTransforms();
    RaycastHit hit;
    return Physics::Raycast(Vector3{0, 6.5f, 70}, Vector3::back, hit, 355) ? hit.point.z : 0;
}

void TownGenerator::Place(const std::vector<Ref<GameObject>>& list, int index, const Vector3& at,
                          GameObject* container) {
    // A bad index and an empty slot are treated alike: the place stays empty and building goes on,
    // with one log entry for the component.
    GameObject* original = index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                                               : nullptr;
    if (!original) {
        if (!missingReported_)
            Log::Error("TownGenerator: a town piece is missing on " + gameObject()->name() + "; the town has a gap");
        missingReported_ = true;
        return;
    }
    GameObject* piece = Object::Instantiate(*original, at, Quaternion::identity);
    // The templates are inactive by now, so the copy is switched on explicitly.
    piece->SetActive(true);
    piece->transform()->SetParent(container->transform(), true);
}

void TownGenerator::Init() {
    // The generator is shared with the rest of the game. Its state is put back on both ways out,
    // so that building a town does not fix the random numbers drawn elsewhere.
    const Random::State saved = Random::GetState();
    Random::InitState(seed);
    houses.clear();

    for (const auto& c : church)
        if (c) c->SetActive(false);
    if (block) block->SetActive(false);
    // Removed at once, so the previous containers are gone before new ones are built in the same
    // call.
    if (rootW) Object::DestroyImmediate(rootW.get());
    if (rootB) Object::DestroyImmediate(rootB.get());
    if (!root) {
        Log::Error("TownGenerator: no root template on " + gameObject()->name() + "; no town built");
        Random::SetState(saved);
        return;
    }
    // Both stand at the world origin without rotation, so the coordinates used below are also
    // positions within the container.
    rootW = Object::Instantiate(*root, Vector3::zero, Quaternion::identity);
    rootB = Object::Instantiate(*root, Vector3::zero, Quaternion::identity);
    root->SetActive(false);
    rootW->SetActive(true);
    rootB->SetActive(true);
    for (const auto* list : {&bank, &wall, &side})
        for (const auto& piece : *list)
            if (piece) piece->SetActive(false);
    if (flag) flag->transform()->SetLocalPosition(flagPosition);

    const int area = Player::area;
    const SizeRow row = SizeTable(size, area);
    if (row.floorMin >= 0) {
        floorMin = row.floorMin;
        floorMax = row.floorMax;
    }
    const int c = row.pieces;
    streetWidth = static_cast<float>(c) + streetBase;

    const int count = PieceCount(c, MUI_data::GetFloat(eSlider::graphicsQuality));
    const float d = Random::Range(20.0f, 35.0f);
    // Number of blocks in the first row: waterfront length over a block of d plus its street. With
    // bankSize 40, 6 pieces, street 26 and d = 30, that is 240 / 56, cut to 4.
    const int n = static_cast<int>(bankSize * static_cast<float>(count) / (d + streetWidth));

    // The waterfront between its two end pieces; the quay's middle uses the first three.
    GameObject* w = rootW.get();
    // Pieces are centred on multiples of bankSize, so the end pieces sit half a bankSize beyond
    // the outer centres.
    Place(side, 0, Vector3{-bankSize / 2, h0, static_cast<float>(posZ[0])}, w);
    const int m = count / 2;
    for (int i = 0; i < count; ++i) {
        // The middle is four pieces wide: with 6 pieces m is 3, so indices 2 to 5 use PickMiddle.
        const int piece = i >= m - 1 && i <= m + 2 ? PickMiddle() : R(static_cast<int>(bank.size()));
        Place(bank, piece, Vector3{static_cast<float>(i) * bankSize, h0, static_cast<float>(posZ[0])}, w);
    }
    Place(side, 1, Vector3{static_cast<float>(count) * bankSize - bankSize / 2, h0, static_cast<float>(posZ[0])}, w);

    // Wall rows, each 5 higher and further back.
    float h[3] = {h0, 0, 0};
    for (int j = 1; j <= row.wallRows; ++j) {
        // Gives heights 11.5 and 16.5. The building rows behind reuse them, so the walls must be
        // done first.
        h[j] = h[j - 1] + rowRise;
        for (int k = 0; k < count; ++k)
            Place(wall, R(static_cast<int>(wall.size())),
                  Vector3{static_cast<float>(k) * bankSize, h[j], static_cast<float>(posZ[static_cast<size_t>(j)])}, w);
    }

    // The church stands at block o + 1 of the first row, never in a size-1 town.
    const int o = R(n - 2);
    // The draw above happens for a size-1 town as well. With 4 blocks o is 0 or 1, so the church
    // stands at block 1 or 2 and never at an end; with a single block the index is out of reach
    // and no church is built.
    const int churchAt = size == 1 ? -1 : o + 1;

    buildingRow = 0;
    const float span = bankSize * static_cast<float>(count);
    if (n > 0) {
        // Continuing with 240 / 4 and street 26: L = 60 - 31.2 = 28.8, and blocks start every
        // 54.8.
        const float L = span / static_cast<float>(n) - firstRowStreetFactor * streetWidth;
        for (int j = 0; j < n; ++j) {
            const float x = (L + streetWidth) * static_cast<float>(j);
            if (j == churchAt) CreateChurch(x, h0, static_cast<float>(posZh[0]), L);
            else CreateBlock(true, x, h0, static_cast<float>(posZh[0]), L);
        }
    }

    buildingRow = 1;
    // One block fewer than in front, so its streets do not line up with the first row's. For 3
    // blocks over 240, L2 = 80 - 26 = 54.
    const int r2 = n > 1 ? n - 1 : n;
    const float L2 = r2 > 0 ? span / static_cast<float>(r2) - streetWidth : 0;
    Vector3 at{0, h[1], static_cast<float>(posZh[1])};
    // Only x is computed anew: y and z come from the corner the previous block returned, so each
    // block starts at the depth where the last one closed.
    for (int j = 0; j < r2; ++j) at = CreateBlock(false, (L2 + streetWidth) * static_cast<float>(j), at.y, at.z, L2);

    if (row.thirdRow) {
        buildingRow = 2;
        // Houses of the back row get one more floor. This does not add up over rebuilds, because
        // each size that has a third row also resets both limits from the table.
        floorMin += 1;
        floorMax += 1;
        at = Vector3{0, h[2], static_cast<float>(posZh[2])};
        // Shifts the row by half a block, to stand across the streets in front: L2 = 54 gives 27.
        // A lone block is not shifted.
        const float wOff = r2 >= 2 ? static_cast<float>(static_cast<int>(L2 * 0.5f)) : 0;
        const int blocks = r2 >= 2 ? r2 - 1 : r2 == 1 ? 1 : 0;
        for (int k = 0; k < blocks; ++k)
            at = CreateBlock(false, wOff + (L2 + thirdRowStreetFactor * streetWidth) * static_cast<float>(k), at.y,
                             at.z, L2);
    }

    for (const auto* list : {&bank, &wall})
        for (const auto& piece : *list)
            if (piece) Object::Destroy(piece.get());
    // Sent after the last piece is attached, so a receiver finds the container complete.
    rootW->SendMessage("MergeMeshNow", {}, SendMessageOptions::DontRequireReceiver);
    rootB->SendMessage("MergeMeshNow", {}, SendMessageOptions::DontRequireReceiver);

    const Vector3 local = root->transform()->localPosition();
    for (const auto& [container, shift] : {std::pair{rootW.get(), wShift}, std::pair{rootB.get(), bShift}}) {
        container->transform()->SetParent(transform(), true);
        // Pieces start at x = 0, so half the waterfront's length is taken off to centre them. With
        // 6 pieces of 40 the shift is -170 for the waterfront and -175 for the buildings, relative
        // to the root template.
        container->transform()->SetLocalPosition(local + Vector3{-bankSize * static_cast<float>(count) / 2 - shift, 0, 0});
    }
    Random::SetState(saved);
}

Vector3 TownGenerator::CreateChurch(float x, float y, float z, float L) {
    const int pick = R(static_cast<int>(church.size()));
    // An empty list makes R return 0, which fails this test. The plot then stays empty, but its
    // end is still returned.
    if (pick < static_cast<int>(church.size()) && church[static_cast<size_t>(pick)]) {
        GameObject* c = Object::Instantiate(*church[static_cast<size_t>(pick)], Vector3{x + L / 2, y, z},
                                            transform()->rotation());
        c->SetActive(true);
        c->transform()->SetParent(rootB->transform(), true);
    } else {
        Log::Error("TownGenerator: no church on " + gameObject()->name());
    }
    return Vector3{x + L, y, z};
}

// Lays one block along x: an optional end house, a corner house, a run of houses that uses up L,
// and an optional closing house. Returns a corner at the closing house's depth, which the caller
// uses as the next block's z.
Vector3 TownGenerator::CreateBlock(bool front, float x, float y, float z, float L) {
    const Quaternion A = Quaternion::LookRotation(transform()->forward());
    const Quaternion B = Quaternion::LookRotation(-transform()->right());
    const bool ends = front && MUI_data::GetFloat(eSlider::graphicsQuality) >= lowQuality;
    // Drawn even when the end house is left out, because the corner house is positioned from it.
    const float s1 = S();
    if (ends) CreateHouse(x, y, z, A, s1, HouseGenerator::sideLeft);

    const float x1 = x - halfWidth * s1, z1 = z + halfDepth * s1;
    const float s2 = S();
    // With x = 0, z = 0 and both scales 1, x1 is -3.5 and z1 is 5, so this house is centred at
    // (1.5, 8.5) and the run starts at u = 7.
    CreateHouse(x1 + halfDepth * s2, y, z1 + halfWidth * s2, B, s2, HouseGenerator::sideFront | HouseGenerator::sideRight);
    const float z2 = z1 + halfWidth * s2;
    float u = x1 + 2 * halfDepth * s2 + cursorGap;
    float t = halfDepth * s2;

    // Each pass takes at least 7 * s off L, so the scales must be positive for the loop to end.
    // With scale 1 and L = 28.8, long, short, long leaves 18.8, 11.8 and 1.8, and the run stops.
    while (L > minRest) {
        const float s = S();
        bool isLong = false;
        // A long house is considered only if it fits entirely; a short one may overrun the end a
        // little. Since 0 and 1 are the only choices, the shared lastR makes the two kinds
        // alternate.
        if (L >= longHouse * s) {
            int r;
            do r = Random::Range(0, 2);
            while (r == lastR);
            lastR = r;
            isLong = r == 0;
        }
        if (isLong) {
            L -= longHouse * s;
            // Half the house's length before placing it and half after, so u is its centre in
            // between and its far edge afterwards.
            u += halfDepth * s;
            CreateHouse(u, y, z2, B, s, L > minRest * s ? HouseGenerator::sideRight : HouseGenerator::sideRight | HouseGenerator::sideBack);
            u += halfDepth * s;
            // Half the extent across the row of the latest house; after the loop it tells where
            // the closing house has to start.
            t = halfWidth * s;
        } else {
            L -= shortHouse * s;
            u += halfWidth * s;
            CreateHouse(u, y, z2, A, s, L <= minRest * s ? HouseGenerator::sideFront | HouseGenerator::sideRight : HouseGenerator::sideFront);
            u += halfWidth * s;
            t = halfDepth * s;
        }
    }

    const float s4 = S();
    // Lines the closing house up with the run's right edge and puts it directly against the last
    // house's side toward lower z.
    const float xe = u - halfWidth * s4, ze = z2 - t - halfDepth * s4;
    if (ends) CreateHouse(xe, y, ze, A, s4, HouseGenerator::sideRight);
    return Vector3{xe + halfDepth * s4, y, ze};
}

void TownGenerator::CreateHouse(float x, float y, float z, const Quaternion& rotation, float scale, int houseSide) {
    if (!block) {
        if (!missingReported_) Log::Error("TownGenerator: no house template on " + gameObject()->name());
        missingReported_ = true;
        return;
    }
    GameObject* house = Object::Instantiate(*block, Vector3{x, y, z}, Quaternion::identity);
    house->SetActive(true);
    houses.emplace_back(house);
    if (HouseGenerator* g = house->GetComponent<HouseGenerator>()) {
        g->side = houseSide;
        g->scale = scale;
        // The caps apply here and leave the members alone, so the back row's raised limits stay
        // intact for its other blocks.
        g->floorMin = std::min(floorMin, houseFloorMinCap);
        g->floorMax = std::min(floorMax, houseFloorMaxCap);
        // buildingRow must be set before a row is built: doors for the first two rows, balconies
        // for the first alone.
        g->doors = buildingRow < 2;
        g->balcony = buildingRow == 0;
        // Runs after the settings above, which it is meant to use, and before the house is turned,
        // so it works on an unrotated object.
        g->Init();
    }
    house->transform()->SetRotation(rotation);
    house->transform()->SetParent(rootB->transform(), true);
}
