// The ship's paint presets: hull and cabin materials by preset number, "Materials/Hull_"
// and "Materials/Cabin_" followed by the number, shared by every ship that wears them.
// The hull halves take them as shared materials, so that each ship's own copy (made
// when its damage is drawn into "_HP") never changes another ship of the same preset.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

namespace {

constexpr int kPresets = 32;

void PaintChildren(const Renderer& part, const std::shared_ptr<Material>& cabin) {
    const Transform* t = part.transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<MeshRenderer>()) r->SetSharedMaterial(cabin);
}

}  // namespace

void Ship::SetColor(int preset) {
    if (!canChangeColor) return;
    if (preset < 0 || preset >= kPresets) {
        Log::Error("Ship.SetColor: no colour preset " + std::to_string(preset) + " for " + gameObject()->name());
        return;
    }
    if (manifest) manifest->color = preset;
    const std::string n = std::to_string(preset);
    const std::shared_ptr<Material> hullMaterial = Materials::Load("Materials/Hull_" + n);
    const std::shared_ptr<Material> cabin = Materials::Load("Materials/Cabin_" + n);
    for (MeshRenderer* half : {hullForDestruction.get(), hullForDestructionLeft.get()}) {
        if (half == nullptr) continue;
        if (hullMaterial) half->SetSharedMaterial(hullMaterial);
        if (cabin) PaintChildren(*half, cabin);
    }
    if (MeshRenderer* extra = hullExtra.get(); extra != nullptr && cabin) {
        extra->SetSharedMaterial(cabin);
        PaintChildren(*extra, cabin);
    }
}
