#pragma once
// The square shore mesh around the player: the streaming tells it, after every shift of
// the world, where the player is on the world's shore map (centre and window in texture
// coordinates, side in scene units), then asks it to rebuild the ground and its palms.
// One per sea scene, made by OpenWorldGenerator from its shore template.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
class Mesh;
class Texture2D;
struct SendMessageParams;
template <class T> class TypeBuilder;

class ShoreGenerator : public Component {
public:
    // "SetCenter": the centre of the window in the shore map's texture coordinates.
    void SetCenter(Vector2 c) { center = c; }
    // "SetScaleXZ": the side of the window in texture coordinates.
    void SetScaleXZ(float c) { scaleXZ = c; }
    // "SetSize": the side of the shore square in scene units.
    void SetSize(float c) { sizeX = sizeZ = c; }
    // "GenerateGround": rebuilds the grid; the triangle index count goes to p.iret1 (0
    // when the window holds no land). The palm generator becomes the shore's child.
    void GenerateGround(SendMessageParams& p);
    // "GeneratePalms": sends "Generate" to the palm generator's object.
    void GeneratePalms();

    static void Describe(TypeBuilder<ShoreGenerator>& type);

    Ref<GameObject> palmGenerator;
    int32_t segmentX = 10, segmentZ = 10;
    float sizeX = 10, sizeZ = 10;
    Vector2 center;
    float scaleXZ = 0.1f;
    float scale = 1;
    float scaleR = 1;
    float scaleB = 1;
    float displacement = 0.2f;
    bool createTangent = false;
    float smooth = 0;
    // The world shore map (green land level, red flattening mask) and the detail noise.
    std::shared_ptr<Texture2D> hmap;
    std::shared_ptr<Texture2D> hmapNoise;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int32_t> triangles;
    int32_t vertX = 0, vertZ = 0;
    std::shared_ptr<Mesh> mesh;
};
