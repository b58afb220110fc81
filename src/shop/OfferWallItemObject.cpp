/*
 * Makes the row's widget references settable from the scene by name and registers the component.
 * The offer field is left out because OfferWall_List assigns it in code, after copying the
 * template row.
 */
#include "shop/OfferWallItemObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

void OfferWallItemObject::Describe(TypeBuilder<OfferWallItemObject>& type) {
    type.Field("group", &OfferWallItemObject::group)
        .Field("button", &OfferWallItemObject::button)
        .Field("icon", &OfferWallItemObject::icon)
        .Field("name", &OfferWallItemObject::name)
        .Field("installInfo", &OfferWallItemObject::installInfo)
        .Field("descriptionButton", &OfferWallItemObject::descriptionButton)
        .Field("nextPos", &OfferWallItemObject::nextPos);
}
REGISTER_COMPONENT(OfferWallItemObject, Component)
