/*
 * Places one quad of a cloud, turns it to the camera and finds the light on its corners by casting
 * rays against the spheres of its neighbours. Init gives the segment its tile and sphere;
 * afterwards UpdateDirection must run before GenerateShadow, whose rays start along the turned
 * axes. The spheres can be hit only while the cloud keeps their holder active.
 */
#include "looks/CloudSegment.h"

#include "looks/Cloud.h"
#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "ships/CameraMovement.h"

namespace {
// Atlas tiles are a quarter of the atlas each way; rows 0.25 and 0.5 hold the puffs, 0.75
// the tops of clouds.
constexpr float tile = 0.25f;
constexpr float topRow = 0.75f;
// Corner light when the ray toward the sun is blocked or free: normal clouds, storms.
constexpr float shadeHit = 0.7f, shadeFree = 1.0f;
constexpr float stormShadeHit = 0.65f, stormShadeFree = 0.9f;
// The corners sit just inside the quad; rays reach five segment edges.
constexpr float cornerInset = 0.49f;
constexpr float rayReach = 5;

float PuffRow() { return Random::Range(0, 2) == 0 ? 0.25f : 0.5f; }
}  // namespace

Vector3 CloudSegment::CameraPosition() {
    if (CameraMovement::t) return CameraMovement::t->position();
    if (Camera* c = Camera::main()) return c->transform()->position();
    return Vector3::zero;
}

void CloudSegment::Init(Cloud* cloud, GameObject* colliders, float size, const Vector3& at, int onLayer,
                        int layerCount, bool center, bool storm) {
    parent = cloud;
    offset = at;
    layer = onLayer;
    h = layerCount;
    dirUp = Vector3::up;
    dirRight = Vector3::right;
    uv.x = float(Random::Range(0, 4)) * tile;
    // The top row goes only to the top layer of a normal cloud of several layers; a cloud of one
    // layer takes the first branch, as a storm does. The center flag matters in layer 0 alone,
    // where inner cells take row 0.25.
    if (storm || layer == 0) uv.y = center && layer == 0 ? 0.25f : PuffRow();
    else uv.y = layer == h - 1 ? topRow : PuffRow();
    const bool topOfSeveral = layer == h - 1 && h > 1;
    if (!topOfSeveral && colliders) {
        auto* s = colliders->AddComponent<SphereCollider>();
        s->SetCenter(offset);
        s->SetRadius(size / 2);
        sphere = s;
    }
}

Vector3 CloudSegment::GetPos() const { return parent->transform()->position() + offset; }

void CloudSegment::UpdateDirection() {
    const Vector3 pos = GetPos();
    const Quaternion look = Quaternion::LookRotation(CameraPosition() - pos, Vector3::up);
    dirUp = look * Vector3::up;
    dirRight = look * Vector3::right;
}

void CloudSegment::GenerateShadow(bool storm) {
    // The top layer is fully lit, even in a storm, whose other corners get 0.9 at most.
    if (layer == h - 1 && h > 1) {
        shadow = Vector4{1, 1, 1, 1};
        return;
    }
    // The corners lie 0.49 * 250 = 122.5 from the centre, inside the segment's own sphere of
    // radius 125, which must not count as shade. It is switched on again below to shade the
    // segments that follow.
    if (sphere) sphere->SetEnabled(false);
    // Both vectors point the way the light travels, hence the minus.
    const Vector3 toSun = Cloud::sun_ ? -Cloud::sun_->forward() : -Weather::sunDir;
    const Vector3 pos = GetPos();
    const float inset = cornerInset * Cloud::size, reach = rayReach * Cloud::size;
    const Vector3 corners[4] = {pos + dirUp * inset, pos - dirUp * inset, pos + dirRight * inset,
                                pos - dirRight * inset};
    float light[4];
    for (int i = 0; i < 4; ++i) {
        const bool hit = Physics::Raycast(corners[i], toSun, reach);
        light[i] = hit ? (storm ? stormShadeHit : shadeHit) : (storm ? stormShadeFree : shadeFree);
    }
    shadow = Vector4{light[0], light[1], light[2], light[3]};
    if (sphere) sphere->SetEnabled(true);
}
