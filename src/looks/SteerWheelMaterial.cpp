/*
 * Picks each frame which entry of mat the renderer wears, from the tilt setting and the active
 * ship's manifest, and assigns it only when it differs.
 */
#include "looks/SteerWheelMaterial.h"

#include "looks/koloSterowe.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"

void SteerWheelMaterial::Describe(TypeBuilder<SteerWheelMaterial>& type) { type.Field("mat", &SteerWheelMaterial::mat); }
REGISTER_COMPONENT(SteerWheelMaterial, Component)

int SteerWheelMaterial::Index(bool tilt, bool submarine, size_t materials) {
    // With 4 materials, tilt on the submarine gives 1 + 2 = 3; with 2 it gives 1, the ordinary
    // tilt look.
    return (tilt ? 1 : 0) + (submarine && materials >= 4 ? 2 : 0);
}

void SteerWheelMaterial::Awake() { r = GetComponent<Renderer>(); }

void SteerWheelMaterial::Update() {
    if (!r) return;
    const bool tilt = koloSterowe::TiltPossible() && MUI_data::Get(eCheck::controlAcc);
    Ship* active = ShipControl::GetShip();
    const bool submarine = active && active->manifest && active->manifest->nautilus;
    const size_t i = static_cast<size_t>(Index(tilt, submarine, mat.size()));
    // A short list or an empty slot leaves the present material in place.
    if (i >= mat.size() || !mat[i] || r->sharedMaterial() == mat[i]) return;
    r->SetSharedMaterial(mat[i]);
}
