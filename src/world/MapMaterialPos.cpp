/*
 * Awake caches the renderer and Start then writes the texture placement from the object's
 * transform, so a later move or resize shows only after another UpdateMaterial call.
 */
#include "world/MapMaterialPos.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

void MapMaterialPos::Describe(TypeBuilder<MapMaterialPos>& type) {
    type.Field("pos", &MapMaterialPos::pos).Field("mapScale", &MapMaterialPos::mapScale);
}
REGISTER_COMPONENT(MapMaterialPos, Component)

void MapMaterialPos::Awake() { r = GetComponent<Renderer>(); }

void MapMaterialPos::Start() { UpdateMaterial(); }

void MapMaterialPos::UpdateMaterial() {
    const std::shared_ptr<Material> m = r ? r->sharedMaterial() : nullptr;
    if (!m) {
        Log::Error("MapMaterialPos: " + gameObject()->name() + " has no material to place");
        return;
    }
    const float k = mapScale / 100;
    const Vector3 p = transform()->position();
    const Vector3 s = transform()->localScale();
    // Subtracting s keeps the quad's centre at pos + k p / 2 whatever its size: with k = 0.015,
    // p.x = 10 and s.x = 20, the offset is pos.x - 0.075 and the scale 0.3.
    m->SetTextureOffset("_MainTex", Vector2{pos.x + k * (p.x - s.x) * 0.5f, pos.y + k * (p.y - s.y) * 0.5f});
    m->SetTextureScale("_MainTex", Vector2{k * s.x, k * s.y});
}
