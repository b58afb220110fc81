#pragma once
// The one square shore mesh around the player in the sea scene: the land of the world
// shore map inside a window around the player's map position, with detail noise, jittered
// inner grid points and triangles only where there is land; its palm generator follows it.
// The open-world streaming sends it the window and asks it to rebuild. A component of the
// shore object.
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
    void SetCenter(const Vector2& c) { center = c; }
    void SetScaleXZ(float c) { scaleXZ = c; }
    void SetSize(float c) { sizeX = sizeZ = c; }
    // Rebuilds the shore; with p, p->iret1 = the number of triangle indices (0 when the
    // window holds no land).
    void GenerateGround(SendMessageParams* p);
    // Asks the palm generator to cover the new shore.
    void GeneratePalms();
    // The height of the shore at a point of the window in texture coordinates of hmap.
    float HeightAt(float u, float v) const;

    static void Describe(TypeBuilder<ShoreGenerator>& type);

    Ref<GameObject> palmGenerator;
    int segmentX = 10, segmentZ = 10;
    float sizeX = 10, sizeZ = 10;
    Vector2 center;
    float scaleXZ = 0.1f;
    float scale = 1;
    float scaleR = 1;
    float scaleB = 1;
    float displacement = 0.2f;
    bool createTangent = false;
    float smooth = 0;
    // The world shore map (green: land level, red: flattening) and the detail noise (red:
    // roughness, blue: undulation).
    std::shared_ptr<Texture2D> hmap;
    std::shared_ptr<Texture2D> hmapNoise;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    int vertX = 0, vertZ = 0;
    std::shared_ptr<Mesh> mesh;

private:
    void GenerateGroundMessage(SendMessageParams& p) { GenerateGround(&p); }
    bool reportedNoNoise_ = false;
};
