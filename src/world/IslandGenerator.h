#pragma once
// The terrain of an area's island: a grid mesh whose heights come from a heightmap mixed
// by channel weights (or Perlin noise, or a wave pattern), with jittered grid points, a
// smoothing pass and triangles only where there is land. The area generators seed it
// with the area number, so an island has the same shape on every visit; its draws leave
// the global random sequence as it was. A component of the island object.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Mesh;
class Texture2D;
template <class T> class TypeBuilder;

class IslandGenerator : public Component {
public:
    void SetSeed(int s) { seed = s; }
    // (scaleG, scaleB, scaleA, scale).
    void SetGBAS(const Vector4& v);
    void SetHMap(const std::shared_ptr<Texture2D>& t) { hmap = t; }
    // Draws the island's parameters with the generator seeded by `seed` (stepped first with
    // changeSeed) and builds; the global random state is restored afterwards.
    void InitRandom();
    // Builds from the current fields. Needs the work texture, and the heightmap unless
    // `waves` is set (logged and nothing built without them).
    void Init();

    static void Describe(TypeBuilder<IslandGenerator>& type);

    int segmentX = 10, segmentZ = 10;
    float sizeX = 10, sizeZ = 10;
    float scale = 1;
    float scaleR = 1, scaleG = 0, scaleB = 0, scaleA = 0;
    float displacement = 0.2f;
    bool createTangent = false;
    bool square = false;
    bool town = false, cannibals = false;
    float smooth = 0;
    bool perlin = false;
    bool waves = false;
    float perlinScale = 10;
    std::shared_ptr<Texture2D> tmpTex;
    std::shared_ptr<Texture2D> hmap;
    int seed = 0;
    bool changeSeed = false;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    int vertX = 0, vertZ = 0;
    std::shared_ptr<Mesh> mesh;
    bool flipX = false;

private:
    // Fills the work texture's red channel with the heights to sample.
    void PrepareWorkTexture();
};
