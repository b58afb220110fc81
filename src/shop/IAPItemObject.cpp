/*
 * Registers the shop row as a component and binds its parts by name. The product, its sku and the
 * description text are not bound, since the window fills them in for each row.
 */
#include "shop/IAPItemObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

// Names follow the members' exact spelling: "buttondisabled" here, but "buttonDisabled" in
// IAPItemDescription.
void IAPItemObject::Describe(TypeBuilder<IAPItemObject>& type) {
    type.Field("button", &IAPItemObject::button)
        .Field("buttondisabled", &IAPItemObject::buttondisabled)
        .Field("itemIcon", &IAPItemObject::itemIcon)
        .Field("name", &IAPItemObject::name)
        .Field("price", &IAPItemObject::price)
        .Field("priceGold", &IAPItemObject::priceGold)
        .Field("iconGold", &IAPItemObject::iconGold)
        .Field("priceDisabled", &IAPItemObject::priceDisabled)
        .Field("priceGoldDisabled", &IAPItemObject::priceGoldDisabled)
        .Field("iconGoldDisabled", &IAPItemObject::iconGoldDisabled)
        .Field("descriptionButton", &IAPItemObject::descriptionButton)
        .Field("nextPos", &IAPItemObject::nextPos);
}
REGISTER_COMPONENT(IAPItemObject, Component)
