/*
 * AddGalion finds the ship's "LOD" transform, takes position and length from the bounds of the
 * hull-for-destruction, and puts a scaled, tilted copy of the default model there. A ship lacking
 * any of these parts, or already carrying a Galion, is left as it is.
 */
#include "frame/CustomEditorScript.h"

#include <algorithm>
#include <string>

#include "looks/Galion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"

namespace {

constexpr const char* defaultGalion = "Galions/DefaultGalion";
constexpr float tiltDegrees = 18;

}  // namespace

void CustomEditorScript::Describe(TypeBuilder<CustomEditorScript>& type) {
    type.Message("AddGalion", &CustomEditorScript::AddGalion);
}
REGISTER_COMPONENT(CustomEditorScript, Component)

float CustomEditorScript::GalionScale(float hullLength) {
    // A linear fit with a floor: length 22.77 gives 0.268 and 58 gives 0.59. Length 0 would give
    // about 0.06 and is raised to 0.1.
    return std::max(0.1f, (hullLength - 22.77f) / 35.23f * 0.322f + 0.268f);
}

void CustomEditorScript::AddGalion() {
    Ship* ship = GetComponent<Ship>();
    Transform* lod = ship && ship->hull ? ship->hull->Find("LOD") : nullptr;
    if (lod && ship->hullForDestruction && !gameObject()->GetComponentInChildren<Galion>(true)) {
        Vector3 at = ship->transform()->position();
        float length = 0;
        if (MeshRenderer* r = ship->hullForDestruction.get()) {
            const Bounds b = r->bounds();
            // Height and forward end come from the bounds, x from the ship: ship x 1 and bounds
            // max (2, 5, 30) give (1, 5, 30).
            at = Vector3{at.x, b.max().y, b.max().z};
            length = b.size().z;
        }
        if (GameObject* model = Templates::Get(defaultGalion)) {
            GameObject* galion = Object::Instantiate(*model, at, Quaternion::identity, nullptr);
            std::string name = galion->name();
            if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.resize(clone);
            galion->SetName(name);
            Transform* t = galion->transform();
            // Parenting comes before the scale and angles, since those are set relative to the new
            // parent.
            t->SetParent(lod, true);
            const float s = GalionScale(length);
            t->SetLocalScale(Vector3{s, s, s});
            Vector3 angles = t->localEulerAngles();
            angles.x = tiltDegrees;
            t->SetLocalEulerAngles(angles);
        } else {
            Log::Error(std::string("CustomEditorScript.AddGalion: no ") + defaultGalion);
        }
    }
    Object::Destroy(this);
}
