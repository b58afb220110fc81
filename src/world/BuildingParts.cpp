// The small components of town buildings: the hit receiver of a model part, the baked-mesh
// marker and the production label.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/BData.h"
#include "world/BakeMeshFrom.h"
#include "world/Building.h"
#include "world/BuildingHit.h"
#include "world/ProductionIcon.h"

void BuildingHit::Describe(TypeBuilder<BuildingHit>& type) { type.Message("Hit", &BuildingHit::Hit); }
REGISTER_COMPONENT(BuildingHit, Component)

void BuildingHit::Hit(float damage) {
    // Looks exactly one level up, so the struck part must be a direct child of the Building's
    // object. A part with no parent, or whose parent has no Building, ignores the hit.
    Transform* parent = transform()->parent();
    if (!parent) return;
    if (auto* b = parent->gameObject()->GetComponent<Building>()) b->Hit(damage);
}

void BakeMeshFrom::Describe(TypeBuilder<BakeMeshFrom>&) {}
REGISTER_COMPONENT(BakeMeshFrom, Component)

void ProductionIcon::Describe(TypeBuilder<ProductionIcon>& type) {
    type.Field("type", &ProductionIcon::type)
        .Field("text", &ProductionIcon::text)
        .Field("production", &ProductionIcon::production);
}
REGISTER_COMPONENT(ProductionIcon, Component)

void ProductionIcon::OnEnable() {
    if (!text) return;
    const std::shared_ptr<Manifest> m = Player::GetBuildingManifestInThisBase(static_cast<int>(type));
    if (!m) {
        text->SetText("");
        return;
    }
    // The flag picks between daily output and daily resource use, both at the record's current
    // level. The text is set only on enabling, so a level change while the label is visible
    // appears the next time it is enabled.
    text->SetText(std::to_string(production ? BData::Production(*m) : BData::ResourceUsage(*m)));
}
