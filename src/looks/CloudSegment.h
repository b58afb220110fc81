#pragma once
// One camera-facing quad of a cloud: where it sits in the cloud, the axes it faces the
// camera with, the light on its four corners from the cloud's own shadow, its tile of the
// cloud atlas, its layer and the sphere collider that lets it shade the others. A value
// held by its Cloud, which owns the collider too.
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Cloud;
class GameObject;
class SphereCollider;

struct CloudSegment {
    // Places the segment at `offset` from its cloud on `layer` of `layerCount`; `center`
    // marks a cell inside the ring of its layer. Picks its atlas tile and, unless it is on
    // the top layer of a cloud of several layers, puts its sphere on `colliders`.
    void Init(Cloud* parent, GameObject* colliders, float size, const Vector3& offset, int layer, int layerCount,
              bool center, bool storm);
    // Where the clouds are seen from: the game camera, else the main camera; the origin
    // without either.
    static Vector3 CameraPosition();
    // The cloud's world position plus the offset.
    Vector3 GetPos() const;
    // Turns the quad's axes to face the camera (world up kept up).
    void UpdateDirection();
    // The light of the four corners: each corner's ray toward the sun hits another
    // segment's sphere (shaded) or not.
    void GenerateShadow(bool storm);

    Cloud* parent = nullptr;
    Vector3 offset;
    Vector3 dirUp{0, 1, 0};
    Vector3 dirRight{1, 0, 0};
    Vector4 shadow{1, 1, 1, 1};
    float dist = 0;
    Vector2 uv;
    int layer = 0;
    int h = 1;
    Ref<SphereCollider> sphere;
};
