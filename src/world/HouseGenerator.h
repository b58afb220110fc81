#pragma once
// A town house assembled from small mesh pieces: a base, doors and windows on the ground
// floor, a wall ring with short and long facades (windows, balconies or blank walls) for
// each upper floor, and a roof. The town copies the house template, sets the facades with
// detail, the scale, the floor range, doors and balconies, and asks it to build; the house
// draws from the global random sequence without seeding it. The piece meshes are loaded
// once per process. A component of the house object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Mesh;
struct Quaternion;
struct Vector3;
template <class T> class TypeBuilder;

class HouseGenerator : public Component {
public:
    using MeshList = std::vector<std::shared_ptr<Mesh>>;

    // Builds with the current global random sequence. Logged and nothing built when a
    // piece template or a mesh list it needs is missing.
    void Init();
    // A seeded build that leaves the global random sequence as it was.
    void SetSeed(int s);
    void NextSeed();
    // Loads the ten mesh lists once per process.
    static void LoadMeshes();
    // The meshes "House/p_house_<name>_0", "_1", ... up to the first missing one, at most 32.
    static MeshList LoadM(const std::string& name);

    // Facade bits of `side`.
    static constexpr int sideFront = 1, sideRight = 2, sideBack = 4, sideLeft = 8;

    static void Describe(TypeBuilder<HouseGenerator>& type);
    static void ResetForTests();

    Ref<GameObject> block, blockBase, blockWall;
    int32_t seed = 0;
    Ref<GameObject> root;
    int32_t side = 1;
    float scale = 0;
    float scaleH = 1;
    int32_t floorMin = 0, floorMax = 3;
    bool doors = true;
    bool balcony = true;

    // The shared mesh lists (one set for all houses).
    static inline MeshList basis, floor, roof, balcony_short, balcony_long, chimney, door, window, wall_long,
        wall_short;

private:
    static const std::shared_ptr<Mesh>& M(const MeshList& list);
    void AddPiece(const GameObject& original, const std::shared_ptr<Mesh>& mesh, const Vector3& at,
                  const Quaternion& rotation, float s);
    void Add(const std::shared_ptr<Mesh>& mesh, const Vector3& at, const Quaternion& rotation, float s);
    void MakeFloorShort(const Vector3& q, const Quaternion& rotation, float s, float w);
    void MakeFloorLong(const Vector3& q, const Quaternion& rotation, float s, float w);
    bool CanBuild() const;
};
