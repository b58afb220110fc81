#pragma once
// Lays out a town on its island from draws seeded by the area number: a waterfront row of
// pieces between two end pieces, one or two rows of wall pieces further up and back, and
// up to three rows of house blocks with a church, each house built by its HouseGenerator
// inside the same seeded block, so a town looks the same on every visit and the global
// random sequence goes on afterwards as before. The town's size decides its width, rows,
// floors and streets; the graphics-quality slider thins it. A component of the town's
// area object.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
struct Quaternion;
template <class T> class TypeBuilder;

class TownGenerator : public Component {
public:
    // One row of the size table.
    struct SizeRow {
        int floorMin, floorMax;
        int pieces;
        int wallRows;
        bool thirdRow;
    };
    // The row for a town size and area (a size-2 town differs by the area's parity);
    // none (0 pieces, no rows) for a size outside 1..4.
    static SizeRow SizeTable(int size, int area);
    // The waterfront's piece count for c pieces and a graphics-quality slider value.
    static int PieceCount(int c, float quality);

    void Start() override;
    // Builds the town with `seed`.
    void Init();
    // Builds the next seed's town (also the message "InitRandom").
    void InitRandom();

    // The no-repeat picker: an index in [0, i), differing from the last pick when i >= 2;
    // never negative.
    int R(int i);
    float R(float i);
    float R(float a, float b);
    float S();
    // Heights and depths by rays (unused by the build).
    float GetY(float x, float y, float z) const;
    float GetZ() const;

    static void Describe(TypeBuilder<TownGenerator>& type);

    Ref<GameObject> block;
    int32_t seed = 0;
    Vector2 scaleRange{1.3f, 1.6f};
    Ref<GameObject> root;
    Ref<GameObject> flag;
    std::vector<Ref<GameObject>> bank, wall, church, side;
    float bankSize = 30;
    float streetWidth = 27;
    int32_t floorMin = 0, floorMax = 3;
    int32_t buildingRow = 0;
    std::vector<int32_t> posZ{-32, -59, -88};
    std::vector<int32_t> posZh{-15, -50, -80};
    int32_t size = 0;
    int32_t lastR = -1;
    Ref<GameObject> rootW, rootB;
    // The houses of the last build, in building order.
    std::vector<Ref<GameObject>> houses;

private:
    Routine StartRoutine();
    // A piece of list at a position under container; nothing (logged) from an empty list.
    void Place(const std::vector<Ref<GameObject>>& list, int index, const Vector3& at, GameObject* container);
    Vector3 CreateChurch(float x, float y, float z, float L);
    Vector3 CreateBlock(bool front, float x, float y, float z, float L);
    void CreateHouse(float x, float y, float z, const Quaternion& rotation, float scale, int houseSide);
    // The pick from [0, 3) that differs from the last pick (the quay's middle pieces).
    int PickMiddle();
    bool missingReported_ = false;
};
