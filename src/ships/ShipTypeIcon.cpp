/*
 * Awake keeps the renderer's first material, and OnEnable then switches between it and materialOK
 * by the number of ships owned, so Awake must run before the first switch.
 */
#include "platform/core/ToInt.h"
#include "ships/ShipTypeIcon.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "state/ShipData.h"

void ShipTypeIcon::Describe(TypeBuilder<ShipTypeIcon>& type) {
    // materialNO is not registered, as Awake takes it from the renderer.
    type.Field("type", &ShipTypeIcon::type)
        .Field("materialOK", &ShipTypeIcon::materialOK)
        .Field("text", &ShipTypeIcon::text);
}

REGISTER_COMPONENT(ShipTypeIcon, Component)

void ShipTypeIcon::Awake() {
    if (auto* r = gameObject()->GetComponent<Renderer>()) materialNO = r->sharedMaterial();
}

void ShipTypeIcon::OnEnable() {
    std::string t = ShipData::GetClassName(type);
    const int n = Player::CountShipOfType(ToInt(type));
    if (auto* r = gameObject()->GetComponent<Renderer>()) r->SetSharedMaterial(n <= 0 ? materialNO : materialOK);
    // Three owned ships add " x3"; with none the name stands alone.
    if (n > 0) t += " x" + std::to_string(n);
    if (text) text->SetText(t);
}
