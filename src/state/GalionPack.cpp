#include "state/GalionPack.h"

#include "platform/core/TypeBuilder.h"
#include "state/GalionModel.h"

void GalionPack::Describe(TypeBuilder<GalionPack>& type) {
    // "packType": the component entry's "type" key names the component itself.
    type.Field("packType", &GalionPack::type).Field("galions", &GalionPack::galions);
}
REGISTER_COMPONENT(GalionPack, Component)
